#pragma once
// Paints one glyph's coverage into a cell of each layer image of a font look:
// white glyphs, a dark edge blended under the white where the look bakes one
// in, a soft blur for a glow, a grown shape for an outline layer.

#include "tools/assetgen/fonts/FontCatalogue.h"
#include "tools/assetgen/fonts/GlyphRasterizer.h"
#include "tools/assetgen/fonts/GlyphSheet.h"

#include <vector>

namespace AssetGen {

// The glyph's coverages, already placed in a cell-sized frame.
struct GlyphCell {
    int w = 0;
    int h = 0;
    std::vector<float> fill;  // the glyph itself
    std::vector<float> grown; // the glyph grown by the look's edge (or the fill)
};

// Places a coverage into the frame with its corner at (x, y).
void Stamp(const Coverage& coverage, int x, int y, int frameW, std::vector<float>& frame);

// Paints the cell at (x, y) of every layer image of the look; a glow is
// blurred by two box passes of the radius.
void PaintCell(FontLook look, int blurRadius, const GlyphCell& cell, int x, int y, std::vector<GlyphSheet>& layers);

} // namespace AssetGen
