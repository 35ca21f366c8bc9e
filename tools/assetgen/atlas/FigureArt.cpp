/*
 * Paints the non-gem pictures of the atlas with cairo: creatures, logo, captions, backdrops,
 * coins, chests and the grid. A drawing function takes one Cel, which carries the context, the
 * size and the sprite, and the sprite's variant picks the picture or its colours. Parts go down
 * back to front, so later shapes cover the joins of earlier ones. The current path in the context
 * is shared state: the code counts on FillVertical and FillRadial leaving it in place, so it
 * either strokes the same path next or clears it with cairo_new_path. DrawCreature and
 * DrawCreatureOnPlinth call each other, the second handing back a smaller cel with a reduced
 * variant.
 */
#include <algorithm>
#include <cmath>

#include "tools/assetgen/atlas/ArtKinds.h"

namespace AssetGen {
namespace {

// Adds a unit circle to the path under a scaled matrix and paints nothing itself. The matrix is
// restored before the caller strokes, so the outline keeps an even width; the path survives the
// restore. The new sub-path stops cairo from drawing a line from the previous point to the arc,
// which lets two ellipses share one fill. Both radii must be non-zero, or the matrix cannot be
// inverted.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

void Eye(cairo_t* cr, double x, double y, double r, bool closed) {
    if (closed) {
        // With y running downward, the angles from 0.2 pi to 0.8 pi trace the lower part of the
        // circle, so the lid sags in the middle. Raising the centre by 0.3 r puts its lowest point
        // at y + 0.7 r.
        cairo_arc(cr, x, y - r * 0.3, r, kPi * 0.2, kPi * 0.8);
        cairo_set_line_width(cr, std::max(1.5, r * 0.35));
        SetColour(cr, kInk);
        cairo_stroke(cr);
        return;
    }
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    SetColour(cr, kWhite);
    cairo_fill(cr);
    // The pupil sits 0.2 r right of the centre with half the radius, so it reaches 0.7 r and stays
    // within the white.
    cairo_arc(cr, x + r * 0.2, y, r * 0.5, 0, 2 * kPi);
    SetColour(cr, kInk);
    cairo_fill(cr);
}

// Builds one triangle for a closed beak, pointing down from cy, or two for an open one, pointing
// up and down with a 2 pixel gap between their bases. Both triangles are in the path before the
// fill, and the preserved path then gives them their outline in one stroke.
void Beak(cairo_t* cr, double cx, double cy, double w, double h, bool open) {
    cairo_move_to(cr, cx - w / 2, cy);
    cairo_line_to(cr, cx + w / 2, cy);
    cairo_line_to(cr, cx, cy + (open ? -h : h));
    cairo_close_path(cr);
    if (open) {
        cairo_move_to(cr, cx - w / 2, cy + 2);
        cairo_line_to(cr, cx + w / 2, cy + 2);
        cairo_line_to(cr, cx, cy + h);
        cairo_close_path(cr);
    }
    SetColour(cr, {1, 0.7, 0.1});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, kInk);
    cairo_stroke(cr);
}

// Figures by variant: 0 Darozidir, a living crystal; 1 Doz'a Ziz, the laser
// cat; 2 Vevarez Iriri, the fire bird; 3 Winky, the blue bird; 8 the anchovy.
enum class Body { Crystal, Cat, Bird, Fish };

// Variants without a case of their own count as birds, so a new figure of another shape needs its
// case here.
Body BodyOf(int variant) {
    switch (variant) {
    case 0: return Body::Crystal;
    case 1: return Body::Cat;
    case 8: return Body::Fish;
    default: return Body::Bird;
    }
}

Rgb CreatureColour(int variant) {
    static constexpr Rgb kColours[] = {{0.1, 0.7, 0.6}, {1.0, 0.55, 0.15}, {0.9, 0.2, 0.25}, {0.25, 0.5, 0.95}};
    // The fish is picked out before the clamp, which would otherwise turn 8 into 3 and give it the
    // blue bird's colour.
    return variant == 8 ? Rgb{0.6, 0.65, 0.75} : kColours[std::clamp(variant, 0, 3)];
}

// Declared ahead because the two functions call each other; the definition further down belongs to
// the same unnamed namespace.
void DrawCreatureOnPlinth(const Cel& cel);

} // namespace

