#pragma once
// One layer of the shared font data as one particular font uses it.

namespace Nuzo {

class FontLayer;
class Image;

struct ActiveFontLayer {
    FontLayer* mLayer = nullptr; // in the shared font data
    // The glyph sheet this font draws with; null when the layer cannot be
    // drawn at the font's scale and point size (it still takes part in
    // measuring). Never owned: every active layer uses the layer's sheet.
    Image* mImage = nullptr;
};

} // namespace Nuzo
