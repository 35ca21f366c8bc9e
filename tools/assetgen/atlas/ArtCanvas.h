#pragma once
// Shared drawing helpers for the generated art: colours, paths, gradients and
// centred labels on a Cairo context, and the description of the one cel being
// drawn. Every picture is drawn in the cel's own coordinates, (0, 0) at its
// top-left corner, clipped to the cel.

#include <cairo.h>

#include "tools/assetgen/atlas/AtlasCatalogue.h"

namespace AssetGen {

struct Rgb {
    double r, g, b;
    Rgb Lighter(double amount) const;
    Rgb Darker(double amount) const;
};

// The eye's weighting of a colour's light (channels linearised first).
double RelativeLuminance(Rgb c);

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr Rgb kWhite{1, 1, 1};
inline constexpr Rgb kInk{0.08, 0.08, 0.12};

// The seven gem colours, numbered as the game numbers them: yellow, white,
// blue, red, purple, orange, green.
inline constexpr int kGemColourCount = 7;
Rgb GemColour(int colour);
// Interface colours by variant: 0 ivory, 1 slate, 2 green, 3 gold, 4 violet,
// 5 red, 6 blue, 7 grey, 8 dark, 9 deep blue, 10 dialog blue, 11 dialog red,
// 12 charcoal, 13 dusk (kDuskPanel), 14 forest.
Rgb UiColour(int variant);

struct Cel {
    cairo_t* cr;
    double w;        // cel size
    double h;
    int index;       // cel number, row by row
    int count;       // cels in the grid
    int row;
    int col;
    const AtlasSprite& sprite;
    cairo_font_face_t* font;

    // Progress through the cels, 0 for the first and below 1 for the last.
    double Phase() const { return count > 1 ? static_cast<double>(index) / count : 0.0; }
    double Cx() const { return w / 2; }
    double Cy() const { return h / 2; }
    double Short() const { return w < h ? w : h; }
};

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void PolygonPath(cairo_t* cr, double cx, double cy, double radius, int sides, double turn);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn);
// Fills the current path with a top-to-bottom gradient, keeping the path.
void FillVertical(cairo_t* cr, double top, double bottom, Rgb upper, Rgb lower, double alpha = 1.0);
// Fills the current path with a radial gradient from the centre, keeping it.
void FillRadial(cairo_t* cr, double cx, double cy, double radius, Rgb inner, double innerAlpha, Rgb outer,
                double outerAlpha);
// Text centred on (cx, cy), as large as fits maxWidth and size, filled with
// fill and outlined with a darker edge for contrast on any backdrop.
void DrawLabel(const Cel& cel, const char* text, double cx, double cy, double size, double maxWidth, Rgb fill,
               Rgb outline);

} // namespace AssetGen
