#pragma once
// Colours enter the vertex batch premultiplied by alpha and packed so that
// their bytes in memory are red, green, blue, alpha (alpha << 24 | blue << 16
// | green << 8 | red), which is what GL reads from the colour array.

#include <cstdint>

#include "NuzoAppFramework/geometry/Color.h"

namespace Nuzo {

// From a Color: channels multiplied by alpha with integer division by 255.
uint32_t PremultipliedColor(Color const& colour);

// From a packed 0xAARRGGBB value (triangle and polygon vertex colours); a top
// byte of 0 counts as opaque.
uint32_t PremultipliedPacked(uint32_t packed);

} // namespace Nuzo
