// The animated button: taps ignored while it slides, accepted on the tick
// after it comes to rest; fades never block it.

#include "source/interface/InterfaceButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "tests/NuzoAppFramework/widgets/WidgetEventLog.h"

namespace Nuzo {
namespace {

using ZrTest::EventLog;
using ZrTest::LoggingButtonListener;
using ZrTest::PlayTouches;

// A 100 x 40 button at (40, 200) on a 320 x 480 manager; touches go through
// the manager as in the application.
class InterfaceButtonTest : public ::testing::Test {
protected:
    InterfaceButtonTest() {
        manager.Resize(320, 480);
        button.Resize(40, 200, 100, 40);
        manager.AddWidget(&button);
    }
    // The button is a member declared after the manager and so is destroyed first; it has to leave
    // the tree before that, or the manager would still point to it.
    ~InterfaceButtonTest() override { manager.RemoveAllWidgets(); }

    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            manager.UpdateFrame();
    }

    // A tap in the middle of wherever the button is now.
    void TapButton() {
        // Computed from the current position, so a tap during a slide still lands on the button
        // and is refused for its motion, not for missing it.
        const float x = static_cast<float>(button.mX + button.mWidth / 2);
        const float y = static_cast<float>(button.mY + button.mHeight / 2);
        PlayTouches(manager, {{'b', x, y}, {'e', x, y}});
    }

    // The press and click events of the log, without hover events.
    EventLog Presses() const {
        EventLog presses;
        // rfind with position 0 tests for a prefix. "press" covers both the "press1" and "press"
        // events, while "depress" needs its own test.
        for (const std::string& event : log)
            if (event.rfind("press", 0) == 0 || event.rfind("depress", 0) == 0)
                presses.push_back(event);
        return presses;
    }

    // Declared before the listener, which keeps a pointer to it.
    EventLog log;
    LoggingButtonListener listener{&log};
    WidgetManager manager{nullptr};
    InterfaceButton button{5, &listener};
};

// A slide of 0.25 seconds takes 25 ticks, so one tick is 0.01 seconds. On tick 25 the button is in
// place but still counts as moving; tick 26 ends the motion and lets taps through.
TEST_F(InterfaceButtonTest, ASlidingButtonIgnoresTapsUntilTheTickAfterItArrives) {
    struct Row {
        const char* name;
        int ticks;
        bool clicks;
    };
    const std::vector<Row> rows = {
        {"before the first step", 0, false},
        {"half way", 12, false},
        {"at its place on the last step", 25, false},
        {"the tick after", 26, true},
        {"long after", 40, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log.clear();
        // Rows that stop part way leave the button off its place, so each starts again from the
        // resting position.
        button.Move(40, 200);
        button.SlideIn(TRANSITION_SUBTYPE_BOTTOM, 0.0f, 0.25f);
        Ticks(row.ticks);
        EXPECT_EQ(button.IsMoving(), !row.clicks);
        TapButton();
        const EventLog expected = row.clicks ? EventLog{"press1 5", "press 5", "depress 5"} : EventLog{};
        EXPECT_EQ(Presses(), expected);
        // Drops what is left of an unfinished slide, so that the next row does not inherit it.
        button.ClearPositionTwerp();
        manager.UpdateFrame();
    }
}

TEST_F(InterfaceButtonTest, APressBegunBeforeASlideGetsNoClickWhenReleasedDuringIt) {
    PlayTouches(manager, {{'b', 90, 220}});
    EXPECT_EQ(Presses(), (EventLog{"press1 5", "press 5"}));
    button.SlideIn(TRANSITION_SUBTYPE_RIGHT, 0.0f, 0.25f);
    Ticks(3);
    // The release lands where the press began but brings no "depress" event. The button must still
    // come up, or it would stay drawn and treated as held.
    PlayTouches(manager, {{'e', 90, 220}});
    EXPECT_EQ(Presses(), (EventLog{"press1 5", "press 5"}));
    EXPECT_FALSE(button.mIsDown);
}

TEST_F(InterfaceButtonTest, TheSlideEndsWithThePositionKeysGoneAndTheFadeKept) {
    button.FadeIn(0.0f, 0.1f);
    Ticks(11);
    EXPECT_FALSE(button.mAlphaKeys.Empty()) << "opacity keys stay";
    // A fade does not count as motion, so it leaves no end tick behind.
    EXPECT_EQ(button.mMotionEnd, 0);
    EXPECT_EQ(button.mAlpha, 1.0f);

    // The last argument is the end time, not a length added to the delay: the button arrives after
    // 20 ticks, not 30.
    button.SlideIn(TRANSITION_SUBTYPE_TOP, 0.1f, 0.2f);
    Ticks(20);
    EXPECT_EQ(button.mY, 200);
    EXPECT_TRUE(button.IsMoving());
    Ticks(1);
    EXPECT_FALSE(button.IsMoving());
    EXPECT_EQ(button.mMotionEnd, 0);
    // The tick that ends the motion is not counted, and neither are the 11 ticks of the fade
    // before it.
    EXPECT_EQ(button.mMotionTick, 20);
}

TEST_F(InterfaceButtonTest, FadingButtonsTakeTaps) {
    for (bool fadeIn : {true, false}) {
        SCOPED_TRACE(fadeIn ? "fading in" : "fading out");
        log.clear();
        if (fadeIn)
            button.FadeIn(0.0f, 0.5f);
        else
            button.FadeOut(0.0f, 0.5f);
        // Ten ticks are 0.1 of the 0.5 seconds, so the tap falls in the middle of the fade in both
        // directions.
        Ticks(10);
        TapButton();
        EXPECT_EQ(Presses(), (EventLog{"press1 5", "press 5", "depress 5"}));
    }
}

TEST_F(InterfaceButtonTest, AHiddenButtonKeepsItsSlideUntilShownAgain) {
    button.SlideIn(TRANSITION_SUBTYPE_LEFT, 0.0f, 0.1f);
    Ticks(4);
    button.SetVisible(false);
    Ticks(30);
    EXPECT_TRUE(button.IsMoving());
    EXPECT_EQ(button.mMotionTick, 4);
    button.SetVisible(true);
    // The 30 hidden ticks do not count. Of the 10 ticks of the slide 6 remain after the first 4,
    // and a seventh ends the motion.
    Ticks(7);
    EXPECT_EQ(button.mX, 40);
    EXPECT_FALSE(button.IsMoving());
}

TEST_F(InterfaceButtonTest, CentredPlacementAndLayoutWidth) {
    button.ResizeCentered(160, 100, 80, 30);
    // The first two arguments are the centre: 160 - 80 / 2 = 120 and 100 - 30 / 2 = 85.
    EXPECT_EQ(button.GetRect(), TRect<int>(120, 85, 80, 30));
    button.MoveCentered(100, 100);
    EXPECT_EQ(button.GetRect(), TRect<int>(60, 85, 80, 30));
    EXPECT_EQ(button.GetLayoutWidth(280), 280) << "a whole row unless told otherwise";
    button.SetLayoutWidthFactor(0.5f);
    // Half of 281 is 140.5, and the fraction is dropped.
    EXPECT_EQ(button.GetLayoutWidth(281), 140);
}

} // namespace
} // namespace Nuzo
