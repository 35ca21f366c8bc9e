// The TGA reader: uncompressed 32-bit images only, with no ID field and no
// colour map, stored top row first (descriptor 0x28). The pixels are copied
// unchanged, so the words keep the file's blue, green, red, alpha order.
#include <cstring>

#include "ImageLib/FileBytes.h"
#include "ImageLib/ImageLib.h"

namespace ImageLib {

namespace {

constexpr std::size_t kHeaderSize = 18;
constexpr uint8_t kRequiredDepth = 32;
constexpr uint8_t kRequiredDescriptor = 0x28;

int ReadSide(const uint8_t* at) { return at[0] | (at[1] << 8); }

} // namespace

Image* DecodeTGA(const uint8_t* data, std::size_t size, std::size_t maxPixels) {
    if (data == nullptr || size < kHeaderSize)
        return nullptr;
    const int width = ReadSide(data + 12);
    const int height = ReadSide(data + 14);
    if (data[16] != kRequiredDepth || data[17] != kRequiredDescriptor)
        return nullptr;
    if (!SidesWithin(width, height, maxPixels))
        return nullptr;
    const uint64_t pixelBytes = uint64_t(width) * uint64_t(height) * 4u;
    if (size - kHeaderSize < pixelBytes)
        return nullptr; // truncated
    Image* image = new Image(width, height, UnfilledPixels{});
    std::memcpy(image->mBits, data + kHeaderSize, static_cast<std::size_t>(pixelBytes));
    return image;
}

Image* GetTGAImage(const std::string& path, std::size_t maxPixels) {
    return DecodeFile(path, &DecodeTGA, maxPixels);
}

} // namespace ImageLib
