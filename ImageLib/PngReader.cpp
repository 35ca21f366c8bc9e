// The PNG reader over libpng. Every colour type and bit depth comes out as
// 8-bit red, green, blue, alpha: palettes and grey are expanded, a
// transparency chunk becomes alpha, 16-bit channels are stripped to 8 bits and
// an image without alpha gets 0xFF. Interlaced images are assembled by libpng.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "ImageLib/FileBytes.h"
#include "ImageLib/ImageLib.h"

namespace ImageLib {

namespace {

struct MemoryInput {
    const uint8_t* data;
    std::size_t size;
    std::size_t offset;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
    if (length > input->size - input->offset)
        png_error(png, "Read Error: truncated file");
    std::memcpy(out, input->data + input->offset, length);
    input->offset += length;
}

void SetTransformations(png_structp png, png_infop info) {
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_palette_to_rgb(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// What the reader fills; kept by the caller, because a libpng error jumps back
// into ReadPng, past no destructor.
struct PngTarget {
    std::unique_ptr<Image> image;
    std::vector<png_bytep> rows;
};

// All libpng calls live here; ReadPng itself holds no C++ objects.
bool ReadPng(png_structp png, png_infop info, MemoryInput* input, std::size_t maxPixels, PngTarget* target) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, input, &ReadFromMemory);
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!SidesWithin(long(width), long(height), maxPixels))
        return false;
    SetTransformations(png, info);
    // Rows must be exactly 4 bytes a pixel, whatever the file's layout was.
    if (png_get_rowbytes(png, info) != std::size_t(width) * 4u || png_get_channels(png, info) != 4)
        return false;
    // png_read_image writes every row, or the read fails.
    target->image.reset(new Image(static_cast<int>(width), static_cast<int>(height), UnfilledPixels{}));
    target->rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        target->rows[y] = reinterpret_cast<png_bytep>(target->image->mBits + std::size_t(y) * width);
    png_read_image(png, target->rows.data());
    png_read_end(png, nullptr);
    return true;
}

} // namespace

Image* DecodePNG(const uint8_t* data, std::size_t size, std::size_t maxPixels) {
    if (data == nullptr)
        return nullptr;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return nullptr;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    MemoryInput input{data, size, 0};
    PngTarget target;
    bool read = false;
    try {
        read = ReadPng(png, info, &input, maxPixels, &target);
    } catch (const std::bad_alloc&) {
        // No memory for the pixels: libpng's own memory goes back first.
        png_destroy_read_struct(&png, &info, nullptr);
        throw;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return read ? target.image.release() : nullptr;
}

Image* GetPNGImage(const std::string& path, std::size_t maxPixels) {
    return DecodeFile(path, &DecodePNG, maxPixels);
}

} // namespace ImageLib
