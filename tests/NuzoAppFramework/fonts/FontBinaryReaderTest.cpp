// Binary font files: a font written by the test loads to the same tables,
// and damaged files fail without reading past their end.
#include <gtest/gtest.h>

#include "NuzoAppFramework/fonts/FontBinaryReader.h"
#include "NuzoAppFramework/fonts/ImageFont.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "tests/NuzoAppFramework/fonts/FontTestSupport.h"

namespace Nuzo {
namespace {

// A failed ASSERT here leaves just this helper, not the calling test. It still guards the loop,
// which indexes b by the size of a.
void ExpectSameCharData(const std::vector<CharData>& a, const std::vector<CharData>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE("character " + std::to_string(a[i].mChar));
        EXPECT_EQ(a[i].mChar, b[i].mChar);
        EXPECT_EQ(a[i].mImageRect, b[i].mImageRect);
        EXPECT_EQ(a[i].mOffset, b[i].mOffset);
        EXPECT_EQ(a[i].mWidth, b[i].mWidth);
        EXPECT_EQ(a[i].mOrder, b[i].mOrder);
    }
}

// Compares two layers field by field. The image path is left out on purpose, because a text load
// and a binary load resolve the same sheet name against different directories.
void ExpectSameLayer(const FontLayer& a, const FontLayer& b) {
    SCOPED_TRACE("layer " + a.mName);
    EXPECT_EQ(a.mName, b.mName);
    EXPECT_EQ(a.mRequiredTags, b.mRequiredTags);
    EXPECT_EQ(a.mExcludedTags, b.mExcludedTags);
    ExpectSameCharData(a.mCharData, b.mCharData);
    ASSERT_EQ(a.mKerningPairs.size(), b.mKerningPairs.size());
    for (size_t i = 0; i < a.mKerningPairs.size(); ++i) {
        EXPECT_EQ(a.mKerningPairs[i].mKey, b.mKerningPairs[i].mKey);
        EXPECT_EQ(a.mKerningPairs[i].mOffset, b.mKerningPairs[i].mOffset);
    }
    EXPECT_EQ(a.mColorMult, b.mColorMult);
    EXPECT_EQ(a.mColorAdd, b.mColorAdd);
    // Compared by address, so both loads must end up with the very same Image object.
    EXPECT_EQ(static_cast<Image*>(a.mImage), static_cast<Image*>(b.mImage));
    // The list holds pointers to members, which must share one type for the loop to compile. A
    // field of another type needs its own line, as below.
    for (auto field : {&FontLayer::mDrawMode, &FontLayer::mSpacing, &FontLayer::mMinPointSize,
                       &FontLayer::mMaxPointSize, &FontLayer::mPointSize, &FontLayer::mAscent,
                       &FontLayer::mAscentPadding, &FontLayer::mHeight, &FontLayer::mDefaultHeight,
                       &FontLayer::mLineSpacingOffset, &FontLayer::mBaseOrder})
        EXPECT_EQ(a.*field, b.*field);
    EXPECT_EQ(a.mOffset, b.mOffset);
    EXPECT_EQ(a.mAlphaCorrection, b.mAlphaCorrection);
}

class FontBinaryReaderTest : public ::testing::Test {
protected:
    // The sheet has to be registered before a descriptor or binary font that names sheet.png is
    // loaded.
    void SetUp() override { mImages.AddBlank("sheet.png", kSheetWidth, kSheetHeight); }

    // Each call overwrites font.txt, so a test that later reads that path gets the text of the
    // latest call. A failed load is recorded but the font is still returned, and the test goes on.
    std::unique_ptr<FontData> LoadDescriptor(const std::string& text) {
        mDir.WriteFile("font.txt", text);
        auto font = std::make_unique<FontData>();
        EXPECT_TRUE(font->Load(kNoApp, mDir / "font.txt"));
        return font;
    }

    // A font of one layer "M" without tags, characters or pairs.
    std::vector<uint8_t> MinimalFontBytes() { return WriteBinaryFont(*LoadDescriptor("CreateLayer M;")); }

    // Reads into a fresh font, so what one damaged input left behind cannot affect the next.
    static bool ReadBytes(const std::vector<uint8_t>& bytes) {
        FontData font;
        return FontBinaryReader::Read(bytes, &font);
    }

