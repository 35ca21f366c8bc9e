/*
 * Writes the text descriptor of a rendered font as a series of commands. FontDescriptorText takes
 * the layers from PlanFor, writes the glyph and kerning tables for the first layer and creates the
 * others as copies of it. The helpers append to one shared stream, so the order of the calls is
 * the order of the commands in the text.
 */
#include "tools/assetgen/fonts/FontDescriptor.h"

#include <sstream>

#include "tools/assetgen/fonts/FontLayerPlan.h"

namespace AssetGen {
namespace {

// Default stream formatting applies: up to six significant digits, and 1.0 comes out as 1.
std::string Fractions(const float v[4]) {
    std::ostringstream out;
    out << "(" << v[0] << ", " << v[1] << ", " << v[2] << ", " << v[3] << ")";
    return out.str();
}

// A character as a quoted descriptor text.
std::string Quoted(char32_t c) {
    std::string text = "\"";
    // The quote and the backslash would otherwise end or alter the quoted text; both occur in
    // kAsciiChars.
    if (c == U'"' || c == U'\\')
        text += '\\';
    // Keeps a single byte, so the character has to be ASCII.
    text += static_cast<char>(c);
    return text + "\"";
}

// Writes one bracketed, comma-separated list with item giving the text for each glyph; no glyphs
// give "()".
template <typename Item>
void WriteList(std::ostringstream& out, const std::vector<PlacedGlyph>& glyphs, Item item) {
    out << "(";
    for (size_t i = 0; i < glyphs.size(); ++i)
        out << (i > 0 ? ", " : "") << item(glyphs[i]);
    out << ")";
}

// Each table is a list of characters followed by a list of values, matched by position. Both lists
// walk font.glyphs in the same order, which keeps the nth value with the nth character.
void WriteGlyphTables(std::ostringstream& out, const FontRender& font, const char* layer) {
    const auto chars = [&] { WriteList(out, font.glyphs, [](const PlacedGlyph& g) { return Quoted(g.c); }); };
    out << "LayerSetImageMap " << layer << ' ';
    chars();
    out << ' ';
    WriteList(out, font.glyphs, [](const PlacedGlyph& g) {
        return "(" + std::to_string(g.x) + ", " + std::to_string(g.y) + ", " + std::to_string(g.w) + ", " +
               std::to_string(g.h) + ")";
    });
    out << ";\nLayerSetCharOffsets " << layer << ' ';
    chars();
    out << ' ';
    WriteList(out, font.glyphs, [](const PlacedGlyph& g) {
        return "(" + std::to_string(g.offsetX) + ", " + std::to_string(g.offsetY) + ")";
    });
    out << ";\nLayerSetCharWidths " << layer << ' ';
    chars();
    out << ' ';
    WriteList(out, font.glyphs, [](const PlacedGlyph& g) { return std::to_string(g.advance); });
    out << ";\n";
}

void WriteKerning(std::ostringstream& out, const FontRender& font, const char* layer) {
    if (font.kerning.empty())
        return;
    std::string pairs, offsets;
    for (const KernEntry& k : font.kerning) {
        // Drops the closing quote of the left text and the opening quote of the right one, so A
        // and V join as "AV". Working on the quoted forms keeps any escapes.
        const std::string pair = Quoted(k.left).substr(0, Quoted(k.left).size() - 1) + Quoted(k.right).substr(1);
        pairs += (pairs.empty() ? "" : ", ") + pair;
        offsets += (offsets.empty() ? "" : ", ") + std::to_string(k.offset);
    }
    out << "LayerSetKerningPairs " << layer << " (" << pairs << ") (" << offsets << ");\n";
}

} // namespace

// Stem Button and layer 0 give Button_layer0, without a file extension.
std::string LayerImageName(const FontSpec& spec, int layer) {
    return std::string(spec.stem) + "_layer" + std::to_string(layer);
}

// font.spec must not be null. Its why text goes into a "#" line, so it must not contain a line
// break.
std::string FontDescriptorText(const FontRender& font) {
    const FontSpec& spec = *font.spec;
    std::ostringstream out;
    out << "# " << spec.id << ": " << spec.face << " at " << spec.pixelSize << " pixels.\n# " << spec.why
        << ".\n";
    const LayerPlan plan = PlanFor(spec.look);
    // The first layer carries every table; the others copy it and change
    // only their image, colour and offset.
    const char* first = plan.layers[0].name;
    out << "CreateLayer " << first << ";\n";
    for (int i = 0; i < plan.count; ++i) {
        const LayerLook& look = plan.layers[i];
        if (i > 0)
            out << "CreateLayerFrom " << look.name << ' ' << first << ";\n";
        out << "LayerSetImage " << look.name << " \"" << LayerImageName(spec, look.image) << "\";\n";
        // The tables have to be written before the next pass creates a copy of this layer, or the
        // copy would lack them.
        if (i == 0) {
            WriteGlyphTables(out, font, first);
            WriteKerning(out, font, first);
            out << "LayerSetAscent " << first << ' ' << font.ascent << ";\n";
            out << "LayerSetHeight " << first << ' ' << font.lineHeight << ";\n";
            if (font.spacing != 0)
                out << "LayerSetSpacing " << first << ' ' << font.spacing << ";\n";
        }
        // Written for copies too, so that they replace the values taken over from the first layer.
        out << "LayerSetColorMult " << look.name << ' ' << Fractions(look.colorMult) << ";\n";
        out << "LayerSetOffset " << look.name << " (" << look.offsetX << ", " << look.offsetY << ");\n";
    }
    out << "SetDefaultPointSize " << spec.pixelSize << ";\n";
    return out.str();
}

} // namespace AssetGen
