/*
 * Draws the gems and their effects: plain and shrinking gems, glows, star gems, pucks and shards.
 * GemShapePath is the common base: it lays down the silhouette for a colour and leaves painting to
 * its caller, so a gem and its glow share one outline. GemBody builds the shaded gem on top of
 * that, and the normal, shrinking and star pictures reuse it with their own radius and spin.
 * Animation comes from the cel's index, phase or column, with no state kept between calls.
 */
#include <algorithm>
#include <cmath>

#include "tools/assetgen/atlas/ArtKinds.h"

namespace AssetGen {
namespace {

constexpr int kHyperCube = 7;

// The gem body: the shape in a vertical gradient, a darker rim, a smaller
// lighter facet and a specular spot that turns with the cel.
void GemBody(cairo_t* cr, int colour, double cx, double cy, double r, double spin) {
    const Rgb c = GemColour(colour);
    GemShapePath(cr, colour, cx, cy, r);
    FillVertical(cr, cy - r, cy + r, c.Lighter(0.35), c.Darker(0.35));
    cairo_set_line_width(cr, std::max(1.0, r / 10));
    SetColour(cr, c.Darker(0.55));
    cairo_stroke(cr);
    GemShapePath(cr, colour, cx, cy - r * 0.08, r * 0.55);
    SetColour(cr, c.Lighter(0.45), 0.55);
    cairo_fill(cr);
    // At spin 0 the angle is -135 degrees, which with y downward is the upper left: the spot sits
    // about 0.32 r left of and above the centre.
    const double sx = cx + std::cos(spin - kPi * 0.75) * r * 0.45;
    const double sy = cy + std::sin(spin - kPi * 0.75) * r * 0.45;
    cairo_arc(cr, sx, sy, r * 0.16, 0, 2 * kPi);
    SetColour(cr, {1, 1, 1}, 0.85);
    cairo_fill(cr);
}

void HyperCube(const Cel& cel) {
    cairo_t* cr = cel.cr;
    const double r = cel.Short() * 0.42;
    const double turn = cel.Phase() * 2 * kPi;
    PolygonPath(cr, cel.Cx(), cel.Cy(), r * 1.1, 4, kPi / 4);
    FillRadial(cr, cel.Cx(), cel.Cy(), r * 1.3, {1, 1, 1}, 1, {0.3, 0.3, 0.4}, 1);
    cairo_new_path(cr);
    // The dots are spaced evenly round a circle that makes one full turn per phase, so the last
    // cel leads back into the first. They reach 0.55 + 0.2 = 0.75 r from the centre.
    for (int i = 0; i < kGemColourCount; ++i) {
        const double a = turn + 2 * kPi * i / kGemColourCount;
        cairo_arc(cr, cel.Cx() + std::cos(a) * r * 0.55, cel.Cy() + std::sin(a) * r * 0.55, r * 0.2, 0, 2 * kPi);
        SetColour(cr, GemColour(i));
        cairo_fill(cr);
    }
    // The square is built again because its path was cleared before the dots; stroking it last
    // keeps the frame on top.
    PolygonPath(cr, cel.Cx(), cel.Cy(), r * 1.1, 4, kPi / 4);
    cairo_set_line_width(cr, 2);
    SetColour(cr, {0.15, 0.15, 0.2});
    cairo_stroke(cr);
}

} // namespace

void GemShapePath(cairo_t* cr, int colour, double cx, double cy, double r) {
    // The double remainder brings negative numbers into range as well: -1 stays -1 after the
    // first, then becomes the last colour.
    switch (((colour % kGemColourCount) + kGemColourCount) % kGemColourCount) {
    case 0: // yellow: diamond
        PolygonPath(cr, cx, cy, r, 4, 0);
        break;
    case 1: // white: round
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r * 0.92, 0, 2 * kPi);
        break;
    case 2: // blue: triangle pointing down
        PolygonPath(cr, cx, cy - r * 0.15, r * 1.05, 3, kPi);
        break;
    case 3: // red: square
        RoundedRectPath(cr, cx - r * 0.85, cy - r * 0.85, r * 1.7, r * 1.7, r * 0.2);
        break;
    case 4: // purple: triangle pointing up
        PolygonPath(cr, cx, cy + r * 0.15, r * 1.05, 3, 0);
        break;
    case 5: // orange: hexagon
        PolygonPath(cr, cx, cy, r * 0.95, 6, kPi / 6);
        break;
    default: // green: tall emerald cut
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - r * 0.35, cy - r);
        cairo_line_to(cr, cx + r * 0.35, cy - r);
        cairo_line_to(cr, cx + r * 0.7, cy - r * 0.55);
        cairo_line_to(cr, cx + r * 0.7, cy + r * 0.55);
        cairo_line_to(cr, cx + r * 0.35, cy + r);
        cairo_line_to(cr, cx - r * 0.35, cy + r);
        cairo_line_to(cr, cx - r * 0.7, cy + r * 0.55);
        cairo_line_to(cr, cx - r * 0.7, cy - r * 0.55);
        cairo_close_path(cr);
        break;
    }
}

void DrawGem(const Cel& cel) {
    if (cel.sprite.variant == kHyperCube) {
        HyperCube(cel);
        return;
    }
    GemBody(cel.cr, cel.sprite.variant, cel.Cx(), cel.Cy(), cel.Short() * 0.44, cel.Phase() * 2 * kPi);
}

