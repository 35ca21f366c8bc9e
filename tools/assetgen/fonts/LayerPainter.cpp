/*
 * Places coverage bitmaps in a cell's float buffers and paints finished cells onto the layer
 * sheets. The buffers are filled through Stamp first; PaintCell then picks, by look, which layers
 * to paint and whether in plain white or with the baked dark edge. Outline and Glow also write to
 * layers[1], so the caller must supply two sheets for them.
 */
#include "tools/assetgen/fonts/LayerPainter.h"

#include <algorithm>
#include <cmath>

namespace AssetGen {
namespace {

// The dark edge baked into edged glyphs: near black, a little warm.
constexpr float kEdge[3] = {0.10f, 0.07f, 0.04f};

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Overwrites rather than blends, so cells must not overlap; pixels outside the sheet are dropped.
void Put(GlyphSheet& sheet, int x, int y, const float rgb[3], float alpha) {
    if (x < 0 || y < 0 || x >= sheet.width || y >= sheet.height)
        return;
    std::uint8_t* p = &sheet.rgba[static_cast<size_t>((y * sheet.width + x) * 4)];
    p[0] = Byte(rgb[0]);
    p[1] = Byte(rgb[1]);
    p[2] = Byte(rgb[2]);
    p[3] = Byte(alpha);
}

// One pass of a box blur of the radius, across and then down.
std::vector<float> BoxBlur(const std::vector<float>& in, int w, int h, int radius) {
    std::vector<float> across(in.size(), 0.0f);
    std::vector<float> out(in.size(), 0.0f);
    // The divisor stays the same at the cell's border, so what lies outside counts as empty. With
    // radius 1 a lone pixel of 1 becomes 1/3 across three columns, then 1/9 over 3 x 3.
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int k = std::max(0, x - radius); k <= std::min(w - 1, x + radius); ++k)
                sum += in[static_cast<size_t>(y * w + k)];
            across[static_cast<size_t>(y * w + x)] = sum * scale;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int k = std::max(0, y - radius); k <= std::min(h - 1, y + radius); ++k)
                sum += across[static_cast<size_t>(k * w + x)];
            out[static_cast<size_t>(y * w + x)] = sum * scale;
        }
    return out;
}

void PaintWhite(const std::vector<float>& alpha, const GlyphCell& cell, int x, int y, GlyphSheet& sheet) {
    // The colour is white even at alpha 0, so filtering does not darken the glyph's rim.
    static constexpr float kWhite[3] = {1, 1, 1};
    for (int j = 0; j < cell.h; ++j)
        for (int i = 0; i < cell.w; ++i)
            Put(sheet, x + i, y + j, kWhite, alpha[static_cast<size_t>(j * cell.w + i)]);
}

// White glyph over its grown shape in the dark edge colour.
void PaintEdged(const GlyphCell& cell, int x, int y, GlyphSheet& sheet) {
    for (int j = 0; j < cell.h; ++j)
        for (int i = 0; i < cell.w; ++i) {
            const size_t k = static_cast<size_t>(j * cell.w + i);
            const float f = cell.fill[k];
            const float a = std::max(f, cell.grown[k]);
            float rgb[3];
            // Dividing by the combined alpha gives straight colour. With f 0.25 and a 0.5, red is
            // (0.25 + 0.25 * 0.10) / 0.5 = 0.55; at zero alpha the division is skipped.
            for (int c = 0; c < 3; ++c)
                rgb[c] = a > 0 ? (f + (a - f) * kEdge[c]) / a : 0.0f;
            Put(sheet, x + i, y + j, rgb, a);
        }
}

} // namespace

void Stamp(const Coverage& coverage, int x, int y, int frameW, std::vector<float>& frame) {
    // The frame's height is derived from its size; the max prevents a division by zero.
    const int frameH = static_cast<int>(frame.size()) / std::max(frameW, 1);
    for (int j = 0; j < coverage.height; ++j)
        for (int i = 0; i < coverage.width; ++i) {
            const int fx = x + i, fy = y + j;
            if (fx >= 0 && fy >= 0 && fx < frameW && fy < frameH)
                frame[static_cast<size_t>(fy * frameW + fx)] = coverage.At(i, j) / 255.0f;
        }
}

void PaintCell(FontLook look, int blurRadius, const GlyphCell& cell, int x, int y, std::vector<GlyphSheet>& layers) {
    switch (look) {
    case FontLook::Plain:
    case FontLook::Shadow:
        // Shadow needs no image of its own, as the layer plan draws this one twice.
        PaintWhite(cell.fill, cell, x, y, layers[0]);
        break;
    case FontLook::Outline: {
        PaintWhite(cell.fill, cell, x, y, layers[0]);
        // Taking the larger coverage keeps the outline layer at least as dense as the fill at each
        // pixel.
        std::vector<float> grown(cell.fill.size());
        for (size_t k = 0; k < grown.size(); ++k)
            grown[k] = std::max(cell.fill[k], cell.grown[k]);
        PaintWhite(grown, cell, x, y, layers[1]);
        break;
    }
    case FontLook::Edged:
        PaintEdged(cell, x, y, layers[0]);
        break;
    case FontLook::Glow: {
        PaintEdged(cell, x, y, layers[0]);
        // Two box passes come close to a Gaussian; the glow is strengthened
        // so that it still shows around thin strokes.
        std::vector<float> glow =
            BoxBlur(BoxBlur(cell.grown, cell.w, cell.h, blurRadius), cell.w, cell.h, blurRadius);
        // Coverage 0.3 becomes 0.54, and 0.6 is capped at 1.
        for (float& v : glow)
            v = std::min(1.0f, v * 1.8f);
        PaintWhite(glow, cell, x, y, layers[1]);
        break;
    }
    }
}

} // namespace AssetGen