    ZrTest::TempDir mDir;
    ScopedFontImages mImages;
};

TEST_F(FontBinaryReaderTest, WrittenFontLoadsToEqualTables) {
    // The added commands move fields away from their defaults. A field that the reader skipped
    // would otherwise still compare equal.
    auto original = LoadDescriptor(std::string(kTwoLayerDescriptor) + R"(
SetCharMap ("a", "v") ("A", "V");
LayerRequireTags Fill ("Bold");
LayerExcludeTags Outline ("thin", "Light");
LayerSetCharOffsets Fill ("A") ((-2, 3));
LayerSetCharOrders Outline ("V") (5);
LayerSetColorAdd Fill (0, 0.5, 0, 0);
LayerSetDrawMode Fill 1;
LayerPointRange Fill 4 40;
LayerSetPointSize Fill 12;
LayerSetHeight Outline 11;
LayerSetAscentPadding Outline 2;
LayerSetLineSpacingOffset Fill -1;
LayerSetAlphaCorrection Fill 0;
)");
    const std::string path = WriteBytes(mDir, "font.dat", WriteBinaryFont(*original));

    FontData copy;
    ASSERT_TRUE(copy.LoadBinary(kNoApp, path));
    EXPECT_TRUE(copy.mLoaded);
    EXPECT_EQ(copy.mDefaultPointSize, original->mDefaultPointSize);
    ASSERT_EQ(copy.mCharMap.size(), 2u);
    EXPECT_EQ(copy.MapChar(L'v'), L'V');
    ASSERT_EQ(copy.mLayerList.size(), original->mLayerList.size());
    // The loop tests the end of the first list alone and relies on the size check above to keep b
    // in range.
    for (auto a = original->mLayerList.begin(), b = copy.mLayerList.begin(); a != original->mLayerList.end(); ++a, ++b)
        ExpectSameLayer(*a, *b);
    // Keys are upper case though the descriptor says Fill. The entry must point into the copy's
    // own list, not into that of the original.
    EXPECT_EQ(copy.mLayerMap.at("FILL"), &copy.mLayerList.back());
    // The text load finds sheet.png beside the descriptor, while the binary load puts the resource
    // directory in front of the name.
    EXPECT_EQ(copy.mLayerList.front().mImagePath, GetResourceDir() + "sheet.png");

    // font.txt still holds the descriptor written at the start of this test. The lower-case
    // letters of the measured text go through the character map, so the widths cover more than the
    // tables compared above.
    ImageFont fromText(kNoApp, mDir / "font.txt");
    ImageFont fromBinary(kNoApp, path);
    EXPECT_EQ(fromBinary.StringWidth(L"AVav"), fromText.StringWidth(L"AVav"));
}

TEST_F(FontBinaryReaderTest, FileWithoutLayersLoadsAndMeasuresNothing) {
    // A default font has no layers, so the written file goes from the header straight to the
    // closing magic.
    const std::string path = WriteBytes(mDir, "empty.dat", WriteBinaryFont(FontData()));
    ImageFont font(kNoApp, path);
    EXPECT_TRUE(font.mFontData->mLoaded);
    EXPECT_TRUE(font.mFontData->mLayerList.empty());
    EXPECT_EQ(font.StringWidth(L"abc"), 0);
}

TEST_F(FontBinaryReaderTest, LayersOfOneNameAreAllKeptAndTheLastIsFound) {
    auto original = LoadDescriptor("CreateLayer Main; CreateLayer Main; LayerSetHeight Main 3;");
    // The height command reached the first layer, which keeps the name in a text load. Giving the
    // second one 7 tells them apart: a binary load must find 7, not 3.
    original->mLayerList.back().mHeight = 7;
    FontData copy;
    ASSERT_TRUE(copy.LoadBinary(kNoApp, WriteBytes(mDir, "twice.dat", WriteBinaryFont(*original))));
    ASSERT_EQ(copy.mLayerList.size(), 2u);
    EXPECT_EQ(copy.mLayerMap.at("MAIN")->mHeight, 7);
}

TEST_F(FontBinaryReaderTest, StringsAreReadAtTheirStatedLength) {
    auto original = LoadDescriptor("CreateLayer M;");
    // 300 and 1000 do not fit in one byte, so a reader that took just the low byte of a length
    // would get 44 or 232 characters and lose its place in the file.
    original->mLayerList.front().mName = std::string(300, 'n');
    original->mLayerList.front().mRequiredTags = {std::string(1000, 'T'), "B"};
    FontData copy;
    ASSERT_TRUE(FontBinaryReader::Read(WriteBinaryFont(*original), &copy));
    EXPECT_EQ(copy.mLayerList.front().mName, std::string(300, 'n'));
    EXPECT_EQ(copy.mLayerList.front().mRequiredTags, original->mLayerList.front().mRequiredTags);
}

TEST_F(FontBinaryReaderTest, EveryCutOfAFileFails) {
    const std::vector<uint8_t> bytes = WriteBinaryFont(*LoadDescriptor(kTwoLayerDescriptor));
    // The whole file must load first, or the failures below would prove nothing about the cuts.
    ASSERT_TRUE(ReadBytes(bytes));
    // Runs from the empty file up to one byte short of the full size.
    for (size_t size = 0; size < bytes.size(); ++size) {
        SCOPED_TRACE("cut to " + std::to_string(size) + " bytes");
        EXPECT_FALSE(ReadBytes(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(size))));
    }
}