void DrawCreature(const Cel& cel) {
    cairo_t* cr = cel.cr;
    const int v = cel.sprite.variant;
    // Tested first, since variants from kOnPlinth up carry the figure's own number as an offset
    // and match no case below.
    if (v >= kOnPlinth) {
        DrawCreatureOnPlinth(cel);
        return;
    }
    switch (v) {
    case 4: // Winky's closed eyes
    case 6: // Winky winking: one open, one closed
        // The left eye is closed in both variants; the right one closes just for 4.
        Eye(cr, cel.w * 0.3, cel.Cy(), cel.h * 0.35, true);
        Eye(cr, cel.w * 0.7, cel.Cy(), cel.h * 0.35, v == 4);
        return;
    case 5:
    case 7:
        // The open beak (5) spreads h / 2 - 1 up and down from the middle. The closed one (7)
        // hangs from y = 2 with a height of h - 4, so in a cel 20 high it runs from 2 to 18.
        Beak(cr, cel.Cx(), v == 5 ? cel.Cy() : 2, cel.w - 2, v == 5 ? cel.h / 2 - 1 : cel.h - 4, v == 5);
        return;
    default:
        break;
    }
    // Below 120 pixels of height the name is left out and the figure gets the full cel. A labelled
    // cel 200 high gives the body the top 156 pixels and centres the name at 178, the middle of
    // the strip that remains.
    const bool labelled = cel.sprite.label[0] != '\0' && cel.h >= 120;
    const double bodyH = labelled ? cel.h * 0.78 : cel.h;
    const Body body = BodyOf(v);
    const bool eared = body == Body::Cat; // the ears need room above the head
    const bool crystal = body == Body::Crystal;
    const double cx = cel.Cx();
    // The crystal's points reach further than its face: it stands in the
    // middle, small enough that its outline stays inside the picture (the
    // rare-gem screens write the gem's name right under the picture).
    const double cy = bodyH * (eared ? 0.6 : crystal ? 0.5 : 0.55);
    // The cat's head spans 0.24 to 0.96 of the body height, the bird's 0.13 to 0.97; the
    // difference at the top is where the ears go.
    const double rx = cel.w * 0.4;
    const double ry = bodyH * (eared ? 0.36 : 0.42);
    const double outline = std::max(1.0, cel.Short() / 40);
    // The second bound keeps the points and their outline inside the body's height. At a height of
    // 100 with an outline of 2.5, a wide cel would ask for 42 * 1.15 = 48.3 and gets 47.5.
    const double crystalRadius = std::min(std::min(rx, ry) * 1.15, bodyH / 2 - outline);
    const Rgb c = CreatureColour(v);
    // What stands out behind the body: wings, ears or a tail.
    if (body == Body::Cat) {
        PolygonPath(cr, cx - rx * 0.55, cy - ry * 0.85, rx * 0.4, 3, -0.3);
        PolygonPath(cr, cx + rx * 0.55, cy - ry * 0.85, rx * 0.4, 3, 0.3);
    } else if (body == Body::Fish) {
        PolygonPath(cr, cx + rx * 0.95, cy, ry * 0.7, 3, kPi / 2);
    } else if (body == Body::Bird) {
        Ellipse(cr, cx - rx * 0.9, cy, rx * 0.45, ry * 0.5);
        Ellipse(cr, cx + rx * 0.9, cy, rx * 0.45, ry * 0.5);
    }
    // Painted before the body, which then hides the inner ends. The crystal has added no path by
    // now, so its fill paints nothing.
    SetColour(cr, c.Darker(0.3));
    cairo_fill(cr);
    if (crystal)
        PolygonPath(cr, cx, cy, crystalRadius, 6, 0);
    else
        Ellipse(cr, cx, cy, body == Body::Fish ? rx * 0.85 : rx, body == Body::Fish ? ry * 0.6 : ry);
    // The stroke below needs this same path, so nothing may clear it in between.
    FillVertical(cr, cy - ry, cy + ry, c.Lighter(0.3), c.Darker(0.3));
    cairo_set_line_width(cr, outline);
    SetColour(cr, c.Darker(0.6));
    cairo_stroke(cr);
    const double eyeR = std::max(2.0, rx * 0.2);
    // The fish is seen from the side, with its tail on the right and a single eye on the left. It
    // returns here, ahead of the mouth and label steps.
    if (body == Body::Fish) {
        Eye(cr, cx - rx * 0.45, cy - ry * 0.1, eyeR, false);
        return;
    }
    Eye(cr, cx - rx * 0.35, cy - ry * 0.25, eyeR, false);
    Eye(cr, cx + rx * 0.35, cy - ry * 0.25, eyeR, false);
    if (body == Body::Cat) { // nose and whiskers
        PolygonPath(cr, cx, cy + ry * 0.12, rx * 0.1, 3, kPi);
        SetColour(cr, {0.9, 0.4, 0.5});
        cairo_fill(cr);
        // Two whiskers a side, gathered into one path and stroked together. The upper one rises
        // outward from 0.2 to 0.12 ry below the centre, the lower one drops from 0.28 to 0.32.
        for (int side = -1; side <= 1; side += 2)
            for (int k = 0; k < 2; ++k) {
                cairo_move_to(cr, cx + side * rx * 0.15, cy + ry * (0.2 + 0.08 * k));
                cairo_line_to(cr, cx + side * rx * 0.75, cy + ry * (0.12 + 0.2 * k));
            }
        cairo_set_line_width(cr, std::max(1.0, rx / 30));
        SetColour(cr, kInk);
        cairo_stroke(cr);
    } else if (crystal) {
        Ellipse(cr, cx, cy + ry * 0.3, rx * 0.18, ry * 0.08);
        SetColour(cr, kInk);
        cairo_fill(cr);
    } else {
        Beak(cr, cx, cy + ry * 0.05, rx * 0.4, ry * 0.3, false);
    }
    if (labelled)
        DrawLabel(cel, cel.sprite.label, cx, cel.h * 0.89, cel.h * 0.13, cel.w - 8, kWhite, c.Darker(0.6));
}

