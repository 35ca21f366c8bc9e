/*
 * Runs whole frames over small widget trees and compares the log, line by line, with the expected
 * order, translation and clip. The widgets are locals that a test puts on the fixture's manager
 * after setting their flags, priorities or hooks; DrawScreen then calls those hooks, which write
 * to the shared log. An overlay is asked for inside Draw and comes back later in the same frame as
 * a DrawOverlay call, so the log shows both where a request was made and where it was served.
 */
#include "NuzoAppFramework/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include "NuzoAppFramework/graphics/Graphics.h"
#include "tests/NuzoAppFramework/widgets/WidgetEventLog.h"

namespace {

using Nuzo::Graphics;
using Nuzo::WidgetManager;
using ZrTest::EventLog;
using ZrTest::LoggingWidget;

// Logs the drawing context's translation and clip as each hook sees them,
// and defers the overlays it is told to from its Draw.
class DrawingWidget : public LoggingWidget {
public:
    using LoggingWidget::LoggingWidget;

    // The line is written before the requests and the hook, so a widget shows as drawn even when
    // its hook then changes the tree.
    void Draw(Graphics* g) override {
        Write("draw" + State(g));
        // Requests go out in list order, so a list of {5, 2} asks for 5 first and an overlay 2
        // drawn earlier proves that the manager sorts them.
        for (int priority : mDeferOnDraw)
            DeferOverlay(priority);
        // Calling an empty std::function throws, and widgets without a hook leave this one empty.
        if (mOnDraw)
            mOnDraw();
    }
    void DrawOverlay(Graphics* g, int priority) override { Write("overlay " + std::to_string(priority) + State(g)); }

    // Gives an empty string unless mLogState is set, so tests about order can expect a plain "back
    // draw". With it set, the clip follows the translation as position and then size: " at (15,25)
    // clip (15,25)(95,45)".
    std::string State(Graphics* g) const {
        if (!mLogState)
            return "";
        const Nuzo::TRect<int>& clip = g->mClipRect;
        return " at " + Point(static_cast<int>(g->mTransX), static_cast<int>(g->mTransY)) + " clip " +
               Point(clip.mX, clip.mY) + Point(clip.mWidth, clip.mHeight);
    }

    std::vector<int> mDeferOnDraw;
    // Runs at the end of Draw, while the frame is still under way, so a test can change the tree
    // between two widgets' drawing.
    std::function<void()> mOnDraw;
    bool mLogState = false;
};

class WidgetDrawTest : public ::testing::Test {
protected:
    WidgetDrawTest() { manager.Resize(320, 480); }
    ~WidgetDrawTest() override { manager.RemoveAllWidgets(false, true); }

