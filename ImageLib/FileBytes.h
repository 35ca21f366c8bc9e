#pragma once
// Reads a whole file for the decoders, which all work on bytes in memory.

#include <cstdint>
#include <string>
#include <vector>

namespace ImageLib {

// The file's bytes, opened "rb"; false when it cannot be opened or read.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes);

// Runs a memory decoder on the whole file at path; null when unreadable.
template <typename Decoder>
auto DecodeFile(const std::string& path, Decoder decode) -> decltype(decode(nullptr, 0)) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes))
        return nullptr;
    return decode(bytes.data(), bytes.size());
}

} // namespace ImageLib
