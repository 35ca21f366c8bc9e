#pragma once
// Paints atlas sheets: every sub-image of a sheet at its placement, cel by
// cel, each cel clipped to its own rectangle so no drawing spills into a
// neighbour. Also the PNG encoding shared by every picture the step writes.

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/assetgen/atlas/AtlasCatalogue.h"
#include "tools/assetgen/atlas/AtlasLayout.h"

namespace AssetGen {

// Draws one sub-image with its top-left corner at (x, y).
void PaintSprite(cairo_t* cr, const AtlasSprite& sprite, double x, double y, cairo_font_face_t* font);

// A new transparent surface of the sheet's size with all its sub-images; the
// caller destroys it.
cairo_surface_t* PaintSheet(const AtlasSheet& sheet, const std::vector<SpritePlacement>& placements,
                            cairo_font_face_t* font);

// The surface as PNG bytes (no time stamp, so equal pictures give equal files).
[[nodiscard]] bool EncodePng(cairo_surface_t* surface, std::string& bytes, std::string& error);

} // namespace AssetGen
