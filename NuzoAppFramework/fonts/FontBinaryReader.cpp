/*
 * Decodes a binary font front to back into the tables of a font data. One byte reader holds the
 * position, and the functions below share it by reference, so the order of the calls is the file
 * format: magic word, default point size, character map, layer count, the layers, magic word
 * again. Each step returns false at the first read that fails, and that result passes straight up
 * and ends the whole read. What was stored before then is not rolled back.
 */
#include "NuzoAppFramework/fonts/FontBinaryReader.h"

#include <cstring>
#include <string>

#include "NuzoAppFramework/fonts/FontData.h"
#include "NuzoAppFramework/fonts/FontImageLoader.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"

namespace Nuzo {

namespace {

// Two bytes of character, two skipped bytes and eight 4-byte integers: 2 + 2 + 32 = 36. This must
// match what ReadCharData consumes, or its count check no longer fits the data.
constexpr size_t kCharRecordSize = 36;
// A 4-byte key, a 2-byte offset and two skipped bytes.
constexpr size_t kKernRecordSize = 8;
constexpr size_t kMappingSize = 4;

// Little-endian reads that fail, rather than run over, at the end of the bytes.
class ByteReader {
public:
    explicit ByteReader(const std::vector<uint8_t>& bytes) : mBytes(bytes) {}

    // Every advance of mPos is checked first, so it never passes the end and this unsigned
    // subtraction cannot wrap.
    size_t Remaining() const { return mBytes.size() - mPos; }
    // Whether count records of the size fit into what is left.
    bool Fits(size_t count, size_t recordSize) const { return count <= Remaining() / recordSize; }

    bool U16(uint16_t* value) { return Take(value, 2); }
    bool I16(int16_t* value) { return Take(value, 2); }
    bool U32(uint32_t* value) { return Take(value, 4); }
    bool I32(int32_t* value) { return Take(value, 4); }
    bool Byte(uint8_t* value) { return Take(value, 1); }
    bool Skip(size_t count) {
        if (count > Remaining())
            return false;
        mPos += count;
        return true;
    }
    // A u16 byte count and that many bytes, read at their stated length.
    bool String(std::string* text) {
        uint16_t length = 0;
        if (!U16(&length) || length > Remaining())
            return false;
        text->assign(reinterpret_cast<const char*>(mBytes.data() + mPos), length);
        mPos += length;
        return true;
    }

private:
    // The size must be the width of T. Bytes 34 12 read as 0x1234; FF FF read into an int16_t
    // gives -1, because the cast keeps the low bits. A failed read leaves both the position and
    // the value alone.
    template <typename T>
    bool Take(T* value, size_t size) {
        if (size > Remaining())
            return false;
        uint64_t bits = 0;
        for (size_t i = 0; i < size; ++i)
            bits |= static_cast<uint64_t>(mBytes[mPos + i]) << (8 * i);
        mPos += size;
        *value = static_cast<T>(bits);
        return true;
    }

