#pragma once
// The font descriptor text of a rendered font: one command per statement
// creating its layers (an under-layer first, so it is drawn first), naming
// each layer's image, and giving every character its cell, offset and
// advance, plus the face's kerning and the line metrics.

#include <string>

#include "tools/assetgen/fonts/FontRender.h"

namespace AssetGen {

// The layer image name the descriptor gives, relative to its own folder and
// without an extension: "<stem>_layer<n>".
std::string LayerImageName(const FontSpec& spec, int layer);

std::string FontDescriptorText(const FontRender& font);

} // namespace AssetGen
