#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "tools/assetgen/atlas/ArtKinds.h"

namespace AssetGen {
namespace {

// Pill colours by strip and cel: the main menu's modes (classic, action,
// endless, one-minute, spare), the small buttons (plain, cancel or back,
// confirm, gold, danger, spare) and the one-minute mode's own pill.
Rgb PillColour(int strip, int cel) {
    static constexpr int kMainMenu[] = {6, 5, 2, 3, 4};
    static constexpr int kSmall[] = {6, 7, 2, 3, 5, 4};
    if (strip == 0)
        return UiColour(kMainMenu[cel % 5]);
    if (strip == 1)
        return UiColour(kSmall[cel % 6]);
    return UiColour(3);
}

// White labels stand on glossy bodies: a body's colour is darkened, its hue
// kept, until white reads on its middle at better than 4.5:1 with room for
// the sheen above it (white on a luminance of 0.07 reads at 8.75:1).
Rgb DarkEnoughForWhite(Rgb c) {
    constexpr double kMostLuminance = 0.07;
    if (RelativeLuminance(c) <= kMostLuminance) return c;
    double dark = 0, light = 1; // how much of the colour is kept
    for (int step = 0; step < 24; ++step) {
        const double keep = (dark + light) / 2;
        (RelativeLuminance(c.Darker(1 - keep)) > kMostLuminance ? light : dark) = keep;
    }
    return c.Darker(1 - dark);
}

// A glossy rounded shape: gradient body, dark edge, light upper sheen.
void GlossyBox(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb body, bool pressed) {
    const Rgb c = DarkEnoughForWhite(body);
    RoundedRectPath(cr, x, y, w, h, radius);
    if (pressed)
        FillVertical(cr, y, y + h, c.Darker(0.35), c.Lighter(0.1));
    else
        FillVertical(cr, y, y + h, c.Lighter(0.35), c.Darker(0.3));
    cairo_set_line_width(cr, std::max(1.0, h / 24));
    SetColour(cr, c.Darker(0.6));
    cairo_stroke(cr);
    if (!pressed) {
        RoundedRectPath(cr, x + h * 0.12, y + h * 0.08, w - h * 0.24, h * 0.4, radius * 0.8);
        SetColour(cr, kWhite, 0.28);
        cairo_fill(cr);
    }
}

bool NameHas(const Cel& cel, const char* part) { return std::strstr(cel.sprite.name, part) != nullptr; }

// The statistics page's title row: the game writes it in the page's top 21
// rows.
constexpr double kStatsTitleBandHeight = 22;

// The main menu stacks its big pills 84 pixels apart, so a big pill's cel
// (and the ring round it) is mostly clear margin: the visible pill is a
// shorter band across its middle. The ring's outer edge (the band, 5
// pixels round it and half the ring's 6-pixel stroke: 66 + 10 + 6 = 82)
// stays within the closest pitch, 82 pixels in landscape, so no two rings
// overlap; the game's big button takes touches on that edge's box alone
// (PodBigButton's visible band: 82 high, 22 - 3 pixels clear at each side).
constexpr double kBigPillCelHeight = 100;
constexpr double kBigPillHeight = 66;
constexpr double kBigPillSide = 22;

bool IsBigPill(const Cel& cel) { return cel.h >= kBigPillCelHeight; }

// A boost buy button is a 58-pixel square with its price written under it
// (baseline 64, in grey while the boost cannot be chosen): a near-black tab
// hangs from the button's foot behind the price, so the grey, the yellow
// and the green prices all read on it.
constexpr double kBoostButtonBody = 58;
constexpr double kPriceTabTop = 53;

void DrawPriceTab(const Cel& cel) {
    cairo_t* cr = cel.cr;
    RoundedRectPath(cr, 4, kPriceTabTop, cel.w - 8, cel.h - kPriceTabTop - 1, 4);
    SetColour(cr, {0.03, 0.03, 0.04});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, {0.35, 0.36, 0.4});
    cairo_stroke(cr);
}

// A frame round a square picture drawn 6 pixels in from its corner: a
// rounded rim, clear inside where the picture goes.
void DrawPictureFrame(const Cel& cel, Rgb c) {
    cairo_t* cr = cel.cr;
    constexpr double kInset = 6;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    RoundedRectPath(cr, 0.5, 0.5, cel.w - 1, cel.h - 1, kInset + 2);
    cairo_rectangle(cr, kInset, kInset, cel.w - 2 * kInset, cel.h - 2 * kInset);
    FillVertical(cr, 0, cel.h, c.Lighter(0.3), c.Darker(0.3));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    cairo_set_line_width(cr, 1);
    RoundedRectPath(cr, 0.5, 0.5, cel.w - 1, cel.h - 1, kInset + 2);
    cairo_rectangle(cr, kInset - 0.5, kInset - 0.5, cel.w - 2 * kInset + 1, cel.h - 2 * kInset + 1);
    SetColour(cr, c.Darker(0.6));
    cairo_stroke(cr);
}

} // namespace

