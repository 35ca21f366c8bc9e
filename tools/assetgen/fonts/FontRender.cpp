/*
 * Builds a FontRender in one run: each character is rasterised into its own padded cell, the cells
 * are packed onto a sheet, and the painter draws them into the layer images. RasterGlyph carries a
 * glyph's placement and pixels between these stages. The order matters, since packing needs the
 * cell sizes and painting needs the packed positions and the allocated sheets. The look's stroke
 * width drives both the padding and the grown shape, so the two must stay in step.
 */
#include "tools/assetgen/fonts/FontRender.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tools/assetgen/fonts/GlyphRasterizer.h"
#include "tools/assetgen/fonts/LayerPainter.h"

namespace AssetGen {
namespace {

// A glowing font's glyphs keep a thin dark edge of their own.
constexpr double kGlowBodyEdge = 1.0;
// Empty pixels between two cells, so filtering never mixes neighbours.
constexpr int kGap = 1;

// The first match is enough because only the cell size is read from it: FONT_TIMER has two
// entries, both 256 x 64. Entries of one font must keep equal sizes, as its layers share one
// packing.
const AtlasFontLayer* AtlasLayerOf(const FontSpec& spec) {
    for (const AtlasFontLayer& layer : kAtlasFontLayers)
        if (std::strcmp(layer.fontId, spec.id) == 0)
            return &layer;
    return nullptr;
}

double StrokeWidth(const FontSpec& spec) {
    switch (spec.look) {
    case FontLook::Outline:
    case FontLook::Edged: return spec.edge;
    case FontLook::Glow: return kGlowBodyEdge;
    default: return 0.0;
    }
}

// Room around a glyph's own bitmap for what reaches past it: half a stroke
// (strokes are centred on the contour) and a glow's two blur passes beyond
// that, plus one pixel for the anti-aliased rim.
int Padding(const FontSpec& spec) {
    // A blur radius of 3 gives 6, plus half of the 1.0 body edge, rounded up to 7, plus the rim: 8
    // pixels on each side.
    const int blur = spec.look == FontLook::Glow ? 2 * GlowBlurRadius(spec) : 0;
    return static_cast<int>(std::ceil(blur + StrokeWidth(spec) / 2)) + 1;
}

struct RasterGlyph {
    PlacedGlyph placed;
    GlyphCell cell;
};

bool Rasterise(const GlyphRasterizer& face, const FontSpec& spec, char32_t c, RasterGlyph& out, std::string& error) {
    Coverage fill;
    if (!face.Fill(c, fill, out.placed.advance, error))
        return false;
    out.placed.c = c;
    if (fill.width == 0 || fill.height == 0)
        return true; // the space: an empty cell
    const int pad = Padding(spec);
    GlyphCell& cell = out.cell;
    cell.w = fill.width + 2 * pad;
    cell.h = fill.height + 2 * pad;
    cell.fill.assign(static_cast<size_t>(cell.w * cell.h), 0.0f);
    Stamp(fill, pad, pad, cell.w, cell.fill);
    // Looks without a stroke keep the fill as their grown shape, so both buffers have the cell's
    // size for the painter.
    cell.grown = cell.fill;
    if (StrokeWidth(spec) > 0) {
        Coverage grown;
        if (!face.Stroked(c, StrokeWidth(spec), grown, error))
            return false;
        cell.grown.assign(cell.fill.size(), 0.0f);
        // FreeType's top grows upward while rows grow downward, hence the swapped subtraction.
        // With pad 3, lefts of 1 and -1 and tops of 10 and 12 for fill and stroke, the stroked
        // bitmap lands at column 1, row 1, around the fill at 3, 3.
        Stamp(grown, pad + grown.left - fill.left, pad + fill.top - grown.top, cell.w, cell.grown);
    }
    out.placed.w = cell.w;
    out.placed.h = cell.h;
    out.placed.offsetX = fill.left - pad;
    // Ascent 20, headroom 2, top 15 and pad 3 put the cell 4 pixels below the top line.
    out.placed.offsetY = face.Ascent() + spec.headroom - fill.top - pad;
    return true;
}

// Shelf packing, tallest first, in a sheet of the width; the height used.
int Pack(std::vector<RasterGlyph>& glyphs, int sheetWidth) {
    // Sorting pointers leaves the glyph vector in character order, which the output keeps; the
    // stable sort breaks height ties by that order, so the layout is repeatable.
    std::vector<RasterGlyph*> order;
    for (RasterGlyph& g : glyphs)
        order.push_back(&g);
    std::stable_sort(order.begin(), order.end(),
                     [](const RasterGlyph* a, const RasterGlyph* b) { return a->placed.h > b->placed.h; });
    int x = 0, y = 0, shelf = 0;
    for (RasterGlyph* g : order) {
        if (g->placed.w == 0)
            continue;
        // In a width of 64, cells 30 wide start at 0 and 31; a third at 62 would end at 92, so it
        // opens a new shelf.
        if (x + g->placed.w > sheetWidth) {
            x = 0;
            y += shelf + kGap;
            shelf = 0;
        }
        g->placed.x = x;
        g->placed.y = y;
        x += g->placed.w + kGap;
        shelf = std::max(shelf, g->placed.h);
    }
    return y + shelf;
}

int PowerOfTwoAtLeast(int n) {
    int p = 16;
    while (p < n)
        p *= 2;
    return p;
}

} // namespace

const PlacedGlyph* FontRender::Find(char32_t c) const {
    for (const PlacedGlyph& g : glyphs)
        if (g.c == c)
            return &g;
    return nullptr;
}

int FontRender::Kern(char32_t left, char32_t right) const {
    for (const KernEntry& k : kerning)
        if (k.left == left && k.right == right)
            return k.offset;
    return 0;
}

bool RenderFont(const FontSpec& spec, FontRender& out, std::string& error) {
    GlyphRasterizer face;
    if (!face.Open(std::string(kDejaVuFolder) + spec.face, spec.pixelSize, error))
        return false;
    out = FontRender();
    // Only the address is kept, so the spec must outlive the render.
    out.spec = &spec;
    out.ascent = face.Ascent() + spec.headroom;
    out.lineHeight = face.LineHeight() + spec.headroom;
    out.spacing = spec.look == FontLook::Outline ? static_cast<int>(std::lround(spec.edge / 2)) : 0;

    std::u32string chars = U" ";
    // The cast keeps bytes above 127 positive; each byte becomes one character code, so the list
    // is not read as UTF-8.
    for (const char* p = spec.chars; *p != '\0'; ++p)
        chars.push_back(static_cast<unsigned char>(*p));
    std::vector<RasterGlyph> glyphs(chars.size());
    int area = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (!Rasterise(face, spec, chars[i], glyphs[i], error)) {
            error = std::string(spec.id) + ": " + error;
            return false;
        }
        area += (glyphs[i].placed.w + kGap) * (glyphs[i].placed.h + kGap);
    }
    for (char32_t left : chars)
        for (char32_t right : chars)
            if (int offset = face.Kerning(left, right); offset != 0)
                out.kerning.push_back({left, right, offset});

