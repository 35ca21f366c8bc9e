// The application's interface-state machine and small services on the real
// headless platform, with recording screens in the slots.

#include "NuzoAppFramework/shell/PlatformBackend.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "source/app/ZorORAreBoardScreen.h"
#include "source/app/ZorORAreBoardServices.h"
#include "source/board/CBoardLmx2.h"
#include "tests/source/app/GameAppFixture.h"

namespace {

using Nuzo::ZorORAre;
using ZrTest::RecordingScreen;

// A classic board that reports a game in progress or not, and counts the
// saves asked of it.
class SaveCountingBoard : public Nuzo::CBoardLmx2 {
public:
    SaveCountingBoard(Nuzo::BoardServices& services, bool inProgress)
        : CBoardLmx2(services, 1), mInProgressAnswer(inProgress) {}
    bool IsInProgress() override { return mInProgressAnswer; }
    // Reports success without writing anything, so the code that asks for the save sees one that
    // worked and only the counter changes.
    bool SaveGame() override {
        ++saves;
        return true;
    }
    int saves = 0;

private:
    bool mInProgressAnswer;
};

class ZorORAreStateTest : public ZrTest::GameAppFixture {
protected:
    // Fills one interface slot with a screen that logs its calls. Put the screens in before
    // changing state: a screen hears only the changes made while it sits in its slot. The returned
    // pointer lets the test read the log later.
    RecordingScreen* Put(ZorORAre& app, int slot) {
        auto* screen = new RecordingScreen(&app);
        app.mInterfaceWidgets[slot] = screen;
        return screen;
    }
};

TEST_F(ZorORAreStateTest, UntimedChangeEndsTheTransactionInsideTheCall) {
    ZorORAre& app = Constructed();
    RecordingScreen* backdrop = Put(app, 2);
    RecordingScreen* menu = Put(app, 3);
    RecordingScreen* board = Put(app, 4);
    RecordingScreen* options = Put(app, 6);
    app.GotoInterfaceState(Nuzo::kStateOptionsOverGame);
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateOptionsOverGame);
    EXPECT_EQ(app.mTransactionCount, 0);
    // A log entry reads "begin", the new state's number, then how the screen takes part in it: 1
    // is active, 0 is hidden and -1 is drawn but disabled. Entering state 4 therefore gives the
    // backdrop 1, the menu 0 and the board -1.
    EXPECT_EQ(backdrop->calls, (std::vector<std::string>{"begin 4 1", "end 4"}));
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"begin 4 0", "end 4"}));
    EXPECT_EQ(board->calls, (std::vector<std::string>{"begin 4 -1", "end 4"}));
    EXPECT_NE(options->mParent, nullptr);
    EXPECT_FALSE(options->mDisabled);
    EXPECT_NE(board->mParent, nullptr) << "an inactive screen is drawn";
    EXPECT_TRUE(board->mDisabled) << "and takes no touches";
    EXPECT_EQ(menu->mParent, nullptr);

    app.GotoInterfaceState(Nuzo::kStatePlaying);
    EXPECT_EQ(options->mParent, nullptr) << "a screen the new state hides leaves the tree";
    EXPECT_FALSE(board->mDisabled);
}

TEST_F(ZorORAreStateTest, EnteringTheCurrentStateAgainStartsNoTransaction) {
    ZorORAre& app = Constructed();
    RecordingScreen* menu = Put(app, 3);
    app.GotoInterfaceState(Nuzo::kStateMainMenu);
    // Drops the entries of the first change, so anything found below can only come from the
    // repeated call.
    menu->calls.clear();
    app.GotoInterfaceState(Nuzo::kStateMainMenu);
    EXPECT_TRUE(menu->calls.empty());
}

