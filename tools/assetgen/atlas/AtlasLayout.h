#pragma once
// Places a sheet's sub-images: fixed rows where the game's tables put them,
// the rest packed around them, largest first, at the top-most and then
// left-most free spot. Every sub-image keeps one pixel from the sheet's edges
// and two pixels from its neighbours, so linear filtering never bleeds one
// picture into the next. The result depends only on the catalogue.

#include <string>
#include <vector>

#include "tools/assetgen/atlas/AtlasCatalogue.h"

namespace AssetGen {

struct SpritePlacement {
    int x = 0;
    int y = 0;
};

inline constexpr int kSheetMargin = 1;
inline constexpr int kSpriteGap = 2;

// One placement per sprite of the sheet, in catalogue order. False with an
// error naming the sprite when it cannot be placed (a fixed row off the
// sheet or over another, or no room left).
[[nodiscard]] bool LayOutSheet(const AtlasSheet& sheet, std::vector<SpritePlacement>& placements,
                               std::string& error);

} // namespace AssetGen
