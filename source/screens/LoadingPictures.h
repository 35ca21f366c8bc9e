#pragma once
// The three pictures of the loading screen, made by the program itself
// because nothing from the bundle is loaded yet: raw RGB565 pixels, row by
// row, no header. Each is computed once and kept for the run.
//   logo     256 x 256  a faceted gem on a dark field
//   ring     256 x 256  a glowing ring on black (drawn additively), brighter
//                       towards one end so that its turn can be seen
//   caption  128 x  32  the word "LOADING"

#include <cstdint>

namespace Nuzo {

inline constexpr int kLoadingLogoSize = 256;
inline constexpr int kLoadingCaptionWidth = 128;
inline constexpr int kLoadingCaptionHeight = 32;

const uint16_t* LoadLogoImageData();
const uint16_t* LoadRingImageData();
const uint16_t* LoadingImageData();

// 8-bit red, green and blue packed into RGB565.
constexpr uint16_t PackRgb565(int r, int g, int b) {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

} // namespace Nuzo
