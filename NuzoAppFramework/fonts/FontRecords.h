#pragma once
// The fixed-size records of a font's tables: one character of a layer, one
// kerning pair, one character substitution. Every table is kept sorted by its
// key, and lookups are binary searches that yield null on a miss.

#include <cstdint>
#include <vector>

#include "NuzoAppFramework/geometry/Rect.h"

namespace Nuzo {

struct CharData {
    uint16_t mChar = 0;
    // The glyph's rectangle in the layer's sheet.
    TRect<int> mImageRect;
    // Where the rectangle is drawn relative to the pen and the layer's top line.
    TPoint<int> mOffset;
    int mWidth = 0;
    // Added to the layer's base order to pick the draw bucket.
    int mOrder = 0;
};

struct KernPair {
    // First character in the upper 16 bits, second in the lower.
    uint32_t mKey = 0;
    int16_t mOffset = 0;
};

struct CharMapping {
    uint16_t mFrom = 0;
    uint16_t mTo = 0;
};

inline uint32_t KernKey(uint32_t first, uint32_t second) {
    return ((first & 0xFFFFu) << 16) | (second & 0xFFFFu);
}

const CharData* FindCharData(const std::vector<CharData>& table, uint16_t c);
CharData* FindCharData(std::vector<CharData>& table, uint16_t c);
const KernPair* FindKernPair(const std::vector<KernPair>& table, uint32_t key);
const CharMapping* FindCharMapping(const std::vector<CharMapping>& table, uint16_t from);

void SortCharData(std::vector<CharData>& table);
void SortKernPairs(std::vector<KernPair>& table);
void SortCharMappings(std::vector<CharMapping>& table);

} // namespace Nuzo
