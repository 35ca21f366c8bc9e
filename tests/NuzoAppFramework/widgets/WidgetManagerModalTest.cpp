/*
 * Opens and closes base modal layers on a manager and checks what they do to touches, focus and
 * updates below them. AddBaseModal makes a widget the modal base and pushes an entry that
 * remembers the base before it, and RemoveBaseModal pops that entry and puts the earlier state
 * back. Layers therefore have to close newest first. Several tests take widgets out of the tree in
 * between, to check that no saved pointer brings back a widget that has left.
 */
#include "NuzoAppFramework/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include "tests/NuzoAppFramework/widgets/WidgetEventLog.h"

namespace {

using Nuzo::WidgetManager;
using ZrTest::EventLog;
using ZrTest::LoggingWidget;
using ZrTest::PlayTouches;

// A screen widget below two dialog widgets, each covering the whole screen.
class ModalStackTest : public ::testing::Test {
protected:
    ModalStackTest() {
        manager.Resize(320, 480);
        // Added in this order the widgets stack bottom to top, so with all three in place a touch
        // goes to dialogB.
        for (LoggingWidget* widget : {&screen, &dialogA, &dialogB})
            manager.AddWidget(widget);
    }
    // The widgets are declared after the manager and so are destroyed before it; they are detached
    // here, while they are all still alive.
    ~ModalStackTest() override { manager.RemoveAllWidgets(); }

