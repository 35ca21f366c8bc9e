#pragma once
// The seventeen fonts of the game: which face, how large, which characters
// and which look (plain, shadowed, outlined, a dark edge baked into the
// glyphs, or glowing), sized for where the game draws them on its 320 x 480
// screen.

#include <span>
#include <string>

namespace AssetGen {

enum class FontLook {
    Plain,    // one white layer
    Shadow,   // a dark copy one pixel down and right, under the white layer
    Outline,  // a dark outline layer under the white layer
    Edged,    // one layer: white glyphs with a dark edge of their own
    Glow,     // a soft coloured glow layer under edged glyphs
};

struct FontSpec {
    const char* id;        // resource identifier
    const char* stem;      // "fonts/<stem>.txt", "fonts/<stem>_layer<n>.png"
    const char* face;      // file under the DejaVu folder
    int pixelSize;         // also the font's point size
    const char* chars;     // characters besides the space
    FontLook look;
    double edge;           // outline or edge width, or glow radius, in pixels
    const char* why;       // where the game draws it
    int headroom = 0;      // space above the letters counted in the ascent, for text the game places by its
                           // ascent below other text
};

inline constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

// Printable ASCII but the space, which every layer gets anyway.
inline constexpr const char* kAsciiChars =
    "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

std::span<const FontSpec> FontCatalogue();
// The font with the identifier, or null.
const FontSpec* FindFont(const std::string& id);
// The radius of each of a glow's two box-blur passes: half the glow.
int GlowBlurRadius(const FontSpec& spec);
// The number of layer images the look needs (one for Plain, Shadow, Edged).
int LayerImageCount(FontLook look);

} // namespace AssetGen
