/*
 * Plays scripted touches into a WidgetManager and checks which widget hears them, in which order
 * and in whose coordinates. A begin picks the topmost widget that can be hit and makes it
 * mTouchWidget; moves and the lift then go to that widget, while mOverWidget follows whether the
 * finger is still on it. The button tests read the result through a listener and the others
 * through logging widgets, both writing to an EventLog. Widgets are taken off the manager before
 * they are destroyed.
 */
#include "NuzoAppFramework/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include "NuzoAppFramework/widgets/ButtonWidget.h"
#include "tests/NuzoAppFramework/widgets/WidgetEventLog.h"

namespace {

using Nuzo::ButtonWidget;
using Nuzo::WidgetManager;
using ZrTest::EventLog;
using ZrTest::LoggingButtonListener;
using ZrTest::LoggingWidget;
using ZrTest::PlayTouches;
using ZrTest::TouchStep;

// Buttons 1 (0,0 100x50) and 2 (50,0 100x50) overlap, 2 on top; button 3
// (0,100 100x50) is disabled. With the modal layer, a panel at (200,200)
// holding button 4 at its top-left corner is the modal base.
class ButtonTree {
public:
    // Button 2 is added after button 1 and so wins where they overlap, x 50 to 100. The panel goes
    // on last and becomes the modal base, which puts the three other buttons below the layer.
    explicit ButtonTree(bool modal) {
        manager.Resize(320, 480);
        Place(button1, 0, 0);
        Place(button2, 50, 0);
        Place(button3, 0, 100);
        button3.SetDisabled(true);
        if (modal) {
            panel.Resize(200, 200, 100, 100);
            button4.Resize(0, 0, 50, 50);
            panel.AddWidget(&button4);
            manager.AddWidget(&panel);
            manager.AddBaseModal(&panel);
        }
    }
    // The buttons and the panel are declared after the manager and so are destroyed first; this
    // detaches them while they are still alive.
    ~ButtonTree() { manager.RemoveAllWidgets(); }

    void Place(ButtonWidget& button, int x, int y) {
        button.Resize(x, y, 100, 50);
        manager.AddWidget(&button);
    }

