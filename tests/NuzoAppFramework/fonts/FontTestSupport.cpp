/*
 * Feeds the font tests from memory: a loader hook answers image requests from a map, a descriptor
 * text describes a two-layer font, and a writer turns loaded FontData back into binary font bytes.
 * The hook and its ScopedFontImages object share the map and the request list, so sheets may be
 * added after the hook is installed, but before the font that needs them is loaded.
 * WriteBinaryFont sends header, character map and layers through one ByteWriter in a fixed order,
 * and WriteBytes stores the result under a path an ImageFont can open.
 */
#include "tests/NuzoAppFramework/fonts/FontTestSupport.h"

#include "NuzoAppFramework/fonts/FontBinaryReader.h"
#include "NuzoAppFramework/fonts/FontImageLoader.h"
#include "NuzoAppFramework/util/NuzoPaths.h"

namespace Nuzo {

ScopedFontImages::ScopedFontImages()
    : mImages(std::make_shared<std::map<std::string, std::shared_ptr<Image>>>()),
      mRequests(std::make_shared<std::vector<std::string>>()) {
    // The lambda holds its own shared pointers instead of this, so the map and the list live as
    // long as the loader does.
    SetFontImageLoader([images = mImages, requests = mRequests](NuzoAppBase*, const std::string& path) {
        // Logged before the lookup, so a request for an unknown sheet is recorded too; it then
        // gets an empty reference.
        requests->push_back(path);
        auto found = images->find(GetFileName(path));
        return found != images->end() ? FontSheetRef(found->second) : FontSheetRef();
    });
}

// Clears the hook without restoring an earlier one, so keep one instance alive at a time.
ScopedFontImages::~ScopedFontImages() { SetFontImageLoader(nullptr); }

void ScopedFontImages::Add(const std::string& fileName, std::shared_ptr<Image> image) {
    (*mImages)[fileName] = std::move(image);
}

void ScopedFontImages::AddBlank(const std::string& fileName, int width, int height) {
    auto image = std::make_shared<Image>();
    image->mWidth = width;
    image->mHeight = height;
    Add(fileName, std::move(image));
}

std::vector<uint32_t> TwoLayerSheetPixels() { return std::vector<uint32_t>(kSheetWidth * kSheetHeight, 0xFFFFFFFFu); }

// FillRects cuts two cells of width 6 from x 16, giving glyphs at 16 and 22. The space has a width
// in Outline alone.
const char kTwoLayerDescriptor[] = R"(# Outline under fill, kerned and spaced.
CreateLayer Outline;
LayerSetImage Outline "sheet.png";
LayerSetImageMap Outline ("A", "V") ((0, 0, 8, 10), (8, 0, 8, 10));
LayerSetCharWidths Outline ("A", "V", " ") (8, 8, 4);
LayerSetAscent Outline 10;
LayerSetSpacing Outline 1;
LayerSetKerningPairs Outline ("AV") (-3);
LayerSetColorMult Outline (0, 0, 1, 1);
CreateLayer Fill;
LayerSetImage Fill "sheet.png";
CreateHorzSpanRectList FillRects (16, 0, 99, 8) (6, 6);
LayerSetImageMap Fill ("A", "V") FillRects;
LayerSetCharWidths Fill ("A", "V") (5, 5);
LayerSetAscent Fill 10;
LayerSetOffset Fill (1, 1);
LayerSetColorMult Fill (1, 0, 0, 1);
SetDefaultPointSize 12;
)";

namespace {

class ByteWriter {
public:
    void U16(uint32_t v) { Put(v, 2); }
    void U32(uint32_t v) { Put(v, 4); }
    void I32(int32_t v) { Put(static_cast<uint32_t>(v), 4); }
    void Byte(uint8_t v) { mBytes.push_back(v); }
    void String(const std::string& text) {
        U16(static_cast<uint32_t>(text.size()));
        mBytes.insert(mBytes.end(), text.begin(), text.end());
    }
    void Strings(const std::vector<std::string>& texts) {
        U16(static_cast<uint32_t>(texts.size()));
        for (const std::string& text : texts)
            String(text);
    }
    void Color4(const Color& c) {
        for (int channel : {c.mRed, c.mGreen, c.mBlue, c.mAlpha})
            I32(channel);
    }
    std::vector<uint8_t> mBytes;

private:
    // Low byte first: U16(0x1234) appends 34 12. Higher bits are dropped.
    void Put(uint32_t v, int size) {
        for (int i = 0; i < size; ++i)
            mBytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
};

void WriteLayer(ByteWriter& out, const FontLayer& layer) {
    out.String(layer.mName);
    out.Strings(layer.mRequiredTags);
    out.Strings(layer.mExcludedTags);
    out.U16(static_cast<uint32_t>(layer.mCharData.size()));
    for (const CharData& record : layer.mCharData) {
        out.U16(record.mChar);
        // Two zero bytes bring the record's head to 4 bytes; with eight ints it takes 36.
        out.U16(0);
        for (int v : {record.mImageRect.mX, record.mImageRect.mY, record.mImageRect.mWidth,
                      record.mImageRect.mHeight, record.mOffset.mX, record.mOffset.mY, record.mWidth, record.mOrder})
            out.I32(v);
    }
    out.U16(static_cast<uint32_t>(layer.mKerningPairs.size()));
    for (const KernPair& pair : layer.mKerningPairs) {
        out.U32(pair.mKey);
        // The cast keeps the two's complement bits: -3 goes out as FD FF.
        out.U16(static_cast<uint16_t>(pair.mOffset));
        out.U16(0);
    }
    out.Color4(layer.mColorMult);
    out.Color4(layer.mColorAdd);
    out.String(GetFileName(layer.mImagePath));
    for (int v : {layer.mDrawMode, layer.mOffset.mX, layer.mOffset.mY, layer.mSpacing, layer.mMinPointSize,
                  layer.mMaxPointSize, layer.mPointSize, layer.mAscent, layer.mAscentPadding, layer.mHeight,
                  layer.mDefaultHeight, layer.mLineSpacingOffset, layer.mBaseOrder})
        out.I32(v);
    out.Byte(layer.mAlphaCorrection ? 1 : 0);
}

} // namespace

std::vector<uint8_t> WriteBinaryFont(const FontData& font) {
    ByteWriter out;
    out.U32(FontBinaryReader::kMagic);
    out.I32(font.mDefaultPointSize);
    out.I32(static_cast<int32_t>(font.mCharMap.size()));
    for (const CharMapping& mapping : font.mCharMap) {
        out.U16(mapping.mFrom);
        out.U16(mapping.mTo);
    }
    out.U16(static_cast<uint32_t>(font.mLayerList.size()));
    for (const FontLayer& layer : font.mLayerList)
        WriteLayer(out, layer);
    // The magic number closes the data as well as opening it.
    out.U32(FontBinaryReader::kMagic);
    return out.mBytes;
}

std::string WriteBytes(const ZrTest::TempDir& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
    // Built from the range, so zero bytes do not end the string.
    dir.WriteFile(name, std::string(bytes.begin(), bytes.end()));
    return dir / name;
}

} // namespace Nuzo
