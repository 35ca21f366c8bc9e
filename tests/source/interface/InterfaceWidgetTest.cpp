// The screen base against a fake application: which hooks a change of
// visibility calls, touches during and after transactions, transaction
// timers (one open count per screen), progress and orientation changes.

#include "source/interface/InterfaceWidget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "NuzoAppFramework/widgets/ButtonWidget.h"
#include "tests/NuzoAppFramework/widgets/WidgetEventLog.h"
#include "tests/source/interface/FakeInterfaceApp.h"

namespace Nuzo {
namespace {

using ZrTest::EventLog;
using ZrTest::FakeInterfaceApp;
using ZrTest::LoggingButtonListener;
using ZrTest::PlayTouches;

// A full screen that logs its hooks and can hold transitions open with a timer.
class RecordingScreen : public InterfaceWidget {
public:
    // The application is the transaction host, so timers begun by this screen are counted there.
    RecordingScreen(FakeInterfaceApp* app, EventLog* log) : InterfaceWidget(app), mLog(log) {
        Resize(0, 0, 320, 480);
    }

    void SetupForState(int state, int visible, int param) override {
        InterfaceWidget::SetupForState(state, visible, param);
        Write("setup", state, visible, param);
    }
    void TransitionInToState(int state, int visible, int param) override {
        Write("in", state, visible, param);
        // With zero seconds no timer is opened, and the transaction is already over when
        // GotoInterfaceState returns.
        if (mInSeconds > 0.0f)
            BeginTransactionTimer(mInSeconds);
    }
    void TransitionOutToState(int state, int visible, int param) override {
        Write("out", state, visible, param);
        if (mOutSeconds > 0.0f)
            BeginTransactionTimer(mOutSeconds);
    }
    void InterfaceOrientationChanged(UI_ORIENTATION orientation) override {
        // Logged before the base class runs, because the base passes the change to the children
        // and may set the screen up again; both must appear after this entry.
        mLog->push_back("orientation");
        InterfaceWidget::InterfaceOrientationChanged(orientation);
    }

    // Gives entries such as "setup 4 -1 0": state 4, visible -1, param 0.
    void Write(const char* hook, int state, int visible, int param) {
        mLog->push_back(std::string(hook) + " " + std::to_string(state) + " " + std::to_string(visible) + " " +
                        std::to_string(param));
    }

    EventLog* mLog;
    float mInSeconds = 0.0f;
    float mOutSeconds = 0.0f;
};

// A child that tells when the screen passes an orientation change on.
class OrientationChild : public Widget {
public:
    explicit OrientationChild(EventLog* log) : mLog(log) {}
    void InterfaceOrientationChanged(UI_ORIENTATION) override { mLog->push_back("child orientation"); }
    EventLog* mLog;
};

// The one transaction so far has ended: no timer open, the orientation free
// again, the screen enabled.
void ExpectEndedOnce(const FakeInterfaceApp& app, const InterfaceWidget& screen) {
    // Holds only for an application that has run a single transaction, and for a screen left at
    // visible 1, since one left at 0 or -1 stays disabled.
    EXPECT_EQ(app.mTransactionsEnded, 1);
    EXPECT_EQ(app.mOpenCount, 0);
    EXPECT_FALSE(app.mOrientationLocked);
    EXPECT_FALSE(screen.mDisabled);
}

// One screen in one application. The screen is declared last because it takes the addresses of the
// log and the application, which must exist before it.
class InterfaceWidgetTest : public ::testing::Test {
protected:
    InterfaceWidgetTest() { app.AddScreen(&screen); }

    bool InTree() const { return screen.mParent == &app.mManager; }

