#include "tools/assetgen/atlas/HudShade.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/assetgen/atlas/ArtCanvas.h"

namespace AssetGen {
namespace {

// The stretch the texts stand on, at full shade: upright, the rows above
// the grid's frame (the score and level end by row 33); turned, the columns
// left of the grid's frame at x 125, where the score, level and the clock
// under HINT are centred on x 66 (the fade below still holds nine tenths
// of the shade at x 125).
constexpr int kUprightBand = 40;
constexpr int kTurnedColumn = 110;
// Beyond it the shade fades out over this many pixels, mostly under the
// grid in a game; the online screens show the backdrop whole, where a long
// fade keeps the shade a soft vignette.
constexpr int kFade = 160;
// The lightest luminance left under the texts: white reads on it at
// (1 + 0.05) / (0.15 + 0.05) = 5.25:1, above the 4.5:1 legible text needs.
constexpr double kLightestUnderText = 0.15;

// An opaque ARGB32 pixel darkened by black laid over it at the given opacity,
// rounded to the surface's 8-bit channels as cairo stores it.
double ShadedLuminance(std::uint32_t pixel, double shade) {
    auto channel = [&](int shift) { return std::lround(((pixel >> shift) & 0xff) * (1 - shade)) / 255.0; };
    return RelativeLuminance({channel(16), channel(8), channel(0)});
}

// What a glyph of the texts sees of the backdrop: the mean luminance of a
// square about the glyphs' stroke, so a single mote or star under a digit
// does not count, a moon does.
constexpr int kGlyphSquare = 8;

double MeanShadedLuminance(const unsigned char* data, int stride, int left, int top, double shade) {
    double sum = 0;
    for (int y = top; y < top + kGlyphSquare; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = left; x < left + kGlyphSquare; ++x) sum += ShadedLuminance(row[x], shade);
    }
    return sum / (kGlyphSquare * kGlyphSquare);
}

// The least black opacity, in steps of 1 %, that keeps every glyph square
// of the top-left width x height of the surface at or below the lightest
// luminance.
double ShadeNeeded(cairo_surface_t* surface, int width, int height) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    double shade = 0;
    for (int y = 0; y + kGlyphSquare <= height; y += kGlyphSquare / 2)
        for (int x = 0; x + kGlyphSquare <= width; x += kGlyphSquare / 2)
            while (shade < 1 && MeanShadedLuminance(data, stride, x, y, shade) > kLightestUnderText) shade += 0.01;
    return std::min(shade, 1.0);
}

} // namespace

void ShadeUnderBoardTexts(cairo_t* cr, int width, int height) {
    const bool turned = width > height;
    const int reach = turned ? kTurnedColumn : kUprightBand;
    const double shade = ShadeNeeded(cairo_get_target(cr), turned ? reach : width, turned ? height : reach);
    if (shade <= 0)
        return;
    cairo_pattern_t* p = turned ? cairo_pattern_create_linear(reach, 0, reach + kFade, 0)
                                : cairo_pattern_create_linear(0, reach, 0, reach + kFade);
    // An eased fall, so the shade's edge shows no line.
    constexpr int kStops = 8;
    for (int i = 0; i <= kStops; ++i) {
        const double t = static_cast<double>(i) / kStops;
        cairo_pattern_add_color_stop_rgba(p, t, 0, 0, 0, shade * (1 - t * t * (3 - 2 * t)));
    }
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

} // namespace AssetGen
