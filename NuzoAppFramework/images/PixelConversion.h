#pragma once
// Turns decoded pixels (32-bit words whose bytes are red, green, blue,
// alpha in memory, premultiplied) into a texture pixel format, in place.

#include <cstddef>
#include <cstdint>

#include "NuzoAppFramework/graphics/Image.h"

namespace Nuzo {

// Converts count words at pixels into format. Unspecified becomes RGBA8888
// (format is updated), RGBA8888 stays as it is, and the 16-bit formats are
// packed from the start of the same buffer, one value per pixel in order.
// False, with nothing changed, for any other format.
bool ConvertPixelsInPlace(uint32_t* pixels, std::size_t count, PixelFormat& format);

} // namespace Nuzo