void DrawPill(const Cel& cel) {
    const Rgb colour = PillColour(cel.sprite.variant, cel.index);
    if (IsBigPill(cel)) {
        const double top = (cel.h - kBigPillHeight) / 2;
        GlossyBox(cel.cr, kBigPillSide, top, cel.w - 2 * kBigPillSide, kBigPillHeight, kBigPillHeight / 2, colour,
                  false);
        return;
    }
    const double inset = std::max(2.0, cel.h * 0.05);
    GlossyBox(cel.cr, inset, inset, cel.w - 2 * inset, cel.h - 2 * inset, cel.h / 2, colour, false);
}

void DrawRing(const Cel& cel) {
    cairo_t* cr = cel.cr;
    static constexpr Rgb kRingColours[] = {{0.85, 0.87, 0.9}, {1.0, 0.9, 0.2}, {1.0, 0.8, 0.25}, {0.85, 0.87, 0.9},
                                           {1.0, 0.8, 0.25}};
    const Rgb c = kRingColours[std::clamp(cel.sprite.variant, 0, 4)];
    if (NameHas(cel, "AVATAR_BADGE")) {
        DrawPictureFrame(cel, c);
        return;
    }
    double line = std::max(2.0, cel.Short() * 0.08);
    if (IsBigPill(cel)) {
        // Five pixels round the big pill's visible band.
        line = 6;
        const double height = kBigPillHeight + 10;
        // (The ring cel is 5 pixels larger on each side than the pill cel.)
        RoundedRectPath(cr, kBigPillSide, (cel.h - height) / 2, cel.w - 2 * kBigPillSide, height, height / 2);
    } else {
        const double radius = cel.sprite.variant == 1 || cel.sprite.variant == 3 ? cel.Short() * 0.15 : cel.Short() / 2;
        RoundedRectPath(cr, line / 2 + 0.5, line / 2 + 0.5, cel.w - line - 1, cel.h - line - 1, radius);
    }
    cairo_set_line_width(cr, line);
    SetColour(cr, c.Darker(0.5));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, line * 0.5);
    SetColour(cr, c);
    cairo_stroke(cr);
}

void DrawButton(const Cel& cel) {
    static constexpr int kBase[] = {1, 2, 5, 6};
    const int v = cel.sprite.variant;
    const bool held = v % 2 == 1;
    const Rgb c = UiColour(kBase[(v / 2) % 4]);
    // The rare-gem screens stack their buttons so that each overlaps the
    // one below by 15 % of its height less 4 pixels: those buttons keep
    // that strip clear, so the stack shows whole buttons a few pixels apart.
    const double body = NameHas(cel, "RG_BTN") ? cel.h * 0.85 : cel.h;
    GlossyBox(cel.cr, 1, 1, cel.w - 2, body - 2, body * 0.3, c, held);
    const double shift = held ? 1 : 0;
    DrawLabel(cel, cel.sprite.label, cel.Cx() + shift, body / 2 + shift, body * 0.45, cel.w - body * 0.5, kWhite,
              c.Darker(0.6));
}

void DrawDisc(const Cel& cel) {
    cairo_t* cr = cel.cr;
    const Rgb c = UiColour(cel.sprite.variant);
    const double r = cel.Short() / 2 - 1;
    cairo_arc(cr, cel.Cx(), cel.Cy(), r, 0, 2 * kPi);
    FillVertical(cr, cel.Cy() - r, cel.Cy() + r, c.Lighter(0.35), c.Darker(0.3));
    cairo_set_line_width(cr, std::max(1.0, r / 10));
    SetColour(cr, c.Darker(0.6));
    cairo_stroke(cr);
    DrawLabel(cel, cel.sprite.label, cel.Cx(), cel.Cy(), r * 1.2, r * 1.5, kWhite, c.Darker(0.6));
}