    EventLog log;
    FakeInterfaceApp app;
    RecordingScreen screen{&app, &log};
};

TEST_F(InterfaceWidgetTest, AChangeOfVisibilityCallsTheHooksOfThatChangeOnly) {
    struct Row {
        const char* name;
        int from;
        int to;
        EventLog hooks;
    };
    // Visible is 0 for absent, 1 for shown and -1 for shown but inactive. The hooks run only when
    // the value goes from zero to nonzero or back, so a change between 1 and -1 calls none.
    const std::vector<Row> rows = {
        {"absent to shown", 0, 1, {"setup 4 1 0", "in 4 1 0"}},
        {"absent to inactive", 0, -1, {"setup 4 -1 0", "in 4 -1 0"}},
        {"shown to absent", 1, 0, {"out 4 0 0"}},
        {"inactive to absent", -1, 0, {"out 4 0 0"}},
        {"stays shown", 1, 1, {}},
        {"shown to inactive", 1, -1, {}},
        {"inactive to shown", -1, 1, {}},
        {"stays absent", 0, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // All rows share one screen, so this first change brings it to the starting visibility,
        // and its hooks are cleared from the log before the change under test.
        app.GotoInterfaceState(3, {row.from});
        log.clear();
        app.GotoInterfaceState(4, {row.to});
        EXPECT_EQ(log, row.hooks);
        EXPECT_EQ(screen.mInterfaceState, 4);
        EXPECT_EQ(screen.mInterfaceVisible, row.to);
        // Being in the tree and being enabled differ for -1: the screen is in the tree, yet
        // disabled.
        EXPECT_EQ(InTree(), row.to != 0);
        EXPECT_EQ(screen.mDisabled, row.to != 1);
        EXPECT_FALSE(screen.TransactionInProgress());
    }
}

TEST_F(InterfaceWidgetTest, AShownScreenJoinsTheTreeBeforeItIsSetUp) {
    bool inTreeAtSetup = false;
    class ProbeScreen : public InterfaceWidget {
    public:
        ProbeScreen(FakeInterfaceApp* app, bool* inTree) : InterfaceWidget(app), mInTree(inTree) {}
        // The manager pointer is read during the hook itself; checking after the call could not
        // tell the order of joining and setting up.
        void SetupForState(int, int, int) override { *mInTree = mWidgetManager != nullptr; }
        bool* mInTree;
    } probe(&app, &inTreeAtSetup);
    app.AddScreen(&probe);
    // One visibility for each screen, in the order they were added: the fixture's own screen stays
    // absent and the probe is shown.
    app.GotoInterfaceState(2, {0, 1});
    EXPECT_TRUE(inTreeAtSetup);
    EXPECT_EQ(probe.mParent, &app.mManager);
    // The probe is a local and is destroyed before the fixture's application, so it leaves the
    // manager's tree first.
    app.mManager.RemoveAllWidgets();
}

// Touches on the screen's button: never while the transaction runs, never
// while the screen is shown inactive, again once a transaction ends with it
// shown and active.
TEST_F(InterfaceWidgetTest, AShownButInactiveScreenIsNeverTouchable) {
    LoggingButtonListener listener(&log);
    ButtonWidget button(9, &listener);
    button.Resize(100, 100, 80, 40);
    screen.AddWidget(&button);
    screen.mInSeconds = 0.2f;
    // Taps at (120, 110), inside the button's 80 x 40 area at (100, 100), and reports whether the
    // listener logged a press of button 9. The log is cleared first so that an earlier press
    // cannot count.
    const auto tapped = [&] {
        log.clear();
        PlayTouches(app.mManager, {{'b', 120, 110}, {'e', 120, 110}});
        for (const std::string& event : log)
            if (event == "depress 9")
                return true;
        return false;
    };

    app.GotoInterfaceState(1, {-1});
    EXPECT_TRUE(screen.TransactionInProgress());
    EXPECT_FALSE(tapped()) << "during the transaction";
    app.Ticks(20);
    EXPECT_FALSE(screen.TransactionInProgress());
    EXPECT_FALSE(tapped()) << "after it ended with the screen inactive";
    app.Ticks(5);
    // From -1 to -1 no hook runs, so no timer opens although mInSeconds is still 0.2; the
    // transaction ends within the call and must still leave the screen disabled.
    app.GotoInterfaceState(2, {-1});
    EXPECT_FALSE(tapped()) << "after a second transaction that kept it inactive";

    // A change from -1 to 1 calls no hook either, so the screen is enabled by the time the call
    // returns and the tap can follow with no ticks between.
    app.GotoInterfaceState(3, {1});
    EXPECT_TRUE(tapped()) << "after a transaction that made it active";
    // The button is destroyed before the fixture's screen, so it is taken out while both exist.
    screen.RemoveAllWidgets();
}

TEST_F(InterfaceWidgetTest, ShownScreensTakeNoTouchesWhileATransactionRuns) {
    LoggingButtonListener listener(&log);
    ButtonWidget button(9, &listener);
    button.Resize(100, 100, 80, 40);
    screen.AddWidget(&button);
    app.GotoInterfaceState(1, {1});
    // Set only after the screen has entered, which therefore took no time; leaving now takes 30
    // ticks.
    screen.mOutSeconds = 0.3f;
    app.GotoInterfaceState(2, {0});
    EXPECT_TRUE(button.mDisabled);
    // Stops one tick short of the end, the last moment at which touches must be ignored and the
    // screen must still be in the tree.
    app.Ticks(29);
    log.clear();
    PlayTouches(app.mManager, {{'b', 120, 110}, {'e', 120, 110}});
    EXPECT_EQ(log, EventLog{});
    EXPECT_TRUE(InTree()) << "a screen leaving stays until the transaction ends";
    app.Ticks(1);
    EXPECT_FALSE(InTree());
    EXPECT_EQ(screen.mParent, nullptr);
    screen.RemoveAllWidgets();
}

TEST_F(InterfaceWidgetTest, DisablingAScreenDisablesItsDirectChildren) {
    Widget first;
    Widget second;
    screen.AddWidget(&first);
    screen.AddWidget(&second);
    // The flag is passed to the children in both directions, which is how a button on a disabled
    // screen comes to refuse touches.
    screen.SetDisabled(true);
    EXPECT_TRUE(first.mDisabled);
    EXPECT_TRUE(second.mDisabled);
    screen.SetDisabled(false);
    EXPECT_FALSE(first.mDisabled);
    EXPECT_FALSE(second.mDisabled);
    screen.RemoveAllWidgets();
}

TEST_F(InterfaceWidgetTest, ATimerHoldsTheTransactionForExactlyItsTicks) {
    screen.mInSeconds = 0.5f;
    app.GotoInterfaceState(1, {1});
    EXPECT_EQ(app.mOpenCount, 1);
    EXPECT_TRUE(app.mOrientationLocked);
    // 0.5 seconds are 50 ticks, so after 49 the count is still open, and the next tick must close
    // it.
    app.Ticks(49);
    EXPECT_EQ(app.mTransactionsEnded, 0);
    EXPECT_TRUE(screen.mDisabled);
    app.Ticks(1);
    ExpectEndedOnce(app, screen);
    app.Ticks(100);
    EXPECT_EQ(app.mDowns, 1) << "a timer reports once";
}

TEST_F(InterfaceWidgetTest, TheTransactionEndsWhenTheLastOfSeveralScreensTimersRunsOut) {
    RecordingScreen other(&app, &log);
    app.AddScreen(&other);
    screen.mInSeconds = 0.3f;
    other.mInSeconds = 0.6f;
    // Both screens enter in the same transaction, each with its own open count: one closes at tick
    // 30, the other at tick 60, and the screens are enabled only at the second.
    app.GotoInterfaceState(1, {1, 1});
    EXPECT_EQ(app.mOpenCount, 2);
    app.Ticks(30);
    EXPECT_EQ(app.mOpenCount, 1);
    EXPECT_TRUE(screen.mDisabled) << "waits for the other screen";
    app.Ticks(30);
    EXPECT_EQ(app.mOpenCount, 0);
    EXPECT_EQ(app.mTransactionsEnded, 1);
    EXPECT_FALSE(screen.mDisabled);
    EXPECT_FALSE(other.mDisabled);
    app.mManager.RemoveAllWidgets();
}

// A second timer while the first still runs keeps the one open count and
// moves the end; the count comes down once, when the new end is reached.
TEST_F(InterfaceWidgetTest, ASecondTimerBeforeTheFirstRunsOutLeaksNoCount) {
    struct Row {
        const char* name;
        float first;
        int secondAfter;
        float second;
        int endTick;
    };
    // The end tick is the tick of the second call plus its own length: 10 + 30 = 40, or 29 + 25 =
    // 54. The first timer's length no longer matters, even when it would have ended later.
    const std::vector<Row> rows = {
        {"later end", 0.5f, 10, 0.3f, 40},
        {"earlier end", 0.5f, 10, 0.1f, 20},
        {"same tick as the first end", 0.3f, 0, 0.3f, 30},
        {"on the last tick of the first", 0.3f, 29, 0.25f, 54},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs its own application, because the counts of ups, downs and ended
        // transactions run on from zero.
        FakeInterfaceApp fresh;
        RecordingScreen subject(&fresh, &log);
        fresh.AddScreen(&subject);
        subject.mInSeconds = row.first;
        fresh.GotoInterfaceState(1, {1});
        fresh.Ticks(row.secondAfter);
        subject.BeginTransactionTimer(row.second);
        EXPECT_EQ(fresh.mOpenCount, 1);
        // For the first row this runs 40 - 10 - 1 = 29 ticks, which stops at tick 39.
        fresh.Ticks(row.endTick - row.secondAfter - 1);
        EXPECT_EQ(fresh.mOpenCount, 1) << "still open one tick before the end";
        fresh.Ticks(1);
        ExpectEndedOnce(fresh, subject);
        // Runs well past the first timer's old end, such as tick 50 in the row that ends at 20, so
        // a timer left over from it would show as a second down.
        fresh.Ticks(60);
        EXPECT_EQ(fresh.mUps, 1);
        EXPECT_EQ(fresh.mDowns, 1);
    }
}

TEST_F(InterfaceWidgetTest, TimersShorterThanATickLastOneTick) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 0.004 seconds are 0.4 of a tick. NaN is a case of its own because ordered comparisons with
    // it are false, so a test for "less than one tick" would let it through.
    for (float seconds : {0.0f, 0.004f, -1.0f, nan}) {
        SCOPED_TRACE(seconds);
        FakeInterfaceApp fresh;
        RecordingScreen subject(&fresh, &log);
        fresh.AddScreen(&subject);
        fresh.GotoInterfaceState(1, {1});
        // mInSeconds is zero here, so both changes end at once and the timer below is the only
        // open count.
        fresh.GotoInterfaceState(2, {1});
        subject.BeginTransactionTimer(seconds);
        EXPECT_EQ(fresh.mOpenCount, 1);
        fresh.Ticks(1);
        EXPECT_EQ(fresh.mOpenCount, 0);
        EXPECT_EQ(subject.TransactionProgress(), 1.0f);
    }
}

TEST_F(InterfaceWidgetTest, ProgressRunsFromZeroToOneAndNeverBeyond) {
    EXPECT_EQ(screen.TransactionTick(), 0);
    EXPECT_EQ(screen.TransactionProgress(), 0.0f) << "before any timer";
    screen.mInSeconds = 0.4f;
    app.GotoInterfaceState(1, {1});
    EXPECT_EQ(screen.TransactionProgress(), 0.0f);
    app.Ticks(10);
    EXPECT_EQ(screen.TransactionTick(), 10);
    // 0.4 seconds are 40 ticks, so 10 of them make 0.25.
    EXPECT_FLOAT_EQ(screen.TransactionProgress(), 0.25f);
    app.Ticks(30);
    EXPECT_EQ(screen.TransactionProgress(), 1.0f);
    app.Ticks(30);
    // The tick stops at the timer's length of 40 instead of running on to 70, which keeps the
    // progress at 1.
    EXPECT_EQ(screen.TransactionTick(), 40);
    EXPECT_EQ(screen.TransactionProgress(), 1.0f);
}

TEST_F(InterfaceWidgetTest, TheNextTransactionStartedFromTheEndOpensAFreshTimer) {
    screen.mInSeconds = 0.2f;
    app.mOnTransactionEnd = [this] {
        // The callback runs at the end of the second transaction too; without this check it would
        // start yet another change there.
        if (app.mState == 1) {
            screen.mOutSeconds = 0.3f;
            app.GotoInterfaceState(2, {0});
        }
    };
    app.GotoInterfaceState(1, {1});
    app.Ticks(20);
    EXPECT_EQ(app.mState, 2);
    // On tick 20 the first timer closes its count and the new transaction opens another, so the
    // count is 1 again and the leaving screen gets its full 30 ticks.
    EXPECT_EQ(app.mOpenCount, 1);
    EXPECT_TRUE(app.mOrientationLocked);
    EXPECT_TRUE(InTree());
    app.Ticks(30);
    EXPECT_EQ(app.mOpenCount, 0);
    EXPECT_EQ(app.mTransactionsEnded, 2);
    EXPECT_FALSE(InTree());
}

TEST_F(InterfaceWidgetTest, RotatingLaysAShownScreenOutAgainForTheNewOrientation) {
    OrientationChild child(&log);
    screen.AddWidget(&child);
    app.GotoInterfaceState(6, {-1});
    log.clear();
    app.mManager.InterfaceOrientationChanged(UI_ORIENTATION_LANDSCAPE_LEFT);
    // The order matters: the screen is told, then its child, and only then is the screen set up,
    // with its state and visibility of -1 kept and the param now 1 for landscape.
    EXPECT_EQ(log, (EventLog{"orientation", "child orientation", "setup 6 -1 1"}));
    EXPECT_EQ(screen.mInterfaceParam, 1);

    app.GotoInterfaceState(7, {0});
    log.clear();
    // Called directly, because the absent screen has left the manager's tree. Its child is still
    // told, but no setup follows.
    screen.InterfaceOrientationChanged(UI_ORIENTATION_PORTRAIT);
    EXPECT_EQ(log, (EventLog{"orientation", "child orientation"})) << "an absent screen is not set up";
    EXPECT_EQ(screen.mInterfaceParam, 0);
    screen.RemoveAllWidgets();
}

} // namespace
} // namespace Nuzo