TEST_F(ZorORAreStateTest, AnOutOfRangeStateIsRefused) {
    ZorORAre& app = Constructed();
    RecordingScreen* menu = Put(app, 3);
    // One value below the range and two above it. Since 45 is already refused, the accepted states
    // end at 44 or lower.
    for (int state : {-1, 45, 1000}) app.GotoInterfaceState(state);
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateLoading);
    EXPECT_TRUE(menu->calls.empty());
}

TEST_F(ZorORAreStateTest, TimedTransitionHoldsTheTransactionAndTheOrientation) {
    ZorORAre& app = Constructed();
    RecordingScreen* backdrop = Put(app, 2);
    RecordingScreen* menu = Put(app, 3);
    // One screen that holds is enough to keep the transaction open for the rest: the backdrop
    // holds nothing, yet it gets its "end" only once the menu has finished.
    menu->holdSeconds = 0.05f;
    app.GotoInterfaceState(Nuzo::kStateMainMenu);
    EXPECT_EQ(app.mTransactionCount, 1);
    EXPECT_TRUE(app.mOrientationLocked);
    EXPECT_EQ(backdrop->calls, (std::vector<std::string>{"begin 2 1"}));
    // The frame limit turns a transaction that never closes into a failed expectation instead of
    // an endless loop.
    for (int frame = 0; frame < 30 && app.mTransactionCount > 0; ++frame) Frame();
    EXPECT_EQ(app.mTransactionCount, 0);
    EXPECT_FALSE(app.mOrientationLocked);
    EXPECT_EQ(backdrop->calls, (std::vector<std::string>{"begin 2 1", "end 2"}));
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"begin 2 1", "end 2"}));
    EXPECT_FALSE(menu->mDisabled);
}

TEST_F(ZorORAreStateTest, StateEnteredWhileATransactionIsOpenNeverGetsItsEnd) {
    ZorORAre& app = Constructed();
    RecordingScreen* menu = Put(app, 3);
    RecordingScreen* more = Put(app, 14);
    menu->holdSeconds = 0.05f;
    app.GotoInterfaceState(Nuzo::kStateMainMenu);
    // Entered with no frame in between, while the menu still holds the transaction of state 2. The
    // single "end" that follows carries 27, so a screen must not count on one "end" for each
    // "begin".
    app.GotoInterfaceState(Nuzo::kStateMoreGames);
    for (int frame = 0; frame < 30 && app.mTransactionCount > 0; ++frame) Frame();
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"begin 2 1", "begin 27 0", "end 27"}));
    EXPECT_EQ(more->calls, (std::vector<std::string>{"begin 2 0", "begin 27 1", "end 27"}));
}

TEST_F(ZorORAreStateTest, StateChangesSwitchStatusBarAndIdleTimerOnlyWhenTheirFlagsDiffer) {
    // Each row presets the platform to the opposite of what a call would set,
    // so an unchanged value shows that no call was made.
    struct Row {
        const char* name;
        int from, to;
        bool presetHidden, presetIdleOff;
        bool hidden, idleOff;
    } rows[] = {
        {"menu to options shows the bar", 2, 3, true, true, false, true},
        {"options to options over a game: no call", 3, 4, true, true, true, true},
        {"options to play hides the bar and keeps the device awake", 4, 21, false, false, true, true},
        {"play to game over lets the device dim", 21, 23, true, true, true, false},
        {"menu to more games: no call", 2, 27, true, true, true, true},
    };
    ZorORAre& app = Constructed();
    Nuzo::PlatformBackend* platform = Nuzo::GetPlatformBackend();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Set directly rather than by a transition, so that reaching the row's starting state does
        // not itself touch the platform.
        app.mCurrentState = row.from;
        platform->SetStatusBarHidden(row.presetHidden);
        platform->SetIdleTimerDisabled(row.presetIdleOff);
        // In the first row, 2 to 3, the bar goes from hidden to shown, which proves a call, while
        // the idle timer keeps its preset true, which proves there was none.
        app.GotoInterfaceState(row.to);
        EXPECT_EQ(platform->StatusBarHidden(), row.hidden);
        EXPECT_EQ(platform->IdleTimerDisabled(), row.idleOff);
    }
}