    const AtlasFontLayer* hosted = AtlasLayerOf(spec);
    // An area of 10000, gaps included, gives a root of 109 and so a width of 128; packing then
    // decides the height.
    int width = hosted != nullptr ? hosted->width : PowerOfTwoAtLeast(static_cast<int>(std::sqrt(area * 1.2)));
    int used = Pack(glyphs, width);
    int height = hosted != nullptr ? hosted->height : PowerOfTwoAtLeast(used);
    // Only an atlas font can fail here, as its size is fixed; otherwise the height was chosen to
    // fit.
    if (used > height) {
        error = std::string(spec.id) + ": the glyphs need " + std::to_string(width) + " x " + std::to_string(used) +
                " pixels, more than the atlas cell of " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    out.layers.assign(static_cast<size_t>(LayerImageCount(spec.look)), GlyphSheet{});
    for (GlyphSheet& sheet : out.layers) {
        sheet.width = width;
        sheet.height = height;
        sheet.rgba.assign(static_cast<size_t>(width * height * 4), 0);
    }
    for (RasterGlyph& g : glyphs) {
        // The space has nothing to paint but still joins the list, since its advance is needed.
        if (g.placed.w > 0)
            PaintCell(spec.look, GlowBlurRadius(spec), g.cell, g.placed.x, g.placed.y, out.layers);
        out.glyphs.push_back(g.placed);
    }
    return true;
}

} // namespace AssetGen