namespace {

// The figure stands on a low glowing plinth that fills the picture's foot.
// The boost menu draws the picture above its three boost slots, which start
// right under it, so the figure keeps to the picture and the slots never
// cover it.
void DrawCreatureOnPlinth(const Cel& cel) {
    cairo_t* cr = cel.cr;
    const int kind = cel.sprite.variant - kOnPlinth;
    const Rgb c = CreatureColour(kind);
    const double top = cel.h * 0.8;
    cairo_move_to(cr, cel.w * 0.3, top);
    cairo_line_to(cr, cel.w * 0.7, top);
    cairo_line_to(cr, cel.w * 0.85, cel.h - 1);
    cairo_line_to(cr, cel.w * 0.15, cel.h - 1);
    cairo_close_path(cr);
    FillVertical(cr, top, cel.h, c.Lighter(0.5), c.Darker(0.5));
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, c.Darker(0.7));
    cairo_stroke(cr);
    Ellipse(cr, cel.Cx(), top, cel.w * 0.22, std::max(2.0, cel.h * 0.06));
    FillRadial(cr, cel.Cx(), top, cel.w * 0.22, {1, 1, 0.85}, 0.9, c.Lighter(0.4), 0.3);
    // FillRadial leaves the ellipse in the path, and without this it would join the first shape
    // the figure fills.
    cairo_new_path(cr);
    // A copy, because the cel is const and the figure needs its plain variant: with kOnPlinth
    // taken off, DrawCreature draws the body instead of coming back here.
    AtlasSprite figure = cel.sprite;
    figure.variant = kind;
    figure.label = "";
    // The figure's foot rests on the plinth's glowing top.
    const double h = top + 1, w = std::min(cel.w * 0.62, h * 1.25);
    // The figure gets a narrower cel of its own, centred by the translation. In a 300 x 200 cel
    // the top is at 160, so h is 161, w is min(186, 201.25) = 186 and the shift is 57. The restore
    // undoes the shift for the caller.
    cairo_save(cr);
    cairo_translate(cr, (cel.w - w) / 2, 0);
    DrawCreature(Cel{cr, w, h, cel.index, cel.count, cel.row, cel.col, figure, cel.font});
    cairo_restore(cr);
}

} // namespace

