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

// Draws one sub-image with its top-left corner at (x, y). False with an
// error when a picture it takes from another step cannot be had.
[[nodiscard]] bool PaintSprite(cairo_t* cr, const AtlasSprite& sprite, double x, double y, cairo_font_face_t* font,
                               std::string& error);

// A new transparent surface of the sheet's size with all its sub-images, for
// the caller to destroy; null with an error when a sub-image fails.
cairo_surface_t* PaintSheet(const AtlasSheet& sheet, const std::vector<SpritePlacement>& placements,
                            cairo_font_face_t* font, std::string& error);

// The surface as PNG bytes (no time stamp, so equal pictures give equal files).
[[nodiscard]] bool EncodePng(cairo_surface_t* surface, std::string& bytes, std::string& error);

// Writes the surface as a PNG file (whole or not at all) and destroys it.
[[nodiscard]] bool WritePngAndDestroy(cairo_surface_t* surface, const std::string& path, std::string& error);

} // namespace AssetGen