void DrawGemShrink(const Cel& cel) {
    // Runs strictly between 1 and 0, so no cel repeats the full gem or vanishes. Four cels give
    // 0.8, 0.6, 0.4 and 0.2, with opacities from 0.88 down to 0.52.
    const double scale = 1.0 - (cel.index + 1.0) / (cel.count + 1.0);
    // Drawn as a group so that the gem fades as one picture; fading its layers one by one would
    // let the lower ones show through.
    cairo_push_group(cel.cr);
    GemBody(cel.cr, cel.sprite.variant, cel.Cx(), cel.Cy(), cel.Short() * 0.44 * scale, 0);
    cairo_pop_group_to_source(cel.cr);
    cairo_paint_with_alpha(cel.cr, 0.4 + 0.6 * scale);
}

void DrawGemGlow(const Cel& cel) {
    cairo_t* cr = cel.cr;
    // The row picks the colour, except for variant 2, which is a white glow on the round shape.
    // The sprite's column count is a divisor below and must not be zero.
    const int colour = cel.sprite.variant == 2 ? 1 : cel.row;
    const Rgb c = cel.sprite.variant == 2 ? Rgb{1, 1, 1} : GemColour(colour).Lighter(0.4);
    const double r = cel.Short() * 0.44;
    if (cel.sprite.variant == 1) {
        // One facet lit: a wedge of the silhouette, turning with the column.
        const double a = 2 * kPi * cel.col / cel.sprite.cols;
        cairo_save(cr);
        cairo_move_to(cr, cel.Cx(), cel.Cy());
        // The wedge is 0.7 radians wide and reaches 1.5 r, past the silhouette, so the gem's own
        // outline ends the lit facet. The restore lifts the clip again.
        cairo_arc(cr, cel.Cx(), cel.Cy(), r * 1.5, a - 0.35, a + 0.35);
        cairo_close_path(cr);
        cairo_clip(cr);
        GemShapePath(cr, colour, cel.Cx(), cel.Cy(), r);
        FillRadial(cr, cel.Cx(), cel.Cy(), r, c, 0.9, c, 0.3);
        cairo_new_path(cr);
        cairo_restore(cr);
        return;
    }
    // A band of light sweeping across the silhouette.
    const double t = (cel.col + 0.5) / cel.sprite.cols;
    const double x = -r + t * (cel.w + 2 * r);
    // The band's centre travels from near -r to near w + r. With a width of 100, r = 44 and 10
    // columns it goes from -34.6 to 134.6, so the light enters and leaves at the sides.
    cairo_pattern_t* band = cairo_pattern_create_linear(x - r * 0.6, 0, x + r * 0.6, cel.h);
    cairo_pattern_add_color_stop_rgba(band, 0, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(band, 0.5, c.r, c.g, c.b, 0.95);
    cairo_pattern_add_color_stop_rgba(band, 1, c.r, c.g, c.b, 0);
    GemShapePath(cr, colour, cel.Cx(), cel.Cy(), r);
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
}

void DrawStarGem(const Cel& cel) {
    cairo_t* cr = cel.cr;
    // A fifth of a turn is enough: a five-pointed star looks the same after 72 degrees, so the
    // loop closes without a jump.
    const double turn = cel.Phase() * 2 * kPi / 5;
    StarPath(cr, cel.Cx(), cel.Cy(), cel.Short() * 0.49, cel.Short() * 0.3, 5, turn);
    FillRadial(cr, cel.Cx(), cel.Cy(), cel.Short() * 0.5, {1, 1, 0.8}, 1, {1, 0.75, 0.1}, 0.9);
    cairo_new_path(cr);
    GemBody(cr, cel.sprite.variant, cel.Cx(), cel.Cy(), cel.Short() * 0.3, 0);
}

void DrawPuck(const Cel& cel) {
    cairo_t* cr = cel.cr;
    const bool cat = cel.sprite.variant == kHyperCube;
    const Rgb c = cat ? Rgb{1.0, 0.6, 0.2} : GemColour(cel.sprite.variant);
    const double r = std::min(cel.w, cel.h) * 0.46;
    // The cat's disc is moved down to one pixel above the bottom to make room for the ears. At 100
    // x 120, r is 46 and the centre 73, leaving 27 pixels above the disc.
    const double cy = cat ? cel.h - r - 1 : cel.Cy();
    if (cat) { // ears
        PolygonPath(cr, cel.Cx() - r * 0.6, cy - r * 0.85, r * 0.45, 3, 0);
        PolygonPath(cr, cel.Cx() + r * 0.6, cy - r * 0.85, r * 0.45, 3, 0);
        SetColour(cr, c.Darker(0.2));
        cairo_fill(cr);
    }
    cairo_arc(cr, cel.Cx(), cy, r, 0, 2 * kPi);
    FillVertical(cr, cy - r, cy + r, c.Lighter(0.3), c.Darker(0.4));
    cairo_new_path(cr);
    cairo_arc(cr, cel.Cx(), cy, r * 0.68, 0, 2 * kPi);
    SetColour(cr, {0.08, 0.08, 0.12}, 0.85);
    cairo_fill(cr);
}

void DrawShard(const Cel& cel) {
    cairo_t* cr = cel.cr;
    const double turn = cel.index * 0.9;
    const double r = cel.Short() * 0.45;
    cairo_new_sub_path(cr);
    // The corners lie at 0, 2.2 and 4.9 radians from the turn, the first at full length and the
    // others at 0.7, which gives an uneven splinter. The first cairo_line_to acts as a move,
    // because the new sub-path has no current point.
    for (int i = 0; i < 3; ++i) {
        const double a = turn + i * 2.2 + (i == 2 ? 0.5 : 0);
        const double len = r * (i == 0 ? 1.0 : 0.7);
        cairo_line_to(cr, cel.Cx() + std::cos(a) * len, cel.Cy() + std::sin(a) * len);
    }
    cairo_close_path(cr);
    // White: the game tints each fragment with its gem's colour.
    SetColour(cr, {1, 1, 1});
    cairo_fill(cr);
}

} // namespace AssetGen
