#pragma once
// The colour table of the one-minute board: white for a gem without colour,
// then the seven gem colours; gem colour c is entry c + 1.

#include "NuzoAppFramework/geometry/Color.h"

namespace Nuzo {

extern const Color gAllGemColors[8];

// The entry for gem colour c (-1 to 6); white for anything else.
const Color& AllGemColorOf(int color);

// White at an alpha given on the 0-255 scale (fractions cut off).
inline Color WhiteAlpha255(double alpha255) { return Color(255, 255, 255, static_cast<int>(alpha255)); }

} // namespace Nuzo