void DrawLogo(const Cel& cel) {
    cairo_t* cr = cel.cr;
    const bool turbo = cel.sprite.variant == 1;
    // A banner behind the name, gems along its lower edge; the main logo
    // fills its whole height, down to just above the first menu button.
    RoundedRectPath(cr, 4, turbo ? cel.h * 0.12 : 2, cel.w - 8, cel.h * (turbo ? 0.76 : 0.74), cel.h * 0.15);
    FillVertical(cr, 0, cel.h * 0.7, turbo ? Rgb{0.95, 0.45, 0.1} : Rgb{0.3, 0.15, 0.55},
                 turbo ? Rgb{0.6, 0.15, 0.05} : Rgb{0.1, 0.05, 0.25}, 0.95);
    cairo_set_line_width(cr, 3);
    SetColour(cr, {1, 0.8, 0.25});
    cairo_stroke(cr);
    const double textY = turbo ? cel.Cy() : cel.h * 0.4;
    DrawLabel(cel, cel.sprite.label, cel.Cx(), textY, cel.h * 0.55, cel.w - 24, {1, 0.9, 0.4}, {0.35, 0.1, 0.0});
    if (turbo)
        return;
    // The width bound keeps the row inside the picture: gems 0 and 6 lie 7.5 radii from the centre
    // and reach 8.5, while half the width is at least 9 radii. The height bound takes over in wide
    // logos: 360 x 100 gives min(20, 12) = 12, a row centred at y = 87 and a spacing of 30.
    const double gemR = std::min(cel.w / 18, cel.h * 0.12);
    const double gemY = cel.h - gemR - 1;
    for (int i = 0; i < kGemColourCount; ++i) {
        // The 3 puts gem 3 on the centre line, so it has to change along with the number of gem
        // colours.
        const double x = cel.Cx() + (i - 3) * gemR * 2.5;
        GemShapePath(cr, i, x, gemY, gemR);
        const Rgb c = GemColour(i);
        FillVertical(cr, gemY - gemR, gemY + gemR, c.Lighter(0.3), c.Darker(0.3));
        cairo_set_line_width(cr, 1);
        SetColour(cr, c.Darker(0.6));
        cairo_stroke(cr);
    }
}

void DrawText(const Cel& cel) {
    static constexpr Rgb kFills[] = {{1, 1, 1}, {1, 1, 1}, {1, 0.95, 0.5}, {1, 0.85, 0.3}, {0.75, 0.9, 1}, {1, 0.35, 0.3}};
    static constexpr Rgb kEdges[] = {{0.1, 0.1, 0.15}, {0.2, 0.2, 0.35}, {0.45, 0.15, 0}, {0.4, 0.15, 0}, {0.05, 0.15, 0.35},
                                     {0.35, 0, 0}};
    // The clamp matches the six entries in both tables; fills and edges are paired by index and
    // must grow together.
    const int v = std::clamp(cel.sprite.variant, 0, 5);
    DrawLabel(cel, cel.sprite.label, cel.Cx(), cel.Cy(), cel.h * 0.8, cel.w - 2, kFills[v], kEdges[v]);
}

void DrawScene(const Cel& cel) {
    cairo_t* cr = cel.cr;
    static constexpr Rgb kSkies[][2] = {{{0.1, 0.2, 0.5}, {0.5, 0.3, 0.6}}, {{0.9, 0.5, 0.2}, {0.4, 0.1, 0.3}},
                                        {{0.1, 0.5, 0.4}, {0.05, 0.15, 0.2}}, {{0.05, 0.05, 0.15}, {0.3, 0.1, 0.4}}};
    // The sky is clamped but the ridge below uses the raw variant, so variants past 3 share the
    // last sky and still get different hills.
    const auto& sky = kSkies[std::clamp(cel.sprite.variant, 0, 3)];
    cairo_rectangle(cr, 0, 0, cel.w, cel.h);
    FillVertical(cr, 0, cel.h, sky[0], sky[1]);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, cel.h);
    // Nine points across the width form the ridge. The sine keeps it between 0.6 and 0.8 of the
    // height; variant 0 starts at exactly 0.7.
    for (int i = 0; i <= 8; ++i)
        cairo_line_to(cr, cel.w * i / 8, cel.h * (0.7 + 0.1 * std::sin(i * 1.3 + cel.sprite.variant)));
    cairo_line_to(cr, cel.w, cel.h);
    cairo_close_path(cr);
    SetColour(cr, sky[1].Darker(0.5));
    cairo_fill(cr);
    // The half-pixel inset puts the 1 pixel line on whole pixels, so it stays sharp and is not cut
    // at the edge.
    cairo_rectangle(cr, 0.5, 0.5, cel.w - 1, cel.h - 1);
    cairo_set_line_width(cr, 1);
    SetColour(cr, kWhite, 0.8);
    cairo_stroke(cr);
}

