// Font descriptors: the tables that the commands build, the error texts, and
// the load result.
#include <gtest/gtest.h>

#include "NuzoAppFramework/fonts/ImageFont.h"
#include "tests/NuzoAppFramework/fonts/FontTestSupport.h"

namespace Nuzo {
namespace {

class FontDataTest : public ::testing::Test {
protected:
    // The sheet is 28 pixels wide, which the bounds cases below rely on: a glyph 8 wide fits at 20
    // and not at 21.
    void SetUp() override { mImages.AddBlank("sheet.png", kSheetWidth, kSheetHeight); }

    // Loads the descriptor text from a file; the output printed meanwhile goes to mOutput.
    std::unique_ptr<FontData> Load(const std::string& text, bool* loaded = nullptr) {
        mDir.WriteFile("font.txt", text);
        auto font = std::make_unique<FontData>();
        testing::internal::CaptureStdout();
        const bool result = font->Load(nullptr, FontPath());
        mOutput = testing::internal::GetCapturedStdout();
        // The two agree because the font is fresh. A second Load on a loaded font returns false
        // while mLoaded stays true.
        EXPECT_EQ(result, font->mLoaded);
        if (loaded != nullptr)
            *loaded = result;
        return font;
    }

    std::string FontPath() const { return mDir / "font.txt"; }

    // The printed error line of a message about a command, as the font data writes it.
    std::string ErrorLine(const std::string& text, int line, const std::string& command) const {
        // The parts inside the message are split by CR LF, but the line itself ends in a plain LF.
        // The command is quoted without its semicolon.
        return "FontData: Error: Font Descriptor Error in " + FontPath() + "\r\n" + text + " on Line " +
               std::to_string(line) + ":\r\n\r\n" + command + "\n";
    }

    // Names must be given in upper case, as the map stores them. An unknown name throws, which
    // fails the test.
    static const FontLayer& Layer(const FontData& font, const std::string& name) {
        return *font.mLayerMap.at(name);
    }

