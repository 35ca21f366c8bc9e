#pragma once
// SHA-256 of a whole file, read in pieces of 2048 bytes. A file that does not
// open (or is a symbolic link) or fails to read has no digest, and so matches
// nothing.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace DiffArchive {

using Digest = std::array<uint8_t, 32>;

std::optional<Digest> DigestOfFile(const std::string& path);

// True when the file's digest equals the expected one.
bool FileMatchesDigest(const std::string& path, const Digest& expected);

} // namespace DiffArchive
