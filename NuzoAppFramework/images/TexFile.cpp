/*
 * Reads a raw texture in two steps: the fixed-size header is checked against the file's size, and
 * only then is the pixel buffer allocated and filled. The header check works on bytes alone and
 * opens no file. Failures come back as an empty optional.
 */
#include "NuzoAppFramework/images/TexFile.h"

#include <cstdio>

#include "Common/Diagnostics.h"
#include "ImageLib/FileBytes.h"

namespace Nuzo {

namespace {

// The index counts 16-bit fields, not bytes. Bytes 0x75, 0x0A give 0x0A75 whatever the machine's
// own byte order.
uint16_t Field(const uint8_t (&header)[kTexHeaderSize], int index) {
    return static_cast<uint16_t>(header[index * 2] | (header[index * 2 + 1] << 8));
}

// 0 for a format the texture path cannot upload.
int BytesPerPixel(int format) {
    switch (format) {
    case PIXEL_FORMAT_RGBA8888:
        return 4;
    case PIXEL_FORMAT_RGBA4444:
    case PIXEL_FORMAT_RGBA5551:
    case PIXEL_FORMAT_RGB565:
        return 2;
    default:
        NuzoCommon::PrintDiagnostic("Unsupported pixel format!\n");
        return 0;
    }
}

} // namespace

std::optional<TexLayout> ParseTexHeader(const uint8_t (&header)[kTexHeaderSize], uint64_t fileSize,
                                        const std::string& reportName) {
    const int width = Field(header, 1);
    const int height = Field(header, 2);
    const int format = Field(header, 3);
    // Ruling out short files first keeps the unsigned subtraction below from wrapping round.
    if (fileSize <= kTexHeaderSize || Field(header, 0) != kTexMagic || width == 0 || height == 0)
        return std::nullopt;
    // Computed in 64 bits because sides of 65535 at 4 bytes a pixel exceed 32 bits. A 256 x 128
    // RGB565 texture needs 65536 bytes, so its file must have 65544.
    const uint64_t dataSize = uint64_t(BytesPerPixel(format)) * uint64_t(width) * uint64_t(height);
    // Both sides are non-zero by now, so a size of 0 means an unsupported format; such a file gets
    // both messages.
    if (dataSize == 0 || dataSize != fileSize - kTexHeaderSize || width > kMaxTexSide || height > kMaxTexSide) {
        NuzoCommon::PrintDiagnostic("LoadTexImage - invalid file %s\n", reportName.c_str());
        return std::nullopt;
    }
    return TexLayout{static_cast<PixelFormat>(format), width, height, static_cast<std::size_t>(dataSize)};
}

std::optional<TexPixels> ReadTexFile(const std::string& path, const std::string& reportName, std::size_t maxPixels) {
    const ImageLib::FilePtr file = ImageLib::OpenPictureFile(path, maxPixels);
    const long fileSize = file ? ImageLib::FileSize(file.get()) : -1;
    uint8_t header[kTexHeaderSize];
    if (fileSize < 0 || std::fread(header, 1, kTexHeaderSize, file.get()) != kTexHeaderSize)
        return std::nullopt;
    const std::optional<TexLayout> layout = ParseTexHeader(header, uint64_t(fileSize), reportName);
    // Checked before the buffer is allocated, so a header over the limit costs no memory.
    if (!layout || std::size_t(layout->width) * std::size_t(layout->height) > maxPixels)
        return std::nullopt;
    TexPixels pixels{*layout, std::vector<uint8_t>(layout->dataSize)};
    // The file may have changed since its size was taken.
    if (std::fread(pixels.data.data(), 1, pixels.data.size(), file.get()) != pixels.data.size())
        return std::nullopt;
    return pixels;
}

} // namespace Nuzo
