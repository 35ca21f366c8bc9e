/*
 * A plain switch turns a pixel format into the pair GL takes; RGB565 is the one case that uses
 * GL_RGB, since its 16 bits leave none for alpha.
 */
#include "NuzoAppFramework/graphics/TextureFormat.h"

namespace Nuzo {

std::optional<GlPixelLayout> GlLayoutOf(int format) {
    switch (format) {
    case PIXEL_FORMAT_RGBA8888:
        return GlPixelLayout{GL_RGBA, GL_UNSIGNED_BYTE};
    case PIXEL_FORMAT_RGBA4444:
        return GlPixelLayout{GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    case PIXEL_FORMAT_RGBA5551:
        return GlPixelLayout{GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
    case PIXEL_FORMAT_RGB565:
        return GlPixelLayout{GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    default:
        return std::nullopt;
    }
}

} // namespace Nuzo
