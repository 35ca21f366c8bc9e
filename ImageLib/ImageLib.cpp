#include "ImageLib/ImageLib.h"

#include <array>
#include <memory>

#include "ImageLib/ImagePaths.h"

namespace ImageLib {

Image::Image(int width, int height)
    : mWidth(width), mHeight(height), mBits(new uint32_t[PixelCount()]()) {}

Image::Image(int width, int height, UnfilledPixels)
    : mWidth(width), mHeight(height), mBits(new uint32_t[PixelCount()]) {}

Image::~Image() { delete[] mBits; }

namespace {

using Reader = Image* (*)(const std::string&, std::size_t);

struct Format {
    const char* extension;
    Reader reader; // null: known, but never yields an image
};

// The order in which a name without an extension is tried.
constexpr std::array<Format, 6> kFormats{{
    {".tga", &GetTGAImage},
    {".jpg", &GetJPEGImage},
    {".png", &GetPNGImage},
    {".pnx", &GetPNGImage},
    {".gif", &GetGIFImage},
    {".jp2", nullptr},
}};

Image* LoadColourImage(const std::string& path, std::size_t maxPixels) {
    const SplitPath split = SplitExtension(path);
    for (const Format& format : kFormats) {
        const bool tried = split.extension.empty() || EqualsIgnoringCase(split.extension, format.extension);
        if (!tried || format.reader == nullptr)
            continue;
        if (Image* image = format.reader(split.base + format.extension, maxPixels))
            return image;
    }
    return nullptr;
}

Image* LoadAlphaImage(const std::string& path, std::size_t maxPixels) {
    if (Image* alpha = GetImage(FirstAlphaImageName(path), false, gAlphaComposeColor, maxPixels))
        return alpha;
    return GetImage(SecondAlphaImageName(path), false, gAlphaComposeColor, maxPixels);
}

// The alpha image's low byte becomes the colour image's alpha; an alpha
// image of another size is ignored.
void MergeAlpha(Image* colour, const Image& alpha) {
    if (colour->mWidth != alpha.mWidth || colour->mHeight != alpha.mHeight)
        return;
    for (std::size_t i = 0; i < colour->PixelCount(); ++i)
        colour->mBits[i] = (colour->mBits[i] & 0x00FFFFFFu) | ((alpha.mBits[i] & 0xFFu) << 24);
}

// An alpha image alone: the compose colour with the image's low byte as alpha.
void ComposeFromAlpha(Image* alpha, uint32_t composeColor) {
    for (std::size_t i = 0; i < alpha->PixelCount(); ++i)
        alpha->mBits[i] = composeColor | ((alpha->mBits[i] & 0xFFu) << 24);
}

} // namespace

bool SidesWithin(long width, long height, std::size_t maxPixels) {
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
           std::size_t(width) * std::size_t(height) <= maxPixels;
}

Image* GetImage(const std::string& path, bool lookForAlpha, uint32_t alphaComposeColor, std::size_t maxPixels) {
    // Held by owners: the alpha image's load may run out of memory.
    std::unique_ptr<Image> image(LoadColourImage(path, maxPixels));
    if (lookForAlpha) {
        if (std::unique_ptr<Image> alpha{LoadAlphaImage(path, maxPixels)}) {
            if (image != nullptr) {
                MergeAlpha(image.get(), *alpha);
            } else {
                ComposeFromAlpha(alpha.get(), alphaComposeColor);
                image = std::move(alpha);
            }
        }
    }
    if (image != nullptr)
        Premultiply(image.get());
    return image.release();
}

void Premultiply(Image* image) {
    for (std::size_t i = 0; i < image->PixelCount(); ++i) {
        const uint32_t word = image->mBits[i];
        const uint32_t alpha = word >> 24;
        uint32_t result = word & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8)
            result |= ((((word >> shift) & 0xFFu) * alpha) / 255u) << shift;
        image->mBits[i] = result;
    }
}

} // namespace ImageLib
