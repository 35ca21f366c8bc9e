// The JPEG reader over libjpeg: RGB output, one scanline at a time, every
// pixel opaque. A fatal libjpeg error prints libjpeg's message and gives null.
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <csetjmp>
#include <memory>
#include <new>

#include "ImageLib/FileBytes.h"
#include "ImageLib/ImageLib.h"

namespace ImageLib {

namespace {

struct ErrorManager {
    jpeg_error_mgr standard; // first, so libjpeg's pointer is also ours
    std::jmp_buf jumpBack;
};

[[noreturn]] void ExitToReader(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    errors->standard.output_message(info);
    std::longjmp(errors->jumpBack, 1);
}

bool StoreScanlines(jpeg_decompress_struct* jpeg, Image* image) {
    JSAMPARRAY line = (*jpeg->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(jpeg), JPOOL_IMAGE,
                                                 jpeg->output_width * 3u, 1);
    while (jpeg->output_scanline < jpeg->output_height) {
        const JDIMENSION y = jpeg->output_scanline;
        if (jpeg_read_scanlines(jpeg, line, 1) != 1)
            return false;
        uint32_t* out = image->mBits + std::size_t(y) * jpeg->output_width;
        const JSAMPLE* in = line[0];
        for (JDIMENSION x = 0; x < jpeg->output_width; ++x, in += 3)
            out[x] = 0xFF000000u | uint32_t(in[0]) | (uint32_t(in[1]) << 8) | (uint32_t(in[2]) << 16);
    }
    return true;
}

// All libjpeg calls live here, so that an error jumps back to a frame that
// holds no C++ objects of its own.
bool ReadJpeg(jpeg_decompress_struct* jpeg, ErrorManager* errors, const uint8_t* data, std::size_t size,
              std::size_t maxPixels, std::unique_ptr<Image>* result) {
    if (setjmp(errors->jumpBack))
        return false;
    jpeg_create_decompress(jpeg);
    jpeg_mem_src(jpeg, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    if (jpeg_read_header(jpeg, TRUE) != JPEG_HEADER_OK)
        return false;
    if (!SidesWithin(long(jpeg->image_width), long(jpeg->image_height), maxPixels))
        return false;
    jpeg->out_color_space = JCS_RGB;
    jpeg_start_decompress(jpeg);
    if (jpeg->output_components != 3 || jpeg->output_width == 0 || jpeg->output_height == 0)
        return false;
    // StoreScanlines writes every row, or the read fails.
    result->reset(new Image(static_cast<int>(jpeg->output_width), static_cast<int>(jpeg->output_height),
                            UnfilledPixels{}));
    if (!StoreScanlines(jpeg, result->get()))
        return false;
    jpeg_finish_decompress(jpeg);
    return true;
}

} // namespace

Image* DecodeJPEG(const uint8_t* data, std::size_t size, std::size_t maxPixels) {
    if (data == nullptr || size == 0)
        return nullptr;
    jpeg_decompress_struct jpeg{};
    ErrorManager errors{};
    jpeg.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = &ExitToReader;
    std::unique_ptr<Image> image;
    bool read = false;
    try {
        read = ReadJpeg(&jpeg, &errors, data, size, maxPixels, &image);
    } catch (const std::bad_alloc&) {
        // No memory for the pixels: libjpeg's own memory goes back first.
        jpeg_destroy_decompress(&jpeg);
        throw;
    }
    jpeg_destroy_decompress(&jpeg);
    return read ? image.release() : nullptr;
}

Image* GetJPEGImage(const std::string& path, std::size_t maxPixels) {
    return DecodeFile(path, &DecodeJPEG, maxPixels);
}

} // namespace ImageLib
