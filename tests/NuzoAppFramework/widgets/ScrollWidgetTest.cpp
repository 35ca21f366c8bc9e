// The scroll widget through the widget tree: which axes scroll, taps and
// drags told apart at 4 points, the overshoot while dragged, the spring and
// the momentum after, the indicators' show and fade, animated scrolls, and
// the proxy above the client letting touches through.

#include <gtest/gtest.h>

#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/widgets/ButtonWidget.h"
#include "NuzoAppFramework/widgets/ProxyWidget.h"
#include "NuzoAppFramework/widgets/ScrollWidget.h"
#include "NuzoAppFramework/widgets/ScrollWidgetListener.h"
#include "tests/NuzoAppFramework/widgets/WidgetEventLog.h"

namespace Nuzo {
namespace {

using ZrTest::EventLog;

class LoggingScrollListener : public ScrollWidgetListener {
public:
    explicit LoggingScrollListener(EventLog* log) : mLog(log) {}
    void ScrollTargetReached(ScrollWidget*) override { mLog->push_back("reached"); }
    void ScrollTargetInterrupted(ScrollWidget*) override { mLog->push_back("interrupted"); }
    EventLog* mLog;
};

// A 320 x 200 viewport at (0, 40) over a 320 x 1000 client holding button 5
// at (10, 20), 100 x 40; indicators on, so the proxy lies over everything.
class ScrollWidgetTest : public ::testing::Test {
protected:
    ScrollWidgetTest() {
        manager.Resize(320, 480);
        indicator.mWidth = 6;
        indicator.mHeight = 9;
        scroll.Resize(0, 40, 320, 200);
        client->Resize(0, 0, 320, 1000);
        button->Resize(10, 20, 100, 40);
        client->AddWidget(button);
        scroll.AddWidget(client);
        scroll.EnableIndicators(&indicator);
        manager.AddWidget(&scroll);
    }
    ~ScrollWidgetTest() override { manager.RemoveAllWidgets(); }

    // A touch at a screen point at a time in seconds.
    void Touch(char phase, float x, float y, double seconds) {
        _Touch touch;
        touch.mX = touch.mPrevX = x;
        touch.mY = touch.mPrevY = y;
        touch.mTimestamp = seconds;
        if (phase == 'b')
            manager.TouchBegan(&touch);
        else if (phase == 'm')
            manager.TouchMoved(&touch);
        else
            manager.TouchEnded(&touch);
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            manager.UpdateFrame();
    }

