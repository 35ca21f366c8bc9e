// Each scene is a sky gradient with a soft glow (sun, moon or nebula), a
// field of faint stars or motes, and three layers of rolling hills or waves
// that darken toward the viewer. A table row gives a scene its palette and
// shapes; the same row drawn at another size gives the other orientation, so
// the pair always matches. Where the boards write their texts, the scene is
// shaded as deep as it needs (HudShade.h).
#include "tools/assetgen/atlas/Backdrops.h"

#include <cmath>
#include <cstdint>

#include "tools/assetgen/atlas/ArtCanvas.h"
#include "tools/assetgen/atlas/ArtRandom.h"
#include "tools/assetgen/atlas/HudShade.h"

namespace AssetGen {
namespace {

struct Scene {
    Rgb skyTop, skyBottom;
    Rgb glow;
    double glowX, glowY, glowSize; // fractions of the width, height and long side
    Rgb hills;                     // nearest layer; farther layers blend toward the sky
    double hillHeight;             // fraction of the height the far layer reaches
    double waviness;               // hill repeats across the width
    int motes;                     // faint stars or particles
};

// Palettes: dusk, dawn, deep sea, forest, desert, aurora, ice, ember,
// twilight, jade, rose, storm, harvest, lagoon, orchid, midnight, meadow, ash.
constexpr Scene kScenes[kBackdropCount] = {
    {{0.16, 0.10, 0.35}, {0.85, 0.45, 0.35}, {1.0, 0.75, 0.45}, 0.70, 0.55, 0.35, {0.10, 0.06, 0.18}, 0.45, 1.5, 40},
    {{0.35, 0.55, 0.85}, {0.98, 0.80, 0.60}, {1.0, 0.95, 0.70}, 0.30, 0.62, 0.30, {0.20, 0.25, 0.35}, 0.42, 2.0, 0},
    {{0.02, 0.10, 0.25}, {0.05, 0.35, 0.50}, {0.40, 0.85, 0.95}, 0.50, 0.10, 0.50, {0.01, 0.08, 0.15}, 0.35, 3.0, 70},
    {{0.12, 0.30, 0.22}, {0.55, 0.70, 0.45}, {0.95, 1.0, 0.75}, 0.20, 0.25, 0.30, {0.05, 0.15, 0.08}, 0.50, 2.5, 25},
    {{0.55, 0.35, 0.20}, {0.95, 0.80, 0.50}, {1.0, 0.95, 0.80}, 0.80, 0.30, 0.25, {0.45, 0.25, 0.12}, 0.35, 1.2, 0},
    {{0.02, 0.05, 0.12}, {0.10, 0.35, 0.35}, {0.30, 1.0, 0.60}, 0.40, 0.30, 0.60, {0.02, 0.06, 0.10}, 0.40, 1.8, 90},
    {{0.55, 0.70, 0.90}, {0.90, 0.95, 1.00}, {1.0, 1.0, 1.0}, 0.65, 0.20, 0.25, {0.45, 0.55, 0.70}, 0.45, 2.2, 30},
    {{0.20, 0.03, 0.03}, {0.75, 0.25, 0.05}, {1.0, 0.60, 0.20}, 0.50, 0.75, 0.45, {0.12, 0.02, 0.02}, 0.30, 2.8, 50},
    {{0.08, 0.05, 0.25}, {0.45, 0.30, 0.60}, {0.85, 0.75, 1.00}, 0.25, 0.35, 0.20, {0.10, 0.05, 0.20}, 0.45, 1.6, 80},
    {{0.05, 0.25, 0.25}, {0.45, 0.75, 0.60}, {0.85, 1.0, 0.85}, 0.75, 0.40, 0.30, {0.03, 0.18, 0.15}, 0.40, 2.4, 20},
    {{0.45, 0.20, 0.40}, {0.98, 0.70, 0.70}, {1.0, 0.90, 0.85}, 0.40, 0.55, 0.35, {0.35, 0.12, 0.25}, 0.38, 1.4, 15},
    {{0.12, 0.14, 0.20}, {0.40, 0.45, 0.55}, {0.80, 0.85, 0.95}, 0.60, 0.15, 0.40, {0.08, 0.09, 0.12}, 0.48, 3.2, 0},
    {{0.35, 0.25, 0.10}, {0.95, 0.70, 0.30}, {1.0, 0.85, 0.40}, 0.30, 0.45, 0.40, {0.30, 0.15, 0.05}, 0.42, 1.9, 10},
    {{0.10, 0.45, 0.65}, {0.55, 0.90, 0.90}, {1.0, 1.0, 0.85}, 0.55, 0.20, 0.25, {0.05, 0.30, 0.40}, 0.30, 2.6, 0},
    {{0.25, 0.08, 0.35}, {0.75, 0.45, 0.85}, {1.0, 0.80, 1.00}, 0.70, 0.35, 0.30, {0.18, 0.05, 0.25}, 0.44, 2.1, 60},
    {{0.01, 0.02, 0.08}, {0.08, 0.10, 0.25}, {0.90, 0.90, 1.00}, 0.80, 0.18, 0.12, {0.02, 0.03, 0.08}, 0.40, 1.3, 120},
    {{0.40, 0.65, 0.90}, {0.75, 0.90, 0.60}, {1.0, 1.0, 0.85}, 0.20, 0.15, 0.20, {0.20, 0.45, 0.15}, 0.36, 2.3, 0},
    {{0.25, 0.22, 0.22}, {0.60, 0.55, 0.50}, {0.95, 0.85, 0.75}, 0.45, 0.40, 0.35, {0.18, 0.15, 0.15}, 0.46, 1.7, 35},
};

Rgb Blend(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void PaintSky(cairo_t* cr, const Scene& s, int width, int height) {
    cairo_rectangle(cr, 0, 0, width, height);
    FillVertical(cr, 0, height, s.skyTop, s.skyBottom);
    cairo_new_path(cr);
    const double longSide = width > height ? width : height;
    const double gx = s.glowX * width, gy = s.glowY * height, radius = s.glowSize * longSide;
    cairo_rectangle(cr, 0, 0, width, height);
    FillRadial(cr, gx, gy, radius, s.glow, 0.55, s.glow, 0.0);
    cairo_new_path(cr);
    cairo_arc(cr, gx, gy, radius * 0.12, 0, 2 * kPi);
    FillRadial(cr, gx, gy, radius * 0.12, s.glow.Lighter(0.3), 0.9, s.glow, 0.5);
    cairo_new_path(cr);
}

void PaintMotes(cairo_t* cr, const Scene& s, int scene, int width, int height) {
    // Placed in the scene's own unit square, so both orientations share them.
    Lcg rng(static_cast<std::uint32_t>(scene * 7919 + 17));
    for (int i = 0; i < s.motes; ++i) {
        const double x = rng.Next() * width;
        const double y = rng.Next() * height * 0.7;
        const double r = 0.6 + rng.Next() * 1.4;
        const double alpha = 0.25 + rng.Next() * 0.5;
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        SetColour(cr, s.glow.Lighter(0.5), alpha);
        cairo_fill(cr);
    }
}

// A layer of soft rolling hills from the bottom up to the given crest line.
void PaintHillLayer(cairo_t* cr, int width, int height, double crest, double amplitude, double waves,
                    double phase, Rgb colour) {
    cairo_move_to(cr, 0, height);
    const int steps = 48;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double y = crest + amplitude * std::sin(t * waves * 2 * kPi + phase) +
                         amplitude * 0.4 * std::sin(t * waves * 5.3 + phase * 1.7);
        cairo_line_to(cr, t * width, y);
    }
    cairo_line_to(cr, width, height);
    cairo_close_path(cr);
    FillVertical(cr, crest - amplitude, height, colour.Lighter(0.08), colour.Darker(0.25));
    cairo_new_path(cr);
}

} // namespace

void PaintBackdrop(cairo_t* cr, int scene, int width, int height) {
    const Scene& s = kScenes[scene % kBackdropCount];
    PaintSky(cr, s, width, height);
    PaintMotes(cr, s, scene, width, height);
    for (int layer = 0; layer < 3; ++layer) {
        // The far layer sits highest and is closest to the sky's colour.
        const double depth = 1.0 - layer / 3.0;
        const double crest = height * (1.0 - s.hillHeight * (0.55 + 0.45 * depth));
        const Rgb colour = Blend(s.hills, s.skyBottom, 0.55 * depth);
        PaintHillLayer(cr, width, height, crest, height * 0.035 * (1 + layer), s.waviness + layer * 0.6,
                       scene * 0.9 + layer * 2.1, colour);
    }
    ShadeUnderBoardTexts(cr, width, height);
}

} // namespace AssetGen
