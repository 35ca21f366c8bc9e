/*
 * Scales colour channels by alpha and reorders them for the vertex colours.
 */
#include "NuzoAppFramework/graphics/ColorPacking.h"

namespace Nuzo {

namespace {

uint32_t Pack(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
    // Division truncates: red 100 at alpha 128 becomes 50. Channels must be 0 to 255, or they
    // spill into neighbouring bytes.
    return alpha << 24 | (blue * alpha / 255) << 16 | (green * alpha / 255) << 8 | (red * alpha / 255);
}

} // namespace

uint32_t PremultipliedColor(Color const& colour) {
    return Pack(static_cast<uint32_t>(colour.mRed), static_cast<uint32_t>(colour.mGreen),
                static_cast<uint32_t>(colour.mBlue), static_cast<uint32_t>(colour.mAlpha));
}

uint32_t PremultipliedPacked(uint32_t packed) {
    uint32_t alpha = packed >> 24;
    // So 0x00FF0000 gives opaque red, 0xFF0000FF.
    if (alpha == 0)
        alpha = 255;
    return Pack((packed >> 16) & 0xFF, (packed >> 8) & 0xFF, packed & 0xFF, alpha);
}

} // namespace Nuzo
