#pragma once
// Reading decoded images in the loader's tests.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ImageLib/ImageLib.h"

namespace ZrTest {

using ImagePtr = std::unique_ptr<ImageLib::Image>;

// A pixel word of the JPEG, PNG and GIF layout: red in the low byte.
constexpr uint32_t Word(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

inline std::vector<uint32_t> PixelsOf(ImageLib::Image* image) {
    return std::vector<uint32_t>(image->GetBits(), image->GetBits() + image->PixelCount());
}

inline const uint8_t* BytesOf(const std::string& file) { return reinterpret_cast<const uint8_t*>(file.data()); }

} // namespace ZrTest