    ZrTest::TempDir mDir;
    ScopedFontImages mImages;
    std::string mOutput;
};

TEST_F(FontDataTest, TwoLayerDescriptorBuildsItsTables) {
    bool loaded = false;
    auto font = Load(kTwoLayerDescriptor, &loaded);
    ASSERT_TRUE(loaded) << mOutput;
    EXPECT_EQ(mOutput, "");
    EXPECT_EQ(font->mDefaultPointSize, 12);
    ASSERT_EQ(font->mLayerList.size(), 2u);

    const FontLayer& outline = Layer(*font, "OUTLINE");
    const FontLayer& fill = Layer(*font, "FILL");
    EXPECT_EQ(outline.mName, "OUTLINE");
    // The base order follows the order of creation, starting at 0.
    EXPECT_EQ(outline.mBaseOrder, 0);
    EXPECT_EQ(fill.mBaseOrder, 1);
    // The image name in the descriptor is taken relative to the descriptor's own directory.
    EXPECT_EQ(outline.mImagePath, mDir / "sheet.png");
    EXPECT_NE(static_cast<Image*>(outline.mImage), nullptr);

    // Every table has the space, sorted first.
    ASSERT_EQ(outline.mCharData.size(), 3u);
    EXPECT_EQ(outline.mCharData[0].mChar, L' ');
    EXPECT_EQ(outline.mCharData[0].mWidth, 4);
    EXPECT_EQ(outline.FindChar(L'V')->mImageRect, TRect<int>(8, 0, 8, 10));
    EXPECT_EQ(outline.FindChar(L'A')->mWidth, 8);
    // The default height comes from the glyph rectangles: 10 here, 8 in the fill layer.
    EXPECT_EQ(outline.mDefaultHeight, 10);
    EXPECT_EQ(outline.mSpacing, 1);
    ASSERT_EQ(outline.mKerningPairs.size(), 1u);
    // The first character sits in the high 16 bits and the second in the low ones, so A (0x41) and
    // V (0x56) give 0x00410056.
    EXPECT_EQ(outline.mKerningPairs[0].mKey, (uint32_t{'A'} << 16) | 'V');
    EXPECT_EQ(outline.mKerningPairs[0].mOffset, -3);
    EXPECT_EQ(outline.mColorMult, Color(0, 0, 255, 255));

    // The span list cut (16, 0, 99, 8) into rectangles 6 wide.
    EXPECT_EQ(fill.FindChar(L'A')->mImageRect, TRect<int>(16, 0, 6, 8));
    // Starts where A ends, 16 + 6 = 22. The 99 of the source rectangle does not show in the
    // result.
    EXPECT_EQ(fill.FindChar(L'V')->mImageRect, TRect<int>(22, 0, 6, 8));
    EXPECT_EQ(fill.mDefaultHeight, 8);
    EXPECT_EQ(fill.mOffset, TPoint<int>(1, 1));
    EXPECT_EQ(fill.mColorMult, Color(255, 0, 0, 255));
    EXPECT_EQ(fill.mColorAdd, Color(0, 0, 0, 0));
}

TEST_F(FontDataTest, FailedDescriptorReportsFailureAndLoadsOnlyOnce) {
    bool loaded = true;
    auto font = Load("CreateLayer Main;\nBogus;", &loaded);
    EXPECT_FALSE(loaded);

    mDir.WriteFile("good.txt", "CreateLayer Main;");
    FontData good;
    EXPECT_TRUE(good.Load(nullptr, mDir / "good.txt"));
    EXPECT_FALSE(good.Load(nullptr, mDir / "good.txt")) << "a loaded font data is never loaded again";
    // The refused second load must not have run the command again, which would have added a second
    // layer.
    EXPECT_EQ(good.mLayerList.size(), 1u);
}

TEST_F(FontDataTest, UnknownCommandIsPrintedWithFileLineAndCommand) {
    bool loaded = true;
    Load("CreateLayer Main;\n\n\n\n\n\nFrobnicate Main 3;\nLayerSetHeight Main 4;", &loaded);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(mOutput, ErrorLine("Unknown Command", 7, "Frobnicate Main 3"));
}

TEST_F(FontDataTest, UndefinedLayerIsReportedBeforeTheWrongArgument) {
    Load("CreateLayer Main;\nLayerSetHeight Shadow 4;");
    // One faulty command prints two messages, and their order is part of the check: first the
    // failed layer lookup, then the argument that could not be used.
    EXPECT_EQ(mOutput, ErrorLine("Undefined Layer", 2, "LayerSetHeight Shadow 4") +
                           ErrorLine("Invalid Paramater Type", 2, "LayerSetHeight Shadow 4"));
}

TEST_F(FontDataTest, FaultyCommandsStopTheLoadWithTheirMessage) {
    struct Row {
        const char* name;
        const char* command; // after "CreateLayer Main;" on line 1
        const char* message;
    } const rows[] = {
        {"unknown command", "Bogus 1", "Unknown Command"},
        {"too few items", "LayerSetHeight Main", "Invalid Number of Parameters"},
        {"too many items", "LayerSetHeight Main 1 2", "Invalid Number of Parameters"},
        {"raw integer does not resolve defines", "Define Twelve 12; LayerSetAscent Main Twelve",
         "Invalid Paramater Type"},
        {"draw mode other than 0 or 1", "LayerSetDrawMode Main 2", "Invalid Paramater Type"},
        {"offset of three numbers", "LayerSetOffset Main (1, 2, 3)", "Invalid Paramater Type"},
        {"define named like a number", "Define 7up 1", "Invalid Paramater Type"},
        {"widths and characters differ in count", "LayerSetCharWidths Main (\"a\", \"b\") (1)",
         "List Size Mismatch"},
        {"wrong type wins over count", "LayerSetCharWidths Main (\"ab\", \"c\") (1)", "Invalid Paramater Type"},
        {"kerning pair of one character", "LayerSetKerningPairs Main (\"A\") (1)", "Invalid Paramater Type"},
        {"ex info lists differ", "LayerSetExInfo Main (\"k1\", \"k2\") (\"v\")", "List Size Mismatch"},
        {"char map of two-character text", "SetCharMap (\"ab\") (\"c\")", "Invalid Paramater Type"},
        {"image map without image", "LayerSetImageMap Main (\"a\") ((0, 0, 1, 1))", "Layer image not set"},
        {"image that does not load", "LayerSetImage Main \"missing.png\"", "Failed to Load Image"},
        {"glyph one pixel past the right edge",
         "LayerSetImage Main \"sheet.png\"; LayerSetImageMap Main (\"a\") ((21, 0, 8, 10))",
         "Image rectangle out of bounds"},
        {"glyph above the top", "LayerSetImage Main \"sheet.png\"; LayerSetImageMap Main (\"a\") ((0, -1, 8, 5))",
         "Image rectangle out of bounds"},
        {"colour that is no number", "LayerSetColorMult Main red", "Invalid Paramater Type"},
        {"colour of three fractions", "LayerSetColorAdd Main (1, 1, 1)", "Invalid Paramater Type"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts as true, so the check below cannot pass merely because Load left the value alone.
        bool loaded = true;
        Load(std::string("CreateLayer Main;\n") + row.command + ";", &loaded);
        EXPECT_FALSE(loaded);
        // The leading CR LF ties the match to the start of the message, so a longer text that
        // merely ends in these words does not count. Other output is allowed around it.
        EXPECT_NE(mOutput.find(std::string("\r\n") + row.message + " on Line 2:"), std::string::npos) << mOutput;
    }
}

TEST_F(FontDataTest, DefineWhoseListNamesAnUndefinedDefineFailsTheLoad) {
    bool loaded = true;
    // One is not defined, so the list cannot be resolved, and the lookup below shows that Pair is
    // not stored half built.
    auto font = Load("Define Pair (One, 2);", &loaded);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(font->Dereference(L"Pair"), nullptr);
}

TEST_F(FontDataTest, CommandsReadTheirArgumentsAsTheLanguageAllows) {
    bool loaded = false;
    // Command and layer names are mixed in case on purpose. Zero is a define used as an argument,
    // which this command accepts although LayerSetAscent in the table above does not.
    auto font = Load(R"(createlayer main;
layersetheight MAIN 14;
Define Zero 0;
LayerSetAlphaCorrection Main Zero;
LayerSetColorMult Main (1, 0.5, 0, 1);
LayerSetColorAdd Main 0xFF0000;
LayerPointRange Main 10 -1;
LayerRequireTags Main ("bold");
LayerExcludeTags Main ("Small");
LayerSetExInfo Main ("key", "key") ("first", "second");
LayerSetImage Main "sheet.png";
LayerSetImageMap Main ("a") ((20, 0, 8, 10));
CreateLayer Main;
SetCharMap ("b", "a") ("B", "A");
)",
                     &loaded);
    ASSERT_TRUE(loaded) << mOutput;
    // Creating a layer twice prints a message but, unlike the faults above, does not stop the
    // load: the character map after it is still read.
    EXPECT_NE(mOutput.find("Layer Already Exists"), std::string::npos);
    EXPECT_EQ(font->mLayerList.size(), 2u);
    const FontLayer& main = Layer(*font, "MAIN");
    EXPECT_EQ(&main, &font->mLayerList.front()) << "the earlier layer keeps the name";
    EXPECT_EQ(main.mHeight, 14);
    EXPECT_FALSE(main.mAlphaCorrection);
    // Fractions are scaled by 255 and cut, not rounded: 0.5 * 255 = 127.5 becomes 127.
    EXPECT_EQ(main.mColorMult, Color(255, 127, 0, 255));
    EXPECT_EQ(main.mColorAdd, Color(255, 0, 0, 255)) << "alpha byte 0 means opaque";
    EXPECT_EQ(main.mMinPointSize, 10);
    EXPECT_EQ(main.mMaxPointSize, -1);
    // Tags are stored in upper case however they were written.
    EXPECT_EQ(main.mRequiredTags, std::vector<std::string>{"BOLD"});
    EXPECT_EQ(main.mExcludedTags, std::vector<std::string>{"SMALL"});
    // The key is given twice, and the first value wins.
    EXPECT_EQ(main.mExInfo.at(L"key"), L"first");
    EXPECT_EQ(main.FindChar(L'a')->mImageRect, TRect<int>(20, 0, 8, 10)) << "ends exactly at the right edge";
    ASSERT_EQ(font->mCharMap.size(), 2u);
    // The pairs were given with b first, so the map is sorted by source character.
    EXPECT_EQ(font->mCharMap[0].mFrom, L'a');
    EXPECT_EQ(font->MapChar(L'b'), L'B');
    EXPECT_EQ(font->MapChar(L'c'), L'c');
}

TEST_F(FontDataTest, FirstPerCharacterCommandFixesTheLayersCharacters) {
    // The first widths command creates the records for a and b, and later commands can change
    // those but not add to them. So a goes from 6 to 7, while z is skipped. The offset and order
    // commands then fill in the same records.
    auto font = Load(R"(CreateLayer Main;
LayerSetCharWidths Main ("b", "a") (5, 6);
LayerSetCharWidths Main ("a", "z") (7, 8);
LayerSetCharOffsets Main ("b") ((1, 2));
LayerSetCharOrders Main ("a") (-4);
)");
    const FontLayer& main = Layer(*font, "MAIN");
    // The space plus a and b, sorted by character although b was written first.
    ASSERT_EQ(main.mCharData.size(), 3u);
    EXPECT_EQ(main.mCharData[0].mChar, L' ');
    EXPECT_EQ(main.mCharData[1].mChar, L'a');
    EXPECT_EQ(main.mCharData[2].mChar, L'b');
    EXPECT_EQ(main.FindChar(L'a')->mWidth, 7);
    EXPECT_EQ(main.FindChar(L'z'), nullptr);
    EXPECT_EQ(main.FindChar(L'b')->mOffset, TPoint<int>(1, 2));
    EXPECT_EQ(main.FindChar(L'a')->mOrder, -4);
}

TEST_F(FontDataTest, DefinesReadBackAsDescriptorText) {
    // Size is replaced by its value when Box is read back. The span list walks right from x = 0 by
    // the widths 5 and 7, so the second rectangle starts at 5, and both keep top 10 and height 20.
    mDir.WriteFile("defs.txt", "Define Size 12; Define Box (1, Size);\n"
                               "CreateHorzSpanRectList Spans (0, 10, 99, 20) (5, 7);");
    ImageFont font(kNoApp, mDir / "defs.txt");
    ASSERT_TRUE(font.mFontData->mLoaded);
    // Defines are found without regard to case: Size is asked for as size, and Spans as SPANS.
    EXPECT_EQ(font.GetDefine(L"size"), L"12");
    EXPECT_EQ(font.GetDefine(L"Box"), L"(1, 12)");
    EXPECT_EQ(font.GetDefine(L"SPANS"), L"((0, 10, 5, 20), (5, 10, 7, 20))");
    EXPECT_EQ(font.GetDefine(L"Missing"), L"");
}

} // namespace
} // namespace Nuzo
