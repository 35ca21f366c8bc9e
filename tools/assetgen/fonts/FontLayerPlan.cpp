/*
 * Turns a look into its draw list; Shadow redraws image 0 darkened and moved one pixel right and
 * down, while Outline and Glow use image 1.
 */
#include "tools/assetgen/fonts/FontLayerPlan.h"

namespace AssetGen {

LayerPlan PlanFor(FontLook look) {
    const LayerLook main{"Main", 0, {1, 1, 1, 1}, 0, 0};
    switch (look) {
    case FontLook::Shadow: return {{{"Shadow", 0, {0, 0, 0, 0.7f}, 1, 1}, main}, 2};
    case FontLook::Outline: return {{{"Outline", 1, {0.05f, 0.05f, 0.1f, 1}, 0, 0}, main}, 2};
    case FontLook::Glow: return {{{"Glow", 1, {1, 0.55f, 0.1f, 0.85f}, 0, 0}, main}, 2};
    default: return {{main, {}}, 1};
    }
}

} // namespace AssetGen
