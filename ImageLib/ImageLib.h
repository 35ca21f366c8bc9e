#pragma once
// The image file loader: turns PNG, JPEG, TGA and GIF files into decoded
// 32-bit pixels, optionally combined with a separate alpha image, always
// premultiplied by alpha. Every reader fails with null on a file it cannot
// open or read; none takes a lock, so loads may run on any thread.

#include <cstddef>
#include <cstdint>
#include <string>

namespace ImageLib {

// Largest width or height any reader accepts; larger images are refused
// before their pixels are allocated.
inline constexpr int kMaxImageSide = 8192;
// The pixels of the largest image any reader accepts. A caller may ask for
// fewer (maxPixels below): a reader refuses a larger image as it refuses one
// with a side above kMaxImageSide, before allocating its pixels.
inline constexpr std::size_t kMaxImagePixels = std::size_t(kMaxImageSide) * std::size_t(kMaxImageSide);

// The most bytes a picture file of at most maxPixels pixels may hold. PNG,
// JPEG and GIF compress, but a file may also be stored almost raw: a PNG of
// 16-bit red, green, blue and alpha without compression takes 8 bytes a
// pixel, more than any other format (a TGA 4, a JPEG even at full quality
// about 3, a GIF under 2); 1 MiB more leaves room for headers, palettes and
// metadata. A larger file is no picture a reader would accept, and is
// refused before it is read: the bundle's at 513 MiB, the Documents
// folder's (2048 x 2048 pixels) at 33 MiB.
constexpr uint64_t MaxPictureFileBytes(std::size_t maxPixels) { return uint64_t{8} * maxPixels + (uint64_t{1} << 20); }

// Whether an image of these sides may be decoded: each side from 1 to
// kMaxImageSide and at most maxPixels pixels in all.
bool SidesWithin(long width, long height, std::size_t maxPixels);

// A decoded image: mWidth times mHeight 32-bit words, the top row first.
// JPEG, PNG and GIF words hold red in bits 0-7, green 8-15, blue 16-23 and
// alpha 24-31; a TGA keeps its file's order, blue in bits 0-7.
// Asks for an image whose pixels are left as the allocator gives them: for a
// reader that writes every pixel or fails, the zero fill would only cost a
// pass over fresh memory.
struct UnfilledPixels {};

class Image {
public:
    // Every pixel transparent black.
    Image(int width, int height);
    Image(int width, int height, UnfilledPixels);
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    uint32_t* GetBits() { return mBits; }
    std::size_t PixelCount() const { return static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight); }

    int mWidth;
    int mHeight;
    uint32_t* mBits; // owned
};

// The colour given to an image built from an alpha image alone when the
// caller names none: white. The colour is ORed into each pixel word.
inline constexpr uint32_t gAlphaComposeColor = 0xFFFFFF;

// Loads the file at path by its extension, or tries every known extension when
// it has none; with lookForAlpha a separate alpha image is merged in (see
// AlphaImageNames). An image found only as an alpha image takes
// alphaComposeColor as its colour. The result is premultiplied and owned by
// the caller. The colour travels with the call, so loads on several threads
// at once never see each other's colour. Images of more than maxPixels are
// not read. Memory that cannot be had for the pixels throws std::bad_alloc.
Image* GetImage(const std::string& path, bool lookForAlpha, uint32_t alphaComposeColor = gAlphaComposeColor,
                std::size_t maxPixels = kMaxImagePixels);

Image* GetTGAImage(const std::string& path, std::size_t maxPixels = kMaxImagePixels);
Image* GetJPEGImage(const std::string& path, std::size_t maxPixels = kMaxImagePixels);
Image* GetPNGImage(const std::string& path, std::size_t maxPixels = kMaxImagePixels);
Image* GetGIFImage(const std::string& path, std::size_t maxPixels = kMaxImagePixels);

// The same readers on bytes already in memory (the file readers read the
// whole file and call these).
Image* DecodeTGA(const uint8_t* data, std::size_t size, std::size_t maxPixels = kMaxImagePixels);
Image* DecodeJPEG(const uint8_t* data, std::size_t size, std::size_t maxPixels = kMaxImagePixels);
Image* DecodePNG(const uint8_t* data, std::size_t size, std::size_t maxPixels = kMaxImagePixels);
Image* DecodeGIF(const uint8_t* data, std::size_t size, std::size_t maxPixels = kMaxImagePixels);

// Multiplies each colour byte by the alpha byte: c becomes a * c / 255.
void Premultiply(Image* image);

} // namespace ImageLib
