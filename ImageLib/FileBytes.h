#pragma once
// Reads picture files for the decoders, which all work on bytes in memory,
// within the size rule for files from outside (Common/RegularFile.h): a file
// larger than its pixel bound allows is refused before a byte is read.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "ImageLib/ImageLib.h"

namespace ImageLib {

using FilePtr = std::unique_ptr<FILE, int (*)(FILE*)>;

// The file opened "rb" when it is a regular file of at most
// MaxPictureFileBytes(maxPixels); empty otherwise.
FilePtr OpenPictureFile(const std::string& path, std::size_t maxPixels);

// The size of an open file, leaving it positioned at the start; -1 on error.
long FileSize(FILE* file);

// The file's bytes; false when it cannot be opened or read, or is larger
// than a picture of maxPixels can be.
bool ReadPictureFile(const std::string& path, std::size_t maxPixels, std::string& bytes);

// Runs a memory decoder on the whole file at path, within maxPixels; null
// when unreadable.
template <typename Decoder>
auto DecodeFile(const std::string& path, Decoder decode, std::size_t maxPixels)
    -> decltype(decode(nullptr, 0, maxPixels)) {
    std::string bytes;
    if (!ReadPictureFile(path, maxPixels, bytes))
        return nullptr;
    return decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), maxPixels);
}

} // namespace ImageLib
