#pragma once
// Encodes straight RGBA pixels as PNG bytes: 8 bits a channel, no time or
// text chunks, so equal pixels always give equal bytes.

#include <string>

#include "tools/assetgen/fonts/GlyphSheet.h"

namespace AssetGen {

// False with an error when libpng refuses the image (an empty one included).
[[nodiscard]] bool EncodePng(const GlyphSheet& image, std::string& bytes, std::string& error);

} // namespace AssetGen