void DrawBoost(const Cel& cel) {
    cairo_t* cr = cel.cr;
    const int v = cel.sprite.variant;
    static constexpr Rgb kBoostColours[] = {{0.5, 0.52, 0.56}, {0.2, 0.72, 0.3}, {0.95, 0.4, 0.7}, {0.95, 0.75, 0.15}};
    const Rgb c = kBoostColours[std::clamp(v, 0, 3)];
    const double m = cel.Short() * 0.06;
    RoundedRectPath(cr, m, m, cel.w - 2 * m, cel.h - 2 * m, cel.Short() * 0.22);
    if (v == 0) {
        // A spent boost or an empty slot: a dark box in a dashed grey rim,
        // its symbol light grey on it, so it reads whatever the box stands
        // on (the gold boost button on the board, the shelf's dark plate)
        // and beside the coloured fill that rises over it as charges come.
        FillVertical(cr, m, cel.h - m, c.Darker(0.55), c.Darker(0.7));
        const double dash[] = {4, 3};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 2);
        SetColour(cr, c.Lighter(0.2));
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        DrawLabel(cel, cel.sprite.label, cel.Cx(), cel.Cy(), cel.h * 0.45, cel.w * 0.7, c.Lighter(0.6), c.Darker(0.8));
        return;
    }
    FillVertical(cr, m, cel.h - m, c.Lighter(0.3), c.Darker(0.35));
    cairo_set_line_width(cr, std::max(1.0, cel.Short() / 20));
    SetColour(cr, c.Darker(0.6));
    cairo_stroke(cr);
    DrawLabel(cel, cel.sprite.label, cel.Cx(), cel.Cy(), cel.h * 0.5, cel.w * 0.75, kWhite, c.Darker(0.6));
}

void DrawCheck(const Cel& cel) {
    cairo_t* cr = cel.cr;
    if (cel.sprite.variant == 1) {
        cairo_move_to(cr, cel.w * 0.15, cel.h * 0.55);
        cairo_line_to(cr, cel.w * 0.42, cel.h * 0.82);
        cairo_line_to(cr, cel.w * 0.88, cel.h * 0.18);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, cel.Short() * 0.24);
        SetColour(cr, kInk);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, cel.Short() * 0.14);
        SetColour(cr, {0.3, 0.9, 0.35});
        cairo_stroke(cr);
        return;
    }
    const Rgb c = cel.sprite.variant == 0 ? UiColour(8) : UiColour(0);
    RoundedRectPath(cr, 2, 2, cel.w - 4, cel.h - 4, cel.Short() * 0.2);
    SetColour(cr, c, 0.85);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColour(cr, UiColour(7));
    cairo_stroke(cr);
}

