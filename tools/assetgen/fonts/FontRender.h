#pragma once
// A font rasterised and laid out: every glyph's cell on the layer images, its
// offset from the pen and the top line, its advance, the face's kerning
// pairs, the line metrics, and the layer images themselves. The descriptor,
// the layer files and the sample sheet are all written from this one record.

#include <string>
#include <vector>

#include "tools/assetgen/fonts/FontCatalogue.h"
#include "tools/assetgen/fonts/GlyphSheet.h"

namespace AssetGen {

struct PlacedGlyph {
    char32_t c = 0;
    int x = 0, y = 0, w = 0, h = 0; // cell on the layer images
    int offsetX = 0, offsetY = 0;    // cell's corner from the pen and the top line
    int advance = 0;
};

struct KernEntry {
    char32_t left = 0;
    char32_t right = 0;
    int offset = 0;
};

struct FontRender {
    const FontSpec* spec = nullptr;
    int ascent = 0;
    int lineHeight = 0;
    int spacing = 0;                  // extra advance that outlines need
    std::vector<PlacedGlyph> glyphs;  // the space first, then the spec's characters
    std::vector<KernEntry> kerning;   // nonzero pairs, in character order
    std::vector<GlyphSheet> layers;   // LayerImageCount(spec->look) images

    const PlacedGlyph* Find(char32_t c) const;
    int Kern(char32_t left, char32_t right) const;
};

// Renders the font. Its layer images take the atlas cell size when the font
// lives on the atlas, else the smallest power-of-two size that holds it.
[[nodiscard]] bool RenderFont(const FontSpec& spec, FontRender& out, std::string& error);

} // namespace AssetGen
