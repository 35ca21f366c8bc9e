#pragma once
// How each texture pixel format is handed to glTexImage2D.

#include <optional>

#include "NuzoAppFramework/graphics/GlCalls.h"
#include "NuzoAppFramework/graphics/Image.h"

namespace Nuzo {

struct GlPixelLayout {
    GLenum format; // also the internal format: GL ES 1.1 wants them equal
    GLenum type;
};

// The GL format and type of a pixel format; none for a value outside 1 to 4,
// whose textures get no storage.
std::optional<GlPixelLayout> GlLayoutOf(int format);

} // namespace Nuzo
