/*
 * Checks the base widget without a window: colour table, mouse and touch translation, geometry,
 * layout against another widget, and keyboard focus. The mouse and touch tests drive a
 * LoggingWidget and compare the text its handlers leave in an EventLog. The layout cases are rows
 * of one parameter table, all run through the same test body. The focus tests need a
 * WidgetManager, which holds the focused widget and the key states. Widgets live on the stack, so
 * tests that attach one detach it before it is destroyed.
 */
#include "NuzoAppFramework/widgets/Widget.h"

#include <gtest/gtest.h>

#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "tests/NuzoAppFramework/widgets/WidgetEventLog.h"

namespace {

using Nuzo::Color;
using Nuzo::TRect;
using Nuzo::Widget;
using ZrTest::EventLog;
using ZrTest::LoggingWidget;

TEST(WidgetColorTest, ReadingPastTheTableGivesBlackOrTheDefault) {
    Widget widget;
    int rows[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    widget.SetColors(rows, 3);
    // Three rows give valid indexes 0 to 2, so both 5 and -1 fall outside. The caller's default is
    // used only for a missing entry, as the last check with index 1 shows.
    EXPECT_EQ(widget.GetColor(5), Color(0, 0, 0, 255));
    EXPECT_EQ(widget.GetColor(-1), Color(0, 0, 0, 255));
    EXPECT_EQ(widget.GetColor(5, Color(9, 9, 9)), Color(9, 9, 9));
    EXPECT_EQ(widget.GetColor(1, Color(9, 9, 9)), Color(4, 5, 6));
}

TEST(WidgetColorTest, SettingPastTheEndGrowsWithOpaqueBlack) {
    Widget widget;
    int rows[3][4] = {{1, 2, 3, 4}, {4, 5, 6, 7}, {7, 8, 9, 10}};
    widget.SetColors(rows, 3);
    // Writing index 5 of a three-entry table makes it six entries long. Entries 0 to 2 keep their
    // values, and the gap at 3 and 4 is filled with the default colour.
    widget.SetColor(5, Color(10, 20, 30));
    ASSERT_EQ(widget.mColors.size(), 6u);
    EXPECT_EQ(widget.mColors[2], Color(7, 8, 9, 10));
    EXPECT_EQ(widget.mColors[3], Color());
    EXPECT_EQ(widget.mColors[4], Color());
    EXPECT_EQ(widget.mColors[5], Color(10, 20, 30));
    // A new table replaces the old one entirely.
    widget.SetColors(rows, 1);
    EXPECT_EQ(widget.mColors.size(), 1u);
}

TEST(WidgetMouseTest, ClickCountsMapToButtonsAndClicks) {
    struct Case {
        int clickCount;
        const char* expected;
    };
    // The sign and size of the count choose the button. Values 1 and 2 are clicks of button 0, 3
    // is one click of button 2, and negative counts are button 1 with the sign removed. Zero stays
    // on button 0 with no clicks.
    const Case cases[] = {{1, "w down (4,5) b0 c1"}, {2, "w down (4,5) b0 c2"}, {3, "w down (4,5) b2 c1"},
                          {-1, "w down (4,5) b1 c1"}, {-2, "w down (4,5) b1 c2"}, {0, "w down (4,5) b0 c0"}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.clickCount);
        EventLog log;
        LoggingWidget widget(&log, "w");
        widget.MouseDown(4, 5, row.clickCount);
        std::string up = row.expected;
        // Swaps the four letters of "down" at index 2 for "up", so "w down (4,5) b0 c1" becomes "w
        // up (4,5) b0 c1". The index holds only while the widget's name is one letter long.
        up.replace(2, 4, "up");
        widget.MouseUp(4, 5, row.clickCount);
        EXPECT_EQ(log, (EventLog{row.expected, up}));
    }
}

TEST(WidgetMouseTest, TouchPointsAreTruncatedTowardZero) {
    EventLog log;
    LoggingWidget widget(&log, "w");
    Nuzo::_Touch touch;
    touch.mX = 10.9f;
    touch.mY = -0.5f;
    widget.TouchBegan(&touch);
    // A coordinate that is not a number has no integer value, and -1 is expected for it. The y of
    // -0.5 is kept from the first event and truncates to 0, not -1.
    touch.mX = std::nanf("");
    widget.TouchMoved(&touch);
    EXPECT_EQ(log, (EventLog{"w down (10,0) b0 c1", "w drag (-1,0)"}));
}

TEST(WidgetGeometryTest, ContainsAndInsetRectUseTheParentsCoordinates) {
    Widget widget;
    widget.Resize(10, 20, 30, 40);
    // The left and top edges belong to the widget, the right and bottom ones do not: x runs from
    // 10 to 39 and y from 20 to 59.
    EXPECT_TRUE(widget.Contains(10, 20));
    EXPECT_FALSE(widget.Contains(40, 20));
    EXPECT_FALSE(widget.Contains(10, 60));
    // The insets are left, top, right, bottom. The corner moves to 10 + 1 and 20 + 2, and the size
    // shrinks to 30 - 1 - 3 = 26 by 40 - 2 - 4 = 34.
    widget.mTouchInsets = Nuzo::Insets(1, 2, 3, 4);
    EXPECT_EQ(widget.GetInsetRect(), TRect<int>(11, 22, 26, 34));
}

TEST(WidgetGeometryTest, NumberOfDecimalDigits) {
    Widget widget;
    // Zero still counts as one digit. The other values sit on both sides of a power of ten, and
    // the last is the largest 32-bit int.
    const std::pair<int, int> cases[] = {{0, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {2147483647, 10}};
    for (auto [value, digits] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(widget.GetNumDigits(value), digits);
    }
}

// One row of the layout table. What x, y, width and height mean depends on the flags: a margin
// added to an edge or size of the relative widget, or the value itself for the LAY_Set flags.
struct LayoutCase {
    const char* name;
    int flags;
    bool relativeIsParent;
    int x, y, width, height;
    TRect<int> expected;
};

// The widget starts at (5, 6) 40x30; the relative widget is at (100, 200)
// 80x60 (counted as at (0, 0) when it is the parent).
class WidgetLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(WidgetLayoutTest, PlacesTheWidget) {
    const LayoutCase& row = GetParam();
    Widget relative;
    relative.Resize(100, 200, 80, 60);
    Widget widget;
    widget.Resize(5, 6, 40, 30);
    if (row.relativeIsParent)
        relative.AddWidget(&widget);
    widget.Layout(row.flags, &relative, row.x, row.y, row.width, row.height);
    EXPECT_EQ(widget.GetRect(), row.expected);
    // Runs for the sibling cases too, where the widget was never added.
    relative.RemoveWidget(&widget);
}

using namespace Nuzo;

// Later steps build on earlier ones. In "AboveUsesTheNewHeight" the height becomes 10 first, so y
// = 200 - 10 - 5 = 185. In "GrowToRightAfterMovingLeft" the left edge moves to 110 and the right
// edge is 180 - 5 = 175, leaving a width of 65. Growing left or up here only extends the size: 100
// - 5 = 95 and 200 - 6 = 194. Centring 81 in 80 gives -1 / 2 = 0. The row's name becomes part of
// the test name, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WidgetLayoutTest,
    ::testing::Values(
        LayoutCase{"CentreInParentBelowItsTop", LAY_HCenter | LAY_SameTop, true, 0, 8, 0, 0, {20, 8, 40, 30}},
        LayoutCase{"CentreOnSibling", LAY_HCenter | LAY_VCenter, false, 0, 0, 0, 0, {120, 215, 40, 30}},
        LayoutCase{"SameSizePlusMargin", LAY_SameWidth | LAY_SameHeight, false, 2, 2, -10, 4, {5, 6, 70, 64}},
        LayoutCase{"SetEverything", LAY_SetLeft | LAY_SetTop | LAY_SetWidth | LAY_SetHeight, false, 1, 2, 3, 4,
                   {1, 2, 3, 4}},
        LayoutCase{"AboveUsesTheNewHeight", LAY_SetHeight | LAY_Above, false, 0, -5, 0, 10, {5, 185, 40, 10}},
        LayoutCase{"Below", LAY_Below, false, 0, 3, 0, 0, {5, 263, 40, 30}},
        LayoutCase{"RightOf", LAY_Right, false, 4, 0, 0, 0, {184, 6, 40, 30}},
        LayoutCase{"LeftOf", LAY_Left, false, -4, 0, 0, 0, {56, 6, 40, 30}},
        LayoutCase{"SameLeftAndRightEdges", LAY_SameRight, false, 0, 0, 0, 0, {140, 6, 40, 30}},
        LayoutCase{"SameBottom", LAY_SameBottom, false, 0, 0, 0, 0, {5, 230, 40, 30}},
        LayoutCase{"GrowToRightAfterMovingLeft", LAY_SameLeft | LAY_GrowToRight, false, 10, 0, -5, 0,
                   {110, 6, 65, 30}},
        LayoutCase{"GrowToLeftEdge", LAY_GrowToLeft, false, 0, 0, 0, 0, {5, 6, 95, 30}},
        LayoutCase{"GrowToTopEdge", LAY_GrowToTop, false, 0, 0, 0, 0, {5, 6, 40, 194}},
        LayoutCase{"GrowToBottomEdge", LAY_GrowToBottom, false, 0, 0, 0, 0, {5, 6, 40, 254}},
        LayoutCase{"CentringTruncatesTowardZero", LAY_SetWidth | LAY_HCenter, true, 0, 0, 81, 0, {0, 6, 81, 30}},
        LayoutCase{"UnusedBitsDoNothing", 4 | 8 | (1 << 22), false, 1, 1, 1, 1, {5, 6, 40, 30}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(WidgetLayoutParentTest, CentringAnOddRemainderTruncates) {
    Widget parent;
    parent.Resize(0, 0, 81, 61);
    Widget widget;
    widget.Resize(0, 0, 40, 30);
    parent.AddWidget(&widget);
    // (81 - 40) / 2 = 20.5 becomes 20, and (61 - 30) / 2 = 15.5 becomes 15.
    widget.Layout(LAY_HCenter | LAY_VCenter, &parent, 0, 0, 0, 0);
    EXPECT_EQ(widget.GetRect(), TRect<int>(20, 15, 40, 30));
    parent.RemoveWidget(&widget);
}

TEST(WidgetStateTest, KeyTabMovesFocusToTheNeighbour) {
    Nuzo::WidgetManager manager(nullptr);
    EventLog log;
    LoggingWidget first(&log, "first");
    LoggingWidget second(&log, "second");
    manager.AddWidget(&first);
    manager.AddWidget(&second);
    // Each link works in one direction only, so both have to be set for Tab to go forward and
    // back.
    first.mTabNext = &second;
    second.mTabPrev = &first;
    first.KeyDown(KEYCODE_TAB);
    EXPECT_EQ(manager.mFocusWidget, &second);
    // The direction is read from the manager's key table, not from the event, so Shift is marked
    // as held there before the second Tab.
    manager.mKeyDown[KEYCODE_SHIFT] = true;
    second.KeyDown(KEYCODE_TAB);
    EXPECT_EQ(manager.mFocusWidget, &first);
    first.KeyDown(KEYCODE_SHIFT);
    EXPECT_EQ(manager.mFocusWidget, &first);
    // The widgets are declared after the manager and so are destroyed before it. Taking them out
    // here keeps it from holding pointers to dead widgets.
    manager.RemoveAllWidgets();
}

TEST(WidgetStateTest, AWidgetOutsideTheManagerCannotTakeTheFocus) {
    Nuzo::WidgetManager manager(nullptr);
    Widget loose;
    manager.SetFocus(&loose);
    EXPECT_EQ(manager.mFocusWidget, nullptr);
    EXPECT_FALSE(loose.mHasFocus);
}

} // namespace
