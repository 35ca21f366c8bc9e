/*
 * Lays out a line of text with FreeType in two passes over the characters: the first adds up
 * advances to size the bitmap, the second renders each glyph and merges it in at the pen. Both
 * passes skip a character that fails to load, which keeps pen and width in step. A library or font
 * that fails to open leaves the face null, and Render then returns an empty bitmap.
 */
#include "platform/sdl/TextRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace Nuzo {

TextRasterizer::TextRasterizer(const std::string& fontPath) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return;
    mLibrary = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) == 0) mFace = face;
}

TextRasterizer::~TextRasterizer() {
    // The face goes first, because closing the library destroys its faces too.
    if (mFace) FT_Done_Face(static_cast<FT_Face>(mFace));
    if (mLibrary) FT_Done_FreeType(static_cast<FT_Library>(mLibrary));
}

TextBitmap TextRasterizer::Render(const std::u32string& text, int pixelSize) {
    TextBitmap bitmap;
    auto face = static_cast<FT_Face>(mFace);
    if (!face || text.empty() || pixelSize <= 0 || FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0) return bitmap;
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    // Metrics are in 64ths of a pixel and the descender is normally negative: 960 and -256 give
    // (960 + 256) >> 6 = 19 rows.
    bitmap.height = static_cast<int>((face->size->metrics.ascender - face->size->metrics.descender) >> 6);
    for (char32_t c : text)
        if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0) bitmap.width += static_cast<int>(face->glyph->advance.x >> 6);
    if (bitmap.width <= 0 || bitmap.height <= 0) return TextBitmap{};
    bitmap.coverage.assign(static_cast<size_t>(bitmap.width) * bitmap.height, 0);
    int penX = 0;
    for (char32_t c : text) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& source = glyph->bitmap;
        for (unsigned row = 0; row < source.rows; ++row) {
            // bitmap_top counts up from the baseline: with ascender 15 and top 12, the glyph's
            // first row lands on row 3.
            int y = ascender - glyph->bitmap_top + static_cast<int>(row);
            if (y < 0 || y >= bitmap.height) continue;
            for (unsigned column = 0; column < source.width; ++column) {
                int x = penX + glyph->bitmap_left + static_cast<int>(column);
                if (x < 0 || x >= bitmap.width) continue;
                std::uint8_t& target = bitmap.coverage[static_cast<size_t>(y) * bitmap.width + x];
                // Neighbouring glyphs may overlap; keeping the larger coverage stops one's empty
                // pixels from erasing the other.
                target = std::max(target, source.buffer[row * source.pitch + column]);
            }
        }
        penX += static_cast<int>(glyph->advance.x >> 6);
    }
    return bitmap;
}

} // namespace Nuzo