void DrawCoin(const Cel& cel) {
    cairo_t* cr = cel.cr;
    // Turning: the coin narrows and widens through the cels.
    const double squash = cel.count > 1 ? std::max(0.15, std::fabs(std::cos(cel.Phase() * kPi))) : 1.0;
    // The squash above is 1 at phase 0, about 0.71 at 0.25 and would be 0 at 0.5, where the floor
    // of 0.15 keeps a thin edge visible and the ellipse's scale non-zero. A single cel shows the
    // full face.
    const double r = cel.Short() * 0.46;
    Ellipse(cr, cel.Cx(), cel.Cy(), r * squash, r);
    FillVertical(cr, cel.Cy() - r, cel.Cy() + r, {1, 0.92, 0.45}, {0.85, 0.55, 0.05});
    cairo_set_line_width(cr, std::max(1.0, r / 8));
    SetColour(cr, {0.55, 0.35, 0});
    cairo_stroke(cr);
    // The star is narrowed along with the coin and dropped once the coin is nearly edge on: at
    // phase 0.4 the squash is 0.31, so the face stays blank.
    if (squash > 0.5) {
        cairo_save(cr);
        cairo_translate(cr, cel.Cx(), cel.Cy());
        cairo_scale(cr, squash, 1);
        StarPath(cr, 0, 0, r * 0.55, r * 0.22, 5, 0);
        cairo_restore(cr);
        SetColour(cr, {1, 0.97, 0.7});
        cairo_fill(cr);
    }
}

// The coin counter: a dark plate framed in gold (the numbers written on it
// are white), three coins dropping down its left edge into a gold dish
// heaped with coins along the bottom.
void DrawCoinTray(const Cel& cel) {
    cairo_t* cr = cel.cr;
    const Rgb gold{1, 0.8, 0.25};
    const Rgb plate = UiColour(cel.sprite.variant);
    RoundedRectPath(cr, 1.5, 1.5, cel.w - 3, cel.h - 3, cel.h * 0.22);
    FillVertical(cr, 0, cel.h, plate.Lighter(0.08), plate.Darker(0.3));
    cairo_set_line_width(cr, 2.5);
    SetColour(cr, gold);
    cairo_stroke(cr);
    auto coin = [&](double cx, double cy, double rx, double ry) {
        Ellipse(cr, cx, cy, rx, ry);
        FillVertical(cr, cy - ry, cy + ry, {1, 0.92, 0.45}, {0.85, 0.55, 0.05});
        cairo_set_line_width(cr, 1);
        SetColour(cr, {0.55, 0.35, 0});
        cairo_stroke(cr);
    };
    // Dropping in along the left edge, turning as they fall.
    const double r = cel.w * 0.045;
    // From top to bottom the half-widths are 0.45, 0.7 and 0.95 of r, which reads as one coin
    // turning to face the viewer.
    for (int i = 0; i < 3; ++i)
        coin(cel.w * 0.075, cel.h * (0.2 + 0.19 * i), r * (0.45 + 0.25 * i), r);
    // The dish: a shallow gold bowl across the bottom, coins heaped in it.
    const double rim = cel.h * 0.8;
    const double left = cel.w * 0.14, right = cel.w * 0.94;
    // Seven equal steps between the dish's ends, with the odd coins raised by 2 pixels so the heap
    // looks uneven.
    for (int i = 0; i < 7; ++i)
        coin(left + (right - left) * (i + 0.5) / 7, rim - (i % 2) * 2.0, r * 1.1, r * 0.55);
    // Painted after the coins so that the bowl hides their lower halves. The curve goes three
    // quarters of the way to its control points, so its lowest point is near 0.93 of the height,
    // above the gradient's end.
    cairo_move_to(cr, left - 4, rim);
    cairo_curve_to(cr, left, cel.h * 0.97, right, cel.h * 0.97, right + 4, rim);
    cairo_close_path(cr);
    FillVertical(cr, rim, cel.h * 0.95, gold.Lighter(0.3), gold.Darker(0.35));
    cairo_set_line_width(cr, 1);
    SetColour(cr, gold.Darker(0.6));
    cairo_stroke(cr);
}

