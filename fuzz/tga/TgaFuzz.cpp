// Feeds arbitrary bytes to the TGA reader: it must give null or a whole image.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "ImageLib/ImageLib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::unique_ptr<ImageLib::Image> image(ImageLib::DecodeTGA(data, size));
    if (image) {
        // Premultiplying touches every pixel: a short allocation shows here.
        ImageLib::Premultiply(image.get());
    }
    return 0;
}