    EventLog log;
    ZrTest::LoggingButtonListener buttonListener{&log};
    LoggingScrollListener scrollListener{&log};
    WidgetManager manager{nullptr};
    Image indicator;
    ScrollWidget scroll{&scrollListener};
    Widget* client = new Widget();  // the scroll widget deletes its children
    ButtonWidget* button = new ButtonWidget(5, &buttonListener);
};

TEST_F(ScrollWidgetTest, OnlyAxesWhereTheClientIsLargerScroll) {
    EXPECT_EQ(scroll.mActiveAxes, ScrollWidget::SCROLL_VERTICAL);
    EXPECT_EQ(scroll.mMinOffset, TPoint<float>(0.0f, -800.0f));
    scroll.SetScrollMode(ScrollWidget::SCROLL_HORIZONTAL | ScrollWidget::SCROLL_VERTICAL);
    EXPECT_EQ(scroll.mActiveAxes, ScrollWidget::SCROLL_VERTICAL) << "the client is no wider";
    client->Resize(0, 0, 320, 150);
    scroll.ClientSizeChanged();
    EXPECT_EQ(scroll.mActiveAxes, 0);
}

TEST_F(ScrollWidgetTest, ASecondWidgetAddedIsIgnored) {
    Widget other;
    scroll.AddWidget(&other);
    EXPECT_EQ(scroll.mClient, client);
    EXPECT_EQ(other.mParent, nullptr);
}

TEST_F(ScrollWidgetTest, TapsUnderFourPointsReachTheButtonThroughTheProxy) {
    struct Case {
        const char* name;
        float moveTo;  // y of the move, from 80
        EventLog expected;
        int clientY;
    };
    const Case cases[] = {
        {"three-point wobble is a tap", 83, {"press1 5", "press 5", "depress 5"}, 0},
        // The drag pulls the top edge down by 4: half of it shows.
        {"four points make a drag", 84, {"press1 5", "press 5"}, 2},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        log.clear();
        scroll.ScrollToMin(false);
        Touch('b', 20, 80, 1.0);
        Touch('m', 20, row.moveTo, 1.01);
        Touch('e', 20, row.moveTo, 1.02);
        EXPECT_EQ(log, row.expected);
        EXPECT_EQ(client->mY, row.clientY);
        EXPECT_FALSE(button->mIsDown);
        EXPECT_FALSE(button->mIsOver);
    }
}

TEST_F(ScrollWidgetTest, DraggingPastTheTopGivesHalfAndSpringsBackATenthATick) {
    Touch('b', 200, 100, 1.0);
    Touch('m', 200, 110, 1.01);
    Touch('m', 200, 200, 1.02);
    EXPECT_EQ(client->mY, 50);
    Touch('e', 200, 200, 1.03);
    Ticks(1);
    EXPECT_FLOAT_EQ(scroll.mScrollOffset.mY, 45.0f);
    Ticks(1);
    EXPECT_FLOAT_EQ(scroll.mScrollOffset.mY, 40.5f);
    EXPECT_EQ(client->mY, 40);
    Ticks(200);
    EXPECT_EQ(client->mY, 0);
}

TEST_F(ScrollWidgetTest, AFlingMovesAHundredthOfItsSpeedATickAndSlowsByTwoAndAHalfPercent) {
    scroll.ScrollToPoint(TPoint<int>(0, 300), false);
    scroll.mVelocity = TPoint<float>(0.0f, -1000.0f);
    Ticks(1);
    EXPECT_FLOAT_EQ(scroll.mScrollOffset.mY, -310.0f);
    EXPECT_FLOAT_EQ(scroll.mVelocity.mY, -975.0f);
    EXPECT_EQ(client->mY, -310);
}

TEST_F(ScrollWidgetTest, ADragLeavesTheFingersSpeed) {
    scroll.ScrollToPoint(TPoint<int>(0, 300), false);
    Touch('b', 200, 150, 1.0);
    Touch('m', 200, 140, 1.1);  // 10 points in 0.1 s: the whole window
    EXPECT_FLOAT_EQ(scroll.mVelocity.mY, -100.0f);
    Touch('e', 200, 140, 1.1);
    Ticks(1);
    EXPECT_FLOAT_EQ(scroll.mScrollOffset.mY, -311.0f);
}

// With a fixed speed and no bounce (the statistics panel's two cards) a
// let-go drag never rests between the ends: it goes on at one speed in the
// way the finger went, or to the nearer end when the finger had stopped.
TEST_F(ScrollWidgetTest, AtAFixedSpeedALetGoDragRunsOnToAnEnd) {
    scroll.SetScrollMode(ScrollWidget::SCROLL_VERTICAL | ScrollWidget::SCROLL_FIXED_SPEED);
    scroll.EnableBounce(false);
    struct Case {
        const char* name;
        int startY;  // content point at the top when the touch begins
        float fromY, toY;
        double downSeconds, moveSeconds, upSeconds;
        int restY;   // the client's y once it rests
    };
    const Case cases[] = {
        {"a slow drag up runs to the end", 0, 150, 140, 1.0, 1.1, 1.1, -800},
        {"held still an eighth of the way: back to the start", 0, 150, 50, 1.0, 1.1, 1.5, 0},
        {"held still past half way: on to the end", 0, 230, -270, 1.0, 1.1, 1.5, -800},
        {"a short flick down from the end runs to the start", 800, 100, 130, 1.0, 1.05, 1.05, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        scroll.ScrollToPoint(TPoint<int>(0, row.startY), false);
        Touch('b', 200, row.fromY, row.downSeconds);
        Touch('m', 200, row.toY, row.moveSeconds);
        Touch('e', 200, row.toY, row.upSeconds);
        Ticks(200);
        EXPECT_EQ(client->mY, row.restY);
        EXPECT_FLOAT_EQ(scroll.mVelocity.mY, 0.0f);
    }
    // No friction: every tick the same distance.
    scroll.ScrollToMin(false);
    Touch('b', 200, 150, 3.0);
    Touch('m', 200, 140, 3.1);
    Touch('e', 200, 140, 3.1);
    Ticks(1);
    const float first = scroll.mScrollOffset.mY;
    Ticks(1);
    EXPECT_FLOAT_EQ(scroll.mScrollOffset.mY, first - ScrollWidget::kFixedSpeed / 100.0f);
    Ticks(1);
    EXPECT_FLOAT_EQ(scroll.mScrollOffset.mY, first - 2 * ScrollWidget::kFixedSpeed / 100.0f);
}

TEST_F(ScrollWidgetTest, IndicatorsShowWhilePressedStayASecondAndFadeOverHalfASecond) {
    Touch('b', 200, 150, 1.0);
    Ticks(20);
    EXPECT_FLOAT_EQ(scroll.mIndicatorsAlpha, 1.0f);
    Touch('e', 200, 150, 1.2);
    Ticks(99);
    EXPECT_FLOAT_EQ(scroll.mIndicatorsAlpha, 1.0f);
    Ticks(1);
    EXPECT_EQ(scroll.mIndicatorsFlashTimer, 0);
    EXPECT_FLOAT_EQ(scroll.mIndicatorsAlpha, 1.0f);
    Ticks(25);
    EXPECT_NEAR(scroll.mIndicatorsAlpha, 0.5f, 1e-5);
    Ticks(25);
    EXPECT_NEAR(scroll.mIndicatorsAlpha, 0.0f, 1e-5);
}

TEST_F(ScrollWidgetTest, AnimatedScrollsArriveOrAreInterruptedAndWaitForNoPress) {
    Touch('b', 200, 150, 1.0);
    scroll.ScrollToPoint(TPoint<int>(0, 300), true);
    EXPECT_FALSE(scroll.mAnimating) << "ignored while pressed";
    Touch('e', 200, 150, 1.0);

    scroll.ScrollToPoint(TPoint<int>(0, 300), true);
    Ticks(10);
    EXPECT_LT(client->mY, -100);
    Ticks(200);
    EXPECT_EQ(client->mY, -300);
    EXPECT_EQ(log, (EventLog{"reached"}));

    scroll.ScrollToMin(true);
    Ticks(2);
    Touch('b', 200, 150, 2.0);
    Touch('e', 200, 150, 2.0);
    EXPECT_EQ(log, (EventLog{"reached", "interrupted"}));
}

TEST(ScrollWidgetProxyTest, IndicatorsOffRemoveTheProxy) {
    ScrollWidget scroll;
    Image indicator;
    scroll.EnableIndicators(&indicator);
    ASSERT_NE(scroll.mIndicatorsProxy, nullptr);
    EXPECT_FALSE(scroll.mIndicatorsProxy->mTouchable);
    EXPECT_EQ(scroll.mClient, nullptr) << "the proxy never becomes the client";
    scroll.EnableIndicators(nullptr);
    EXPECT_EQ(scroll.mIndicatorsProxy, nullptr);
    EXPECT_TRUE(scroll.mWidgets.empty());
}

}  // namespace
}  // namespace Nuzo
