// The animated control: fade and slide tick tables, motion held while hidden,
// visibility through the tree.

#include "source/interface/InterfaceControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NuzoAppFramework/widgets/WidgetManager.h"

namespace Nuzo {
namespace {

// A 100 x 50 control at (40, 60) on a 320 x 480 parent.
class InterfaceControlTest : public ::testing::Test {
protected:
    InterfaceControlTest() {
        // The slides begin at the parent's edges, so this size fixes the expected numbers: from
        // the right starts at x = 320, from the bottom at y = 480.
        parent.Resize(0, 0, 320, 480);
        control.Resize(40, 60, 100, 50);
        parent.AddWidget(&control);
    }
    // The control is declared after the parent and so is destroyed first; it leaves the tree here,
    // while both still exist.
    ~InterfaceControlTest() override { parent.RemoveAllWidgets(); }

    // Runs updates up to the given motion tick (counted from the motion's start).
    void RunToTick(int tick) {
        // Only updates run through this helper are counted, so rows must come in rising tick
        // order: going from row 21 to row 35 runs 14 updates, and a tick already passed runs none.
        while (updates < tick) {
            control.Update();
            ++updates;
        }
    }

    Widget parent;
    InterfaceControl control;
    int updates = 0;
};

struct AlphaRow {
    int tick;
    float alpha;
};

TEST_F(InterfaceControlTest, FadeInHoldsZeroThroughTheDelayThenRisesAtConstantSpeed) {
    // Hidden first, so that the check on mVisible shows that FadeIn itself makes the control
    // visible.
    control.SetVisible(false);
    control.FadeIn(0.2f, 0.5f);
    EXPECT_TRUE(control.mVisible);
    EXPECT_EQ(control.mAlpha, 0.0f);
    // The second argument of FadeIn is the end time, not a length. At 100 ticks a second the delay
    // lasts 20 ticks and the fade ends at tick 50, so the opacity gains 1/30 a tick: at tick 44 it
    // is (44 - 20) / 30.
    const std::vector<AlphaRow> rows = {{1, 0.0f},          {20, 0.0f},  {21, 1.0f / 30.0f}, {35, 0.5f},
                                        {44, 24.0f / 30.0f}, {50, 1.0f}, {80, 1.0f}};
    for (const AlphaRow& row : rows) {
        SCOPED_TRACE("tick " + std::to_string(row.tick));
        RunToTick(row.tick);
        EXPECT_NEAR(control.mAlpha, row.alpha, 1e-5f);
    }
    EXPECT_EQ(control.mMotionTick, 50) << "the motion stops at its end";
}

TEST_F(InterfaceControlTest, FadeOutEndsVisibleAtZeroOpacity) {
    control.FadeOut(0.0f, 0.3f);
    EXPECT_EQ(control.mAlpha, 1.0f);
    const std::vector<AlphaRow> rows = {{1, 29.0f / 30.0f}, {15, 0.5f}, {30, 0.0f}, {45, 0.0f}};
    for (const AlphaRow& row : rows) {
        SCOPED_TRACE("tick " + std::to_string(row.tick));
        RunToTick(row.tick);
        EXPECT_NEAR(control.mAlpha, row.alpha, 1e-5f);
    }
    EXPECT_TRUE(control.mVisible);
}

// From the left to x = 40 over 25 ticks: full speed away from the start,
// coming to rest at the target. Expected values from the ease profile
// with start speed 1 and end speed 0 (1.5 cruise, breaking at half way).
TEST_F(InterfaceControlTest, SlideInFromTheLeftComesToRestAtItsPlace) {
    control.SlideIn(TRANSITION_SUBTYPE_LEFT, 0.0f, 0.25f);
    EXPECT_EQ(control.mX, 40) << "the position changes only on the next update";
    struct Row {
        int tick;
        int x;
    };
    // The path is 140 pixels, from -100 to 40. At tick 10 of 25 the time share is 0.4 and the
    // covered share 0.4 + 0.4 * 0.4 / 2 = 0.48, so x is -32.8, cut towards zero to -32. At tick 20
    // the share still to go is 1.5 * 0.2 * 0.2 = 0.06, or 8.4 pixels, so 31.6 becomes 31.
    const std::vector<Row> rows = {{1, -94}, {5, -69}, {10, -32}, {13, -8},
                                   {20, 31}, {24, 39}, {25, 40},  {40, 40}};
    for (const Row& row : rows) {
        SCOPED_TRACE("tick " + std::to_string(row.tick));
        RunToTick(row.tick);
        EXPECT_EQ(control.mX, row.x);
        EXPECT_EQ(control.mY, 60);
    }
}

TEST_F(InterfaceControlTest, SlideInSlowsDownOverItsSecondHalf) {
    control.SlideIn(TRANSITION_SUBTYPE_LEFT, 0.0f, 0.25f);
    RunToTick(13);
    // Larger than the whole 140-pixel path, so the first step passes with nothing before it to
    // compare.
    int previousStep = 1000;
    for (int tick = 14; tick <= 25; ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        const int before = control.mX;
        RunToTick(tick);
        EXPECT_GE(control.mX - before, 0);
        EXPECT_LE(control.mX - before, previousStep + 1) << "truncation may add one";
        previousStep = control.mX - before;
    }
}

TEST_F(InterfaceControlTest, SlideInStartsJustOutsideTheParentOnEachSide) {
    struct Row {
        const char* name;
        WidgetTransitionSubType side;
        TPoint<int> start;
    };
    // Only the axis of the chosen side is displaced: by the control's own width or height on the
    // left and top, to the parent's width or height on the right and bottom. A value that names no
    // side gives a start equal to the target, so the control stands still.
    const std::vector<Row> rows = {
        {"from the right", TRANSITION_SUBTYPE_RIGHT, {320, 60}},
        {"from the left", TRANSITION_SUBTYPE_LEFT, {-100, 60}},
        {"from the top", TRANSITION_SUBTYPE_TOP, {40, -50}},
        {"from the bottom", TRANSITION_SUBTYPE_BOTTOM, {40, 480}},
        {"unknown side", static_cast<WidgetTransitionSubType>(7), {40, 60}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // SlideIn is given no target and ends where the control stood when it was called, so each
        // row puts it back first.
        control.Move(40, 60);
        control.SlideIn(row.side, 0.1f, 0.3f);
        // A delay of 0.1 is 10 ticks, and tick 10 still shows the start position; movement fills
        // ticks 11 to 30.
        for (int tick = 1; tick <= 10; ++tick)
            control.Update();
        EXPECT_EQ(control.mX, row.start.mX) << "waits outside during the delay";
        EXPECT_EQ(control.mY, row.start.mY);
        for (int tick = 11; tick <= 30; ++tick)
            control.Update();
        EXPECT_EQ(control.mX, 40);
        EXPECT_EQ(control.mY, 60);
    }
}

TEST_F(InterfaceControlTest, FadeOutStopsASlideWhereItIs) {
    control.SlideIn(TRANSITION_SUBTYPE_LEFT, 0.0f, 0.25f);
    RunToTick(10);
    const int stoppedAt = control.mX;
    // The fade replaces the running motion instead of joining it: the position keys are dropped
    // and x keeps its value from tick 10, neither jumping to the target nor going back.
    control.FadeOut(0.0f, 0.3f);
    for (int tick = 0; tick < 30; ++tick)
        control.Update();
    EXPECT_EQ(control.mX, stoppedAt);
    EXPECT_TRUE(control.mPositionKeys.Empty());
    EXPECT_EQ(control.mAlpha, 0.0f);
}

TEST_F(InterfaceControlTest, AHiddenControlHoldsItsMotionAndContinuesWhenShown) {
    control.FadeIn(0.0f, 0.2f);
    RunToTick(5);
    control.SetVisible(false);
    for (int tick = 0; tick < 50; ++tick)
        control.Update();
    EXPECT_EQ(control.mMotionTick, 5);
    // The fade takes 20 ticks, 0.05 each, so 5 ticks give 0.25. The 50 updates while hidden add
    // nothing, and the first one after showing gives 6 / 20 = 0.3.
    EXPECT_NEAR(control.mAlpha, 0.25f, 1e-6f);
    control.SetVisible(true);
    control.Update();
    EXPECT_EQ(control.mMotionTick, 6);
    EXPECT_NEAR(control.mAlpha, 0.3f, 1e-6f);
}

TEST(InterfaceControlVisibilityTest, VisibleOnlyWhenItAndEveryAncestorIsShownInAManager) {
    WidgetManager manager(nullptr);
    Widget screen;
    Widget panel;
    InterfaceControl control;
    panel.AddWidget(&control);
    screen.AddWidget(&panel);
    EXPECT_FALSE(control.IsEffectivelyVisible()) << "not in a manager's tree";

    manager.AddWidget(&screen);
    EXPECT_TRUE(control.IsEffectivelyVisible());
    panel.SetVisible(false);
    EXPECT_FALSE(control.IsEffectivelyVisible());
    // Shown again before the next level is hidden, so each check has exactly one hidden widget to
    // blame.
    panel.SetVisible(true);
    screen.SetVisible(false);
    EXPECT_FALSE(control.IsEffectivelyVisible());
    screen.SetVisible(true);
    control.SetVisible(false);
    EXPECT_FALSE(control.IsEffectivelyVisible());
    // The locals are destroyed from the control upwards, so each level lets go of its children
    // before they are gone.
    manager.RemoveAllWidgets();
    panel.RemoveAllWidgets();
    screen.RemoveAllWidgets();
}

} // namespace
} // namespace Nuzo
