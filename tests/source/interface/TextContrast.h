#pragma once
// How well white text reads on a screen picture: the contrast of the
// glyphs' fill (the band's lightest pixels) against the band's common shade
// (its median luminance), by the usual rule for legible text. The glyphs'
// dark shadow or outline does not count: a reader reads the white.

#include "platform/egl/CapturedFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ZrTest {

inline constexpr double kLegibleContrast = 4.5;

// Relative luminance of a pixel (sRGB channels linearised, weighted by the
// eye's response).
inline double Luminance(const uint8_t* p) {
    auto linear = [](uint8_t c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}

// The contrast of two luminances, the lighter over the darker: 1 for the
// same shade, 21 for white on black.
inline double ContrastRatio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The white text in the box from (left, top) to (right, bottom), exclusive.
inline double WhiteTextContrast(const Nuzo::CapturedFrame& frame, int left, int top, int right, int bottom) {
    std::vector<double> shades;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) shades.push_back(Luminance(frame.PixelAt(x, y)));
    std::sort(shades.begin(), shades.end());
    const double background = shades[shades.size() / 2];
    const double fill = shades[shades.size() - 1 - shades.size() / 200];
    return ContrastRatio(fill, background);
}

// The white text in a band of rows across the screen (10 pixels in from
// each side).
inline double WhiteTextContrast(const Nuzo::CapturedFrame& frame, int top, int bottom) {
    return WhiteTextContrast(frame, 10, top, frame.width - 10, bottom);
}

} // namespace ZrTest
