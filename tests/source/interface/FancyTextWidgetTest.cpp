// Rich-text layout with a fixed-width font (7 pixels a character, ascent
// 12, line spacing 18): wrapping, carets, newlines, alignment, the finish
// options and the drawing pass.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NuzoAppFramework/fonts/FontRenderPool.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "source/interface/FancyTextWidget.h"
#include "tests/NuzoAppFramework/widgets/FixedTestFont.h"
#include "tests/source/interface/SizedTestImage.h"

namespace Nuzo {
namespace {

// Each chunk as "text@x,y" (images as "[image]@x,y").
std::vector<std::string> Layout(const FancyTextWidget& widget) {
    std::vector<std::string> chunks;
    for (const FancyTextWidget::Chunk& chunk : widget.mChunks) {
        const std::string text =
            chunk.mImage != nullptr ? "[image]" : std::string(chunk.mText.begin(), chunk.mText.end());
        chunks.push_back(text + "@" + std::to_string(chunk.mX) + "," + std::to_string(chunk.mY));
    }
    return chunks;
}

struct WrapCase {
    const char* name;
    int alignment;
    std::wstring text;
    std::vector<std::string> expected;  // after a closing NewLine(0)
    int textHeight;
};

class FancyTextWrapTest : public ::testing::TestWithParam<WrapCase> {};

// A 70-wide widget: ten characters a line.
TEST_P(FancyTextWrapTest, LaysOutTheText) {
    const WrapCase& row = GetParam();
    ZrTest::FixedTestFont font;
    FancyTextWidget widget;
    widget.Resize(5, 6, 70, 0);
    widget.Clear();
    widget.SetComposeFont(&font);
    widget.SetComposeAlignment(row.alignment);
    widget.AddWrappedText(row.text, 0);
    widget.NewLine(0);
    EXPECT_EQ(Layout(widget), row.expected);
    EXPECT_EQ(widget.mTextHeight, row.textHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FancyTextWrapTest,
    ::testing::Values(WrapCase{"FitsOnOneLine", -1, L"aaa bbb", {"aaa bbb@0,0"}, 18},
                      WrapCase{"WrapsAtTheLastSpace", -1, L"aaa bbb ccc", {"aaa bbb@0,0", "ccc@0,18"}, 36},
                      // "aaa bbb" is 49 wide: (70 - 49) / 2; "ccc" 21 wide.
                      WrapCase{"CentredLines", 0, L"aaa bbb ccc", {"aaa bbb@10,0", "ccc@24,18"}, 36},
                      WrapCase{"RightAligned", 1, L"aaa bbb ccc", {"aaa bbb@21,0", "ccc@49,18"}, 36},
                      // A word wider than the widget is never split; centred it starts left
                      // of 0.
                      WrapCase{"LongWordStaysWhole", 0, L"abcdefghijkl xy", {"abcdefghijkl@-7,0", "xy@28,18"}, 36},
                      // A lone caret adds no width, so the eleven characters with one caret
                      // fit.
                      WrapCase{"LoneCaretIsNotMeasured", -1, L"aaaa^ bbbbb", {"aaaa^ bbbbb@0,0"}, 18},
                      WrapCase{"DoubledCaretIsMeasuredOnce", -1, L"aaaa^^ bbbbb", {"aaaa^^@0,0", "bbbbb@0,18"}, 36},
                      // a, two newlines, b: a line with a, an empty line one spacing high, b.
                      WrapCase{"NewlinesCloseLines", -1, L"a\n\nb", {"a@0,0", "b@0,36"}, 54},
                      WrapCase{"TrailingNewlineLeavesAnEmptyChunk", -1, L"ab\n", {"ab@0,0", "@0,18"}, 36},
                      WrapCase{"EmptyTextIsOneEmptyChunk", -1, L"", {"@0,0"}, 18}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

class FancyTextComposeTest : public ::testing::Test {
protected:
    FancyTextComposeTest() {
        widget.Resize(5, 6, 70, 100);
        widget.SetComposeFont(&font);
    }
    ZrTest::FixedTestFont font;
    FancyTextWidget widget;
};

TEST_F(FancyTextComposeTest, AnEmptyLineIsOneLineSpacingHighAndGapsAdd) {
    widget.NewLine(0);
    EXPECT_EQ(widget.mCursorY, 18);
    widget.NewLine(4);
    EXPECT_EQ(widget.mCursorY, 40);
    widget.Advance(5);
    EXPECT_EQ(widget.mTextHeight, 45);
}

TEST_F(FancyTextComposeTest, AnImageStandsOnTheBaselineAndCarriesItsCaption) {
    auto image = ZrTest::SizedImage(60, 20, 3);  // cels of 20 x 20
    widget.AddText(L"ab");
    const int index = widget.AddImage(image.get(), L"cap", TPoint<int>(2, 3));
    widget.NewLine(0);
    EXPECT_EQ(index, 1);
    // The image (20 high) sets the baseline to 20; the text's top is 20 - 12.
    EXPECT_EQ(Layout(widget), (std::vector<std::string>{"ab@0,8", "[image]@14,0"}));
    EXPECT_EQ(widget.mChunks[1].mTextOffsetY, 3 + 12) << "the offset gives the caption's top";
    EXPECT_EQ(widget.mCursorY, 20) << "the taller spacing of the line";
}

TEST_F(FancyTextComposeTest, FinishOptions) {
    struct Case {
        const char* name;
        int option;
        int lines;
        bool fits;
        int height;
        int firstY;
    };
    const Case cases[] = {
        {"size to content", 0, 3, true, 54, 0},           {"keep the size", 1, 3, true, 100, 0},
        {"keep the size, too tall", 1, 7, false, 100, 0}, {"centre", 2, 3, true, 100, 23},  // (100 - 54) / 2
        {"centre, too tall", 2, 7, false, 100, -13},                                        // (100 - 126) / 2
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        widget.Resize(5, 6, 70, 100);
        widget.Clear();
        widget.SetComposeFont(&font);
        for (int line = 0; line < row.lines; ++line) {
            widget.AddText(L"x");
            widget.NewLine(0);
        }
        EXPECT_EQ(widget.ComposeFinish(row.option), row.fits);
        EXPECT_EQ(widget.GetRect(), TRect<int>(5, 6, 70, row.height));
        EXPECT_EQ(widget.mChunks[0].mY, row.firstY);
    }
}

TEST_F(FancyTextComposeTest, FinishingLeavesTheOpenLineOut) {
    widget.AddText(L"closed");
    widget.NewLine(0);
    widget.AddText(L"open");
    widget.ComposeFinish(0);
    EXPECT_EQ(widget.mHeight, 18);
    EXPECT_EQ(Layout(widget), (std::vector<std::string>{"closed@0,0", "open@0,0"}));
}

TEST_F(FancyTextComposeTest, DrawsEachChunkAtItsBaselineAtTheControlsOpacity) {
    widget.SetComposeColor(Color(200, 100, 50, 255));
    widget.AddText(L"ab");
    widget.NewLine(0);
    widget.SetComposeColor(Color(10, 20, 30, 128));
    widget.AddText(L"c");
    widget.NewLine(0);
    widget.mAlpha = 0.5f;
    Graphics g(nullptr);
    widget.Draw(&g);
    ASSERT_EQ(font.mDrawn->size(), 2u);
    EXPECT_EQ(font.mDrawn->at(0).y, 12);
    EXPECT_EQ(font.mDrawn->at(0).color, Color(200, 100, 50, 127));
    EXPECT_EQ(font.mDrawn->at(1).y, 30);
    EXPECT_EQ(font.mDrawn->at(1).color, Color(10, 20, 30, 64));
}

// The font draws no more of one string than its glyph pool holds: a run far
// longer keeps its whole width for the layout, and only what can be drawn is
// drawn each frame.
TEST_F(FancyTextComposeTest, ARunLongerThanTheFontDrawsKeepsItsWidthAndOnlyWhatCanBeDrawn) {
    const std::wstring word(1000000, L'w');
    widget.AddText(word);
    widget.NewLine(0);
    EXPECT_EQ(widget.mChunks[0].mWidth, 7000000);
    Graphics g(nullptr);
    widget.Draw(&g);
    ASSERT_EQ(font.mDrawn->size(), 1u);
    const std::wstring& drawn = font.mDrawn->at(0).text;
    EXPECT_GE(drawn.size(), static_cast<size_t>(kRenderCommandPoolSize));
    EXPECT_LT(drawn.size(), word.size() / 10);
    EXPECT_EQ(word.compare(0, drawn.size(), drawn), 0);
}

TEST_F(FancyTextComposeTest, ClearResetsTheComposer) {
    widget.SetComposeAlignment(1);
    widget.AddText(L"x");
    widget.NewLine(3);
    widget.Update();
    widget.Clear();
    EXPECT_TRUE(widget.mChunks.empty());
    EXPECT_EQ(widget.mComposeAlignment, -1);
    EXPECT_EQ(widget.mComposeFont, nullptr);
    EXPECT_EQ(widget.mComposeColor, Color(0, 0, 0, 255));
    EXPECT_EQ(widget.mCursorY + widget.mTextHeight + widget.mBaseline + widget.mAnimTicker, 0);
}

}  // namespace
}  // namespace Nuzo
