/*
 * Wraps one FreeType face: Open loads and sizes it, and Fill and Stroked both go through Render,
 * differing in stroke width and in whether an advance is returned. Open must succeed before any of
 * these or Kerning is called. FreeType's 26.6 fixed-point metrics are rounded to whole pixels on
 * the way out.
 */
#include "tools/assetgen/fonts/GlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <cmath>

namespace AssetGen {
namespace {

FT_Library Library(void* p) { return static_cast<FT_Library>(p); }
FT_Face Face(void* p) { return static_cast<FT_Face>(p); }

// 26.6 fixed point to whole pixels, rounded.
int Pixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

void CopyBitmap(const FT_BitmapGlyph glyph, Coverage& out) {
    const FT_Bitmap& bitmap = glyph->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = glyph->left;
    out.top = glyph->top;
    out.alpha.assign(static_cast<size_t>(out.width * out.height), 0);
    // Rows are stepped by pitch, which can be larger than the width.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.alpha[static_cast<size_t>(y * out.width + x)] = bitmap.buffer[y * bitmap.pitch + x];
}

} // namespace

// The face goes first, because closing the library also frees its faces.
GlyphRasterizer::~GlyphRasterizer() {
    if (mFace != nullptr)
        FT_Done_Face(Face(mFace));
    if (mLibrary != nullptr)
        FT_Done_FreeType(Library(mLibrary));
}

bool GlyphRasterizer::Open(const std::string& facePath, int pixelSize, std::string& error) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    // Stored at once so the destructor frees it if a later step fails; the same holds for the face
    // below.
    mLibrary = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, facePath.c_str(), 0, &face) != 0) {
        error = "cannot read the font face " + facePath;
        return false;
    }
    mFace = face;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        error = "cannot size the font face " + facePath;
        return false;
    }
    // A metric of 1184 is 18.5 pixels and becomes 19.
    mAscent = Pixels(face->size->metrics.ascender);
    mLineHeight = Pixels(face->size->metrics.height);
    return true;
}

bool GlyphRasterizer::Fill(char32_t c, Coverage& out, int& advance, std::string& error) const {
    return Render(c, 0.0, out, &advance, error);
}

bool GlyphRasterizer::Stroked(char32_t c, double width, Coverage& out, std::string& error) const {
    return Render(c, width, out, nullptr, error);
}

bool GlyphRasterizer::Render(char32_t c, double strokeWidth, Coverage& out, int* advance, std::string& error) const {
    FT_Face face = Face(mFace);
    const FT_UInt index = FT_Get_Char_Index(face, c);
    // Index 0 is the face's missing glyph, rejected here so that no placeholder box is drawn.
    // Embedded bitmaps are refused because the stroker needs an outline.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0) {
        error = "the face has no glyph for character " + std::to_string(static_cast<unsigned>(c));
        return false;
    }
    if (advance != nullptr)
        *advance = Pixels(face->glyph->advance.x);
    FT_Glyph glyph = nullptr;
    // Takes a copy out of the face's slot, which the next load overwrites.
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) {
        error = "cannot copy a glyph";
        return false;
    }
    bool ok = true;
    if (strokeWidth > 0) {
        FT_Stroker stroker = nullptr;
        ok = FT_Stroker_New(Library(mLibrary), &stroker) == 0;
        // The radius is in 26.6 units: a width of 3 gives 96, or 1.5 pixels.
        if (ok) {
            // Half the width on each side of the contour.
            FT_Stroker_Set(stroker, static_cast<FT_Fixed>(std::lround(strokeWidth * 32)), FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
            // The 0 selects the outer border, whose inside is then filled too, and the 1 replaces
            // the glyph with the stroked one.
            ok = FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1) == 0;
            FT_Stroker_Done(stroker);
        }
    }
    ok = ok && FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0;
    if (ok)
        CopyBitmap(reinterpret_cast<FT_BitmapGlyph>(glyph), out);
    else
        error = "cannot render a glyph";
    // Frees whichever glyph the pointer holds now, since the conversions above swap it on success
    // and leave it on failure.
    FT_Done_Glyph(glyph);
    return ok;
}

int GlyphRasterizer::Kerning(char32_t left, char32_t right) const {
    FT_Face face = Face(mFace);
    // A face without kerning and a failed lookup both give 0, so no error is reported.
    if (!FT_HAS_KERNING(face))
        return 0;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT,
                       &delta) != 0)
        return 0;
    return Pixels(delta.x);
}

} // namespace AssetGen