TEST_F(FontBinaryReaderTest, CountsBeyondTheBytesLeftFail) {
    // Offsets in the minimal file: character map count 8, layer name length
    // 14, required tag count 17, excluded tag count 19, character count 21,
    // kerning pair count 23.
    struct Row {
        const char* name;
        size_t offset;
        // Bytes that replace those at the offset, low byte first: FF FF FF FF is -1 as a signed
        // count, FF FF FF 7F is 2147483647, 10 00 is 16 and 02 00 is 2. Even the small counts ask
        // for more records than the minimal file has bytes left for.
        std::vector<uint8_t> value;
    } const rows[] = {
        {"opening magic", 0, {0xBB, 0x00, 0x00, 0xFE}},
        {"negative character map count", 8, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"huge character map count", 8, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"name longer than the file", 14, {0xFF, 0xFF}},
        {"required tags", 17, {0xFF, 0xFF}},
        {"excluded tags", 19, {0x10, 0x00}},
        {"characters", 21, {0xFF, 0xFF}},
        {"kerning pairs", 23, {0x02, 0x00}},
    };
    const std::vector<uint8_t> good = MinimalFontBytes();
    ASSERT_TRUE(ReadBytes(good));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Damage goes into a copy, so a row changes one place of an otherwise good file.
        std::vector<uint8_t> bad = good;
        std::copy(row.value.begin(), row.value.end(), bad.begin() + static_cast<long>(row.offset));
        EXPECT_FALSE(ReadBytes(bad));
    }
    std::vector<uint8_t> badClose = good;
    // The last byte belongs to the closing magic. Everything before it is still valid, so the
    // reader has to check the end as well.
    badClose.back() = 0;
    EXPECT_FALSE(ReadBytes(badClose));
    std::vector<uint8_t> trailing = good;
    // The count takes bytes 12 and 13, between the map count at 8 and the name length at 14. It is
    // 1 here, so clearing the low byte is enough.
    trailing[12] = 0; // no layers: the layer record now stands where the closing magic belongs
    EXPECT_FALSE(ReadBytes(trailing));
}

TEST_F(FontBinaryReaderTest, MissingFileIsReportedAndNotLoaded) {
    FontData font;
    // Capture has to start before the load and is ended by fetching the text below.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(font.LoadBinary(kNoApp, mDir / "missing.dat"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "FontData::LoadBinary: Unable to open font file <" + (mDir / "missing.dat") + ">\n");
    EXPECT_FALSE(font.mLoaded);
}

TEST_F(FontBinaryReaderTest, LayerWhoseSheetDoesNotLoadStillLoads) {
    auto original = LoadDescriptor(kTwoLayerDescriptor);
    // Just the first layer gets a bad sheet name. The second keeps a good one, which shows whether
    // reading goes on after the failure.
    original->mLayerList.front().mImagePath = "gone.png";
    FontData copy;
    ASSERT_TRUE(FontBinaryReader::Read(WriteBinaryFont(*original), &copy));
    EXPECT_EQ(static_cast<Image*>(copy.mLayerList.front().mImage), nullptr);
    EXPECT_EQ(copy.mLayerList.front().mImagePath, GetResourceDir() + "gone.png");
    // The latest request is for the second layer's sheet, so the reader did not stop at the first
    // layer.
    EXPECT_EQ(mImages.Requests().back(), GetResourceDir() + "sheet.png");
}

} // namespace
} // namespace Nuzo
