#pragma once
// One layer of a layered bitmap font: a glyph sheet with the rectangle,
// offset, advance and draw order of every character, kerning pairs, a colour
// transform, a draw mode, tags that switch it on and off and the point range
// in which it takes part. Layers are built once while their font data loads
// and never change afterwards; copies share the glyph sheet.

#include <map>
#include <string>
#include <vector>

#include "NuzoAppFramework/fonts/FontRecords.h"
#include "NuzoAppFramework/fonts/FontSheetRef.h"
#include "NuzoAppFramework/geometry/Color.h"
#include "NuzoAppFramework/geometry/Point.h"

namespace Nuzo {

class FontData;

class FontLayer {
public:
    explicit FontLayer(FontData* fontData) : mFontData(fontData) {}

    // Creates the character table from one-character texts, once: a layer
    // whose table exists keeps it. Every table gets a record for the space.
    void SetLayerCharacterMap(const std::vector<std::wstring>& characters);

    // The record of a character; null when the layer lacks it.
    const CharData* FindChar(wchar_t c) const {
        return c < 0 || c > 0xFFFF ? nullptr : FindCharData(mCharData, static_cast<uint16_t>(c));
    }
    // The kerning pair of two characters; null when there is none.
    const KernPair* FindKern(wchar_t first, wchar_t second) const {
        if (first < 0 || first > 0xFFFF || second < 0 || second > 0xFFFF)
            return nullptr;
        return FindKernPair(mKerningPairs, KernKey(static_cast<uint32_t>(first), static_cast<uint32_t>(second)));
    }

    // The height of a line: mHeight, or the height the glyphs give when it is 0.
    int LineHeight() const { return mHeight != 0 ? mHeight : mDefaultHeight; }

    FontData* mFontData; // not owned
    std::map<std::wstring, std::wstring> mExInfo;
    std::string mName;
    std::vector<std::string> mRequiredTags;
    std::vector<std::string> mExcludedTags;
    // Sorted by character.
    std::vector<CharData> mCharData;
    // Sorted by key, as unsigned.
    std::vector<KernPair> mKerningPairs;
    Color mColorMult = Color::White;
    Color mColorAdd{0, 0, 0, 0};
    FontSheetRef mImage;
    std::string mImagePath;
    // 0 normal, 1 additive, -1 keeps the drawing context's mode.
    int mDrawMode = -1;
    TPoint<int> mOffset;
    // Extra advance between two characters.
    int mSpacing = 0;
    int mMinPointSize = -1;
    // -1: no upper limit.
    int mMaxPointSize = -1;
    // The point size the glyphs were made for; 0 fits any.
    int mPointSize = 0;
    int mAscent = 0;
    int mAscentPadding = 0;
    int mHeight = 0;
    int mDefaultHeight = 0;
    int mLineSpacingOffset = 0;
    int mBaseOrder = 0;
    // Carried along; drawing does not use it.
    bool mAlphaCorrection = true;
};

} // namespace Nuzo