void DrawChest(const Cel& cel) {
    cairo_t* cr = cel.cr;
    const int v = cel.sprite.variant;
    if (v == 2) { // a sack of coins
        // Two mirrored curves meet at the bottom centre, and closing the path draws the straight
        // neck.
        cairo_move_to(cr, cel.w * 0.38, cel.h * 0.2);
        cairo_curve_to(cr, cel.w * 0.0, cel.h * 0.5, cel.w * 0.05, cel.h * 0.95, cel.Cx(), cel.h * 0.95);
        cairo_curve_to(cr, cel.w * 0.95, cel.h * 0.95, cel.w * 1.0, cel.h * 0.5, cel.w * 0.62, cel.h * 0.2);
        cairo_close_path(cr);
        FillVertical(cr, 0, cel.h, {0.8, 0.6, 0.35}, {0.45, 0.3, 0.15});
        cairo_set_line_width(cr, 2);
        SetColour(cr, {0.3, 0.2, 0.1});
        cairo_stroke(cr);
        DrawLabel(cel, "$", cel.Cx(), cel.h * 0.62, cel.h * 0.4, cel.w * 0.5, {1, 0.85, 0.2}, {0.35, 0.2, 0});
        return;
    }
    const double top = cel.h * 0.4;
    if (v == 1) { // open: the lid tipped back and light from inside
        // The glow fades to nothing at its rim and shows in the gap between the lid's lower edge,
        // at 0.18 of the height, and the box, which starts at 0.4.
        cairo_arc(cr, cel.Cx(), top, cel.w * 0.35, 0, 2 * kPi);
        FillRadial(cr, cel.Cx(), top, cel.w * 0.35, {1, 1, 0.7}, 0.9, {1, 0.9, 0.3}, 0);
        cairo_new_path(cr);
        RoundedRectPath(cr, 4, 0, cel.w - 8, top * 0.45, 4);
    } else {
        // The closed lid reaches down to 0.44 of the height, past the box's top at 0.4; the box is
        // painted later and covers the overlap.
        RoundedRectPath(cr, 3, top * 0.2, cel.w - 6, top * 0.9, 6);
    }
    FillVertical(cr, 0, top, {0.75, 0.45, 0.2}, {0.5, 0.28, 0.1});
    cairo_set_line_width(cr, 2);
    SetColour(cr, {0.3, 0.15, 0.05});
    cairo_stroke(cr);
    cairo_rectangle(cr, 3, top, cel.w - 6, cel.h - top - 2);
    FillVertical(cr, top, cel.h, {0.7, 0.4, 0.18}, {0.4, 0.2, 0.08});
    SetColour(cr, {0.3, 0.15, 0.05});
    cairo_stroke(cr);
    DrawLabel(cel, "?", cel.Cx(), (top + cel.h) / 2, cel.h * 0.4, cel.w * 0.4, {1, 0.85, 0.2}, {0.3, 0.15, 0.05});
}

void DrawGrid(const Cel& cel) {
    cairo_t* cr = cel.cr;
    const int cells = 8;
    // Cells are sized from the width alone, so the cel has to be square for the board to fill its
    // frame: 320 gives cells of 40.
    const double side = cel.w / cells;
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x) {
            cairo_rectangle(cr, x * side, y * side, side, side);
            SetColour(cr, (x + y) % 2 == 0 ? Rgb{0.12, 0.12, 0.2} : Rgb{0.2, 0.2, 0.3}, 0.75);
            cairo_fill(cr);
        }
    cairo_rectangle(cr, 0.5, 0.5, cel.w - 1, cel.h - 1);
    cairo_set_line_width(cr, 1);
    SetColour(cr, {0.6, 0.6, 0.7}, 0.8);
    cairo_stroke(cr);
}

} // namespace AssetGen
