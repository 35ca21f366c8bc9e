#pragma once
// The type of every image loaded from a file and of every shared image. It
// adds nothing to MemoryImage; the loader gives it framebuffer 0 and unique
// id 0, so it is a texture only and never a drawing target.

#include "NuzoAppFramework/graphics/MemoryImage.h"

namespace Nuzo {

class DDImage : public MemoryImage {
public:
    using MemoryImage::MemoryImage;
};

} // namespace Nuzo
