#pragma once
// A frame read back from the drawing surface: 8-bit RGBA pixels, rows from
// the top of the screen down, each row from the left.

#include <cstdint>
#include <vector>

namespace Nuzo {

struct CapturedFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The four channels of the pixel at (x, y), y counted from the top.
    const std::uint8_t* PixelAt(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

} // namespace Nuzo
