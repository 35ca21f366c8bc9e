#pragma once
// Which layers a font look is drawn with: the under-layer first (drawn
// first), then the glyphs' own layer "Main"; each names its layer image, its
// colour multiplier and its offset. The descriptor and the sample sheet both
// follow this plan.

#include "tools/assetgen/fonts/FontCatalogue.h"

namespace AssetGen {

struct LayerLook {
    const char* name = "";
    int image = 0;                         // "<stem>_layer<image>"
    float colorMult[4] = {1, 1, 1, 1};     // red, green, blue, alpha
    int offsetX = 0;
    int offsetY = 0;
};

struct LayerPlan {
    LayerLook layers[2];
    int count = 0;
};

LayerPlan PlanFor(FontLook look);

} // namespace AssetGen
