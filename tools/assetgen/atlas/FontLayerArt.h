#pragma once
// The font layers the game takes from its atlas instead of from files. The
// font step owns their glyph layout (its descriptors name the same glyph
// rectangles), so the atlas paints its glyph sheet whole, unchanged.

#include <cairo.h>

#include <string>

#include "tools/assetgen/atlas/AtlasCatalogue.h"

namespace AssetGen {

// Paints the font step's layer for the sprite at (x, y). False with an error
// when the font step has no such layer or its size differs from the sprite's.
[[nodiscard]] bool PaintFontLayer(cairo_t* cr, const AtlasSprite& sprite, double x, double y, std::string& error);

} // namespace AssetGen