TEST_F(ZorORAreStateTest, ShutdownSavesOnlyAGameInProgress) {
    for (bool inProgress : {false, true}) {
        SCOPED_TRACE(inProgress ? "game in progress" : "no game in progress");
        ZorORAre& app = Constructed();
        auto owned = std::make_unique<SaveCountingBoard>(*app.mBoardServices, inProgress);
        // Taken before the move below, which leaves the unique pointer empty.
        SaveCountingBoard* board = owned.get();
        app.mInterfaceWidgets[ZorORAre::SLOT_BOARD] = new Nuzo::ZorORAreBoardScreen(&app, std::move(owned));
        // The app reaches the board through this pointer as well as through the screen that now
        // owns it, so both must name the same object.
        app.mBoard = board;
        app.Shutdown();
        // The repeated shutdown must not save again: a game in progress still counts 1, not 2.
        app.Shutdown();
        EXPECT_EQ(board->saves, inProgress ? 1 : 0);
        // Drops this pass's app before the next pass constructs its own. The save count is read
        // first because the board belongs to the app's screen, not to the test.
        mApp.reset();
    }
}

TEST_F(ZorORAreStateTest, HslConvertsByTheSextantRule) {
    struct Row {
        // Inputs run from 0 to 255, hue included, so a sextant is about 42.7 steps wide. Hue 43
        // lies just past yellow, where red has started to fall (F9), and hue 255 stops just short
        // of red, with blue at 3 instead of 1.
        int h, s, l;
        // Packed as alpha, red, green, blue, with alpha always FF in these rows. At full
        // saturation and lightness 128 the lowest channel is 2 * 128 - 255 = 1, which is why pure
        // red comes out as FF0101.
        unsigned rgb;
    } rows[] = {
        {0, 0, 0, 0xFF000000u},     {0, 0, 255, 0xFFFFFFFFu},  {0, 255, 128, 0xFFFF0101u},
        {43, 255, 128, 0xFFF9FF01u}, {128, 255, 128, 0xFF01FFFFu}, {255, 255, 128, 0xFFFF0103u},
    };
    for (const auto& row : rows)
        EXPECT_EQ(static_cast<unsigned>(ZorORAre::HSLToRGB(row.h, row.s, row.l)), row.rgb)
            << row.h << "," << row.s << "," << row.l;
}

TEST_F(ZorORAreStateTest, BackdropListHoldsEighteenNamesHoweverOftenItIsBuilt) {
    ZorORAre& app = Constructed();
    app.BuildBackdropList();
    // A second build must replace the list; appending would give 36 names.
    app.BuildBackdropList();
    // Stops the test on a wrong size, since front() and back() are undefined on an empty vector.
    ASSERT_EQ(app.mBackdropNames.size(), 18u);
    EXPECT_EQ(app.mBackdropNames.front(), "landscape1");
    EXPECT_EQ(app.mBackdropNames.back(), "landscape18");
}

TEST_F(ZorORAreStateTest, ServicesAnswerBeforeAnythingIsLoaded) {
    ZorORAre& app = Constructed();
    EXPECT_EQ(static_cast<Nuzo::Image*>(app.GetBackgroundImage()), nullptr);
    // A value no default would produce, so the check below shows that a refused request leaves the
    // caller's variable alone.
    int score = -5;
    EXPECT_FALSE(app.GetScoreHook(score));
    EXPECT_EQ(score, -5);
    // The sample and URL calls have no result to check; the test only requires that they return,
    // even for a null URL and with nothing loaded.
    app.PlaySample(3);
    app.PlaySample(3, 400);
    app.HandleOpenURLRequest("zororare://anything");
    app.HandleOpenURLRequest(nullptr);
    EXPECT_EQ(ZorORAre::Instance(), &app);
    EXPECT_EQ(app.mProductName, "Dududuziz2");
}

} // namespace