    EventLog log;
    WidgetManager manager{nullptr};
};

TEST_F(WidgetDrawTest, DrawsBottomFirstAndEachContainerBelowItsChildren) {
    DrawingWidget back(&log, "back", 0, 0, 100, 100);
    DrawingWidget front(&log, "front", 0, 0, 100, 100);
    DrawingWidget child(&log, "child", 0, 0, 10, 10);
    // The front widget is added first, so by order of adding it would lie at the bottom; its
    // higher z order is what puts it above the other one.
    front.mZOrder = 5;
    manager.AddWidget(&front);
    manager.AddWidget(&back);
    front.AddWidget(&child);
    manager.DrawScreen();
    EXPECT_EQ(log, (EventLog{"back draw", "front draw", "child draw"}));
}

TEST_F(WidgetDrawTest, HiddenContainersHideTheirWholeSubtreeAndFlagsCanSkipOwnDrawing) {
    DrawingWidget hidden(&log, "hidden", 0, 0, 100, 100);
    DrawingWidget hiddenChild(&log, "hiddenChild", 0, 0, 10, 10);
    DrawingWidget frameless(&log, "frameless", 0, 0, 100, 100);
    DrawingWidget framelessChild(&log, "framelessChild", 0, 0, 10, 10);
    hidden.AddWidget(&hiddenChild);
    // The child's own visibility is left alone, so its silence comes from the container.
    hidden.SetVisible(false);
    frameless.AddWidget(&framelessChild);
    // The second argument of FlagsMod holds the flags to remove. The container loses its own
    // drawing, while the child adds the flag for itself and so still draws.
    frameless.mFlagsMod = Nuzo::FlagsMod(0, Nuzo::WIDGET_FLAG_DRAW);
    framelessChild.mFlagsMod = Nuzo::FlagsMod(Nuzo::WIDGET_FLAG_DRAW, 0);
    manager.AddWidget(&hidden);
    manager.AddWidget(&frameless);
    manager.DrawScreen();
    EXPECT_EQ(log, (EventLog{"framelessChild draw"}));
}

TEST_F(WidgetDrawTest, ChildrenDrawTranslatedAndClippedByTheirAncestors) {
    DrawingWidget parent(&log, "parent", 10, 20, 100, 50);
    DrawingWidget clipped(&log, "clipped", 5, 5, 200, 200);
    DrawingWidget unclipped(&log, "unclipped", 5, 5, 200, 200);
    for (DrawingWidget* widget : {&parent, &clipped, &unclipped})
        widget->mLogState = true;
    // Without clipping the child keeps its parent's clip, x 10 to 110 and y 20 to 70. The clipped
    // sibling starts at (15,25), so its 200 x 200 are cut to 110 - 15 = 95 by 70 - 25 = 45.
    unclipped.mClipping = false;
    parent.AddWidget(&clipped);
    parent.AddWidget(&unclipped);
    manager.AddWidget(&parent);
    manager.DrawScreen();
    EXPECT_EQ(log, (EventLog{"parent draw at (10,20) clip (10,20)(100,50)",
                             "clipped draw at (15,25) clip (15,25)(95,45)",
                             "unclipped draw at (15,25) clip (10,20)(100,50)"}));
}

TEST_F(WidgetDrawTest, OverlaysDrawByPriorityAroundTheWidgetsThatOutrankThem) {
    DrawingWidget deferring(&log, "deferring", 0, 0, 10, 10);
    DrawingWidget ranked(&log, "ranked", 0, 0, 10, 10);
    DrawingWidget last(&log, "last", 0, 0, 10, 10);
    deferring.mDeferOnDraw = {5, 2};
    // Overlay 2 ranks below this 3 and must be drawn before the widget; overlay 5 ranks above it
    // and waits until the last widget has drawn.
    ranked.mPriority = 3;
    manager.AddWidget(&deferring);
    manager.AddWidget(&ranked);
    manager.AddWidget(&last);
    manager.DrawScreen();
    EXPECT_EQ(log, (EventLog{"deferring draw", "deferring overlay 2", "ranked draw", "last draw",
                             "deferring overlay 5"}));
    EXPECT_TRUE(manager.mDeferredOverlays.empty());
}

TEST_F(WidgetDrawTest, EqualPrioritiesDrawInRequestOrderOncePerFrame) {
    DrawingWidget first(&log, "first", 0, 0, 10, 10);
    DrawingWidget second(&log, "second", 0, 0, 10, 10);
    first.mDeferOnDraw = {1};
    // Asked for as 1 and then 0, yet 0 is drawn first. The two requests of priority 1 keep the
    // order in which they were made, first before second.
    second.mDeferOnDraw = {1, 0};
    manager.AddWidget(&first);
    manager.AddWidget(&second);
    manager.DrawScreen();
    // A request that survived the first frame would add extra lines to the second one.
    manager.DrawScreen();
    const EventLog oneFrame = {"first draw", "second draw", "second overlay 0", "first overlay 1",
                               "second overlay 1"};
    EventLog twoFrames = oneFrame;
    twoFrames.insert(twoFrames.end(), oneFrame.begin(), oneFrame.end());
    EXPECT_EQ(log, twoFrames);
}

TEST_F(WidgetDrawTest, OverlaysAreTranslatedByTheWidgetsOwnPosition) {
    DrawingWidget parent(nullptr, "parent", 10, 20, 100, 100);
    DrawingWidget child(&log, "child", 3, 4, 10, 10);
    child.mLogState = true;
    child.mDeferOnDraw = {1};
    parent.AddWidget(&child);
    manager.AddWidget(&parent);
    manager.DrawScreen();
    // The overlay is moved by the child's own (3,4) without the parent's (10,20), and its clip is
    // the whole 320 x 480 screen instead of the child's 10 x 10.
    EXPECT_EQ(log, (EventLog{"child draw at (13,24) clip (13,24)(10,10)",
                             "child overlay 1 at (3,4) clip (0,0)(320,480)"}));
}

TEST_F(WidgetDrawTest, ALayerThatHidesWhatIsBelowStillDrawsItselfAndWhatIsAbove) {
    DrawingWidget below(&log, "below", 0, 0, 10, 10);
    DrawingWidget dialog(&log, "dialog", 0, 0, 10, 10);
    DrawingWidget above(&log, "above", 0, 0, 10, 10);
    manager.AddWidget(&below);
    manager.AddWidget(&dialog);
    manager.AddWidget(&above);
    // The flags are taken from what lies under the dialog. The widget added after it lies over the
    // layer and keeps its drawing.
    manager.AddBaseModal(&dialog, Nuzo::FlagsMod(0, Nuzo::WIDGET_FLAG_DRAW | Nuzo::WIDGET_FLAG_HIT_TEST));
    manager.DrawScreen();
    EXPECT_EQ(log, (EventLog{"dialog draw", "above draw"}));
    manager.RemoveBaseModal(&dialog);
    log.clear();
    manager.DrawScreen();
    EXPECT_EQ(log, (EventLog{"below draw", "dialog draw", "above draw"}));
}

TEST_F(WidgetDrawTest, AnOverlayOfAWidgetRemovedBeforeTheFlushIsDropped) {
    DrawingWidget leaving(&log, "leaving", 0, 0, 10, 10);
    DrawingWidget remover(&log, "remover", 0, 0, 10, 10);
    leaving.mDeferOnDraw = {5};
    // The remover was added later and draws later, so the request of priority 5 is already queued
    // when its widget leaves and must be dropped with it.
    remover.mOnDraw = [&] { manager.RemoveWidget(&leaving); };
    manager.AddWidget(&leaving);
    manager.AddWidget(&remover);
    manager.DrawScreen();
    EXPECT_EQ(log, (EventLog{"leaving draw", "remover draw"}));
}

TEST_F(WidgetDrawTest, RequestsMadeOutsideAFrameAreDroppedWhenTheFrameStarts) {
    DrawingWidget widget(&log, "widget", 0, 0, 10, 10);
    manager.AddWidget(&widget);
    manager.DeferOverlay(&widget, 0);
    // INT_MAX lets no priority hold a request back, and still neither this flush nor the frame
    // after it draws the overlay.
    manager.FlushDeferredOverlayWidgets(INT_MAX);
    manager.DrawScreen();
    EXPECT_EQ(log, (EventLog{"widget draw"}));
}

} // namespace
