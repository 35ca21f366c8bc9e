#pragma once

#include <cstdint>

namespace Nuzo {

// A vertex of a drawn triangle. u and v are fractions of the image's width
// and height; colour is packed 0xAARRGGBB, 0 meaning "use the draw colour" and
// a top byte of 0 counting as opaque.
struct TriVertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    uint32_t color = 0;
};

} // namespace Nuzo
