#pragma once
// Turns an image file into a texture image: a raw ".tex" file when the name
// has no extension or ends in ".tex", else the image file loader's decoded
// pixels converted to the requested pixel format.
//
// The work comes in two halves so that they can run on different threads:
// reading and decoding the file needs no GL and may run on any thread
// (ReadImageFilePixels); making the texture of the pixels (MakeTextureImage)
// runs on a thread with a GL context, under the graphics lock.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ImageLib/ImageLib.h"
#include "NuzoAppFramework/graphics/Image.h"

namespace Nuzo {

class DDImage;
class MemoryImage;

// An image file's pixels, ready to become a texture: the bytes of a raw
// texture file, or the decoded words converted in place to the format.
struct ImageFilePixels {
    PixelFormat format = PIXEL_FORMAT_UNSPECIFIED;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rawTexture;
    std::unique_ptr<ImageLib::Image> decoded;

    const void* Data() const { return decoded ? static_cast<const void*>(decoded->mBits) : rawTexture.data(); }
};

// The pixels of the file at path in the pixel format; an image found only as
// an alpha image takes alphaComposeColor. Empty when no reader could load the
// file, the image has more than maxPixels pixels or the format is not one of
// 0 to 4 (which prints "NuzoAppBase::GetImage - unsupported pixel format for
// <path>"). Throws std::bad_alloc when the pixels find no memory.
std::optional<ImageFilePixels> ReadImageFilePixels(const std::string& path, PixelFormat format,
                                                   uint32_t alphaComposeColor,
                                                   std::size_t maxPixels = ImageLib::kMaxImagePixels);

// A new image owned by the caller, its texture made of the pixels.
DDImage* MakeTextureImage(const ImageFilePixels& pixels);

// Both halves at once: a new image owned by the caller, or null.
DDImage* LoadImageFile(const std::string& path, PixelFormat format,
                       uint32_t alphaComposeColor = ImageLib::gAlphaComposeColor);

// The most pixels of a picture from outside the bundle: the Documents
// folder, where content updates install theirs (the more-games banners).
// The address-space need of a start (see platform/main/AddressSpaceCheck.h)
// was measured with the bundle's pictures, of 1024 x 1024 pixels at most,
// and the largest address space a start reached stayed at least 87 MiB below
// it; a picture of 2048 x 2048 pixels takes 16 MiB decoded and as much again
// as a texture at most, and four times that was seen to load on one core.
inline constexpr std::size_t kOutsidePictureMaxPixels = std::size_t{2048} * 2048;

// A picture from outside the bundle, as LoadImageFile, decoded within
// kOutsidePictureMaxPixels: null, with a warning in the log, for one that
// cannot be read, is larger or finds no memory. A picture from there is
// never one the game needs.
DDImage* LoadOutsideImageFile(const std::string& path, PixelFormat format, uint32_t alphaComposeColor);

// A new render-target image of rect's size in the source's pixel format,
// holding the source's pixels from rect's corner on.
MemoryImage* CopyImageRect(Image* source, TRect<int> const& rect);

} // namespace Nuzo