    // Held by reference, so the byte vector must outlive the reader.
    const std::vector<uint8_t>& mBytes;
    size_t mPos = 0;
};

bool ReadStringVector(ByteReader& in, std::vector<std::string>* strings) {
    uint16_t count = 0;
    if (!in.U16(&count) || !in.Fits(count, 2)) // every string takes at least its length field
        return false;
    for (uint16_t i = 0; i < count; ++i) {
        std::string text;
        if (!in.String(&text))
            return false;
        strings->push_back(std::move(text));
    }
    return true;
}

// Fills the fields in the order listed, so the list at each call spells out the file layout.
// Fields ahead of a failed read keep their new values.
bool ReadInts(ByteReader& in, std::initializer_list<int*> fields) {
    for (int* field : fields) {
        int32_t value = 0;
        if (!in.I32(&value))
            return false;
        *field = value;
    }
    return true;
}

bool ReadColor(ByteReader& in, Color* color) {
    return ReadInts(in, {&color->mRed, &color->mGreen, &color->mBlue, &color->mAlpha});
}

bool ReadCharData(ByteReader& in, std::vector<CharData>* table) {
    uint16_t count = 0;
    // The count is tested before the resize, so a damaged one cannot cause a large allocation:
    // 1000 records need 36000 bytes still unread.
    if (!in.U16(&count) || !in.Fits(count, kCharRecordSize))
        return false;
    table->resize(count);
    for (CharData& record : *table) {
        TRect<int>& r = record.mImageRect;
        if (!in.U16(&record.mChar) || !in.Skip(2) ||
            !ReadInts(in, {&r.mX, &r.mY, &r.mWidth, &r.mHeight, &record.mOffset.mX, &record.mOffset.mY,
                           &record.mWidth, &record.mOrder}))
            return false;
    }
    return true;
}

bool ReadKerningPairs(ByteReader& in, std::vector<KernPair>* table) {
    uint16_t count = 0;
    if (!in.U16(&count) || !in.Fits(count, kKernRecordSize))
        return false;
    table->resize(count);
    for (KernPair& pair : *table) {
        if (!in.U32(&pair.mKey) || !in.I16(&pair.mOffset) || !in.Skip(2))
            return false;
    }
    return true;
}

bool ReadCharMap(ByteReader& in, std::vector<CharMapping>* table) {
    int32_t count = 0;
    // A negative count is refused before the cast, which would turn it into a huge unsigned
    // number.
    if (!in.I32(&count) || count < 0 || !in.Fits(static_cast<size_t>(count), kMappingSize))
        return false;
    table->resize(static_cast<size_t>(count));
    for (CharMapping& mapping : *table) {
        if (!in.U16(&mapping.mFrom) || !in.U16(&mapping.mTo))
            return false;
    }
    return true;
}

bool ReadLayer(ByteReader& in, FontData* font) {
    std::string name;
    if (!in.String(&name))
        return false;
    // The layer joins the list before its fields are read, and the list never moves its elements,
    // so the pointer stays good while later layers are added.
    FontLayer* layer = font->AddLayer(name, nullptr);
    font->mLayerMap[name] = layer; // a later layer of the same name takes the entry
    std::string imageName;
    uint8_t alphaCorrection = 0;
    if (!ReadStringVector(in, &layer->mRequiredTags) || !ReadStringVector(in, &layer->mExcludedTags) ||
        !ReadCharData(in, &layer->mCharData) || !ReadKerningPairs(in, &layer->mKerningPairs) ||
        !ReadColor(in, &layer->mColorMult) || !ReadColor(in, &layer->mColorAdd) || !in.String(&imageName))
        return false;
    layer->mImagePath = GetResourceDir() + imageName;
    // The loader's result is stored without a test, so the read goes on whatever it returns.
    layer->mImage = LoadFontImage(font->mApp, layer->mImagePath);
    // The last integer replaces the base order that AddLayer took from the list position.
    if (!ReadInts(in, {&layer->mDrawMode, &layer->mOffset.mX, &layer->mOffset.mY, &layer->mSpacing,
                       &layer->mMinPointSize, &layer->mMaxPointSize, &layer->mPointSize, &layer->mAscent,
                       &layer->mAscentPadding, &layer->mHeight, &layer->mDefaultHeight, &layer->mLineSpacingOffset,
                       &layer->mBaseOrder}) ||
        !in.Byte(&alphaCorrection))
        return false;
    layer->mAlphaCorrection = alphaCorrection != 0;
    return true;
}

} // namespace

bool FontBinaryReader::Read(const std::vector<uint8_t>& bytes, FontData* font) {
    ByteReader in(bytes);
    uint32_t magic = 0;
    int32_t pointSize = 0;
    int16_t layerCount = 0;
    if (!in.U32(&magic) || magic != kMagic || !in.I32(&pointSize) || !ReadCharMap(in, &font->mCharMap) ||
        !in.I16(&layerCount))
        return false;
    font->mDefaultPointSize = pointSize;
    for (int i = 0; i < layerCount; ++i) {
        if (!ReadLayer(in, font))
            return false;
    }
    // The closing word shows that the layers consumed just the bytes they should; a field read at
    // the wrong place is likely to miss it. Bytes after it are not looked at.
    return in.U32(&magic) && magic == kMagic;
}

} // namespace Nuzo