    EventLog log;
    LoggingButtonListener listener{&log};
    WidgetManager manager{nullptr};
    ButtonWidget button1{1, &listener};
    ButtonWidget button2{2, &listener};
    ButtonWidget button3{3, &listener};
    // It has no log, so a touch the panel itself receives leaves no line among the button events.
    LoggingWidget panel{nullptr, "panel"};
    ButtonWidget button4{4, &listener};
};

// One row of the table: the touches to play, as 'b' for begin, 'm' for move and 'e' for end with
// screen coordinates, and the full log they must give.
struct TouchCase {
    const char* name;
    bool modal;
    std::vector<TouchStep> touches;
    EventLog expected;
};

class ButtonTouchSequenceTest : public ::testing::TestWithParam<TouchCase> {};

TEST_P(ButtonTouchSequenceTest, GivesTheListenerEvents) {
    const TouchCase& row = GetParam();
    ButtonTree tree(row.modal);
    PlayTouches(tree.manager, row.touches);
    EXPECT_EQ(tree.log, row.expected);
    // However a sequence ends, nothing stays hovered or captured.
    EXPECT_EQ(tree.manager.mOverWidget, nullptr);
    EXPECT_EQ(tree.manager.mTouchWidget, nullptr);
}

// The order of a whole tap: the hover comes before the press, and "depress" comes before the hover
// ends. A lift away from the button gives no "depress".
const EventLog kTapOn1 = {"enter 1", "press1 1", "press 1", "depress 1", "leave 1"};

// Button 1 covers x 0 to 99 and button 2 x 50 to 149, so (75,10) lies in both and x 150, being 50
// + 100, in neither. A drag to (10,60) is under button 1's height of 50: it leaves, and coming
// back enters again without a second press. Dragged to (75,10), button 1 loses the hover to the
// button above it, yet keeps the capture, so button 2 hears nothing. Button 4 starts at (200,200)
// on the screen, so (210,210) is its own (10,10).
INSTANTIATE_TEST_SUITE_P(
    Sequences, ButtonTouchSequenceTest,
    ::testing::Values(
        TouchCase{"Tap", false, {{'b', 10, 10}, {'e', 10, 10}}, kTapOn1},
        TouchCase{"TapWithFractionsAndSmallWobble", false, {{'b', 10.7f, 10.2f}, {'m', 12, 11}, {'e', 12.9f, 11}},
                  kTapOn1},
        TouchCase{"OverlapGoesToTopmost",
                  false,
                  {{'b', 75, 10}, {'e', 75, 10}},
                  {"enter 2", "press1 2", "press 2", "depress 2", "leave 2"}},
        TouchCase{"DragOffAndRelease",
                  false,
                  {{'b', 10, 10}, {'m', 10, 60}, {'e', 10, 60}},
                  {"enter 1", "press1 1", "press 1", "leave 1"}},
        TouchCase{"DragOffAndBack",
                  false,
                  {{'b', 10, 10}, {'m', 10, 60}, {'m', 10, 20}, {'e', 10, 20}},
                  {"enter 1", "press1 1", "press 1", "leave 1", "enter 1", "depress 1", "leave 1"}},
        TouchCase{"DragOntoOverlappingButtonKeepsCapture",
                  false,
                  {{'b', 10, 10}, {'m', 75, 10}, {'e', 75, 10}},
                  {"enter 1", "press1 1", "press 1", "leave 1"}},
        TouchCase{"BeginOnEmptySpaceThenMoveOntoButton", false, {{'b', 300, 300}, {'m', 10, 10}, {'e', 10, 10}}, {}},
        TouchCase{"DisabledButtonIgnoresTouch", false, {{'b', 10, 110}, {'e', 10, 110}}, {}},
        TouchCase{"RightEdgeIsOutside", false, {{'b', 150, 10}, {'e', 150, 10}}, {}},
        TouchCase{"ModalLayerBlocksButtonsBelow", true, {{'b', 10, 10}, {'e', 10, 10}}, {}},
        TouchCase{"ModalLayerButtonWorks",
                  true,
                  {{'b', 210, 210}, {'e', 210, 210}},
                  {"enter 4", "press1 4", "press 4", "depress 4", "leave 4"}},
        TouchCase{"TwoTapsInARow",
                  false,
                  {{'b', 10, 10}, {'e', 10, 10}, {'b', 140, 10}, {'e', 140, 10}},
                  {"enter 1", "press1 1", "press 1", "depress 1", "leave 1", "enter 2", "press1 2", "press 2",
                   "depress 2", "leave 2"}}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return info.param.name; });

TEST(WidgetManagerTouchTest, ThePressedWidgetSeesTheTouchInItsOwnCoordinates) {
    EventLog log;
    WidgetManager manager(nullptr);
    LoggingWidget outer(nullptr, "outer", 10, 20, 100, 100);
    LoggingWidget inner(&log, "inner", 3, 4, 50, 50);
    outer.AddWidget(&inner);
    manager.AddWidget(&outer);
    // The inner widget lies at (10 + 3, 20 + 4) = (13,24) on the screen. The press at (20.9,30.5)
    // becomes (7,6) with the fractions dropped, the move to (25,35) becomes (12,11) and the lift
    // at (26,36) becomes (13,12).
    PlayTouches(manager, {{'b', 20.9f, 30.5f}, {'m', 25, 35}, {'e', 26, 36}});
    EXPECT_EQ(log, (EventLog{"inner enter", "inner down (7,6) b0 c1", "inner drag (12,11)", "inner up (13,12) b0 c1",
                             "inner leave"}));
    manager.RemoveWidget(&outer);
}

TEST(WidgetManagerTouchTest, TouchesFallThroughWhereAWidgetIsTransparent) {
    EventLog log;
    WidgetManager manager(nullptr);
    LoggingWidget below(&log, "below", 0, 0, 100, 100);
    LoggingWidget above(&log, "above", 0, 0, 100, 100);
    // The upper widget covers the lower one fully but counts as solid from x 50 on, so the tap at
    // 10 falls through and the tap at 60 does not.
    above.mPointVisible = [](int x, int) { return x >= 50; };
    manager.AddWidget(&below);
    manager.AddWidget(&above);
    PlayTouches(manager, {{'b', 10, 10}, {'e', 10, 10}, {'b', 60, 10}, {'e', 60, 10}});
    EXPECT_EQ(log, (EventLog{"below enter", "below down (10,10) b0 c1", "below up (10,10) b0 c1", "below leave",
                             "above enter", "above down (60,10) b0 c1", "above up (60,10) b0 c1", "above leave"}));
    manager.RemoveAllWidgets();
}

TEST(WidgetManagerTouchTest, HiddenOrUntouchableWidgetsAreNotHit) {
    struct Case {
        const char* name;
        bool containerVisible;
        bool childTouchable;
        const char* hitName; // "" for nothing
    };
    // In the second row the container is passed over as well as its child. In the third it is
    // still visible and takes the touch its child refuses.
    const Case cases[] = {
        {"visible and touchable", true, true, "child"},
        {"hidden container hides its visible child", false, true, ""},
        {"untouchable child lets the container take it", true, false, "container"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        WidgetManager manager(nullptr);
        LoggingWidget container(nullptr, "container", 0, 0, 100, 100);
        LoggingWidget child(nullptr, "child", 10, 10, 20, 20);
        container.AddWidget(&child);
        manager.AddWidget(&container);
        container.SetVisible(row.containerVisible);
        child.mTouchable = row.childTouchable;
        // There is no lift, as the capture would be gone by the time it is read below.
        PlayTouches(manager, {{'b', 15, 15}});
        // The cast holds because the widgets in this tree are both LoggingWidgets; a null pointer
        // stays null and is turned into "" in the next check.
        auto* hit = static_cast<LoggingWidget*>(manager.mTouchWidget);
        EXPECT_EQ(hit == nullptr ? std::string() : hit->mName, row.hitName);
        // The widgets die at the end of each pass, so the container and the child in it leave the
        // manager first.
        manager.RemoveWidget(&container);
    }
}

// One widget at (0,0) 100x100 on the manager.
class OneWidgetTouchTest : public ::testing::Test {
protected:
    OneWidgetTouchTest() { manager.AddWidget(&widget); }
    ~OneWidgetTouchTest() override { manager.RemoveAllWidgets(); }

    EventLog log;
    WidgetManager manager{nullptr};
    LoggingWidget widget{&log, "w", 0, 0, 100, 100};
};

TEST_F(OneWidgetTouchTest, AWidgetThatWantsFocusGetsItBeforeThePress) {
    widget.mWantsFocus = true;
    PlayTouches(manager, {{'b', 5, 5}});
    // The focus arrives between the hover and the press, so the widget already has it when it
    // handles the down.
    EXPECT_EQ(log, (EventLog{"w enter", "w gotfocus", "w down (5,5) b0 c1"}));
    EXPECT_EQ(manager.mFocusWidget, &widget);
}

TEST_F(OneWidgetTouchTest, TouchInsetsShrinkTheHitArea) {
    // The inset of 10 takes the left edge off the hit area: x 5 now misses the widget, and x 15
    // still hits it.
    widget.mTouchInsets = Nuzo::Insets(10, 0, 0, 0);
    PlayTouches(manager, {{'b', 5, 50}});
    EXPECT_EQ(manager.mTouchWidget, nullptr);
    PlayTouches(manager, {{'e', 5, 50}, {'b', 15, 50}});
    EXPECT_EQ(manager.mTouchWidget, &widget);
}

TEST_F(OneWidgetTouchTest, DisablingTheWidgetUnderTheFingerReleasesItAndEnablingHoversAgain) {
    PlayTouches(manager, {{'b', 10, 10}});
    log.clear();

    // Disabling is a release, not a cancel: the widget hears the leave and then an up at the last
    // touch position, while it is still in the tree.
    widget.SetDisabled(true);
    EXPECT_EQ(log, (EventLog{"w leave", "w up (10,10) b0 c1"}));
    EXPECT_FALSE(widget.mIsOver);
    EXPECT_FALSE(widget.mIsDown);
    EXPECT_EQ(manager.mTouchWidget, nullptr);

    log.clear();
    // The finger has not lifted, so the manager still knows it is at (10,10) and hovers the widget
    // at once. No new down comes with it.
    widget.SetDisabled(false);
    EXPECT_EQ(log, (EventLog{"w enter"}));
    EXPECT_TRUE(widget.mIsOver);
}

// Leaving the tree is no release: the touch ends as cancelled, and the
// moves and the lift after it reach nothing.
TEST_F(OneWidgetTouchTest, RemovingThePressedWidgetCancelsItsTouch) {
    PlayTouches(manager, {{'b', 10, 10}});
    manager.RemoveWidget(&widget);
    PlayTouches(manager, {{'m', 20, 20}, {'e', 20, 20}});
    // The leave comes before the cancel, and no "up" is logged that a widget could take for a
    // finished tap.
    EXPECT_EQ(log, (EventLog{"w enter", "w down (10,10) b0 c1", "w leave", "w cancel"}));
    EXPECT_EQ(widget.mWidgetManager, nullptr);
    EXPECT_EQ(manager.mTouchWidget, nullptr);
    EXPECT_FALSE(widget.mIsDown);
}

TEST_F(OneWidgetTouchTest, AFingerThatLiftsHoversNothing) {
    PlayTouches(manager, {{'b', 10, 10}, {'e', 10, 10}});
    EXPECT_EQ(manager.mOverWidget, nullptr);
    // After a lift, -1 in both coordinates stands for no finger on the screen.
    EXPECT_EQ(manager.mLastTouchX, -1);
    EXPECT_EQ(manager.mLastTouchY, -1);
}

TEST(WidgetManagerTouchTest, AWidgetAppearingUnderAStillFingerIsHoveredAfterAMove) {
    EventLog log;
    WidgetManager manager(nullptr);
    LoggingWidget widget(&log, "w", 0, 0, 100, 100);
    PlayTouches(manager, {{'b', 200, 200}, {'m', 10, 10}});
    // Adding the widget is enough to hover it, with no further touch event: the finger rests at
    // (10,10), inside the new widget. It gets no down, because the press began on empty space.
    manager.AddWidget(&widget);
    EXPECT_EQ(log, (EventLog{"w enter"}));
    manager.RemoveWidget(&widget);
}

TEST(WidgetManagerTouchTest, ButtonReportsAHoldTickEveryUpdateWhileHeldOnIt) {
    ButtonTree tree(false);
    PlayTouches(tree.manager, {{'b', 10, 10}});
    // One tick per update while the finger is on the button, so 100 updates give 100 ticks.
    for (int tick = 0; tick < 100; ++tick)
        tree.manager.UpdateFrame();
    EXPECT_EQ(tree.listener.mDownTicks, 100);
    EXPECT_TRUE(tree.button1.IsButtonDown());

    // (10,80) lies between button 1, which ends at y 50, and button 3, which starts at 100. The
    // finger is still down, but the 50 updates that follow add no tick.
    PlayTouches(tree.manager, {{'m', 10, 80}});
    for (int tick = 0; tick < 50; ++tick)
        tree.manager.UpdateFrame();
    EXPECT_EQ(tree.listener.mDownTicks, 100);
    EXPECT_FALSE(tree.button1.IsButtonDown());
    PlayTouches(tree.manager, {{'e', 10, 80}});
    // The lift happens off the button, so the long hold must not end as a completed tap.
    EXPECT_EQ(std::count(tree.log.begin(), tree.log.end(), "depress 1"), 0);
}

} // namespace
