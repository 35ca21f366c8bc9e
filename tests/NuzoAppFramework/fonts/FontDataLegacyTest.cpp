// Legacy glyph strips: one layer "MAIN" cut from a strip image by a widths
// file, with letters of a missing case drawn as the other case.
#include <gtest/gtest.h>

#include "NuzoAppFramework/fonts/ImageFont.h"
#include "tests/NuzoAppFramework/fonts/FontTestSupport.h"

namespace Nuzo {
namespace {

// Fonts made here point at mStrip itself, not at a copy. As a fixture member it outlives the fonts
// that are local to a test body.
class FontDataLegacyTest : public ::testing::Test {
protected:
    FontDataLegacyTest() {
        mStrip.mWidth = 64;
        mStrip.mHeight = 16;
    }

    // Rewrites the same widths file on each call. Fonts loaded earlier keep their tables, so a
    // test may hold several at once.
    std::unique_ptr<ImageFont> LoadStrip(const std::string& widths) {
        mDir.WriteFile("widths.txt", widths);
        return std::make_unique<ImageFont>(&mStrip, mDir / "widths.txt");
    }

    static const FontLayer& Main(const ImageFont& font) { return *font.mFontData->mLayerMap.at("MAIN"); }

    ZrTest::TempDir mDir;
    Image mStrip;
};

TEST_F(FontDataLegacyTest, GlyphsStandSideBySideInFileOrder) {
    // The header gives the width of the space, 4, and the ascent, 12. Character and width pairs
    // follow, split by spaces, tabs or line ends alike.
    auto font = LoadStrip("4 12\nA 5\nb 6 c\t7\n\xE9 3\n");
    ASSERT_TRUE(font->mFontData->mLoaded);
    const FontLayer& main = Main(*font);
    EXPECT_EQ(static_cast<Image*>(main.mImage), &mStrip);
    EXPECT_EQ(main.mAscent, 12);
    EXPECT_EQ(main.mDefaultHeight, 16);
    EXPECT_EQ(font->mFontData->mSourcePath, mDir / "widths.txt");

    struct Row {
        const char* name;
        // Byte 0xE9 is looked up as 0xFFE9, its value sign-extended to 16 bits, and not as 0x00E9.
        wchar_t c;
        // Left edge, top, width and height. The left edge is the sum of the widths before it: 5,
        // then 5 + 6 = 11, then 11 + 7 = 18. The space takes no room in the strip, so A starts at
        // 0.
        TRect<int> rect;
        int width;
    } const rows[] = {
        {"space", L' ', TRect<int>(), 4},
        {"first glyph", L'A', TRect<int>(0, 0, 5, 16), 5},
        {"second", L'b', TRect<int>(5, 0, 6, 16), 6},
        {"third, after a tab", L'c', TRect<int>(11, 0, 7, 16), 7},
        {"byte above 127", static_cast<wchar_t>(0xFFE9), TRect<int>(18, 0, 3, 16), 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CharData* record = main.FindChar(row.c);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->mImageRect, row.rect);
        EXPECT_EQ(record->mWidth, row.width);
    }
    EXPECT_EQ(font->GetAscent(), 12);
    EXPECT_EQ(font->GetHeight(), 16);
}

TEST_F(FontDataLegacyTest, MissingCaseIsDrawnAsTheOtherCase) {
    auto font = LoadStrip("4 12\nA 5\nb 6\nc 7\n");
    const FontData& data = *font->mFontData;
    EXPECT_EQ(data.MapChar(L'a'), L'A');
    EXPECT_EQ(data.MapChar(L'B'), L'b');
    EXPECT_EQ(data.MapChar(L'C'), L'c');
    EXPECT_EQ(data.MapChar(L'A'), L'A');
    // The strip has neither d nor D, so there is nothing to map to and the character stays as it
    // is.
    EXPECT_EQ(data.MapChar(L'd'), L'd');
    // Drawn as A, b and c: 5 + 6 + 7 = 18.
    EXPECT_EQ(font->StringWidth(L"aBc"), 18);

    std::string lowerOnly = "2 9\n";
    for (char c = 'a'; c <= 'z'; ++c)
        lowerOnly += std::string(1, c) + " 1\n";
    auto lower = LoadStrip(lowerOnly);
    // One entry for each upper-case letter, as the strip has none of them.
    EXPECT_EQ(lower->mFontData->mCharMap.size(), 26u);
    EXPECT_EQ(lower->mFontData->MapChar(L'Q'), L'q');

    auto both = LoadStrip("2 9\nx 1\nX 1\n");
    // With both cases present, x needs no entry, and letters missing in both cases get none
    // either.
    EXPECT_TRUE(both->mFontData->mCharMap.empty());
}

TEST_F(FontDataLegacyTest, UnreadableWidthsFilesLeaveTheFontUnloaded) {
    ImageFont missing(&mStrip, mDir / "missing.txt");
    EXPECT_FALSE(missing.mFontData->mLoaded);
    // The layer and its image exist even after a failed load, so Main can look it up without
    // throwing.
    EXPECT_EQ(static_cast<Image*>(Main(missing).mImage), &mStrip);

    struct Row {
        const char* name;
        const char* widths;
        // Both header numbers are required. After them a broken pair merely ends the list, and the
        // pairs read before it stay: "4 12 x 3 y" keeps x at 3.
        bool loads;
        int lastWidth; // of the character x, -1 when it has no record
    } const rows[] = {
        {"empty", "", false, -1},
        {"no ascent", "4", false, -1},
        {"header not a number", "four 12", false, -1},
        {"header out of range", "99999999999 12", false, -1},
        {"character without a width ends the list", "4 12 x 3 y", true, 3},
        {"width out of range ends the list", "4 12 x 99999999999", true, -1},
        {"no pairs", "4 12", true, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto font = LoadStrip(row.widths);
        EXPECT_EQ(font->mFontData->mLoaded, row.loads);
        const CharData* x = Main(*font).FindChar(L'x');
        // A width that is out of range leaves no record at all, which shows as -1 here.
        EXPECT_EQ(x != nullptr ? x->mWidth : -1, row.lastWidth);
    }
}

} // namespace
} // namespace Nuzo
