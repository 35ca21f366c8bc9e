// Text through the drawing context: colour codes, justification, the clip
// test of a baseline and word wrapping. A font of fixed 10-pixel advances
// records every string it is asked to draw (its layer has no glyph sheet, so
// nothing reaches GL).
#include <gtest/gtest.h>

#include "NuzoAppFramework/fonts/ImageFont.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "tests/NuzoAppFramework/fonts/FontTestSupport.h"

namespace Nuzo {
namespace {

// Letters, the caret and the space, each 10 wide; ascent 10, line height 12.
std::string FixedWidthDescriptor() {
    // Both lists grow in step, with a comma before each entry but the first, so the nth character
    // pairs with the nth width: ("a", "b", ...) (10, 10, ...).
    std::string chars;
    std::string widths;
    for (char c : std::string("abcdefghijklmnopqrstuvwxyz^ ")) {
        chars += std::string(chars.empty() ? "" : ", ") + "\"" + c + "\"";
        widths += std::string(widths.empty() ? "" : ", ") + "10";
    }
    return "CreateLayer Main; LayerSetAscent Main 10; LayerSetHeight Main 12;\n"
           "LayerSetCharWidths Main (" + chars + ") (" + widths + ");";
}

// One DrawString call as the font received it. The defaulted equality lets whole vectors of calls
// be compared at once.
struct DrawnText {
    int x;
    int y;
    std::wstring text;
    Color color;
    bool operator==(const DrawnText&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. Narrowing
// each wchar_t is enough for the ASCII texts used here.
void PrintTo(const DrawnText& d, std::ostream* out) {
    *out << "(" << d.x << ", " << d.y << ", \"" << std::string(d.text.begin(), d.text.end()) << "\", "
         << d.color.mRed << "/" << d.color.mGreen << "/" << d.color.mBlue << "/" << d.color.mAlpha << ")";
}

// The real font, with every DrawString call it receives recorded.
class RecordingFont : public ImageFont {
public:
    explicit RecordingFont(const ImageFont& font) : ImageFont(font) {}

    void DrawString(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                    const TRect<int>& clip) override {
        // Recorded before the base class runs, so the values are those Graphics passed: colour
        // codes already removed and coordinates not yet translated.
        mDrawn.push_back(DrawnText{x, y, text, color});
        ImageFont::DrawString(g, x, y, text, color, clip);
    }

    std::vector<DrawnText> mDrawn;
};

class GraphicsTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir.WriteFile("fixed.txt", FixedWidthDescriptor());
        // The local font ends with SetUp. The recording copy shares its FontData by reference
        // count, which keeps the data alive.
        ImageFont loaded(kNoApp, mDir / "fixed.txt");
        ASSERT_TRUE(loaded.mFontData->mLoaded);
        mFont = std::make_unique<RecordingFont>(loaded);
        // Graphics receives a plain pointer. mGraphics is declared after mFont and so is destroyed
        // before the font it points to.
        mGraphics.SetFont(mFont.get());
        mGraphics.SetColor(kContextColor);
    }

    std::vector<DrawnText>& Drawn() { return mFont->mDrawn; }

