#pragma once
// Raw texture files ".tex": an 8-byte header (magic 0x0A75, width, height,
// pixel format, 16-bit little-endian) and the pixels, already in the
// texture's layout. The file must be exactly the header plus the pixels.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ImageLib/ImageLib.h"
#include "NuzoAppFramework/graphics/Image.h"

namespace Nuzo {

inline constexpr std::size_t kTexHeaderSize = 8;
inline constexpr uint16_t kTexMagic = 0x0A75;
// Largest width or height accepted; a bigger header is an invalid file.
inline constexpr int kMaxTexSide = 8192;

struct TexLayout {
    PixelFormat format;
    int width;
    int height;
    std::size_t dataSize;
};

struct TexPixels {
    TexLayout layout;
    std::vector<uint8_t> data;
};

// Checks the header of a file of fileSize bytes. Silent when the file is
// too short or the magic or a side is wrong; prints "Unsupported pixel
// format!" for an unknown format and "LoadTexImage - invalid file <name>"
// when the size does not fit.
std::optional<TexLayout> ParseTexHeader(const uint8_t (&header)[kTexHeaderSize], uint64_t fileSize,
                                        const std::string& reportName);

// Reads the raw texture file at path; reportName names it in messages. A
// texture of more than maxPixels pixels is not read.
std::optional<TexPixels> ReadTexFile(const std::string& path, const std::string& reportName,
                                     std::size_t maxPixels = ImageLib::kMaxImagePixels);

} // namespace Nuzo
