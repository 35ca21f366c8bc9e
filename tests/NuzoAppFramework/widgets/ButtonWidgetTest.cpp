/*
 * Checks the push button's behaviour over time: hover fading, presses, listener calls, its font
 * copy and default colours. In the fade tests PlayTouches sends press (b), move (m) and release
 * (e) through the manager, and Ticks then runs UpdateFrame to advance mOverAlpha. The order
 * matters, since a touch decides which fade runs and later ticks step it. Widgets are taken out of
 * the manager before they are destroyed.
 */
#include "NuzoAppFramework/widgets/ButtonWidget.h"

#include <gtest/gtest.h>

#include "NuzoAppFramework/graphics/Font.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "tests/NuzoAppFramework/widgets/WidgetEventLog.h"

namespace {

using Nuzo::ButtonWidget;
using Nuzo::WidgetManager;
using ZrTest::EventLog;
using ZrTest::LoggingButtonListener;
using ZrTest::PlayTouches;

// One button at (0,0) 100x50 on a manager; touches go through the manager as
// they do in the application.
class ButtonFadeTest : public ::testing::Test {
protected:
    ButtonFadeTest() {
        button.Resize(0, 0, 100, 50);
        manager.AddWidget(&button);
    }
    ~ButtonFadeTest() override { manager.RemoveWidget(&button); }

    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            manager.UpdateFrame();
    }

    // The listener points to the log and the button to the listener, so this order of declaration
    // destroys each user before what it uses.
    EventLog log;
    LoggingButtonListener listener{&log};
    WidgetManager manager{nullptr};
    ButtonWidget button{7, &listener};
};

TEST_F(ButtonFadeTest, FadeOutStartsFromFullOpacityWhenTheFingerLeaves) {
    button.mOverFadeOutSpeed = 0.1;
    PlayTouches(manager, {{'b', 10, 10}, {'e', 10, 10}});
    EXPECT_DOUBLE_EQ(button.mOverAlpha, 1.0);
    Ticks(5);
    EXPECT_NEAR(button.mOverAlpha, 0.5, 1e-9);
    // Ten steps of 0.1 leave a tiny positive remainder in binary floating point, so the tenth is
    // checked on the 0 to 255 scale and the exact zero only after the eleventh, which is clamped.
    Ticks(5);
    // Invisible after ten ticks, and never below zero.
    EXPECT_EQ(static_cast<int>(button.mOverAlpha * 255), 0);
    Ticks(1);
    EXPECT_EQ(button.mOverAlpha, 0.0);
}

TEST_F(ButtonFadeTest, FadeInGrowsWhileHoveredUpToFull) {
    button.mOverFadeInSpeed = 0.25;
    PlayTouches(manager, {{'b', 10, 10}});
    Ticks(2);
    EXPECT_DOUBLE_EQ(button.mOverAlpha, 0.5);
    // Two ticks made 0.5; five more would reach 1.75 without the cap.
    Ticks(5);
    EXPECT_DOUBLE_EQ(button.mOverAlpha, 1.0);
}

TEST_F(ButtonFadeTest, WithoutFadeSpeedsTheHoverImageShowsAndGoesAtOnce) {
    // With no fade speed set, ticks would not wear down a leftover 0.6, so both entering and
    // leaving have to clear it.
    button.mOverAlpha = 0.6;
    PlayTouches(manager, {{'b', 10, 10}});
    EXPECT_EQ(button.mOverAlpha, 0.0);
    button.mOverAlpha = 0.6;
    PlayTouches(manager, {{'e', 10, 10}});
    EXPECT_EQ(button.mOverAlpha, 0.0);
}

TEST_F(ButtonFadeTest, HeldButDraggedOffKeepsTheHoverImageAsItIs) {
    button.mOverFadeInSpeed = 0.25;
    button.mOverFadeOutSpeed = 0.1;
    PlayTouches(manager, {{'b', 10, 10}});
    Ticks(2);
    // y 90 is below the 50 high button, but the finger still holds it, so neither fade runs and
    // 0.5 stays. The release starts the fade-out, and one tick gives 0.4.
    PlayTouches(manager, {{'m', 10, 90}});
    Ticks(3);
    EXPECT_DOUBLE_EQ(button.mOverAlpha, 0.5);
    PlayTouches(manager, {{'e', 10, 90}});
    Ticks(1);
    EXPECT_DOUBLE_EQ(button.mOverAlpha, 0.4);
}

