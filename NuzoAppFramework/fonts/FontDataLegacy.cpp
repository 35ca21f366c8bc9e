// Loading a font data from a legacy glyph strip: one image whose glyphs
// stand side by side, and a text file with the space's width, the ascent and
// then pairs of a character and its width, in the strip's order.
#include <cctype>
#include <climits>

#include "Common/RegularFile.h"
#include "NuzoAppFramework/fonts/FontData.h"
#include "NuzoAppFramework/graphics/Image.h"

namespace Nuzo {

namespace {

// Tokens of the widths file as the C library's formatted input would read
// " %c %d": blanks are skipped, a character is any single non-blank byte and
// an integer an optional sign and decimal digits.
class WidthsText {
public:
    explicit WidthsText(std::string text) : mText(std::move(text)) {}

    bool Char(uint8_t* c) {
        SkipBlanks();
        if (mPos >= mText.size())
            return false;
        *c = static_cast<uint8_t>(mText[mPos++]);
        return true;
    }

    // False for a missing or out-of-range number.
    bool Int(int* value) {
        SkipBlanks();
        bool negative = false;
        if (mPos < mText.size() && (mText[mPos] == '-' || mText[mPos] == '+'))
            negative = mText[mPos++] == '-';
        long long magnitude = 0;
        size_t digits = 0;
        while (mPos < mText.size() && std::isdigit(static_cast<unsigned char>(mText[mPos]))) {
            magnitude = magnitude * 10 + (mText[mPos++] - '0');
            if (magnitude > INT_MAX)
                return false;
            ++digits;
        }
        *value = static_cast<int>(negative ? -magnitude : magnitude);
        return digits > 0;
    }

private:
    void SkipBlanks() {
        while (mPos < mText.size() && std::isspace(static_cast<unsigned char>(mText[mPos])))
            ++mPos;
    }

    std::string mText;
    size_t mPos = 0;
};

// A byte above 127 stands for the 16-bit character 0xFF00 plus the byte.
uint16_t CharOfByte(uint8_t byte) { return byte > 127 ? static_cast<uint16_t>(0xFF00 + byte) : byte; }

CharData& RecordFor(std::vector<CharData>& table, uint16_t c) {
    if (CharData* found = FindCharData(table, c))
        return *found;
    CharData record;
    record.mChar = c;
    table.push_back(record);
    SortCharData(table);
    return *FindCharData(table, c);
}

// A missing letter of one case is drawn and measured as the other case.
std::vector<CharMapping> CaseFallbacks(const std::vector<CharData>& table) {
    std::vector<CharMapping> mappings;
    auto has = [&](int c) { return FindCharData(table, static_cast<uint16_t>(c)) != nullptr; };
    for (int upper = 'A'; upper <= 'Z'; ++upper) {
        const int lower = upper - 'A' + 'a';
        if (!has(upper) && has(lower))
            mappings.push_back(CharMapping{static_cast<uint16_t>(upper), static_cast<uint16_t>(lower)});
        if (!has(lower) && has(upper))
            mappings.push_back(CharMapping{static_cast<uint16_t>(lower), static_cast<uint16_t>(upper)});
    }
    SortCharMappings(mappings);
    return mappings;
}

} // namespace

bool FontData::LoadLegacy(Image* image, const std::string& widthsPath) {
    if (mLoaded)
        return false;
    FontLayer* layer = AddLayer("MAIN", nullptr);
    mLayerMap["MAIN"] = layer;
    const int stripHeight = image != nullptr ? image->GetHeight() : 0;
    layer->mImage = FontSheetRef::Unshared(image);
    layer->mDefaultHeight = stripHeight;
    layer->mAscent = stripHeight;

    // Only a regular file, opened without waiting on a pipe.
    std::string bytes;
    if (NuzoCommon::ReadFileWithinLimit(widthsPath, NuzoCommon::kMaxFontFileBytes, bytes) !=
        NuzoCommon::FileReadStatus::kOk)
        return false;
    mSourcePath = widthsPath;
    WidthsText text(std::move(bytes));
    int spaceWidth = 0;
    if (!text.Int(&spaceWidth) || !text.Int(&layer->mAscent))
        return false;
    RecordFor(layer->mCharData, L' ').mWidth = spaceWidth;

    long long x = 0;
    uint8_t byte = 0;
    int width = 0;
    while (text.Char(&byte) && text.Int(&width)) {
        if (x > INT_MAX)
            return false; // a strip wider than any image
        CharData& record = RecordFor(layer->mCharData, CharOfByte(byte));
        record.mImageRect = TRect<int>(static_cast<int>(x), 0, width, stripHeight);
        record.mWidth = width;
        x += width;
    }
    mCharMap = CaseFallbacks(layer->mCharData);
    mLoaded = true;
    return true;
}

} // namespace Nuzo
