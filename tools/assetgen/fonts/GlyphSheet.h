#pragma once
// The layer images (glyph sheets) of the game's bitmap fonts, rendered in
// memory from the DejaVu faces through FreeType. The font step writes them as
// PNG files beside the font descriptors; the atlas step paints the three
// layers that the game takes from its atlas instead of from files.
//
// Every layer of a font uses the same glyph rectangles, so a layer image can
// be painted anywhere as long as it is painted whole, at its own size.

#include <cstdint>
#include <string>
#include <vector>

namespace AssetGen {

// Straight (not premultiplied) RGBA, 8 bits a channel, row by row from the
// top, width * 4 bytes a row. Glyphs are white (the text colour tints them)
// except where a dark edge is part of the layer itself.
struct GlyphSheet {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The layer images of the font with the identifier ("FONT_BUTTON"), in the
// order of the file names "<stem>_layer0", "<stem>_layer1". False with an
// error for an unknown identifier or an unreadable face.
[[nodiscard]] bool RenderFontLayers(const std::string& fontId, std::vector<GlyphSheet>& layers,
                                    std::string& error);

// The three layers hosted on the atlas sheet "IMAGE_ADDITIVES", by their
// atlas identifiers, with the size their atlas cell must have.
struct AtlasFontLayer {
    const char* imageId;  // "IMAGE_FONT_TIMER_LAYER0"
    const char* fontId;   // "FONT_TIMER"
    const char* path;     // resource-folder path the game registers it under
    int layer;            // index into RenderFontLayers' result
    int width;            // the atlas cell's size
    int height;
};

inline constexpr AtlasFontLayer kAtlasFontLayers[] = {
    {"IMAGE_FONT_TIMER_LAYER0", "FONT_TIMER", "fonts/ContinuumBold_TimerGlow_layer0", 0, 256, 64},
    {"IMAGE_FONT_TIMER_LAYER1", "FONT_TIMER", "fonts/ContinuumBold_TimerGlow_layer1", 1, 256, 64},
    {"IMAGE_FONT_SCORE_LAYER0", "FONT_SCORE", "fonts/ContinuumBold_Score_layer0", 0, 256, 32},
};

// The layer hosted on the atlas under this identifier, at the size of
// kAtlasFontLayers. False with an error for any other identifier.
[[nodiscard]] bool RenderAtlasFontLayer(const std::string& imageId, GlyphSheet& sheet, std::string& error);

} // namespace AssetGen
