#pragma once
// The colour table of the one-minute board: white for a gem without colour,
// then the seven gem colours; gem colour c is entry c + 1.

#include "NuzoAppFramework/geometry/Color.h"

namespace Nuzo {

extern const Color gAllGemColors[8];

// The entry for gem colour c (-1 to 6); white for anything else.
const Color& AllGemColorOf(int color);

} // namespace Nuzo