    EventLog log;
    WidgetManager manager{nullptr};
    LoggingWidget screen{&log, "screen", 0, 0, 320, 480};
    LoggingWidget dialogA{&log, "A", 0, 0, 320, 480};
    LoggingWidget dialogB{&log, "B", 0, 0, 320, 480};
};

TEST_F(ModalStackTest, RemovingAnOlderLayerDoesNothingAndTheNewestRestoresThePrevious) {
    manager.AddBaseModal(&dialogA);
    manager.AddBaseModal(&dialogB);

    // dialogA is not the current base, so the call changes nothing and both entries stay.
    manager.RemoveBaseModal(&dialogA);
    EXPECT_EQ(manager.mBaseModalWidget, &dialogB);
    EXPECT_EQ(manager.mPreModalInfoList.size(), 2u);

    manager.RemoveBaseModal(&dialogB);
    EXPECT_EQ(manager.mBaseModalWidget, &dialogA);
    ASSERT_EQ(manager.mPreModalInfoList.size(), 1u);
    // An entry names the base it installed, so the one left on the list is dialogA's own. Its
    // layer still keeps touches from what is below.
    EXPECT_EQ(manager.mPreModalInfoList.back().mBaseModalWidget, &dialogA);
    EXPECT_TRUE(manager.mBelowModalFlagsMod.Removes(Nuzo::WIDGET_FLAG_HIT_TEST));

    manager.RemoveBaseModal(&dialogA);
    EXPECT_EQ(manager.mBaseModalWidget, nullptr);
    EXPECT_TRUE(manager.mPreModalInfoList.empty());
    EXPECT_FALSE(manager.mBelowModalFlagsMod.Removes(Nuzo::WIDGET_FLAG_HIT_TEST));
}

TEST_F(ModalStackTest, ALayerWhosePreviousBaseLeftTheTreeIsUnwoundWithIt) {
    manager.AddBaseModal(&dialogA);
    manager.AddBaseModal(&dialogB);
    manager.RemoveWidget(&dialogA);
    // The newer layer's entry pointed at dialogA as the base to go back to; leaving the tree
    // clears that pointer.
    EXPECT_EQ(manager.mPreModalInfoList.back().mPrevBaseModalWidget, nullptr);

    // With no earlier base to go back to, one call unwinds both entries and ends with no flags
    // removed.
    manager.RemoveBaseModal(&dialogB);
    EXPECT_EQ(manager.mBaseModalWidget, nullptr);
    EXPECT_TRUE(manager.mPreModalInfoList.empty());
    EXPECT_EQ(manager.mBelowModalFlagsMod.mRemoveFlags, 0);
}

TEST_F(ModalStackTest, RemovingTheModalBaseFromTheTreeClearsIt) {
    manager.AddBaseModal(&dialogB);
    manager.RemoveWidget(&dialogB);
    EXPECT_EQ(manager.mBaseModalWidget, nullptr);
}

TEST_F(ModalStackTest, TouchesReachTheScreenAgainOnceTheLayersAreGone) {
    // Both dialogs cover the whole screen and would catch the touch themselves. dialogB comes back
    // at x and y 100 to 150, so (10,10) misses it and nothing but the modal layer can stop the
    // touch.
    manager.RemoveWidget(&dialogA);
    manager.RemoveWidget(&dialogB);
    dialogB.Resize(100, 100, 50, 50);
    manager.AddWidget(&dialogB);
    manager.AddBaseModal(&dialogB);
    PlayTouches(manager, {{'b', 10, 10}, {'e', 10, 10}});
    EXPECT_TRUE(log.empty());

    manager.RemoveBaseModal(&dialogB);
    PlayTouches(manager, {{'b', 10, 10}, {'e', 10, 10}});
    EXPECT_EQ(log, (EventLog{"screen enter", "screen down (10,10) b0 c1", "screen up (10,10) b0 c1", "screen leave"}));
}

TEST_F(ModalStackTest, PresentingALayerReleasesAPressBelowIt) {
    PlayTouches(manager, {{'b', 10, 10}});
    ASSERT_EQ(manager.mTouchWidget, &dialogB);
    // dialogB holds the press when it leaves. The lift then ends that touch, and the next press
    // finds the screen widget alone on the manager.
    manager.RemoveWidget(&dialogB);
    manager.RemoveWidget(&dialogA);
    PlayTouches(manager, {{'e', 10, 10}, {'b', 30, 40}});
    ASSERT_EQ(manager.mTouchWidget, &screen);
    log.clear();

    dialogA.Resize(200, 200, 50, 50);
    manager.AddWidget(&dialogA);
    manager.AddBaseModal(&dialogA);
    // The widget hears an ordinary up, not a cancel, at the place of the last touch, (30,40), and
    // hears the leave before it.
    EXPECT_EQ(log, (EventLog{"screen leave", "screen up (30,40) b0 c1"}));
    EXPECT_EQ(manager.mTouchWidget, nullptr);
    EXPECT_FALSE(screen.mIsDown);

    log.clear();
    PlayTouches(manager, {{'m', 35, 45}, {'e', 35, 45}});
    EXPECT_TRUE(log.empty());
}

TEST_F(ModalStackTest, ALayerThatKeepsHitTestingKeepsThePress) {
    manager.RemoveWidget(&dialogA);
    manager.RemoveWidget(&dialogB);
    PlayTouches(manager, {{'b', 10, 10}});
    manager.AddWidget(&dialogA);
    dialogA.Resize(200, 200, 50, 50);
    // This layer removes the focus flag alone. Hit testing below it goes on, so the press stays
    // with the screen widget.
    manager.AddBaseModal(&dialogA, Nuzo::FlagsMod(0, Nuzo::WIDGET_FLAG_FOCUS));
    EXPECT_EQ(manager.mTouchWidget, &screen);
}

TEST_F(ModalStackTest, FocusBelowALayerIsTakenAndGivenBack) {
    manager.SetFocus(&screen);
    manager.AddBaseModal(&dialogA);
    EXPECT_EQ(manager.mFocusWidget, nullptr);
    EXPECT_FALSE(screen.mHasFocus);

    manager.SetFocus(&dialogA);
    manager.RemoveBaseModal(&dialogA);
    // The dialog still has the focus, so the saved one is not forced back.
    EXPECT_EQ(manager.mFocusWidget, &dialogA);

    // A newer layer takes the focus from the dialog below and gives it back.
    manager.AddBaseModal(&dialogB);
    EXPECT_EQ(manager.mFocusWidget, nullptr);
    // Leaving the tree does not use up the layer's entry: RemoveBaseModal still unwinds it
    // afterwards and returns the focus to dialogA.
    manager.RemoveWidget(&dialogB);
    manager.RemoveBaseModal(&dialogB);
    EXPECT_EQ(manager.mFocusWidget, &dialogA);

    // With nothing focused when the layer opens, nothing is focused when it closes, and the log
    // gains no line after this "A lostfocus".
    manager.SetFocus(nullptr);
    manager.AddBaseModal(&dialogB);
    manager.RemoveBaseModal(&dialogB);
    EXPECT_EQ(manager.mFocusWidget, nullptr);
    EXPECT_EQ(log, (EventLog{"screen gotfocus", "screen lostfocus", "A gotfocus", "A lostfocus", "A gotfocus",
                             "A lostfocus"}));
}

TEST_F(ModalStackTest, AFocusedWidgetThatLeftTheTreeIsNotRestored) {
    manager.SetFocus(&screen);
    manager.AddBaseModal(&dialogB);
    // The screen widget's focus was saved when the layer opened. It leaves before the layer
    // closes, so closing must not focus a widget that is out of the tree.
    manager.RemoveWidget(&screen);
    manager.RemoveBaseModal(&dialogB);
    EXPECT_EQ(manager.mFocusWidget, nullptr);
    EXPECT_FALSE(screen.mHasFocus);
}

TEST_F(ModalStackTest, RestoringAfterTheLayerClosesGivesFocusBack) {
    manager.SetFocus(&screen);
    manager.AddBaseModal(&dialogB);
    manager.RemoveBaseModal(&dialogB);
    EXPECT_EQ(manager.mFocusWidget, &screen);
    EXPECT_TRUE(screen.mHasFocus);
}

TEST_F(ModalStackTest, UpdatesStillReachWidgetsBelowTheLayer) {
    manager.AddBaseModal(&dialogA);
    manager.UpdateFrame();
    // The default layer takes hit testing and focus from the widgets below, but not their updates,
    // which run bottom to top.
    EXPECT_EQ(log, (EventLog{"screen update", "A update", "B update"}));
}

} // namespace
