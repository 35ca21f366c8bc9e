#pragma once
// One picture showing a line of text in every font, drawn from the same
// cells, offsets, advances, kerning and layer plan the descriptors give, on a
// backdrop half dark and half light so edges and glows can be judged.

#include <string>

#include "tools/assetgen/fonts/GlyphSheet.h"

namespace AssetGen {

[[nodiscard]] bool RenderFontSamples(GlyphSheet& picture, std::string& error);

} // namespace AssetGen
