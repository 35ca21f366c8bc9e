/*
 * Draws the effect sprites, from glows and sparkles to smoke, flames and lightning, one cel per
 * call. Each drawing works in the cel's own coordinates, from 0, 0 to its width and height, and
 * takes its look from the cel's phase or index and the sprite's variant. Nothing is remembered
 * between calls and the flicker comes from a fixed hash, so a cel can be drawn alone and in any
 * order. Each function leaves the context without a current path, which the next one relies on.
 */
#include <algorithm>
#include <cmath>

#include "tools/assetgen/atlas/ArtKinds.h"

namespace AssetGen {
namespace {

void SoftDisc(cairo_t* cr, double cx, double cy, double r, Rgb inner, double innerAlpha, Rgb outer, double outerAlpha) {
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    FillRadial(cr, cx, cy, r, inner, innerAlpha, outer, outerAlpha);
    // cairo_arc joins itself to an existing current point with a line, so a leftover path would
    // tie the next shape to this one.
    cairo_new_path(cr);
}

void Ring(cairo_t* cr, double cx, double cy, double r, double width, Rgb c, double alpha) {
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_line_width(cr, width);
    SetColour(cr, c, alpha);
    cairo_stroke(cr);
}

// A cheap, repeatable jitter in [0, 1) for flickering cels.
double Jitter(int a, int b) {
    // Unsigned arithmetic wraps by definition, so large products are fine. The last three digits
    // become the fraction: for 1 and 0 the hash is 73856093, which gives 0.093.
    const unsigned h = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u;
    return (h % 1000u) / 1000.0;
}

} // namespace

void DrawStarBurst(const Cel& cel) {
    const double turn = cel.Phase() * kPi / 2;
    // The pulse is 1 at phase 0, falls to 0.5 at phase 0.5 and is back at 1 at phase 1, so the
    // cels can loop.
    const double pulse = 0.75 + 0.25 * std::cos(cel.Phase() * 2 * kPi);
    SoftDisc(cel.cr, cel.Cx(), cel.Cy(), cel.Short() * 0.3 * pulse, kWhite, 0.9, {1, 0.9, 0.5}, 0);
    StarPath(cel.cr, cel.Cx(), cel.Cy(), cel.Short() * 0.48 * pulse, cel.Short() * 0.08, 4, turn);
    // This radius does not pulse, so a shrunken star shows only the inner, whiter part of the
    // gradient.
    FillRadial(cel.cr, cel.Cx(), cel.Cy(), cel.Short() * 0.48, kWhite, 1, {1, 0.85, 0.3}, 0.4);
    cairo_new_path(cel.cr);
}

void DrawGlow(const Cel& cel) {
    cairo_t* cr = cel.cr;
    const double r = cel.Short() / 2;
    switch (cel.sprite.variant) {
    case 7: { // the hyper cube's ring, pulsing through the cels
        // At phase 0 the sine is 0 and the pulse 0.5, which puts the ring at 0.77 of the radius.
        // It swings between 0.72 and 0.82, and the broad stroke's outer edge reaches at most 0.91.
        const double pulse = 0.5 + 0.5 * std::sin(cel.Phase() * 2 * kPi);
        Ring(cr, cel.Cx(), cel.Cy(), r * (0.72 + 0.1 * pulse), r * 0.18, {1, 0.95, 0.7}, 0.5 + 0.4 * pulse);
        Ring(cr, cel.Cx(), cel.Cy(), r * (0.72 + 0.1 * pulse), r * 0.06, kWhite, 1);
        break;
    }
    case 8: // dark veil
        SoftDisc(cr, cel.Cx(), cel.Cy(), r, {0.02, 0, 0.06}, 0.95, {0.05, 0, 0.1}, 0);
        break;
    case 10: { // rainbow ripple
        // The rings are 0.06 apart but 0.07 wide, so neighbours overlap slightly and leave no
        // gaps.
        for (int i = 0; i < kGemColourCount; ++i)
            Ring(cr, cel.Cx(), cel.Cy(), r * (0.55 + 0.06 * i), r * 0.07, GemColour(i), 0.8);
        break;
    }
    default: {
        static constexpr Rgb kGlowColours[] = {{1, 1, 1}, {1, 1, 1}, {1, 0.5, 0.8}, {1, 0.9, 0.3}};
        // Variant 9 has its own colour. The clamp sends negative variants to the first entry and
        // the remaining ones above 3 to the last, so the table is never read out of range.
        const Rgb c = cel.sprite.variant == 9 ? Rgb{0.85, 0.95, 1} : kGlowColours[std::clamp(cel.sprite.variant, 0, 3)];
        SoftDisc(cr, cel.Cx(), cel.Cy(), r, c, 1, c, 0);
        if (cel.sprite.variant == 9)
            SoftDisc(cr, cel.Cx(), cel.Cy(), r * 0.4, kWhite, 1, kWhite, 0.6);
        break;
    }
    }
}

void DrawSparkle(const Cel& cel) {
    // The half step keeps the first and last cels from vanishing: with four cels the values are
    // about 0.38, 0.92, 0.92 and 0.38. A single cel is drawn at full size.
    const double t = cel.count > 1 ? std::sin(kPi * (cel.index + 0.5) / cel.count) : 1.0;
    const double r = cel.Short() * 0.48 * (0.4 + 0.6 * t);
    SoftDisc(cel.cr, cel.Cx(), cel.Cy(), r * 0.6, kWhite, 0.9, kWhite, 0);
    StarPath(cel.cr, cel.Cx(), cel.Cy(), r, r * 0.18, 4, cel.Phase() * kPi / 2);
    SetColour(cel.cr, kWhite, 0.5 + 0.5 * t);
    cairo_fill(cel.cr);
}

void DrawExplosion(const Cel& cel) {
    const double t = cel.Phase();
    // From phase 0 to 1 the radius grows from 0.15 to 0.5 of the short side, while the centre's
    // opacity falls from 1 to 0.2.
    const double r = cel.Short() * 0.5 * (0.3 + 0.7 * t);
    SoftDisc(cel.cr, cel.Cx(), cel.Cy(), r, {1, 1, 0.8}, 1 - t * 0.8, {1, 0.5, 0.1}, 0);
}

void DrawFireRing(const Cel& cel) {
    cairo_t* cr = cel.cr;
    const double r = cel.Short() * 0.36;
    const int tongues = 16;
    for (int i = 0; i < tongues; ++i) {
        // A full cycle turns the ring by just one tongue spacing, 22.5 degrees, so each tongue
        // ends where its neighbour began and the loop has no jump.
        const double a = 2 * kPi * i / tongues + cel.Phase() * 2 * kPi / tongues;
        // The cel index is part of the hash, so every tongue changes length from cel to cel.
        const double len = r * (0.25 + 0.2 * Jitter(i, cel.index));
        const double x = cel.Cx() + std::cos(a) * (r + len * 0.5);
        const double y = cel.Cy() + std::sin(a) * (r + len * 0.5);
        SoftDisc(cr, x, y, len, {1, 0.9, 0.4}, 0.9, {1, 0.3, 0.05}, 0);
    }
    // Drawn last, to cover the inner ends of the tongues with an even band.
    Ring(cr, cel.Cx(), cel.Cy(), r, r * 0.12, {1, 0.7, 0.2}, 0.9);
}

void DrawBlackHole(const Cel& cel) {
    cairo_t* cr = cel.cr;
    const double r = cel.Short() * 0.48;
    SoftDisc(cr, cel.Cx(), cel.Cy(), r, {0.05, 0, 0.1}, 1, {0.35, 0.15, 0.6}, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int arm = 0; arm < 4; ++arm) {
        // With no current point the first cairo_line_to only starts the path, so the arms stay
        // separate spirals. Each winds 3 radians from the centre to the rim, and the quarter turn
        // over a full cycle brings every arm onto the next one's place.
        cairo_new_path(cr);
        for (int i = 0; i <= 30; ++i) {
            const double f = i / 30.0;
            const double a = arm * kPi / 2 + cel.Phase() * kPi / 2 + f * 3.0;
            cairo_line_to(cr, cel.Cx() + std::cos(a) * r * f, cel.Cy() + std::sin(a) * r * f);
        }
        cairo_set_line_width(cr, r * 0.08);
        SetColour(cr, {0.7, 0.5, 1}, 0.7);
        cairo_stroke(cr);
    }
}

void DrawSmoke(const Cel& cel) {
    cairo_t* cr = cel.cr;
    const Rgb grey = cel.sprite.variant == 0 ? Rgb{0.6, 0.6, 0.62} : Rgb{0.45, 0.43, 0.42};
    if (cel.sprite.variant == 0) { // one puff growing and fading per cel
        const double t = cel.Phase();
        // The puff widens from 0.2 to 0.5 of the short side and fades from 0.9 to 0.2.
        SoftDisc(cr, cel.Cx(), cel.Cy(), cel.Short() * (0.2 + 0.3 * t), grey, 0.9 - 0.7 * t, grey, 0);
        return;
    }
    // A heap of ash: overlapping lumps along the bottom.
    const int lumps = std::max(3, static_cast<int>(cel.w / 14));
    // About one lump per 14 units of width, but at least three: a width of 70 gives five, centred
    // at 7, 21, 35, 49 and 63. Their heights depend on the variant and not on the cel, so the heap
    // keeps still.
    for (int i = 0; i < lumps; ++i) {
        const double x = cel.w * (i + 0.5) / lumps;
        const double rr = cel.h * (0.45 + 0.25 * Jitter(i, cel.sprite.variant));
        // With y pointing down, the angles from pi to 2 pi pass over the top, which leaves a half
        // disc standing on the bottom edge.
        cairo_arc(cr, x, cel.h, rr, kPi, 2 * kPi);
        cairo_close_path(cr);
        FillVertical(cr, cel.h - rr, cel.h, grey.Lighter(0.2), grey.Darker(0.3));
        cairo_new_path(cr);
    }
}

void DrawFlame(const Cel& cel) {
    cairo_t* cr = cel.cr;
    const int v = cel.sprite.variant;
    if (v >= 5) { // a feather: gold for the winner, else white
        const Rgb c = v == 6 ? Rgb{1, 0.8, 0.2} : Rgb{0.95, 0.95, 1};
        // The scale turns a unit circle into an ellipse. It is undone before painting, since the
        // path keeps its shape while the gradient and the line width have to be in cel units.
        cairo_save(cr);
        cairo_translate(cr, cel.Cx(), cel.Cy());
        cairo_scale(cr, cel.w * 0.42, cel.h * 0.47);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        FillVertical(cr, 0, cel.h, c.Lighter(0.3), c.Darker(0.2));
        cairo_set_line_width(cr, 1);
        SetColour(cr, c.Darker(0.5));
        cairo_stroke(cr);
        cairo_move_to(cr, cel.Cx(), 2);
        cairo_line_to(cr, cel.Cx(), cel.h - 1);
        cairo_stroke(cr);
        return;
    }
    // Higher variants burn taller: variant 0 has its tip at 0.4 of the height from the top, and
    // variant 4 reaches the top edge.
    const double s = 0.6 + 0.1 * v;
    cairo_move_to(cr, cel.Cx(), cel.h * (1 - s));
    cairo_curve_to(cr, cel.w * 0.95, cel.h * 0.5, cel.w * 0.9, cel.h * 0.95, cel.Cx(), cel.h - 1);
    cairo_curve_to(cr, cel.w * 0.1, cel.h * 0.95, cel.w * 0.05, cel.h * 0.5, cel.Cx(), cel.h * (1 - s));
    cairo_close_path(cr);
    FillVertical(cr, cel.h * (1 - s), cel.h, {1, 0.95, 0.4}, {1, 0.25, 0.05}, 0.95);
    cairo_new_path(cr);
}

void DrawThrobber(const Cel& cel) {
    // Eight dots in a row; the lit one moves along with the cel.
    cairo_t* cr = cel.cr;
    const int dots = 8;
    for (int i = 0; i < dots; ++i) {
        const double x = cel.w * (i + 0.5) / dots;
        // Counts how many steps ago a dot was lit. Adding the dot count first keeps the remainder
        // from going negative: at index 1, dot 7 gives 2, so the fading trail wraps round to the
        // right end.
        const int distance = (cel.index - i + dots) % dots;
        const double lit = distance == 0 ? 1.0 : distance == 1 ? 0.6 : distance == 2 ? 0.35 : 0.15;
        cairo_arc(cr, x, cel.Cy(), cel.h * (0.2 + 0.1 * lit), 0, 2 * kPi);
        SetColour(cr, kWhite, 0.3 + 0.7 * lit);
        cairo_fill(cr);
    }
}

void DrawLaser(const Cel& cel) {
    cairo_t* cr = cel.cr;
    cairo_rectangle(cr, 0, 0, cel.w, cel.h);
    // The beam is opaque along its middle line and fades to nothing at the top and bottom edges.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, cel.h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.1, 0.1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.95, 0.95, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.1, 0.1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void DrawLightning(const Cel& cel) {
    cairo_t* cr = cel.cr;
    cairo_new_path(cr);
    const int steps = 6;
    for (int i = 0; i <= steps; ++i) {
        const double y = cel.h * i / steps;
        // Both ends stay on the centre line, and the points between stray by up to 0.35 of the
        // width to either side. The hash takes the variant and not the cel, so each variant has
        // one fixed zigzag.
        const double x = cel.Cx() + (i == 0 || i == steps ? 0 : (Jitter(i, cel.sprite.variant) - 0.5) * cel.w * 0.7);
        cairo_line_to(cr, x, y);
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 6);
    SetColour(cr, {0.5, 0.7, 1}, 0.5);
    // Keeps the path so that the same zigzag gets a thin white core over its wide bluish halo.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColour(cr, kWhite);
    cairo_stroke(cr);
}

void DrawSunburst(const Cel& cel) {
    cairo_t* cr = cel.cr;
    const int rays = 16;
    const double r = cel.Short() / 2;
    for (int i = 0; i < rays; ++i) {
        const double a = 2 * kPi * i / rays;
        cairo_move_to(cr, cel.Cx(), cel.Cy());
        // The arc is joined to the centre by a line, which makes a wedge. Each covers half of its
        // 22.5 degree step, so rays and gaps are equally wide, and all are filled together in one
        // gradient.
        cairo_arc(cr, cel.Cx(), cel.Cy(), r, a, a + kPi / rays);
        cairo_close_path(cr);
    }
    FillRadial(cr, cel.Cx(), cel.Cy(), r, {1, 0.95, 0.6}, 0.9, {1, 0.8, 0.2}, 0);
    cairo_new_path(cr);
}

} // namespace AssetGen
