#pragma once
// The level backdrops: eighteen calm scenes, each painted in both
// orientations ("landscape<n>h" 480 x 320 and "landscape<n>v" 320 x 480),
// written under "images/backdrops/". The board loads them by path, so they
// are not in the resource manifest.

#include <cairo.h>

namespace AssetGen {

inline constexpr int kBackdropCount = 18;

// Paints scene (0 to 17) over the whole surface of width x height.
void PaintBackdrop(cairo_t* cr, int scene, int width, int height);

} // namespace AssetGen
