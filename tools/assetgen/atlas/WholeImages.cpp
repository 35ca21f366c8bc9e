/*
 * Paints full-size pictures with cairo and lists them in a table that pairs each identifier, file
 * stem and size with its paint function. The two tunnel textures share PaintTunnel and differ in
 * colours, seed and streak count, while both backdrops use one function that works from the size
 * it is given. Positions come from a seeded Lcg, so adding, removing or reordering Next calls
 * changes the pictures.
 */
#include "tools/assetgen/atlas/WholeImages.h"

#include <cmath>
#include <cstdint>

#include "tools/assetgen/atlas/ArtKinds.h"
#include "tools/assetgen/atlas/ArtRandom.h"

namespace AssetGen {
namespace {

// Light streaks running along the tunnel. The texture wraps both ways (its
// u goes round the tunnel, its v along it), so every streak is drawn again
// one texture away wherever it crosses an edge.
void PaintTunnel(cairo_t* cr, int width, int height, Rgb base, Rgb streak, std::uint32_t seed, int streaks) {
    cairo_rectangle(cr, 0, 0, width, height);
    SetColour(cr, base);
    cairo_fill(cr);
    Lcg rng(seed);
    for (int i = 0; i < streaks; ++i) {
        const double x = rng.Next() * width;
        const double y = rng.Next() * height;
        const double w = 2 + rng.Next() * 5;
        // For a draw of 0.5 at height 256 the streak is 256 * 0.45 = 115.2 long.
        const double len = height * (0.2 + rng.Next() * 0.5);
        const double brightness = 0.4 + rng.Next() * 0.6;
        // At height 256 a streak from y 200 with length 115.2 ends at 315.2; its copy at dy -1
        // starts at -56 and fills the top 59.2 rows, so the seam does not show. Copies wholly
        // outside the surface leave no mark.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const double sx = x + dx * width;
                const double sy = y + dy * height;
                cairo_pattern_t* p = cairo_pattern_create_linear(0, sy, 0, sy + len);
                // Both ends keep the streak's colour at zero alpha, so it fades out along its
                // length without a hard end.
                cairo_pattern_add_color_stop_rgba(p, 0, streak.r, streak.g, streak.b, 0);
                cairo_pattern_add_color_stop_rgba(p, 0.5, streak.r, streak.g, streak.b, brightness);
                cairo_pattern_add_color_stop_rgba(p, 1, streak.r, streak.g, streak.b, 0);
                cairo_rectangle(cr, sx, sy, w, len);
                cairo_set_source(cr, p);
                cairo_fill(cr);
                // The context holds its own reference to the source, so this one must be released
                // for each copy.
                cairo_pattern_destroy(p);
            }
    }
}

void PaintHyperspace(cairo_t* cr, int width, int height) {
    PaintTunnel(cr, width, height, {0.05, 0.03, 0.2}, {0.6, 0.8, 1.0}, 7u, 60);
}

void PaintHyperspaceInitial(cairo_t* cr, int width, int height) {
    PaintTunnel(cr, width, height, {0.15, 0.04, 0.08}, {1.0, 0.75, 0.4}, 11u, 36);
}

// Deep violet sky with soft rays from the top and faint gems scattered about.
void PaintMenuBackdrop(cairo_t* cr, int width, int height) {
    cairo_rectangle(cr, 0, 0, width, height);
    FillVertical(cr, 0, height, {0.22, 0.08, 0.4}, {0.03, 0.02, 0.12});
    // Drops the full-size rectangle, which would otherwise join the rays and take the glow over
    // the whole picture.
    cairo_new_path(cr);
    const double cx = width / 2.0;
    const int rays = 12;
    for (int i = 0; i < rays; ++i) {
        // Rays start 15 degrees apart, from 3.75 to 168.75, and y grows downward, so they fan down
        // from a point 20 pixels above the top edge. Each is 0.08 radians wide, about 4.6 degrees,
        // so they never overlap.
        const double a = kPi * (i + 0.25) / rays;
        cairo_move_to(cr, cx, -20);
        cairo_line_to(cr, cx + std::cos(a) * 2 * height, -20 + std::sin(a) * 2 * height);
        cairo_line_to(cr, cx + std::cos(a + 0.08) * 2 * height, -20 + std::sin(a + 0.08) * 2 * height);
        cairo_close_path(cr);
    }
    // One fill covers all the rays, fading from 0.18 alpha at their shared point to nothing at 1.1
    // heights, well before their far ends at 2 heights.
    FillRadial(cr, cx, -20, height * 1.1, {1, 0.85, 0.6}, 0.18, {1, 0.85, 0.6}, 0);
    cairo_new_path(cr);
    // The seed depends on the size, 320480 for portrait and 480320 for landscape, so each
    // orientation has its own scatter.
    Lcg rng(static_cast<std::uint32_t>(width * 1000 + height));
    for (int i = 0; i < 18; ++i) {
        const double x = rng.Next() * width;
        const double y = rng.Next() * height;
        const double r = 6 + rng.Next() * 12;
        // Colours go round in turn and use no random draw.
        const int colour = i % kGemColourCount;
        GemShapePath(cr, colour, x, y, r);
        SetColour(cr, GemColour(colour), 0.18);
        cairo_fill(cr);
    }
}

constexpr WholeImage kWholeImages[] = {
    {"IMAGE_HYPERSPACE", "hyperspace", 256, 256, PaintHyperspace},
    {"IMAGE_HYPERSPACE_INITIAL", "hyperspace_initial", 256, 256, PaintHyperspaceInitial},
    {"IMAGE_MAINMENU_BKG_PORTRAIT", "mainmenu_bkg_portrait", 320, 480, PaintMenuBackdrop},
    {"IMAGE_MAINMENU_BKG_LANDSCAPE", "mainmenu_bkg_landscape", 480, 320, PaintMenuBackdrop},
};

} // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const WholeImage> WholeImages() { return kWholeImages; }

} // namespace AssetGen
