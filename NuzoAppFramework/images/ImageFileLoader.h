#pragma once
// Turns an image file into a texture image: a raw ".tex" file when the name
// has no extension or ends in ".tex", else the image file loader's decoded
// pixels converted to the requested pixel format.

#include <string>

#include "NuzoAppFramework/graphics/Image.h"

namespace Nuzo {

class DDImage;
class MemoryImage;

// A new image owned by the caller, or null when no reader could load the file
// or the format is not one of 0 to 4 (which prints
// "NuzoAppBase::GetImage - unsupported pixel format for <path>").
DDImage* LoadImageFile(const std::string& path, PixelFormat format);

// A new render-target image of rect's size in the source's pixel format,
// holding the source's pixels from rect's corner on.
MemoryImage* CopyImageRect(Image* source, TRect<int> const& rect);

} // namespace Nuzo