    // The alpha of 200 is deliberately not 255: colours set by codes replace red, green and blue
    // but must keep this alpha.
    static constexpr Color kContextColor{10, 20, 30, 200};
    ZrTest::TempDir mDir;
    std::unique_ptr<RecordingFont> mFont;
    Graphics mGraphics;
};

// A code is a caret, six characters and one closing character, eight in all, and takes no width.
// In "a^FF0000^b" the first run is 10 wide, so "b" starts at x 10 and the total is 20.
TEST_F(GraphicsTextTest, ColourCodesSplitTheTextIntoColouredRuns) {
    const Color red(255, 0, 0, 200);
    struct Row {
        const char* name;
        std::wstring text;
        // The colour that ^oldclr^ brings back, as 0xRRGGBB: 0x00336699 gives (0x33, 0x66, 0x99)
        // with the context's alpha.
        int oldColor;
        std::vector<DrawnText> drawn;
        int width;
    } const rows[] = {
        {"a colour code", L"a^FF0000^b", -1, {{0, 50, L"a", kContextColor}, {10, 50, L"b", red}}, 20},
        {"lower-case digits, any closing character", L"^ff0000xab", -1, {{0, 50, L"ab", red}}, 20},
        {"other characters count as the digit 0", L"^FFZZ00^a", -1, {{0, 50, L"a", red}}, 10},
        {"old colour", L"^oldclr^a", 0x00336699, {{0, 50, L"a", Color(0x33, 0x66, 0x99, 200)}}, 10},
        {"a code beginning o that is not oldclr sets black", L"^oldxyz^a", 0x00336699,
         {{0, 50, L"a", Color(0, 0, 0, 200)}}, 10},
        {"a doubled caret is one caret", L"a^^b", -1, {{0, 50, L"a^b", kContextColor}}, 30},
        {"a cut-off code ends the text", L"ab^FF00", -1, {{0, 50, L"ab", kContextColor}}, 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Drawn().clear();
        // WriteString leaves the last code's colour in the context, so each row has to start from
        // the context colour again.
        mGraphics.SetColor(kContextColor);
        EXPECT_EQ(mGraphics.WriteString(row.text, 0, 50, 0, -1, true, 0, -1, row.oldColor), row.width);
        EXPECT_EQ(Drawn(), row.drawn);
        EXPECT_EQ(mGraphics.GetColor(), row.drawn.back().color) << "the last code's colour stays";
    }
}

TEST_F(GraphicsTextTest, MeasuringWritesNothingAndKeepsTheColour) {
    // Four visible letters at 10 each make 40; the eight characters of the code add nothing.
    EXPECT_EQ(mGraphics.WriteString(L"a^FF0000^bcd", 0, 50, 0, -1, false, 0, -1, -1), 40);
    // Offset 2 and length 3 select "cde", which is 30 wide.
    EXPECT_EQ(mGraphics.WriteString(L"abcdef", 0, 50, 0, -1, false, 2, 3, -1), 30) << "offset and length";
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(mGraphics.GetColor(), kContextColor);
}

TEST_F(GraphicsTextTest, JustificationMovesTheTextInItsWidth) {
    struct Row {
        const char* name;
        int justification;
        // "abcd" is 40 wide in a field of 100, leaving 60: centring adds 30 to x 7, right
        // justification adds 60. The returned width stays that of the text, 40.
        int x;
    } const rows[] = {{"centred", 0, 7 + 30}, {"right", 1, 7 + 60}, {"left", -1, 7}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Drawn().clear();
        EXPECT_EQ(mGraphics.WriteString(L"abcd", 7, 50, 100, row.justification, true, 0, -1, -1), 40);
        ASSERT_EQ(Drawn().size(), 1u);
        EXPECT_EQ(Drawn()[0].x, row.x);
    }
}

TEST_F(GraphicsTextTest, OnlyABaselineInsideTheClipDraws) {
    struct Row {
        const char* name;
        // In local coordinates, before the translation by 10. Baseline 139 becomes 149, and its
        // ascent of 10 reaches up to row 139, the last one in the clip; 140 reaches only row 140.
        // At the top the baseline itself decides: 29 becomes 39, above row 40.
        int baseline;
        bool drawn;
    } const rows[] = {
        {"one pixel above the clip top", 29, false},
        {"on the clip top", 30, true},
        {"ascent still reaching into the clip", 139, true},
        {"ascent at the clip bottom", 140, false},
    };
    mGraphics.Translate(0, 10);
    mGraphics.SetClipRect(0, 30, 100, 100); // target rows 40 to 139
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Drawn().clear();
        mGraphics.DrawString(L"ab", 3, row.baseline);
        EXPECT_EQ(Drawn().size(), row.drawn ? 1u : 0u);
        if (row.drawn) {
            EXPECT_EQ(Drawn()[0], (DrawnText{3, row.baseline, L"ab", kContextColor})) << "untranslated";
        }
    }
}

TEST_F(GraphicsTextTest, RunsLongerThanAnyFixedBufferAreWrittenWhole) {
    const std::wstring text = std::wstring(4500, L'a') + L"^00FF00^" + std::wstring(500, L'b');
    // 5000 letters at 10 each make 50000, and the second run starts after the first 4500, at
    // 45000.
    EXPECT_EQ(mGraphics.WriteString(text, 0, 50, 0, -1, true, 0, -1, -1), 50000);
    ASSERT_EQ(Drawn().size(), 2u);
    EXPECT_EQ(Drawn()[0].text, std::wstring(4500, L'a'));
    EXPECT_EQ(Drawn()[1].x, 45000);
    EXPECT_EQ(Drawn()[1].text.size(), 500u);
}

TEST_F(GraphicsTextTest, WordWrappingBreaksLinesAtSpacesNewlinesAndOverlongWords) {
    // A rectangle 50 wide at (5, 100): first baseline 110, lines 12 apart.
    struct Row {
        const char* name;
        std::wstring text;
        int lastWidthIn; // -1: no last-width pointer
        std::vector<DrawnText> drawn;
        // Lines times 12, counting empty lines: "ab\n\ncd" has three and gives 36, though two are
        // drawn.
        int height;
        // The widest line's text, without the starting width: "abc" after a last width of 30 draws
        // "ab" and "c", so this is 20, not 50.
        int maxWidth;
        int lineCount;
        // The width of the final line, which a following text could continue from. It is 0 after a
        // trailing newline, since that line is empty.
        int lastWidthOut;
    };
    auto at = [](int x, int y, const wchar_t* text) { return DrawnText{x, y, text, kContextColor}; };
    // A line may fill the 50 pixels exactly, so "ab cd" fits. "abc def" would need 70 and breaks
    // at its space. In "abcd   efg" the second space is the last break reached, so the first line
    // keeps one space and is 50 wide. With a last width of 45 just 5 pixels remain, yet "a" is
    // still placed there: a line takes at least one character, or wrapping could not advance.
    const Row rows[] = {
        {"fits on one line", L"ab cd", -1, {at(5, 110, L"ab cd")}, 12, 50, 1, -1},
        {"breaks at the last space", L"abc def gh", -1,
         {at(5, 110, L"abc"), at(5, 122, L"def"), at(5, 134, L"gh")}, 36, 30, 3, -1},
        {"a word wider than the line breaks inside it", L"abcdefgh", -1,
         {at(5, 110, L"abcde"), at(5, 122, L"fgh")}, 24, 50, 2, -1},
        {"spaces after a break are passed over", L"abcd   efg", -1,
         {at(5, 110, L"abcd "), at(5, 122, L"efg")}, 24, 50, 2, -1},
        {"a newline breaks", L"ab\ncd", -1, {at(5, 110, L"ab"), at(5, 122, L"cd")}, 24, 20, 2, -1},
        {"two newlines leave an empty line", L"ab\n\ncd", -1, {at(5, 110, L"ab"), at(5, 134, L"cd")}, 36, 20, 3,
         -1},
        {"a trailing newline adds a line", L"ab\n", 25, {at(30, 110, L"ab")}, 24, 20, 2, 0},
        {"the first line starts after the last width", L"abc", 30, {at(35, 110, L"ab"), at(5, 122, L"c")}, 24,
         20, 2, 10},
        {"colour codes take no room", L"ab^00FF00^cd", -1,
         {at(5, 110, L"ab"), DrawnText{25, 110, L"cd", Color(0, 255, 0, 200)}}, 12, 40, 1, -1},
        {"a doubled caret is measured once", L"ab^^cd", -1, {at(5, 110, L"ab^cd")}, 12, 50, 1, -1},
        {"a single character wider than the line", L"ab", 45, {at(50, 110, L"a"), at(5, 122, L"b")}, 24, 10, 2,
         10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Drawn().clear();
        mGraphics.SetColor(kContextColor);
        // The expected values are never -7, so an output left unwritten fails the comparison.
        int maxWidth = -7;
        int lineCount = -7;
        int lastWidth = row.lastWidthIn;
        int* lastWidthOut = row.lastWidthIn >= 0 ? &lastWidth : nullptr;
        // The rectangle's height of 0 does not limit the lines; rows with three lines still draw.
        const int height = mGraphics.WriteWordWrapped(TRect<int>(5, 100, 50, 0), row.text, -1, -1, &maxWidth, -1,
                                                      lastWidthOut, &lineCount);
        EXPECT_EQ(Drawn(), row.drawn);
        EXPECT_EQ(height, row.height);
        EXPECT_EQ(maxWidth, row.maxWidth);
        EXPECT_EQ(lineCount, row.lineCount);
        if (lastWidthOut != nullptr) {
            EXPECT_EQ(lastWidth, row.lastWidthOut);
        }
        EXPECT_EQ(mGraphics.GetColor(), kContextColor) << "wrapping gives the colour back";

        // GetWordWrappedHeight has no last-width argument, so it is compared just for rows that
        // start at the left edge. Measuring must agree with writing on height and widest line.
        if (row.lastWidthIn < 0) {
            Drawn().clear();
            int measuredWidth = -7;
            EXPECT_EQ(mGraphics.GetWordWrappedHeight(50, row.text, -1, &measuredWidth, -1), height);
            EXPECT_EQ(measuredWidth, row.maxWidth);
        }
    }
}

TEST_F(GraphicsTextTest, WrappedLinesOutsideTheClipAreSkippedButCounted) {
    mGraphics.SetClipRect(0, 0, 320, 115); // band up to 115 + 12: baselines 110 and 122
    int maxWidth = 0;
    int lineCount = 0;
    // Each pair of words is 50 wide, which gives baselines 110, 122 and 134. The third lies beyond
    // 127 and is not drawn, but the height still counts it: 3 x 12 = 36.
    const int height = mGraphics.WriteWordWrapped(TRect<int>(5, 100, 50, 0), L"ab cd ef gh ij kl", -1, -1,
                                                  &maxWidth, -1, nullptr, &lineCount);
    EXPECT_EQ(Drawn(), (std::vector<DrawnText>{{5, 110, L"ab cd", kContextColor}, {5, 122, L"ef gh", kContextColor}}))
        << "the last line is outside the band, and its baseline outside the clip";
    EXPECT_EQ(lineCount, 3);
    EXPECT_EQ(height, 36);
}

TEST_F(GraphicsTextTest, MaxCharsStopsTheText) {
    int lineCount = 0;
    // Seven characters are allowed: five fill the first line and two go to the next. The
    // rectangle's top is 0, so the ascent puts the first baseline at 10.
    mGraphics.WriteWordWrapped(TRect<int>(0, 0, 50, 0), L"abcdefghij", -1, -1, nullptr, 7, nullptr, &lineCount);
    EXPECT_EQ(Drawn(), (std::vector<DrawnText>{{0, 10, L"abcde", kContextColor}, {0, 22, L"fg", kContextColor}}));
}

TEST_F(GraphicsTextTest, WordWrappedStringPutsItsFirstBaselineAtY) {
    int maxWidth = 0;
    // Here y is the baseline itself, while WriteWordWrapped takes a rectangle's top and adds the
    // ascent. Each word is 30 wide in 40, so right justification moves it by 10.
    mGraphics.DrawStringWordWrapped(L"abc def", 4, 60, 40, 20, 1, &maxWidth);
    EXPECT_EQ(Drawn(), (std::vector<DrawnText>{{4 + 10, 60, L"abc", kContextColor},
                                              {4 + 10, 80, L"def", kContextColor}}))
        << "right-justified in 40, lines 20 apart";
    EXPECT_EQ(maxWidth, 30);
}

// Built without the fixture, whose SetUp would set a font. Every call must cope with the missing
// font and report 0.
TEST(GraphicsTextWithoutFontTest, DrawsAndMeasuresNothing) {
    Graphics g;
    g.DrawString(L"abc", 0, 10);
    EXPECT_EQ(g.StringWidth(L"abc"), 0);
    EXPECT_EQ(g.WriteString(L"abc", 0, 10, 100, 0, true, 0, -1, -1), 0);
    EXPECT_EQ(g.WriteWordWrapped(TRect<int>(0, 0, 50, 0), L"abc", -1, -1, nullptr, -1, nullptr, nullptr), 0);
}

} // namespace
} // namespace Nuzo