void DrawArrow(const Cel& cel) {
    cairo_t* cr = cel.cr;
    const int v = cel.sprite.variant;
    if (v == 4) { // swirl
        cairo_new_path(cr);
        for (int i = 0; i <= 40; ++i) {
            const double a = i * 0.3;
            const double r = cel.Short() * 0.45 * i / 40;
            cairo_line_to(cr, cel.Cx() + std::cos(a) * r * 1.2, cel.Cy() + std::sin(a) * r);
        }
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColour(cr, UiColour(3));
        cairo_stroke(cr);
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, cel.Cx(), cel.Cy());
    const double turn = v == 5 ? kPi / 2 : v * kPi / 2;
    cairo_rotate(cr, turn);
    const double s = cel.Short() / 2 - 1;
    // Pointing up before the turn: a head and, for arrows, a shaft.
    cairo_move_to(cr, 0, -s);
    cairo_line_to(cr, s * 0.9, v == 5 ? s * 0.8 : 0);
    if (v != 5) {
        cairo_line_to(cr, s * 0.35, 0);
        cairo_line_to(cr, s * 0.35, s);
        cairo_line_to(cr, -s * 0.35, s);
        cairo_line_to(cr, -s * 0.35, 0);
    }
    cairo_line_to(cr, -s * 0.9, v == 5 ? s * 0.8 : 0);
    cairo_close_path(cr);
    const Rgb c = v == 5 ? kWhite : UiColour(3);
    SetColour(cr, c);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(1.0, s / 8));
    SetColour(cr, kInk);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void DrawBar(const Cel& cel) {
    cairo_t* cr = cel.cr;
    const int v = cel.sprite.variant;
    const bool across = cel.w >= cel.h; // lies horizontally
    if (v == 5) {
        // Shade: dark at the list's edge fading inward.
        const bool fromBottom = NameHas(cel, "BOTTOM");
        cairo_pattern_t* p = across ? cairo_pattern_create_linear(0, fromBottom ? cel.h : 0, 0, fromBottom ? 0 : cel.h)
                                    : cairo_pattern_create_linear(0, 0, cel.w, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.6);
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        return;
    }
    static constexpr Rgb kBarColours[] = {{0.15, 0.15, 0.2},  {1.0, 0.2, 0.15}, {0.25, 0.85, 0.3}, {1.0, 1.0, 0.75},
                                          {0.62, 0.64, 0.7},  {0, 0, 0},        {0.2, 0.22, 0.3},  {0.55, 0.57, 0.62}};
    const Rgb c = kBarColours[std::clamp(v, 0, 7)];
    cairo_rectangle(cr, 0, 0, cel.w, cel.h);
    cairo_pattern_t* p = across ? cairo_pattern_create_linear(0, 0, 0, cel.h) : cairo_pattern_create_linear(0, 0, cel.w, 0);
    if (v == 4) {
        // The grid's frame edge, lit from above (from the left when turned):
        // a bright lip in its first half, dark steel after it. The one-minute
        // game writes its white clock across the second half of the edge
        // under the grid.
        const Rgb edge = c.Darker(0.35), lip = c.Lighter(0.3), body = c.Darker(0.45), foot = c.Darker(0.6);
        cairo_pattern_add_color_stop_rgb(p, 0, edge.r, edge.g, edge.b);
        cairo_pattern_add_color_stop_rgb(p, 0.3, lip.r, lip.g, lip.b);
        cairo_pattern_add_color_stop_rgb(p, 0.5, body.r, body.g, body.b);
        cairo_pattern_add_color_stop_rgb(p, 1, foot.r, foot.g, foot.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        return;
    }
    const Rgb edge = v == 1 ? c : c.Darker(0.35);
    const double edgeAlpha = v == 1 ? 0.0 : 1.0;
    cairo_pattern_add_color_stop_rgba(p, 0, edge.r, edge.g, edge.b, edgeAlpha);
    cairo_pattern_add_color_stop_rgba(p, 0.4, c.Lighter(0.3).r, c.Lighter(0.3).g, c.Lighter(0.3).b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, edge.r, edge.g, edge.b, edgeAlpha);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The frame the more-games list lays over the top of each row: a rim with
// a clear middle, so the game's title under it keeps its own colours (at
// half opacity it sets the rows apart; at full opacity it marks the row
// being tapped). The cap rounds the left end (mirrored for the right); the
// middle piece carries the rim's top and bottom.
void DrawTrayFrame(const Cel& cel) {
    cairo_t* cr = cel.cr;
    const Rgb c = UiColour(cel.sprite.variant);
    const double line = 4;
    const bool cap = NameHas(cel, "SIDE");
    if (cap)
        RoundedRectPath(cr, line / 2, line / 2, cel.w * 3, cel.h - line, 12);
    else {
        cairo_move_to(cr, 0, line / 2);
        cairo_line_to(cr, cel.w, line / 2);
        cairo_move_to(cr, 0, cel.h - line / 2);
        cairo_line_to(cr, cel.w, cel.h - line / 2);
    }
    cairo_set_line_width(cr, line);
    SetColour(cr, c.Lighter(0.2));
    cairo_stroke(cr);
}

void DrawPanel(const Cel& cel) {
    cairo_t* cr = cel.cr;
    const Rgb c = UiColour(cel.sprite.variant);
    const Rgb border = c.Darker(0.55);
    const char* piece = cel.sprite.label;
    const double line = 3;
    if (NameHas(cel, "MORE_GAMES_TRAY_OV")) {
        DrawTrayFrame(cel);
        return;
    }
    const bool top = std::strcmp(piece, "top") == 0;
    if (top || std::strcmp(piece, "side") == 0 || std::strcmp(piece, "fill") == 0) {
        // Flat fill; an edge piece has its border along the top or the left.
        cairo_rectangle(cr, 0, 0, cel.w, cel.h);
        SetColour(cr, c);
        cairo_fill(cr);
        if (std::strcmp(piece, "fill") != 0) {
            cairo_rectangle(cr, 0, 0, top ? cel.w : line, top ? line : cel.h);
            SetColour(cr, border);
            cairo_fill(cr);
        }
    } else if (std::strcmp(piece, "corner") == 0) {
        // The top-left quarter of a rounded box; the panel mirrors it.
        RoundedRectPath(cr, line / 2, line / 2, cel.w * 2, cel.h * 2, cel.Short());
        SetColour(cr, c);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, line);
        SetColour(cr, border);
        cairo_stroke(cr);
    } else {
        // The boost description strip is drawn over a dark backdrop its own
        // size: rounded corners would show that backdrop's square corners.
        const double r = NameHas(cel, "BOOST_TEXT_DESCRIPTION") ? 0 : std::min(12.0, cel.Short() * 0.3);
        // The statistics page is 320 wide for its centred title and back
        // button, but its plate keeps to the 312 its scroll frames need.
        const double clearRight = NameHas(cel, "SCRAPBOOK_BG") ? 8 : 0;
        const double height = NameHas(cel, "BLANK_BOOST_BUTTON") ? kBoostButtonBody : cel.h;
        RoundedRectPath(cr, 1, 1, cel.w - 2 - clearRight, height - 2, r);
        // A box for white text is opaque and dark whatever lies behind it,
        // with a light rim that sets it off from a dark backdrop.
        const bool forWhiteText = cel.sprite.variant == kDuskPanel;
        // An action sheet's message is read on its plate: nothing of the
        // screen behind may show through it.
        const bool opaque = forWhiteText || NameHas(cel, "ACTION_SHEET_BG");
        // The statistics page writes its medals' dark ranks on the page and
        // its white title across the top: a light page under a dark band.
        const bool statsPage = NameHas(cel, "SCRAPBOOK_BG");
        const Rgb page = statsPage ? c.Lighter(0.45) : c;
        FillVertical(cr, 0, height, page.Lighter(forWhiteText ? 0.08 : 0.2), page.Darker(0.15), opaque ? 1.0 : 0.95);
        cairo_set_line_width(cr, std::min(line, cel.Short() / 4));
        SetColour(cr, forWhiteText ? c.Lighter(0.45) : border);
        cairo_stroke_preserve(cr);
        if (statsPage) {
            cairo_save(cr);
            cairo_clip(cr);
            cairo_rectangle(cr, 0, 0, cel.w, kStatsTitleBandHeight);
            SetColour(cr, c.Darker(0.4));
            cairo_fill(cr);
            cairo_restore(cr);
        }
        cairo_new_path(cr);
    }
    if (NameHas(cel, "BLANK_BOOST_BUTTON")) DrawPriceTab(cel);
}

// The experience card: dark, for the white name and rank title, with light
// bands where the game writes dark text over it: a ribbon behind the purple
// "RANK n" line and a footer behind the black "points to go" line. The
// experience bar lies in a dark well between them. Card coordinates; the
// game draws the card 2 pixels left of and 5 below its scroller's origin.
void DrawExperienceCard(const Cel& cel) {
    cairo_t* cr = cel.cr;
    const Rgb base = UiColour(kDuskPanel);
    const Rgb cream = UiColour(0);
    RoundedRectPath(cr, 1.5, 1.5, cel.w - 3, cel.h - 3, 10);
    FillVertical(cr, 0, cel.h, base.Lighter(0.08), base.Darker(0.15));
    cairo_set_line_width(cr, 3);
    SetColour(cr, base.Lighter(0.45));
    cairo_stroke(cr);
    const Rgb strip = UiColour(4);
    RoundedRectPath(cr, 6, 6, cel.w - 12, 26, 8);
    SetColour(cr, strip);
    cairo_fill(cr);
    RoundedRectPath(cr, 70, 34, cel.w - 80, 17, 6);
    SetColour(cr, cream);
    cairo_fill(cr);
    RoundedRectPath(cr, cel.w / 2 - 74, 89, 140, 20, 6);
    SetColour(cr, UiColour(7));
    cairo_fill(cr);
    RoundedRectPath(cr, 10, cel.h - 24, cel.w - 20, 18, 6);
    SetColour(cr, cream);
    cairo_fill(cr);
}

constexpr int kStatisticsCard = 0;
constexpr int kExperienceCard = 1;

// The statistics card's band starts right under its rim: the game draws the
// card 5 pixels below its scroller's origin and writes the players' white
// names over the band with their letters' tops at y 9 there (card y 4), so
// the whole letters stand on the band.
constexpr double kStatisticsBandTop = 3;

void DrawCard(const Cel& cel) {
    if (cel.sprite.variant == kExperienceCard) {
        DrawExperienceCard(cel);
        return;
    }
    DrawPanel(cel);
    cairo_t* cr = cel.cr;
    const bool statistics = cel.sprite.variant == kStatisticsCard;
    const Rgb c = UiColour(statistics ? 6 : 4);
    const double bandTop = statistics ? kStatisticsBandTop : 6;
    RoundedRectPath(cr, 6, bandTop, cel.w - 12, 32 - bandTop, 8);
    SetColour(cr, c);
    cairo_fill(cr);
    if (cel.sprite.label[0] != '\0')
        DrawLabel(cel, cel.sprite.label, cel.Cx(), 19, 16, cel.w - 24, kWhite, c.Darker(0.6));
}

constexpr int kRankBadge = 2;

namespace {

// A metal disc lit from above with a darker rim.
void DrawMedalDisc(cairo_t* cr, double cx, double cy, double r, Rgb metal) {
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    FillVertical(cr, cy - r, cy + r, metal.Lighter(0.4), metal.Darker(0.25));
    cairo_set_line_width(cr, std::max(1.0, r / 8));
    SetColour(cr, metal.Darker(0.55));
    cairo_stroke(cr);
}

// The rank badge's disc at (centre x, cy) with radius r, its ribbon's tails
// below. It carries no number (the screens write the rank on it): its tier
// shows as gold studs round the rim, one per ten ranks.
void DrawRankRosette(const Cel& cel, double r, double cy, Rgb metal, Rgb ribbon) {
    cairo_t* cr = cel.cr;
    const double cx = cel.Cx();
    cairo_move_to(cr, cx - r * 0.5, cy);
    cairo_line_to(cr, cx + r * 0.5, cy);
    cairo_line_to(cr, cx + r * 0.95, cel.h);
    cairo_line_to(cr, cx, cel.h - r * 0.55);
    cairo_line_to(cr, cx - r * 0.95, cel.h);
    cairo_close_path(cr);
    SetColour(cr, ribbon);
    cairo_fill(cr);
    DrawMedalDisc(cr, cx, cy, r, metal);
    const int tier = std::clamp(std::atoi(cel.sprite.label) / 10, 1, 10);
    for (int i = 0; i < tier; ++i) {
        const double a = -kPi / 2 + (i - (tier - 1) / 2.0) * (2 * kPi / 11);
        StarPath(cr, cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8, r * 0.17, r * 0.08, 5, 0);
        SetColour(cr, {1, 0.85, 0.3});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 0.6);
        SetColour(cr, metal.Darker(0.6));
        cairo_stroke(cr);
    }
}

} // namespace

