/*
 * Each packer keeps the top bits of every colour byte and drops the rest, without rounding. The
 * switch picks the packer, and one loop runs it from front to back, which is what lets source and
 * result share one buffer.
 */
#include "NuzoAppFramework/images/PixelConversion.h"

#include <cstring>

namespace Nuzo {

namespace {

using Packer = uint16_t (*)(const uint8_t* rgba);

// The bytes 255, 128, 0, 255 shrink to 15, 8, 0, 15 and give 0xF80F.
uint16_t PackRgba4444(const uint8_t* p) {
    return static_cast<uint16_t>(((p[0] >> 4) << 12) | ((p[1] >> 4) << 8) | ((p[2] >> 4) << 4) | (p[3] >> 4));
}

// Alpha keeps a single bit: 127 becomes 0 and 128 becomes 1.
uint16_t PackRgba5551(const uint8_t* p) {
    return static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 3) << 6) | ((p[2] >> 3) << 1) | (p[3] >> 7));
}

uint16_t PackRgb565(const uint8_t* p) {
    return static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3));
}

// The loop must go upwards: pixel 1 writes bytes 2 and 3, which belong to pixel 0's word and must
// have been read by then.
void PackInPlace(uint32_t* pixels, std::size_t count, Packer pack) {
    auto* bytes = reinterpret_cast<uint8_t*>(pixels);
    for (std::size_t i = 0; i < count; ++i) {
        // Each 16-bit value lands at or before the word it comes from.
        const uint16_t value = pack(bytes + i * 4);
        std::memcpy(bytes + i * 2, &value, sizeof value);
    }
}

} // namespace

bool ConvertPixelsInPlace(uint32_t* pixels, std::size_t count, PixelFormat& format) {
    switch (format) {
    case PIXEL_FORMAT_UNSPECIFIED:
        format = PIXEL_FORMAT_RGBA8888;
        return true;
    case PIXEL_FORMAT_RGBA8888:
        return true;
    case PIXEL_FORMAT_RGBA4444:
        PackInPlace(pixels, count, &PackRgba4444);
        return true;
    case PIXEL_FORMAT_RGBA5551:
        PackInPlace(pixels, count, &PackRgba5551);
        return true;
    case PIXEL_FORMAT_RGB565:
        PackInPlace(pixels, count, &PackRgb565);
        return true;
    }
    return false;
}

} // namespace Nuzo
