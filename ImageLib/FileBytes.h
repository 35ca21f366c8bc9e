#pragma once
// Reads files for the decoders, which all work on bytes in memory.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace ImageLib {

using FilePtr = std::unique_ptr<FILE, int (*)(FILE*)>;

// The file opened "rb" when it is a regular file (a folder opens too, but has
// no size to read); empty otherwise.
FilePtr OpenRegularFile(const std::string& path);

// The size of an open file, leaving it positioned at the start; -1 on error.
long FileSize(FILE* file);

// The file's bytes; false when it cannot be opened or read.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes);

// Runs a memory decoder on the whole file at path, within maxPixels; null
// when unreadable.
template <typename Decoder>
auto DecodeFile(const std::string& path, Decoder decode, std::size_t maxPixels)
    -> decltype(decode(nullptr, 0, maxPixels)) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes))
        return nullptr;
    return decode(bytes.data(), bytes.size(), maxPixels);
}

} // namespace ImageLib