TEST_F(ButtonFadeTest, ADisabledButtonIsNeitherHoveredNorPressed) {
    button.SetDisabled(true);
    PlayTouches(manager, {{'b', 10, 10}});
    Ticks(3);
    EXPECT_FALSE(button.IsButtonDown());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(listener.mDownTicks, 0);
}

TEST_F(ButtonFadeTest, ListenerMovesComeFromTheHoverTestNotFromDrags) {
    PlayTouches(manager, {{'b', 10, 10}});
    const int afterPress = listener.mMoves;
    EXPECT_EQ(afterPress, 1); // the hover test before the press
    PlayTouches(manager, {{'m', 20, 20}, {'e', 20, 20}});
    EXPECT_EQ(listener.mMoves, afterPress);
}

TEST(ButtonListenerTest, PressWithClickCountForwardsToThePlainPress) {
    // Overriding one ButtonPress hides the other overloads, so the using declaration brings them
    // back. The call through the base reaches the two-argument form, which passes id 12 on without
    // the click count.
    struct PlainListener : Nuzo::ButtonListener {
        void ButtonPress(int id) override { pressed = id; }
        using Nuzo::ButtonListener::ButtonPress;
        int pressed = 0;
    } listener;
    static_cast<Nuzo::ButtonListener&>(listener).ButtonPress(12, 2);
    EXPECT_EQ(listener.pressed, 12);
}

// A font whose copies are counted, to see the button keep exactly one.
class CountedFont : public Nuzo::Font {
public:
    explicit CountedFont(int* alive) : mAlive(alive) { ++*mAlive; }
    // Copies must be counted here as well, or the destructor would subtract more than was added.
    CountedFont(const CountedFont& other) : Nuzo::Font(other), mAlive(other.mAlive) { ++*mAlive; }
    ~CountedFont() override { --*mAlive; }
    Nuzo::Font* Duplicate() override { return new CountedFont(*this); }

    int* mAlive;
};

TEST(ButtonWidgetTest, KeepsItsOwnCopyOfTheFont) {
    int alive = 0;
    {
        // The count goes from 1 to 2 with the button's copy, stays 2 when a new copy replaces the
        // old, and drops to 1 on null. The last SetFont leaves a copy for the button's destructor
        // to free, and the inner block runs that before the final check.
        CountedFont font(&alive);
        ButtonWidget button(1, nullptr);
        button.SetFont(&font);
        EXPECT_NE(button.mFont, &font);
        EXPECT_EQ(alive, 2);
        button.SetFont(&font);
        EXPECT_EQ(alive, 2);
        button.SetFont(nullptr);
        EXPECT_EQ(alive, 1);
        button.SetFont(&font);
    }
    EXPECT_EQ(alive, 0);
}

TEST(ButtonWidgetTest, StartsWithTheFrameColours) {
    ButtonWidget button(1, nullptr);
    // A wrong size stops the test here, before GetColor is asked for single entries.
    ASSERT_EQ(button.mColors.size(), 6u);
    EXPECT_EQ(button.GetColor(ButtonWidget::COLOR_LIGHT_OUTLINE), Nuzo::Color(255, 255, 255));
    EXPECT_EQ(button.GetColor(ButtonWidget::COLOR_MEDIUM_OUTLINE), Nuzo::Color(132, 132, 132));
    EXPECT_EQ(button.GetColor(ButtonWidget::COLOR_BKG), Nuzo::Color(212, 212, 212));
}

TEST(ButtonWidgetTest, AButtonWithoutListenerStillWorks) {
    WidgetManager manager(nullptr);
    ButtonWidget button(1, nullptr);
    button.Resize(0, 0, 10, 10);
    button.mOverFadeOutSpeed = 0.5;
    manager.AddWidget(&button);
    PlayTouches(manager, {{'b', 1, 1}});
    manager.UpdateFrame();
    EXPECT_TRUE(button.IsButtonDown()) << "pressed with nobody to tell";
    PlayTouches(manager, {{'e', 1, 1}});
    EXPECT_FALSE(button.IsButtonDown());
    EXPECT_DOUBLE_EQ(button.mOverAlpha, 1.0) << "released, it starts fading out as any button";
    manager.UpdateFrame();
    EXPECT_DOUBLE_EQ(button.mOverAlpha, 0.5);
    manager.RemoveWidget(&button);
}

} // namespace
