/*
 * Renders every catalogue font first, because the picture's height is the sum of their line
 * heights, then fills the backdrop and draws two lines per font: its identifier in the label font
 * and a sample in the font itself. DrawLine repeats the text for each layer of the look's plan,
 * and Blend tints and composites each pixel. The height sum and the drawing loop must use the same
 * step per font, or the lines would not fit the picture.
 */
#include "tools/assetgen/fonts/FontSampleSheet.h"

#include <algorithm>
#include <cstring>

#include "tools/assetgen/fonts/FontLayerPlan.h"
#include "tools/assetgen/fonts/FontRender.h"

namespace AssetGen {
namespace {

constexpr int kWidth = 960;
constexpr int kMargin = 8;

// A text made only of characters the font has.
std::string SampleText(const FontSpec& spec) {
    if (std::strcmp(spec.chars, kAsciiChars) == 0)
        return "AVAWAY To Wa: The quick brown fox, 0123456789! \"Doz'a Ziz\" $0.99 @#%&*()[]{}<>?";
    if (std::strcmp(spec.id, "FONT_TIMER") == 0)
        return "1:00 0:59 fiery speed last hurrah";
    return std::string(spec.chars) + " " + spec.chars;
}

// Straight-alpha "over" of a tinted layer pixel onto an opaque picture.
void Blend(GlyphSheet& picture, int x, int y, const std::uint8_t* src, const float tint[4]) {
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
        return;
    std::uint8_t* dst = &picture.rgba[static_cast<size_t>((y * picture.width + x) * 4)];
    // Untinted white at alpha 128 over a value of 30 gives 128 + 14.9, stored as 142 since the
    // cast truncates. The alpha byte is not written, so the picture stays opaque.
    const float a = src[3] / 255.0f * tint[3];
    for (int c = 0; c < 3; ++c)
        dst[c] = static_cast<std::uint8_t>(std::clamp(src[c] * tint[c] * a + dst[c] * (1 - a), 0.0f, 255.0f));
}

void DrawLine(GlyphSheet& picture, const FontRender& font, const std::string& text, int left, int top) {
    const LayerPlan plan = PlanFor(font.spec->look);
    // Finishing one layer for the whole text before the next keeps a glyph's shadow or glow from
    // covering its neighbour's main layer; the pen therefore restarts for each layer.
    for (int l = 0; l < plan.count; ++l) {
        const LayerLook& look = plan.layers[l];
        const GlyphSheet& sheet = font.layers[static_cast<size_t>(look.image)];
        int pen = left;
        char32_t previous = 0;
        for (unsigned char ch : text) {
            const PlacedGlyph* g = font.Find(ch);
            // A character without a glyph takes no room and leaves the previous one in place for
            // kerning.
            if (g == nullptr)
                continue;
            pen += font.Kern(previous, ch);
            for (int j = 0; j < g->h; ++j)
                for (int i = 0; i < g->w; ++i)
                    Blend(picture, pen + g->offsetX + look.offsetX + i, top + g->offsetY + look.offsetY + j,
                          &sheet.rgba[static_cast<size_t>(((g->y + j) * sheet.width + g->x + i) * 4)], look.colorMult);
            pen += g->advance + font.spacing;
            previous = ch;
        }
    }
}

} // namespace

bool RenderFontSamples(GlyphSheet& picture, std::string& error) {
    std::vector<FontRender> fonts;
    int height = kMargin;
    for (const FontSpec& spec : FontCatalogue()) {
        fonts.emplace_back();
        if (!RenderFont(spec, fonts.back(), error))
            return false;
        // The 12 pixels hold the label line above the sample.
        height += fonts.back().lineHeight + 12 + kMargin;
    }
    picture.width = kWidth;
    picture.height = height;
    // Filling with 255 sets the alpha; the colours are overwritten below.
    picture.rgba.assign(static_cast<size_t>(kWidth * height * 4), 255);
    // Dark blue on the left two thirds, pale grey on the right.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = &picture.rgba[static_cast<size_t>((y * kWidth + x) * 4)];
            const bool light = x > kWidth * 2 / 3;
            p[0] = light ? 200 : 30;
            p[1] = light ? 200 : 40;
            p[2] = light ? 190 : 80;
        }
    // Each line is named in the smallest font.
    const FontRender& labelFont =
        *std::find_if(fonts.begin(), fonts.end(), [](const FontRender& f) { return f.spec == FindFont("FONT_STATS"); });
    int top = kMargin;
    for (const FontRender& font : fonts) {
        DrawLine(picture, labelFont, font.spec->id, kMargin, top);
        DrawLine(picture, font, SampleText(*font.spec), kMargin, top + 12);
        top += font.lineHeight + 12 + kMargin;
    }
    return true;
}

} // namespace AssetGen
