#pragma once
// Reads the bytes of a binary font file (".dat") into a fresh FontData: the
// finished tables of a font, field by field. Every count and string length is
// checked against the bytes that are left, so a damaged file fails instead of
// reading past its end. Glyph sheets are named relative to the resource
// folder and acquired through the font image loader.

#include <cstdint>
#include <vector>

namespace Nuzo {

class FontData;

class FontBinaryReader {
public:
    // The two magic words that open and close the file.
    static constexpr uint32_t kMagic = 0xFF0000BBu;

    // False when the bytes are not a whole, well-formed font file; the layers
    // read before the fault stay in the font data.
    static bool Read(const std::vector<uint8_t>& bytes, FontData* font);
};

} // namespace Nuzo
