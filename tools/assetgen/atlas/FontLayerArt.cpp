/*
 * Copies a finished font layer into the atlas. The layer is rendered by name, its size and pixel
 * count are checked against the sprite, and its RGBA bytes are converted into a temporary cairo
 * surface that is painted at the given place. The checks come before the surface exists, so the
 * early returns have nothing to release.
 */
#include "tools/assetgen/atlas/FontLayerArt.h"

#include <cstdint>

#include "tools/assetgen/fonts/GlyphSheet.h"

namespace AssetGen {

bool PaintFontLayer(cairo_t* cr, const AtlasSprite& sprite, double x, double y, std::string& error) {
    GlyphSheet glyphs;
    if (!RenderAtlasFontLayer(sprite.name, glyphs, error))
        return false;
    if (glyphs.width != sprite.width || glyphs.height != sprite.height) {
        error = std::string(sprite.name) + ": the font layer is " + std::to_string(glyphs.width) + " x " +
                std::to_string(glyphs.height) + ", its atlas place " + std::to_string(sprite.width) + " x " +
                std::to_string(sprite.height);
        return false;
    }
    if (glyphs.rgba.size() < static_cast<size_t>(glyphs.width) * glyphs.height * 4) {
        error = std::string(sprite.name) + ": the font layer's pixels are cut short";
        return false;
    }
    // Cairo keeps premultiplied native-endian ARGB words.
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, glyphs.width, glyphs.height);
    cairo_surface_flush(layer);
    unsigned char* data = cairo_image_surface_get_data(layer);
    const int stride = cairo_image_surface_get_stride(layer);
    for (int row = 0; row < glyphs.height; ++row) {
        // Rows are found through the stride, which cairo may pad beyond width * 4; the source rows
        // are packed.
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(row) * stride);
        const std::uint8_t* in = glyphs.rgba.data() + static_cast<size_t>(row) * glyphs.width * 4;
        for (int col = 0; col < glyphs.width; ++col, in += 4) {
            const std::uint32_t a = in[3];
            // Adding 127 rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
            const auto pre = [a](std::uint8_t c) { return (static_cast<std::uint32_t>(c) * a + 127) / 255; };
            out[col] = a << 24 | pre(in[0]) << 16 | pre(in[1]) << 8 | pre(in[2]);
        }
    }
    // Tells cairo that the pixels were changed behind its back, which it requires before the
    // surface is used again.
    cairo_surface_mark_dirty(layer);
    cairo_save(cr);
    cairo_set_source_surface(cr, layer, x, y);
    cairo_rectangle(cr, x, y, glyphs.width, glyphs.height);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(layer);
    return true;
}

} // namespace AssetGen
