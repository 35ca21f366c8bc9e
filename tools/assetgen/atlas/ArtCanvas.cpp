/*
 * Supplies the colour arithmetic, outlines, gradients and labels that a picture is built from on a
 * Cairo context. The path helpers only append a closed sub-path; the fill helpers then paint the
 * current path and keep it, so several layers can share one outline and the caller must clear the
 * path at the end. DrawLabel is self-contained: it measures, shrinks, strokes and fills its text,
 * then restores the context's settings.
 */
#include "tools/assetgen/atlas/ArtCanvas.h"

#include <algorithm>
#include <cmath>

namespace AssetGen {
namespace {

// In the game's colour numbering, which the gem images follow.
constexpr Rgb kGemColours[kGemColourCount] = {
    {0.98, 0.85, 0.10}, {0.93, 0.93, 0.96}, {0.15, 0.45, 0.98}, {0.90, 0.12, 0.15},
    {0.70, 0.20, 0.85}, {1.00, 0.55, 0.05}, {0.10, 0.78, 0.25},
};

constexpr Rgb kUiColours[] = {
    {0.96, 0.93, 0.84}, {0.36, 0.42, 0.52}, {0.20, 0.70, 0.30}, {0.95, 0.75, 0.15}, {0.55, 0.30, 0.80},
    {0.85, 0.20, 0.20}, {0.20, 0.45, 0.85}, {0.62, 0.64, 0.68}, {0.16, 0.18, 0.24}, {0.10, 0.25, 0.55},
    {0.18, 0.38, 0.75}, {0.72, 0.16, 0.16}, {0.25, 0.26, 0.30}, {0.26, 0.23, 0.36},
    {0.10, 0.38, 0.16},
};

} // namespace

// Moves each channel by that fraction of its distance to 1: 0.2 lightened by 0.5 gives 0.6.
// Amounts outside 0 to 1 are not clamped.
Rgb Rgb::Lighter(double amount) const {
    return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount};
}

Rgb Rgb::Darker(double amount) const { return {r * (1 - amount), g * (1 - amount), b * (1 - amount)}; }

double RelativeLuminance(Rgb c) {
    auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    // The weights add up to 1, so white gives 1 and black gives 0.
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The double modulo wraps negative numbers too: 7 gives entry 0 and -1 gives entry 6.
Rgb GemColour(int colour) { return kGemColours[((colour % kGemColourCount) + kGemColourCount) % kGemColourCount]; }

Rgb UiColour(int variant) {
    // Taken from the table itself, so a new colour changes the wrap by itself; with 15 entries,
    // variant 15 gives entry 0.
    constexpr int count = static_cast<int>(sizeof kUiColours / sizeof kUiColours[0]);
    return kUiColours[((variant % count) + count) % count];
}

void SetColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Arcs larger than half a side would cross: a 10 by 40 box asked for radius 8 gets 5.
    radius = std::min({radius, w / 2, h / 2});
    // Without a fresh sub-path, Cairo would join the first arc to the current point with a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -kPi / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, kPi / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, kPi / 2, kPi);
    cairo_arc(cr, x + radius, y + radius, radius, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void PolygonPath(cairo_t* cr, double cx, double cy, double radius, int sides, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        // Angle 0 points right and y grows downwards, so the quarter turn back puts the first
        // corner at the top.
        const double a = turn + 2 * kPi * i / sides - kPi / 2;
        cairo_line_to(cr, cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, so each step is half the angle between two tips: 36 degrees
        // for five points.
        const double a = turn + kPi * i / points - kPi / 2;
        const double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void FillVertical(cairo_t* cr, double top, double bottom, Rgb upper, Rgb lower, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgba(p, 0, upper.r, upper.g, upper.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, lower.r, lower.g, lower.b, alpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so only the local one is dropped here.
    cairo_pattern_destroy(p);
}

void FillRadial(cairo_t* cr, double cx, double cy, double radius, Rgb inner, double innerAlpha, Rgb outer,
                double outerAlpha) {
    // The floor of half a pixel keeps the gradient from collapsing to a point at radius 0.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(radius, 0.5));
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, innerAlpha);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outerAlpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void DrawLabel(const Cel& cel, const char* text, double cx, double cy, double size, double maxWidth, Rgb fill,
               Rgb outline) {
    if (text == nullptr || *text == '\0')
        return;
    cairo_t* cr = cel.cr;
    cairo_save(cr);
    cairo_set_font_face(cr, cel.font);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    // Only ever shrinks: size 20 with an advance of 120 and a maxWidth of 60 becomes size 10, and
    // is then measured again for centring.
    if (ext.x_advance > maxWidth && ext.x_advance > 0) {
        size *= maxWidth / ext.x_advance;
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text, &ext);
    }
    // The bearings lead from the text origin to the ink box, so the visible ink is centred, not
    // the baseline.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, text);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, std::max(1.0, size / 7));
    SetColour(cr, outline);
    // Stroked before the fill, which then covers the half of the line lying inside the letters.
    cairo_stroke_preserve(cr);
    SetColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace AssetGen
