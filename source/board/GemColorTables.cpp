/*
 * Holds the colour tables and answers lookups by colour number through one shared, bounds-checked
 * template. Only gGemColors can change at run time, and ResetGemColors overwrites all of it from
 * the constant originals.
 */
#include "source/board/GemColorTables.h"

#include <algorithm>
#include <iterator>

namespace Nuzo {

const Color gOrigGemColors[8] = {
    Color(255, 255, 0), Color(255, 255, 255), Color(0, 128, 255), Color(255, 100, 100),
    Color(255, 0, 255), Color(255, 128, 0),   Color(0, 255, 0),   Color(0, 0, 0),
};

// Starts equal to the originals, so lookups work even before the first reset.
Color gGemColors[8] = {
    Color(255, 255, 0), Color(255, 255, 255), Color(0, 128, 255), Color(255, 100, 100),
    Color(255, 0, 255), Color(255, 128, 0),   Color(0, 255, 0),   Color(0, 0, 0),
};

const Color gPointColors[10] = {
    Color(255, 255, 64), Color(255, 255, 255), Color(64, 128, 255), Color(255, 153, 153),
    Color(255, 64, 255), Color(255, 181, 145), Color(64, 255, 64),  Color(64, 64, 64),
    Color(64, 64, 64),   Color(255, 255, 255),
};

const Color gElectColors[10] = {
    Color(255, 255, 64), Color(200, 200, 200), Color(64, 128, 255), Color(255, 100, 100),
    Color(255, 64, 255), Color(255, 128, 64),  Color(64, 255, 64),  Color(64, 64, 64),
    Color(64, 64, 64),   Color(255, 255, 255),
};

namespace {

// The lookups return references, so the fallback must be a lasting object and not a temporary.
const Color kOutOfTableColor = Color(255, 255, 255);

// N comes from the table's own type, giving each its own limit: 9 is the last entry of a
// ten-colour table but yields white from the eight-colour one.
template <size_t N>
const Color& Lookup(const Color (&table)[N], int color) {
    if (color < 0 || color >= static_cast<int>(N))
        return kOutOfTableColor;
    return table[color];
}

} // namespace

void ResetGemColors() { std::copy(std::begin(gOrigGemColors), std::end(gOrigGemColors), gGemColors); }

const Color& GemColorOf(int color) { return Lookup(gGemColors, color); }
const Color& PointColorOf(int color) { return Lookup(gPointColors, color); }
const Color& ElectColorOf(int color) { return Lookup(gElectColors, color); }

} // namespace Nuzo
