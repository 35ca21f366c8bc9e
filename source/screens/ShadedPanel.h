#pragma once
// The light alert panel drawn shaded dark, so the white text the screens
// write over it stays readable.

#include "NuzoAppFramework/geometry/Color.h"
#include "NuzoAppFramework/graphics/Graphics.h"

namespace Nuzo {

// The colour to colourise the panel with, at an opacity of 0 to 1.
inline Color ShadedPanelColor(float alpha) { return Color(72, 64, 96, static_cast<int>(alpha * 255.0f)); }

// Draws the panel image stretched over the box, shaded at that opacity;
// nothing when the image is not loaded.
inline void DrawShadedPanel(Graphics* g, const TRect<int>& box, Image* panel, float alpha) {
    g->SetColorizeImages(true);
    g->SetColor(ShadedPanelColor(alpha));
    if (panel != nullptr) g->DrawImageBox(box, panel);
    g->SetColorizeImages(false);
}

} // namespace Nuzo
