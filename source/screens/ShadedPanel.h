#pragma once
// The light alert panel drawn shaded dark, so the white text the screens
// write over it stays readable: the colour to colourise it with, at an
// opacity of 0 to 1.

#include "NuzoAppFramework/geometry/Color.h"

namespace Nuzo {

inline Color ShadedPanelColor(float alpha) { return Color(72, 64, 96, static_cast<int>(alpha * 255.0f)); }

} // namespace Nuzo
