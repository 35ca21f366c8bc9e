/*
 * Renders a whole font and hands over its layers by moving them; a single atlas layer takes the
 * same route, because its cell positions come from packing all the glyphs, and the other layers
 * are dropped.
 */
#include "tools/assetgen/fonts/GlyphSheet.h"

#include "tools/assetgen/fonts/FontRender.h"

namespace AssetGen {

bool RenderFontLayers(const std::string& fontId, std::vector<GlyphSheet>& layers, std::string& error) {
    const FontSpec* spec = FindFont(fontId);
    if (spec == nullptr) {
        error = "no font " + fontId;
        return false;
    }
    FontRender render;
    if (!RenderFont(*spec, render, error))
        return false;
    layers = std::move(render.layers);
    return true;
}

bool RenderAtlasFontLayer(const std::string& imageId, GlyphSheet& sheet, std::string& error) {
    for (const AtlasFontLayer& hosted : kAtlasFontLayers) {
        if (imageId != hosted.imageId)
            continue;
        std::vector<GlyphSheet> layers;
        if (!RenderFontLayers(hosted.fontId, layers, error))
            return false;
        // A layer index the look does not have makes at() throw.
        sheet = std::move(layers.at(static_cast<size_t>(hosted.layer)));
        return true;
    }
    error = "no font layer on the atlas is called " + imageId;
    return false;
}

} // namespace AssetGen
