// The rendered glyph sheets themselves: where the cells lie, what is painted
// in them, and the layers the atlas hosts.
#include <gtest/gtest.h>

#include "tools/assetgen/fonts/FontRender.h"

namespace AssetGen {
namespace {

// Pixels are stored row by row in four bytes with alpha last: in a sheet 10 wide, the pixel at 3,
// 2 has its alpha at (2 * 10 + 3) * 4 + 3 = 95. The position is not checked, so callers must keep
// it inside the sheet.
std::uint8_t AlphaAt(const GlyphSheet& sheet, int x, int y) {
    return sheet.rgba[static_cast<size_t>((y * sheet.width + x) * 4 + 3)];
}

// A fatal assertion cannot be used in a function that returns a value, so after a failed render
// the test goes on with whatever the font holds. Tests that index the layers check their number
// first.
FontRender Rendered(const FontSpec& spec) {
    FontRender font;
    std::string error;
    EXPECT_TRUE(RenderFont(spec, font, error)) << error;
    return font;
}

// Right and bottom edges are exclusive, so cells that only touch do not overlap: with one at 0 and
// 10 wide, a neighbour at x = 10 fails the test 10 < 10.
bool Overlap(const PlacedGlyph& a, const PlacedGlyph& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(GlyphSheetTest, CellsLieInsideTheSheetAndNeverOverlap) {
    for (const FontSpec& spec : FontCatalogue()) {
        SCOPED_TRACE(spec.id);
        const FontRender font = Rendered(spec);
        ASSERT_FALSE(font.layers.empty());
        for (size_t i = 0; i < font.glyphs.size(); ++i) {
            // One list of cells serves all layers of the font; its bounds are checked here against
            // the first layer's size.
            const PlacedGlyph& g = font.glyphs[i];
            EXPECT_GE(g.x, 0);
            EXPECT_GE(g.y, 0);
            EXPECT_LE(g.x + g.w, font.layers[0].width);
            EXPECT_LE(g.y + g.h, font.layers[0].height);
            // Starting after i compares each pair once and never a glyph with itself.
            for (size_t j = i + 1; j < font.glyphs.size(); ++j) {
                // A cell without width covers no pixel, yet Overlap would report it when its
                // position falls inside another cell, so such cells are left out.
                if (g.w > 0 && font.glyphs[j].w > 0) {
                    EXPECT_FALSE(Overlap(g, font.glyphs[j]))
                        << static_cast<char>(g.c) << " and " << static_cast<char>(font.glyphs[j].c);
                }
            }
        }
    }
}

// Every visible glyph has ink in its cell on every layer image, and nothing
// is painted outside the cells, where a neighbour would pick it up.
TEST(GlyphSheetTest, InkStaysInsideEachGlyphsCell) {
    for (const FontSpec& spec : FontCatalogue()) {
        SCOPED_TRACE(spec.id);
        const FontRender font = Rendered(spec);
        for (const GlyphSheet& sheet : font.layers) {
            // Marks the pixels that belong to some cell. It has to be complete before stray ink is
            // counted, since a pixel outside one glyph's cell may lie in another's.
            std::vector<bool> inCell(static_cast<size_t>(sheet.width * sheet.height), false);
            for (const PlacedGlyph& g : font.glyphs) {
                int ink = 0;
                for (int y = g.y; y < g.y + g.h; ++y)
                    for (int x = g.x; x < g.x + g.w; ++x) {
                        inCell[static_cast<size_t>(y * sheet.width + x)] = true;
                        ink += AlphaAt(sheet, x, y) > 0;
                    }
                // Only the space may be blank; any other glyph fails here even if its cell is
                // empty, as no ink is counted for it.
                if (g.c != U' ') {
                    EXPECT_GT(ink, 0) << static_cast<char>(g.c);
                }
            }
            int stray = 0;
            for (int y = 0; y < sheet.height; ++y)
                for (int x = 0; x < sheet.width; ++x)
                    stray += !inCell[static_cast<size_t>(y * sheet.width + x)] && AlphaAt(sheet, x, y) > 0;
            EXPECT_EQ(stray, 0);
        }
    }
}

// The cell's rim is left empty: the glyph, its edge and its glow fade out
// before the cell ends, so nothing is cut off.
TEST(GlyphSheetTest, NothingIsCutOffAtACellsRim) {
    for (const FontSpec& spec : FontCatalogue()) {
        SCOPED_TRACE(spec.id);
        const FontRender font = Rendered(spec);
        for (const GlyphSheet& sheet : font.layers)
            for (const PlacedGlyph& g : font.glyphs) {
                // Without width, the right-hand column g.x + g.w - 1 would lie left of the cell
                // and belong to something else.
                if (g.w == 0)
                    continue;
                // Alpha up to 8 of 255 is let through as the last trace of a fade. A corner may be
                // counted by both loops, which does no harm because the sum must be zero.
                int rim = 0;
                for (int x = g.x; x < g.x + g.w; ++x)
                    rim += AlphaAt(sheet, x, g.y) > 8 || AlphaAt(sheet, x, g.y + g.h - 1) > 8;
                for (int y = g.y; y < g.y + g.h; ++y)
                    rim += AlphaAt(sheet, g.x, y) > 8 || AlphaAt(sheet, g.x + g.w - 1, y) > 8;
                EXPECT_EQ(rim, 0) << static_cast<char>(g.c);
            }
    }
}

TEST(GlyphSheetTest, EdgedGlyphsAreWhiteInsideADarkRim) {
    const FontRender font = Rendered(*FindFont("FONT_SCORE"));
    const PlacedGlyph* zero = font.Find(U'0');
    ASSERT_NE(zero, nullptr);
    int dark = 0, white = 0;
    const GlyphSheet& sheet = font.layers[0];
    for (int y = zero->y; y < zero->y + zero->h; ++y)
        for (int x = zero->x; x < zero->x + zero->w; ++x) {
            const std::uint8_t* p = &sheet.rgba[static_cast<size_t>((y * sheet.width + x) * 4)];
            // Only nearly opaque pixels are judged, so soft outer edges do not count as dark or
            // white. Red stands for the whole colour, and values from 64 to 240, where rim and
            // inside blend, count as neither.
            if (p[3] > 200) {
                dark += p[0] < 64;
                white += p[0] > 240;
            }
        }
    EXPECT_GT(dark, 10);
    EXPECT_GT(white, 10);
}

TEST(GlyphSheetTest, AGlowReachesBeyondTheGlyphsItLiesUnder) {
    const FontRender font = Rendered(*FindFont("FONT_TIMER"));
    ASSERT_EQ(font.layers.size(), 2u);
    int haloOnly = 0;
    // Steps through the alpha bytes 3, 7, 11 and so on, using one index for both layers, so they
    // must be of the same size and layout. A pixel counts where the first layer is fully clear and
    // the second clearly visible.
    for (size_t i = 3; i < font.layers[0].rgba.size(); i += 4)
        haloOnly += font.layers[0].rgba[i] == 0 && font.layers[1].rgba[i] > 32;
    EXPECT_GT(haloOnly, 100);
}

TEST(GlyphSheetTest, AtlasHostedLayersHaveTheSizeOfTheirCell) {
    for (const AtlasFontLayer& hosted : kAtlasFontLayers) {
        SCOPED_TRACE(hosted.imageId);
        GlyphSheet sheet;
        std::string error;
        ASSERT_TRUE(RenderAtlasFontLayer(hosted.imageId, sheet, error)) << error;
        EXPECT_EQ(sheet.width, hosted.width);
        EXPECT_EQ(sheet.height, hosted.height);
        // Guards the pixel data as well as the stated size: four bytes for every pixel of the
        // cell, with no padding between rows.
        EXPECT_EQ(sheet.rgba.size(), static_cast<size_t>(hosted.width * hosted.height * 4));
    }
}

TEST(GlyphSheetTest, UnknownNamesAreRefusedWithTheName) {
    GlyphSheet sheet;
    std::vector<GlyphSheet> layers;
    std::string error;
    EXPECT_FALSE(RenderAtlasFontLayer("IMAGE_GEM0", sheet, error));
    EXPECT_NE(error.find("IMAGE_GEM0"), std::string::npos);
    // The error text is reused, so finding this name in it also shows that the second refusal
    // wrote its own message over or after the first.
    EXPECT_FALSE(RenderFontLayers("FONT_NONE", layers, error));
    EXPECT_NE(error.find("FONT_NONE"), std::string::npos);
}

TEST(GlyphSheetTest, AMissingFaceIsReportedNotCrashed) {
    // Works on a copy, so the catalogue's entry keeps its real face for the other tests.
    FontSpec missing = *FindFont("FONT_TEXT");
    missing.face = "NoSuchFace.ttf";
    FontRender font;
    std::string error;
    EXPECT_FALSE(RenderFont(missing, font, error));
    EXPECT_NE(error.find("NoSuchFace.ttf"), std::string::npos);
}

} // namespace
} // namespace AssetGen