void DrawMedal(const Cel& cel) {
    cairo_t* cr = cel.cr;
    static constexpr Rgb kMetal[] = {{0.75, 0.77, 0.8}, {1.0, 0.8, 0.2}, {0.8, 0.5, 0.25}};
    static constexpr Rgb kRibbon[] = {{0.3, 0.45, 0.8}, {0.85, 0.2, 0.2}, {0.2, 0.6, 0.35}};
    const int v = std::clamp(cel.sprite.variant, 0, 2);
    if (v == kRankBadge) {
        // A rosette: the screens write the rank number a little above the
        // badge's middle, so the disc sits at the top and the ribbon's two
        // tails hang below it.
        // The number is white: the disc is a deep bronze under it.
        const double r = cel.Short() * 0.28;
        DrawRankRosette(cel, r, r + 0.5, kMetal[v].Darker(0.4), kRibbon[v]);
        return;
    }
    const double r = cel.Short() * 0.36;
    const double cy = cel.h - r - 1.5;
    // Ribbon above the medal.
    cairo_move_to(cr, cel.Cx() - r * 0.9, 0);
    cairo_line_to(cr, cel.Cx() + r * 0.9, 0);
    cairo_line_to(cr, cel.Cx() + r * 0.3, cy);
    cairo_line_to(cr, cel.Cx() - r * 0.3, cy);
    cairo_close_path(cr);
    SetColour(cr, kRibbon[v]);
    cairo_fill(cr);
    DrawMedalDisc(cr, cel.Cx(), cy, r, kMetal[v]);
    DrawLabel(cel, cel.sprite.label, cel.Cx(), cy, r * 1.1, r * 1.6, kWhite, kMetal[v].Darker(0.6));
}

} // namespace AssetGen
