// The layered font without drawing: metrics, widths with kerning and
// spacing, the choice of active layers by tags, point size and scale, and the
// shared font data of copies.
#include <gtest/gtest.h>

#include <thread>

#include "NuzoAppFramework/fonts/ImageFont.h"
#include "tests/NuzoAppFramework/fonts/FontTestSupport.h"

namespace Nuzo {
namespace {

class ImageFontTest : public ::testing::Test {
protected:
    // Loading needs just the sheet's size, so no GL context is required. The image has to be
    // registered before LoadFont asks for it.
    void SetUp() override { mImages.AddBlank("sheet.png", kSheetWidth, kSheetHeight); }

    std::unique_ptr<ImageFont> LoadFont(const std::string& descriptor) {
        mDir.WriteFile("font.txt", descriptor);
        return std::make_unique<ImageFont>(kNoApp, mDir / "font.txt");
    }

    static std::vector<std::string> ActiveLayerNames(ImageFont& font) {
        // The active layers are rebuilt on demand after a tag or size change; reading the list
        // without Prepare could show the previous choice.
        font.Prepare();
        std::vector<std::string> names;
        for (const ActiveFontLayer& active : font.mActiveLayers)
            names.push_back(active.mLayer->mName);
        return names;
    }

    ZrTest::TempDir mDir;
    ScopedFontImages mImages;
};

// A character advances by the widest result among the layers: the outline's 8 wins over the fill's
// 5.
TEST_F(ImageFontTest, TwoLayerFontMeasuresWithTheWidestKernedAdvance) {
    auto font = LoadFont(kTwoLayerDescriptor);
    ASSERT_TRUE(font->mFontData->mLoaded);
    EXPECT_EQ(font->GetPointSize(), 12);
    EXPECT_EQ(font->GetAscent(), 10);
    EXPECT_EQ(font->GetHeight(), 10) << "the outline glyphs' height, as no layer sets one";
    EXPECT_EQ(font->GetAscentPadding(), 0);

    struct CharRow {
        const char* name;
        wchar_t c;
        // 0 means no character before, and then neither spacing nor kerning is added. The row with
        // 0x10041 has the low 16 bits of 'A', so a lookup that cut the character to 16 bits would
        // wrongly find a width.
        wchar_t previous;
        int width;
    } const charRows[] = {
        {"A alone", L'A', 0, 8},
        {"V after A: 8 + spacing 1 + kerning -3", L'V', L'A', 6},
        {"A after V: no pair, spacing only", L'A', L'V', 9},
        {"space", L' ', 0, 4},
        {"missing from every layer", L'Z', 0, 0},
        {"missing after a letter", L'Z', L'A', 0},
        {"beyond 16 bits never matches a table", static_cast<wchar_t>(0x10041), 0, 0},
    };
    for (const CharRow& row : charRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(font->CharWidthKern(row.c, row.previous), row.width);
    }
    EXPECT_EQ(font->CharWidth(L'V'), 8);

    struct StringRow {
        const char* name;
        std::wstring text;
        // "AVA" is 8 + 6 + 9 = 23. In "A A" the space takes 4 + 1 and the second A 8 + 1. Z is in
        // no layer and adds not even its spacing.
        int width;
    } const stringRows[] = {
        {"empty", L"", 0},
        {"a single character gets no spacing", L"V", 8},
        {"kerned pair", L"AV", 14},
        {"kerned, then spaced", L"AVA", 23},
        {"missing character adds nothing", L"AZ", 8},
        {"space between", L"A A", 8 + 5 + 9},
    };
    for (const StringRow& row : stringRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(font->StringWidth(row.text), row.width);
    }
}

TEST_F(ImageFontTest, TagsAndPointSizesPickTheActiveLayers) {
    // Each layer but Base carries one rule. An upper bound of -1 leaves a range open, and the
    // bounds themselves belong to it: 10 selects Large and 8 still selects Mid. Names and tags
    // compare in upper case, whatever the descriptor or caller wrote.
    auto font = LoadFont(R"(CreateLayer Base;
CreateLayer Bold; LayerRequireTags Bold ("bold");
CreateLayer Plain; LayerExcludeTags Plain ("BOLD", "shadow");
CreateLayer Large; LayerPointRange Large 10 -1;
CreateLayer Mid; LayerPointRange Mid 5 8;
SetDefaultPointSize 6;
)");
    struct Row {
        const char* name;
        std::vector<std::string> tags;
        int pointSize;
        std::vector<std::string> active;
    } const rows[] = {
        {"no tags at the default size", {}, 6, {"BASE", "PLAIN", "MID"}},
        {"a required tag in lower case", {"bold"}, 6, {"BASE", "BOLD", "MID"}},
        {"an excluded tag", {"Shadow"}, 6, {"BASE", "MID"}},
        {"lower bound of an open range", {}, 10, {"BASE", "PLAIN", "LARGE"}},
        {"below every bounded range", {}, 4, {"BASE", "PLAIN"}},
        {"upper bound of a closed range", {}, 8, {"BASE", "PLAIN", "MID"}},
        {"below -1 even unbounded layers drop out", {}, -2, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh copy for each row keeps its tags and point size away from the next row and from
        // the loaded font.
        ImageFont copy(*font);
        for (const std::string& tag : row.tags)
            EXPECT_TRUE(copy.AddTag(tag));
        copy.SetPointSize(row.pointSize);
        EXPECT_EQ(ActiveLayerNames(copy), row.active);
    }
}

TEST_F(ImageFontTest, TagsAreKeptOnceInUpperCase) {
    auto font = LoadFont("CreateLayer Base; CreateLayer Bold; LayerRequireTags Bold (\"BOLD\");");
    EXPECT_TRUE(font->AddTag("bold"));
    EXPECT_TRUE(font->HasTag("Bold"));
    EXPECT_EQ(ActiveLayerNames(*font), (std::vector<std::string>{"BASE", "BOLD"}));
    EXPECT_FALSE(font->AddTag("BOLD"));
    // ActiveLayerNames has just prepared the list, so the flag is true here; adding a tag already
    // held must not force a rebuild.
    EXPECT_TRUE(font->mActiveLayersValid) << "a refused tag changes nothing";
    EXPECT_FALSE(font->RemoveTag("italic"));
    EXPECT_TRUE(font->RemoveTag("bOLD"));
    EXPECT_FALSE(font->HasTag("bold"));
    // Without the tag, BOLD drops out again, which shows that a successful removal does make the
    // list be rebuilt.
    EXPECT_EQ(ActiveLayerNames(*font), std::vector<std::string>{"BASE"});
}

TEST_F(ImageFontTest, MetricsCombineTheActiveLayers) {
    auto font = LoadFont(R"(CreateLayer One; LayerSetAscentPadding One 3; LayerSetLineSpacingOffset One 1;
LayerSetAscent One 7; LayerSetHeight One 9;
CreateLayer Two; LayerSetAscentPadding Two -2; LayerSetLineSpacingOffset Two 4; LayerSetAscent Two -5;
)");
    EXPECT_EQ(font->GetAscentPadding(), -2) << "the smallest";
    EXPECT_EQ(font->GetLineSpacingOffset(), 4) << "the largest";
    // The larger of 7 and -5; the negative ascent of Two does not pull the result down.
    EXPECT_EQ(font->GetAscent(), 7);
    EXPECT_EQ(font->GetHeight(), 9);
    // Height 9 plus the largest line spacing offset, 4.
    EXPECT_EQ(font->GetLineSpacing(), 13);
    // Height 9 less ascent 7.
    EXPECT_EQ(font->GetDescent(), 2);
}

TEST_F(ImageFontTest, ScaledFontMeasuresScaledAndCannotDraw) {
    auto font = LoadFont(kTwoLayerDescriptor);
    font->SetScale(2.0);
    // Capturing has to begin before Prepare, which prints the message while it builds the scaled
    // layers; the font has two of them.
    testing::internal::CaptureStdout();
    font->Prepare();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "**** UNSUPPORTED ****\n**** UNSUPPORTED ****\n");
    EXPECT_EQ(font->GetAscent(), 20);
    // The scale of 2 turns each 8 into 16 and the kerning of -3 into -6, while the spacing stays
    // 1: 27 in all.
    EXPECT_EQ(font->StringWidth(L"AV"), 16 + 16 + 1 - 6) << "widths and kerning scale, spacing does not";
    for (const ActiveFontLayer& active : font->mActiveLayers)
        EXPECT_EQ(active.mImage, nullptr);
}

TEST_F(ImageFontTest, CopiesShareTheFontDataAndOutliveTheOriginal) {
    auto font = LoadFont(kTwoLayerDescriptor);
    // Kept as a plain pointer so that the count can be read after the original font is gone; the
    // copy's reference keeps the data alive until then.
    FontData* data = font->mFontData;
    // Duplicate hands over ownership, so the result goes straight into a unique_ptr.
    std::unique_ptr<Font> copy(font->Duplicate());
    EXPECT_EQ(data->mRefCount.load(), 2);
    font.reset();
    EXPECT_EQ(data->mRefCount.load(), 1);
    EXPECT_EQ(copy->StringWidth(L"AV"), 14);
    EXPECT_EQ(copy->GetAscent(), 10);
}

TEST_F(ImageFontTest, FontWhoseDataFailedKeepsNoLayersAndZeroMetrics) {
    // The unknown command fails the whole load. Main and its ascent of 9 come before it, yet the
    // font reports 0 and has no active layers.
    auto font = LoadFont("CreateLayer Main; LayerSetAscent Main 9; Broken;");
    EXPECT_FALSE(font->mFontData->mLoaded);
    EXPECT_TRUE(font->mActiveLayers.empty());
    EXPECT_EQ(font->GetAscent(), 0);
    EXPECT_EQ(font->StringWidth(L"A"), 0);

    struct Row {
        const char* name;
        std::string path;
    } const rows[] = {
        {"other extension", mDir / "font.png"},
        {"no extension", mDir.Path() + "/font"},
        {"missing binary font", mDir / "missing.DAT"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The output is captured and thrown away, to keep messages about these paths out of the
        // test log.
        testing::internal::CaptureStdout();
        ImageFont other(kNoApp, row.path);
        testing::internal::GetCapturedStdout();
        EXPECT_FALSE(other.mFontData->mLoaded);
        EXPECT_EQ(other.StringWidth(L"A"), 0);
    }
}

TEST_F(ImageFontTest, ReferenceCountHoldsUnderCopiesOnSeveralThreads) {
    auto font = LoadFont(kTwoLayerDescriptor);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The threads use the font by reference, so it has to outlive the joins below.
        threads.emplace_back([&font] {
            for (int i = 0; i < 2000; ++i)
                std::unique_ptr<Font>(font->Duplicate());
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // After 8000 pairs of changes the original's own reference remains. A single lost update would
    // leave another number or free the data early.
    EXPECT_EQ(font->mFontData->mRefCount.load(), 1);
}

} // namespace
} // namespace Nuzo
