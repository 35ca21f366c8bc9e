#pragma once
// Images that have a size and a cel grid but no texture, for layout tests
// that never draw.

#include <memory>

#include "NuzoAppFramework/graphics/Image.h"

namespace ZrTest {

inline std::unique_ptr<Nuzo::Image> SizedImage(int width, int height, int cols = 1, int rows = 1) {
    auto image = std::make_unique<Nuzo::Image>();
    image->mWidth = width;
    image->mHeight = height;
    image->mNumCols = cols;
    image->mNumRows = rows;
    return image;
}

}  // namespace ZrTest
