/*
 * Holds the table of fonts and answers questions about its rows. Callers walk the rows through
 * FontCatalogue or pick one by identifier with FindFont, then use GlowBlurRadius and
 * LayerImageCount to work out what a row's look needs. The rows are constants, so the pointers and
 * spans handed out stay valid for the whole run. A row that leaves out the last field gets a
 * headroom of 0; FONT_LEVEL_XP is the one that sets it.
 */
#include "tools/assetgen/fonts/FontCatalogue.h"

#include <algorithm>
#include <cmath>

namespace AssetGen {
namespace {

// File names without a folder; kDejaVuFolder holds the path they belong under.
constexpr const char* kBold = "DejaVuSans-Bold.ttf";
constexpr const char* kCondensedBold = "DejaVuSansCondensed-Bold.ttf";
// Fonts that need more than digits, such as the score with its comma, spell out their own set. A
// character missing from a row's set is not among those the row asks for.
constexpr const char* kDigits = "0123456789";

// Order as the game numbers its fonts.
constexpr FontSpec kFonts[] = {
    {"FONT_BUTTON", "Button", kBold, 14, kAsciiChars, FontLook::Outline, 1.5,
     "labels of the small pill buttons of dialogs and screens"},
    {"FONT_BIG_BUTTON", "BigButton", kBold, 20, kAsciiChars, FontLook::Outline, 2.0,
     "the main menu's big pill buttons"},
    {"FONT_HUGE", "Huge", kBold, 40, kAsciiChars, FontLook::Outline, 3.0,
     "\"LEVEL 3\", \"TIME UP!\": stretched across the board at 80 pixels"},
    {"FONT_TINY_TEXT", "TinyText", kCondensedBold, 11, kAsciiChars, FontLook::Shadow, 1.0,
     "small print under headings, boost prices"},
    {"FONT_TEXT", "Text", kBold, 14, kAsciiChars, FontLook::Shadow, 1.0, "body text of dialogs and messages"},
    {"FONT_BIG_TEXT", "BigText", kBold, 18, kAsciiChars, FontLook::Outline, 2.0,
     "the board's score and level texts, the e-mail field"},
    {"FONT_STATS", "Stats", kCondensedBold, 10, kAsciiChars, FontLook::Plain, 0.0,
     "statistics cards and chart axes, drawn black on light panels"},
    {"FONT_LEADERBOARD", "Leaderboard", kBold, 13, kAsciiChars, FontLook::Shadow, 1.0,
     "names, ranks and scores in 44-pixel leaderboard rows"},
    {"FONT_MULTIPLIER_GEMS", "MultiplierGems", kBold, 16, "0123456789xX+", FontLook::Outline, 2.0,
     "the number on a multiplier gem"},
    {"FONT_FLOAT_POINTS", "FloatPoints", kBold, 18, kAsciiChars, FontLook::Outline, 2.0,
     "points floating up from cleared gems"},
    {"FONT_SCORE", "ContinuumBold_Score", kBold, 20, "0123456789,", FontLook::Edged, 2.0,
     "the score with thousands commas; its one layer lives on the atlas"},
    {"FONT_TIMER", "ContinuumBold_TimerGlow", kBold, 18, "0123456789:adefhilprstuy", FontLook::Glow, 2.0,
     "the one-minute clock (\"0:59\") and \"fiery speed\", \"last hurrah\"; layers on the atlas"},
    {"FONT_BOMB", "Bomb", kBold, 16, kDigits, FontLook::Outline, 2.0, "the countdown on a bomb gem"},
    {"FONT_CURRENCY", "Currency", kBold, 14, kAsciiChars, FontLook::Outline, 1.5,
     "prices in the coin store, drawn yellow"},
    {"FONT_LEVEL_XP", "LevelXp", kBold, 16, kAsciiChars, FontLook::Shadow, 1.0,
     "rank numbers and titles of up to 14 characters; a title's top (its baseline less the ascent) lies 9 pixels "
     "above the baseline of the RANK line over it",
     10},
    {"FONT_LEVEL_XP_SMALL", "LevelXpSmall", kBold, 12, kAsciiChars, FontLook::Shadow, 1.0,
     "titles of 15 characters or more"},
    {"FONT_BOOST_TITLE", "BoostTitle", kBold, 15, kAsciiChars, FontLook::Outline, 1.5,
     "rare gem and boost titles, drawn yellow"},
};

} // namespace

std::span<const FontSpec> FontCatalogue() { return kFonts; }

// Compares the text, not the pointers, and case matters. The result points into the table, so the
// caller must not free it, and has to test for null when the identifier may be unknown.
const FontSpec* FindFont(const std::string& id) {
    for (const FontSpec& spec : kFonts)
        if (id == spec.id)
            return &spec;
    return nullptr;
}

// std::lround takes halves away from zero, so an edge of 3 gives 2, while the timer font's edge of
// 2 gives 1. The lower bound of 1 keeps a thin or zero edge from giving a radius of 0.
int GlowBlurRadius(const FontSpec& spec) { return std::max(1, static_cast<int>(std::lround(spec.edge / 2))); }

// Shadow counts one image although its look has two layers, because the dark copy reuses the
// glyphs of the white one. A new look that needs a second image has to be added here, or it falls
// into the case of one.
int LayerImageCount(FontLook look) { return look == FontLook::Outline || look == FontLook::Glow ? 2 : 1; }

} // namespace AssetGen
