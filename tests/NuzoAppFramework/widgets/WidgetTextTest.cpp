// The widget text helpers' placement arithmetic, with a font of fixed metrics.

#include <gtest/gtest.h>

#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Font.h"
#include "NuzoAppFramework/widgets/Widget.h"
#include "tests/NuzoAppFramework/widgets/FixedTestFont.h"

namespace {

using Nuzo::Color;
using Nuzo::TPoint;
using Nuzo::TRect;

// Every character is 7 pixels wide; ascent 12, height 16.
using FixedFont = ZrTest::FixedTestFont;

TEST(WidgetTextTest, CentredLineRectangleCoversTheTextAndItsShadow) {
    struct Case {
        const char* name;
        bool shadow;
        TPoint<int> offset;
        TRect<int> expected;
    };
    // The y passed in is the baseline, so the top is 50 - 12 = 38. A shadow widens the rectangle
    // by the size of its offset: (2, 3) gives 37 x 19 from the same corner. A negative offset also
    // moves the corner, so (-2, -1) starts at (30, 37).
    const Case cases[] = {
        // 5 characters, 35 wide, in a 100-wide widget: x = 32 (65 / 2 truncated).
        {"plain", false, {0, 0}, {32, 38, 35, 16}},
        {"shadow down right", true, {2, 3}, {32, 38, 37, 19}},
        {"shadow up left", true, {-2, -1}, {30, 37, 37, 17}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        FixedFont font;
        Nuzo::Graphics g(nullptr);
        g.SetFont(&font);
        Nuzo::Widget widget;
        widget.Resize(0, 0, 100, 20);
        const TRect<int> rect = row.shadow ? widget.WriteCenteredLine(&g, 50, L"hello", Color(1, 2, 3),
                                                                      Color(4, 5, 6), row.offset)
                                           : widget.WriteCenteredLine(&g, 50, L"hello");
        EXPECT_EQ(rect, row.expected);
        if (row.shadow) {
            EXPECT_EQ(g.GetColor(), Color(1, 2, 3)); // the main colour is left in force
        }
    }
}

TEST(WidgetTextTest, WithoutAFontACentredLineIsEmptyAtTheMiddle) {
    Nuzo::Graphics g(nullptr);
    Nuzo::Widget widget;
    widget.Resize(0, 0, 101, 20);
    // With no font there is no width to halve and no ascent to subtract, which leaves x = 101 / 2
    // = 50 and y at the baseline.
    EXPECT_EQ(widget.WriteCenteredLine(&g, 50, L"hello"), TRect<int>(50, 50, 0, 0));
}

TEST(WidgetTextTest, WriteStringRestoresTheContextsColourCodeSetting) {
    Nuzo::Graphics g(nullptr);
    // Set to the opposite of the widget's own setting, so that a missing restore would show.
    g.mWriteColoredString = false;
    Nuzo::Widget widget;
    widget.WriteString(&g, L"text", 0, 0, 100, 0, true, 0, -1);
    EXPECT_FALSE(g.mWriteColoredString);
}

TEST(WidgetTextTest, WordWrappedTextGoesThroughTheContextInTheWidgetsColourCodeSetting) {
    FixedFont font;
    Nuzo::Graphics g(nullptr);
    g.SetFont(&font);
    Nuzo::Widget widget;
    const std::wstring text = L"aaa bbb ccc ddd";  // 15 characters, 105 pixels
    // The context's own answer with the widget's setting (on).
    g.mWriteColoredString = true;
    // The expected values come from the context itself rather than from fixed numbers. At 7 pixels
    // a character, "aaa bbb" takes 49 of the 70 pixels and "aaa bbb ccc" would take 77, so the
    // text wraps.
    const int expectedHeight = g.GetWordWrappedHeight(70, text, -1, nullptr, -1);
    const int expectedWritten = g.WriteWordWrapped(TRect<int>(0, 0, 70, 100), text, -1, 0, nullptr, -1, nullptr,
                                                   nullptr);

    // Turned off before the widget's calls, which must switch it on for the work and put it back
    // afterwards. The setting is checked after each call, since either could leave it changed.
    g.mWriteColoredString = false;
    EXPECT_EQ(widget.GetWordWrappedHeight(&g, 70, text, -1), expectedHeight);
    EXPECT_FALSE(g.mWriteColoredString);
    EXPECT_EQ(widget.WriteWordWrapped(&g, TRect<int>(0, 0, 70, 100), text, -1, 0), expectedWritten);
    EXPECT_FALSE(g.mWriteColoredString);
    // Guards the comparison above: if the text fitted on one line, equal heights would say nothing
    // about wrapping.
    EXPECT_GT(expectedHeight, font.GetLineSpacing()) << "the text needs more than one line";
}

} // namespace
