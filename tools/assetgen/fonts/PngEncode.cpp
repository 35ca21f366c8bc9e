/*
 * Turns an RGBA image into PNG bytes in memory through libpng's write callbacks. EncodePng checks
 * the size, sets up libpng and its error jump, then sends the header, the rows and the end, while
 * Append collects each piece libpng emits.
 */
#include "tools/assetgen/fonts/PngEncode.h"

#include <png.h>

#include <csetjmp>

namespace AssetGen {
namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::string*>(png_get_io_ptr(png));
    bytes->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

} // namespace

bool EncodePng(const GlyphSheet& image, std::string& bytes, std::string& error) {
    // The buffer must hold exactly four bytes a pixel, so 2 by 3 needs 24; the row loop indexes it
    // without further checks.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        error = "cannot encode an empty or inconsistent image";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        error = "libpng cannot start";
        return false;
    }
    bytes.clear();
    // libpng reports a fatal error by jumping back here, so this must come before the writing
    // calls; on that path bytes may hold a partial PNG.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        error = "libpng failed to encode the image";
        return false;
    }
    png_set_write_fn(png, &bytes, Append, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, &image.rgba[static_cast<size_t>(y) * static_cast<size_t>(image.width) * 4]);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace AssetGen
