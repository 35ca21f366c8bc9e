// The application's life cycle and routing on the real headless platform:
// focus changes timed by an injected millisecond clock, the background save,
// the saved-game question's answers, the end of a game and the way into the
// online mode, with an online service whose answers the test sets.

#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAreBoardServices.h"
#include "source/board/CBoardLmx2.h"
#include "source/interface/ActionSheet.h"
#include "source/interface/PodButton.h"
#include "source/online/ConnectionManager.h"
#include "source/profile/Profile.h"
#include "tests/source/app/GameAppFixture.h"
#include "tests/source/app/ScriptedOnlineService.h"
#include "tests/source/board/BoardTestSupport.h"
#include "tests/support/IdleCoinStore.h"
#include "tests/support/RefusedWrites.h"

#include <fstream>
#include <sys/stat.h>

namespace {

using Nuzo::ZorORAre;

// The application with a record of the sound effects it plays.
class SoundRecordingApp : public ZorORAre {
public:
    void PlaySample(int id, int pan) override {
        // Noted before the real call, which still runs, so the application behaves as it does
        // without the record.
        sounds.push_back(id);
        ZorORAre::PlaySample(id, pan);
    }
    std::vector<int> sounds;
};

// A classic board that counts what the application asks of it.
class CountingBoard : public Nuzo::CBoardLmx2 {
public:
    // The seed is fixed at 1. Whether the game is timed is written straight into the board's
    // field, so one class serves both kinds without a second board type.
    CountingBoard(Nuzo::BoardServices& services, bool timed) : CBoardLmx2(services, 1) { mTimedMode = timed; }
    void Pause(bool visible, bool hideNow) override {
        // The arguments are kept in call order as (visible, hideNow). The real pause follows, so
        // mPauseCount moves as well and a test can check both the calls and their balance.
        pauses.push_back({visible, hideNow});
        CBoardLmx2::Pause(visible, hideNow);
    }
    void Unpause(bool visible) override {
        ++unpauses;
        CBoardLmx2::Unpause(visible);
    }
    // Only counts: the base method is not called.
    void DeleteSavedGame() override { ++deletes; }
    std::vector<std::pair<bool, bool>> pauses;
    int unpauses = 0;
    int deletes = 0;
};

// A coin store whose number of waiting purchases the test sets, the second thing besides the time
// away that decides what a return to the application refreshes.
class QueuedPurchaseStore : public Nuzo::IdleCoinStore {
public:
    int GetTransactionCountInQueue() override { return queued; }
    int queued = 0;
};

// Asks only whether the path can be looked up: a directory counts as existing, and a failure of
// any kind counts as missing.
bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// Tests of pure routing take a bare application from App(); those that need real screens, files or
// frames take the fixture's Launched() one and may swap the service in afterwards.
class ZorORAreLifeCycleTest : public ZrTest::GameAppFixture {
protected:
    // The constructed application with the scripted service and store, and
    // a millisecond clock the test moves.
    SoundRecordingApp& App() {
        mApp.reset(); // one application object at a time
        auto* app = new SoundRecordingApp();
        // The application is owned by the fixture from here on, before anything further is set up
        // on it.
        mApp.reset(app);
        app->SetClock(&mClock);
        UseScriptedService(*app);
        // The application owns the store, and mStore is only a way to reach it. A further call of
        // App() replaces both, so a pointer or reference kept from an earlier call must not be
        // used.
        mStore = new QueuedPurchaseStore();
        app->mCoinStoreInterface.reset(mStore);
        // Reads mTicks at each call rather than copying it, so a test moves the application's time
        // just by adding to the field.
        app->mTickSource = [this] { return mTicks; };
        return *app;
    }
    void UseScriptedService(ZorORAre& app) {
        // The order matters: the connection manager leaves the old service while that still
        // exists, because the reset below destroys it.
        app.mFacebookInterface->removeListener(app.mConnectionManager.get());
        mService = new ZrTest::ScriptedOnlineService();
        app.mFacebookInterface.reset(mService);
        // The connection manager asks the service it was given: the new one.
        app.mConnectionManager->SetService(mService);
        // Comes last because addListener calls the manager back at once, with no connection and
        // the current status; by then the manager already holds the new service.
        mService->addListener(app.mConnectionManager.get());
    }
    void TearDown() override {
        // A board local to a test body is destroyed before TearDown runs, so the application must
        // drop its pointer before the fixture takes it down. This also covers a test that did not
        // clear it itself.
        if (mApp) mApp->mBoard = nullptr; // the test's board is the test's
        GameAppFixture::TearDown();
    }

    // Borrowed from the application, which owns the service; valid until the next App() or
    // UseScriptedService().
    ZrTest::ScriptedOnlineService* mService = nullptr;
    QueuedPurchaseStore* mStore = nullptr;
    uint32_t mTicks = 1000;
    ZrTest::RecordingBoardServices mBoardServices;
};

// Both limits include their own value: 9999 ms away does nothing even with a purchase queued,
// while 10000 ms refreshes the data if one is; 299999 ms leaves the products alone and 300000 ms
// refreshes them.
TEST_F(ZorORAreLifeCycleTest, ReturningRefreshesByTheTimeAway) {
    struct Row {
        const char* name;
        uint32_t awayMs;
        int queuedPurchases;
        int productRefreshes;
        int dataRefreshes;
    } rows[] = {
        {"just under ten seconds with a purchase waiting", 9999, 1, 0, 0},
        {"ten seconds with a purchase waiting", 10000, 1, 0, 1},
        {"ten seconds without purchases", 10000, 0, 0, 0},
        {"just under five minutes", 299999, 0, 0, 0},
        {"five minutes", 300000, 1, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a new application and service, so the counts start from 0. The clock is
        // not set back, since only the difference between losing and gaining focus counts.
        ZorORAre& app = App();
        // Success keeps the five-minute row from leaving a retry pending, which the last check of
        // the row would catch.
        mService->productRefreshSucceeds = true;
        mStore->queued = row.queuedPurchases;
        app.LostFocus();
        mTicks += row.awayMs;
        app.GotFocus();
        EXPECT_EQ(mService->productRefreshes, row.productRefreshes);
        EXPECT_EQ(app.mConnectionManager->RefreshRequests(), row.dataRefreshes);
        EXPECT_FALSE(app.mProductRefreshPending);
    }
}

// The scripted service refuses product refreshes by default, so the return after five minutes
// makes one failed attempt and leaves the pending flag set.
TEST_F(ZorORAreLifeCycleTest, AFailedProductRefreshIsRetriedOnEveryStepOutsideAGame) {
    ZorORAre& app = App();
    app.LostFocus();
    mTicks += 300000;
    app.GotFocus();
    EXPECT_EQ(mService->productRefreshes, 1);
    EXPECT_TRUE(app.mProductRefreshPending);
    // The state is written directly instead of through GotoInterfaceState, so nothing but the
    // retry rule is at work in the next step.
    app.mCurrentState = Nuzo::kStatePlaying;
    app.UpdateFrames();
    EXPECT_EQ(mService->productRefreshes, 1) << "never while playing";
    app.mCurrentState = Nuzo::kStateMainMenu;
    app.UpdateFrames();
    EXPECT_EQ(mService->productRefreshes, 2);
    mService->productRefreshSucceeds = true;
    // Two steps on purpose: the first makes the third attempt, which succeeds, and the second
    // would raise the count to 4 if the pending flag had stayed set.
    app.UpdateFrames();
    app.UpdateFrames();
    EXPECT_EQ(mService->productRefreshes, 3) << "a success ends the retries";
    EXPECT_FALSE(app.mProductRefreshPending);
}

// An untimed board must receive no pause call at all, not merely a balanced pair, which is why the
// calls are compared as well as the final count.
TEST_F(ZorORAreLifeCycleTest, OnlyATimedGameWaitsWhileTheApplicationIsInactive) {
    for (bool timed : {false, true}) {
        SCOPED_TRACE(timed ? "timed" : "untimed");
        ZorORAre& app = App();
        CountingBoard board(mBoardServices, timed);
        app.mBoard = &board;
        app.LostFocus();
        app.GotFocus();
        using Pauses = std::vector<std::pair<bool, bool>>;
        // The timed board is paused once with both arguments true, so it is hidden at once; a
        // modal dialog passes false for the second.
        const Pauses expected = timed ? Pauses{{true, true}} : Pauses{};
        EXPECT_EQ(board.pauses, expected);
        EXPECT_EQ(board.unpauses, timed ? 1 : 0);
        EXPECT_EQ(board.mPauseCount, 0);
        // The board dies at the end of this pass, while the application lives until the next App()
        // call, so the pointer has to go first.
        app.mBoard = nullptr;
    }
}

TEST_F(ZorORAreLifeCycleTest, ModalDialogsPauseTheBoardAndItsClosingResumesIt) {
    ZorORAre& app = App();
    app.ModalOpen(); // no board yet: nothing to pause
    CountingBoard board(mBoardServices, false);
    app.mBoard = &board;
    app.ModalOpen();
    // One entry only: the earlier ModalOpen came before the board was set and left no pause to be
    // made up later.
    EXPECT_EQ(board.pauses, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_EQ(board.mPauseCount, 1);
    app.ModalClose();
    EXPECT_EQ(board.mPauseCount, 0);
}

// The gesture belongs to the moment the count of touches reaches four, and only screens that the
// current state shows are told of it.
TEST_F(ZorORAreLifeCycleTest, FourFingersMakeTheGestureOnceOnTheActiveScreens) {
    struct GestureScreen : ZrTest::RecordingScreen {
        using RecordingScreen::RecordingScreen;
        void TouchServerChangeGesture() override { ++gestures; }
        int gestures = 0;
    };
    ZorORAre& app = App();
    auto* backdrop = new GestureScreen(&app);
    auto* menu = new GestureScreen(&app);
    auto* options = new GestureScreen(&app);
    // Slots 2 and 3 are shown in the main menu state and slot 6 is not, so one gesture tests both
    // the screens that hear it and one that must not.
    app.mInterfaceWidgets[2] = backdrop;
    app.mInterfaceWidgets[3] = menu;
    app.mInterfaceWidgets[6] = options;
    app.GotoInterfaceState(Nuzo::kStateMainMenu);
    Nuzo::_Touch touch;
    // A point outside the screen, so the fingers are counted without landing on a widget.
    touch.mX = touch.mY = -5.0f;
    for (int finger = 0; finger < 5; ++finger) app.TouchBegan(&touch);
    EXPECT_EQ(menu->gestures, 1) << "the fifth finger does not repeat it";
    EXPECT_EQ(backdrop->gestures, 1);
    EXPECT_EQ(options->gestures, 0) << "an absent screen hears nothing";
    app.TouchEnded(&touch);
    // Three touches after the lift bring the count to 3. Had the cancel not cleared it, the single
    // touch that follows would be the fourth and raise the menu's gestures to 2.
    for (int finger = 0; finger < 3; ++finger) app.TouchBegan(&touch);
    app.TouchesCanceled();
    app.TouchBegan(&touch);
    EXPECT_EQ(menu->gestures, 1) << "a lifted or cancelled touch counts from 0 again";
}

TEST_F(ZorORAreLifeCycleTest, TheLandscapeFlagFollowsTheInterfaceOrientation) {
    ZorORAre& app = Launched();
    ASSERT_TRUE(RunUntilLoaded(app));
    // Landscape and portrait alternate, so each step has to turn the flag over and a value left
    // from the step before fails.
    for (auto [orientation, landscape] : {std::pair{Nuzo::UI_ORIENTATION_LANDSCAPE_LEFT, true},
                                          std::pair{Nuzo::UI_ORIENTATION_PORTRAIT_UPSIDE_DOWN, false},
                                          std::pair{Nuzo::UI_ORIENTATION_LANDSCAPE_RIGHT, true},
                                          std::pair{Nuzo::UI_ORIENTATION_PORTRAIT, false}}) {
        app.InterfaceOrientationChanged(orientation);
        EXPECT_EQ(app.mIsLandscape, landscape) << orientation;
        // The 320 by 480 screen swaps its sides: 480 wide in landscape, 320 in portrait.
        EXPECT_EQ(app.mWidth, landscape ? 480 : 320);
        EXPECT_EQ(app.mInterfaceWidgets[ZorORAre::SLOT_BACKDROP]->mWidth, app.mWidth)
            << "the shown backdrop is laid out again for the new screen";
    }
}

TEST_F(ZorORAreLifeCycleTest, GoingToTheBackgroundWritesTheProfileAndTheOnlineCache) {
    ZorORAre& app = Launched();
    ASSERT_TRUE(RunUntilLoaded(app));
    // Swapped in only after loading, so the counts checked below hold nothing from the start of
    // the application.
    UseScriptedService(app);
    const std::string profilePath = mHome.Path() + "/profile.dat";
    // With any earlier file gone, its presence afterwards proves that this call wrote it.
    std::remove(profilePath.c_str());
    app.mProfile->DisableHint(3);
    app.AppEnteredBackground();
    ASSERT_TRUE(FileExists(profilePath));
    // A second profile read from the file sees only what was written, so the disabled hint must
    // have reached the disk.
    Nuzo::Profile reread(profilePath);
    EXPECT_FALSE(reread.WantsHint(3)) << "the profile on disk is the one in memory";
    EXPECT_EQ(mService->handshakeRequests, 1);
    EXPECT_EQ(mService->saves, 1);
}

// A start is recognised by two things together: the playing state and a board other than the one
// before. Any answer but the two choices must leave both as they were.
TEST_F(ZorORAreLifeCycleTest, TheSavedGameQuestionStartsAGameOnlyForItsTwoChoices) {
    struct Row {
        const char* name;
        int button;
        bool startsGame;
    } rows[] = {
        {"CONTINUE", ZorORAre::kButtonFirst, true},
        {"NEW GAME", ZorORAre::kButtonSecond, true},
        {"CANCEL", ZorORAre::kButtonCancel, false},
        {"closed by a newer sheet", -1, false},
    };
    ZorORAre& app = Launched();
    ASSERT_TRUE(RunUntilLoaded(app));
    const std::string saved = mHome.Path() + "/normal.sav";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        app.GotoInterfaceState(Nuzo::kStateMainMenu);
        // Lets the change to the menu finish, which matters after the rows that started a game.
        for (int frame = 0; frame < 30; ++frame) Frame();
        // The file's presence is enough to raise the question. Its text is no real saved game, yet
        // CONTINUE must still lead to the playing state with a new board.
        std::ofstream(saved) << "a game in progress";
        app.mGameMode = ZorORAre::kModeClassic;
        Nuzo::Board* before = app.mBoard;
        app.NewGame();
        EXPECT_EQ(app.mCurrentState, Nuzo::kStateMainMenu) << "the question comes first";
        EXPECT_EQ(app.mBoard, before);
        // Gives the answer straight to the handler without touching the sheet; the sheet's own
        // buttons and closing are tested separately below.
        app.DialogButtonDepress(ZorORAre::kSheetSavedGame, row.button);
        EXPECT_EQ(app.mCurrentState, row.startsGame ? Nuzo::kStatePlaying : Nuzo::kStateMainMenu);
        EXPECT_EQ(app.mBoard != before, row.startsGame);
        EXPECT_TRUE(FileExists(saved)) << "no answer deletes the saved game";
    }
    // The last row started nothing, so the application is still on the main menu, and without the
    // file there is nothing left to ask about.
    std::remove(saved.c_str());
    app.NewGame();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStatePlaying) << "without a saved game the game starts at once";
}

// The sheet open on the widget manager, if any.
Nuzo::ActionSheet* OpenSheet(ZorORAre& app) {
    // Returns the first sheet in the manager's order. One that is closing is found for as long as
    // it stays in the list, so run some frames before looking for its successor.
    for (Nuzo::Widget* widget : app.mWidgetManager->mWidgets)
        if (auto* sheet = dynamic_cast<Nuzo::ActionSheet*>(widget)) return sheet;
    return nullptr;
}

TEST_F(ZorORAreLifeCycleTest, TheSavedGameSheetAsksAndANewerSheetClosingItStartsNothing) {
    ZorORAre& app = Launched();
    ASSERT_TRUE(RunUntilLoaded(app));
    for (int frame = 0; frame < 30; ++frame) Frame();
    // The action mode looks for its own file, timed.sav, where the classic mode looks for
    // normal.sav.
    std::ofstream(mHome.Path() + "/timed.sav") << "a game in progress";
    app.mGameMode = ZorORAre::kModeAction;
    app.NewGame();
    Nuzo::ActionSheet* sheet = OpenSheet(app);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->mDialogId, ZorORAre::kSheetSavedGame);
    EXPECT_EQ(sheet->mMessage, L"You have a saved game in progress.");
    // Only CONTINUE is an ordinary button; NEW GAME and CANCEL are held in fields of their own, so
    // the list has one entry although the sheet offers three choices.
    ASSERT_EQ(sheet->mButtons.size(), 1u);
    EXPECT_EQ(sheet->mButtons[0]->mId, ZorORAre::kButtonFirst);
    EXPECT_EQ(sheet->mDangerButton->mId, ZorORAre::kButtonSecond);
    EXPECT_EQ(sheet->mCancelButton->mId, ZorORAre::kButtonCancel);
    const Nuzo::Board* firstBoard = app.mBoard;
    for (int frame = 0; frame < 15; ++frame) Frame();
    // Another sheet closes this one, which reports -1 once it has slid away.
    app.ConfirmResetHighScores();
    // Time enough for the first sheet to slide away and report -1, which must count as no choice.
    for (int frame = 0; frame < 30; ++frame) Frame();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateMainMenu);
    EXPECT_EQ(app.mBoard, firstBoard) << "no game started";
    Nuzo::ActionSheet* reset = OpenSheet(app);
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->mDialogId, ZorORAre::kSheetResetScores);
}

// A classic game whose save failed waits on the board: whichever mode the
// player then starts, from the main menu or the Turbo hub, the game is
// offered first, with the board's own mode kept while the sheet is up (a
// save then still goes to the game's own file). CANCEL leaves it waiting,
// CONTINUE brings the same board back and running, and only NEW GAME
// replaces it, in the mode chosen.
TEST_F(ZorORAreLifeCycleTest, AGameWaitingInMemoryIsOfferedWhicheverModeIsStarted) {
    // The whole table runs on one application and one board, since the point is that the same game
    // survives every offer until NEW GAME is chosen.
    ZorORAre& app = Launched();
    ASSERT_TRUE(RunUntilLoaded(app));
    app.mGameMode = ZorORAre::kModeClassic;
    app.NewGame();
    auto* kept = dynamic_cast<Nuzo::CBoardLmx2*>(app.mBoard);
    ASSERT_NE(kept, nullptr);
    kept->mNoMoveYet = false; // a move was made: the game is under way
    ZrTest::RefusedWrites refused(mHome.Path(), ZrTest::RefusedWrites::Way::ReadOnly);
    // Where writes cannot be made to fail, the save would succeed and no game would be waiting in
    // memory, so the test has nothing to check.
    if (!refused.Refusing()) GTEST_SKIP() << refused.Why();
    ASSERT_FALSE(kept->SaveGame());
    const struct Row {
        const char* name;
        int mode;
    } rows[] = {{"classic", ZorORAre::kModeClassic},
                {"action", ZorORAre::kModeAction},
                {"endless", ZorORAre::kModeEndless},
                {"one-minute", ZorORAre::kModeOneMinute}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // CANCEL comes first because it leaves the game waiting for the second pass. CONTINUE ends
        // in the playing state, so the next row leaves the game again by way of the options.
        for (const int button : {ZorORAre::kButtonCancel, ZorORAre::kButtonFirst}) {
            // Left as SAVE AND QUIT leaves it: under the options, then the menu.
            if (app.mCurrentState == Nuzo::kStatePlaying) app.GotoInterfaceState(Nuzo::kStateOptionsOverGame);
            app.GotoInterfaceState(Nuzo::kStateMainMenu);
            for (int frame = 0; frame < 30; ++frame) Frame();
            // Stands for the player's choice of mode. NewGame has to put the board's own mode back
            // before the sheet shows, which the check below compares with classic in every row.
            app.mGameMode = row.mode;
            app.NewGame();
            Nuzo::ActionSheet* sheet = OpenSheet(app);
            ASSERT_NE(sheet, nullptr) << "the kept game was not offered";
            EXPECT_EQ(sheet->mDialogId, ZorORAre::kSheetSavedGame);
            EXPECT_EQ(app.mGameMode, ZorORAre::kModeClassic) << "the board's mode is not the one kept";
            // Pressed on the sheet itself, so the answer arrives only after it has slid away; the
            // checks have to wait for the frames that follow.
            sheet->ButtonDepress(button);
            for (int frame = 0; frame < 30; ++frame) Frame(); // it slides away, then answers
            ASSERT_EQ(app.mBoard, kept);
            EXPECT_EQ(app.mGameMode, ZorORAre::kModeClassic);
            EXPECT_EQ(app.mCurrentState, button == ZorORAre::kButtonFirst ? Nuzo::kStatePlaying : Nuzo::kStateMainMenu);
        }
        // Each trip through the options and the menu paused the board, so 0 means that every pause
        // was matched when the game continued.
        EXPECT_EQ(kept->mPauseCount, 0) << "the game continued still waits";
    }
    app.GotoInterfaceState(Nuzo::kStateMainMenu);
    app.mGameMode = ZorORAre::kModeAction;
    app.NewGame();
    Nuzo::ActionSheet* sheet = OpenSheet(app);
    ASSERT_NE(sheet, nullptr);
    // The mode goes back to classic while the sheet is up, so the action mode found afterwards
    // shows that the player's choice was remembered and applied with the new board.
    sheet->ButtonDepress(ZorORAre::kButtonSecond);
    for (int frame = 0; frame < 30; ++frame) Frame();
    // The old pointer is only compared, not followed: its board may already be freed.
    EXPECT_NE(app.mBoard, kept) << "NEW GAME kept the old board";
    EXPECT_EQ(app.mGameMode, ZorORAre::kModeAction);
    EXPECT_EQ(app.mCurrentState, Nuzo::kStatePlaying);
}

// The name entry needs both a new high score and a place of 0 or more; with either one lacking the
// game over screen follows. Places count from 0, so place 3 is the fourth.
TEST_F(ZorORAreLifeCycleTest, AnEndedGameLeadsToTheNameEntryOrTheGameOverScreen) {
    struct Row {
        const char* name;
        bool newHighScore;
        int place;
        int sound;
        int state;
    } rows[] = {
        {"top score", true, 0, 0, Nuzo::kStateNameEntry},
        {"fourth place", true, 3, 1, Nuzo::kStateNameEntry},
        {"no new high score though a place is set", false, 2, 2, Nuzo::kStateGameOver},
        {"a new high score without a place", true, -1, 2, Nuzo::kStateGameOver},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SoundRecordingApp& app = App();
        // The rows index this list: place 0 plays the first sound, place 3 the second, and both
        // rows without a name entry play the third.
        const int sounds[] = {Nuzo::SOUND_INCREDIBLE, Nuzo::SOUND_EXCELLENT, Nuzo::SOUND_GAME_OVER};
        CountingBoard board(mBoardServices, false);
        app.mBoard = &board;
        // The place is set first because DoGameOver receives only the high score flag and has to
        // find the place already stored.
        app.mBoardServices->SetLastHighScorePos(row.place);
        app.mBoardServices->DoGameOver(row.newHighScore);
        // The saved game is deleted exactly once in every row, with or without a high score.
        EXPECT_EQ(board.deletes, 1);
        EXPECT_EQ(app.sounds, std::vector<int>{sounds[row.sound]});
        EXPECT_EQ(app.mCurrentState, row.state);
        app.mBoard = nullptr;
    }
}

TEST_F(ZorORAreLifeCycleTest, TheOnlineModeIsEnteredThroughItsFirstChecks) {
    struct Row {
        const char* name;
        void (*set)(ZrTest::ScriptedOnlineService&);
        int state;
    } rows[] = {
        {"nothing owed: the hub", [](ZrTest::ScriptedOnlineService&) {}, 19},
        {"a client update", [](ZrTest::ScriptedOnlineService& s) { s.clientUpdate = true; }, 17},
        {"a handshake with the network: login",
         [](ZrTest::ScriptedOnlineService& s) { s.needHandshake = s.reachable = true; }, 16},
        {"a coin award", [](ZrTest::ScriptedOnlineService& s) { s.coinAward = true; }, 18},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new application for each row, because the update message is shown once a run and must
        // not depend on the row order. The flags are set after it, since App() also makes a new
        // service.
        ZorORAre& app = App();
        row.set(*mService);
        app.GotoLeaderboard();
        EXPECT_EQ(app.mCurrentState, row.state);
    }
}

// The service's flag stays set for both visits, so only what the application remembers can send
// the second one to the hub.
TEST_F(ZorORAreLifeCycleTest, TheClientUpdateMessageShowsOnceARun) {
    ZorORAre& app = App();
    mService->clientUpdate = true;
    app.GotoLeaderboard();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateClientUpdate);
    app.GotoInterfaceState(Nuzo::kStateMainMenu);
    app.GotoLeaderboard();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateHub);
}

TEST_F(ZorORAreLifeCycleTest, TheLoginScreenDoesNotAskForItselfAgain) {
    ZorORAre& app = App();
    // These flags would lead to the login from another screen; asked from the login itself, the
    // routing has to pass over that check and reach the coin award.
    mService->needHandshake = mService->reachable = mService->coinAward = true;
    app.GotoInterfaceState(Nuzo::kStateLogin);
    app.GotoLeaderboard();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateCoinAward) << "on to the coin award";
    mService->coinAward = false;
    // needHandshake and reachable are still set here, so the login is passed over a second time.
    // The single data refresh counted at the end comes from the wanted handshake, not from the
    // first pass.
    mService->desireHandshake = true;
    app.GotoInterfaceState(Nuzo::kStateLogin);
    app.GotoLeaderboard();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateHub);
    EXPECT_EQ(app.mConnectionManager->RefreshRequests(), 1) << "a wanted handshake refreshes the data";
}

// All notices are due at once, yet each finished game may show only one, so four games in a row
// reveal their order and that none comes back.
TEST_F(ZorORAreLifeCycleTest, AFinishedOneMinuteGameShowsEachOfflineNoticeOnce) {
    ZorORAre& app = App();
    app.mGameMode = ZorORAre::kModeOneMinute;
    mService->boostException = 1;
    mService->coinLimit = mService->xpLimit = mService->freshMedal = true;
    const int expected[] = {25, 26, 40, 20};
    for (int state : expected) {
        // Every pass starts from the main menu, so the state checked afterwards comes from this
        // game's end and not from the pass before.
        app.GotoInterfaceState(Nuzo::kStateMainMenu);
        app.DoGameOver(false);
        EXPECT_EQ(app.mCurrentState, state);
        // The scripted service has no call that lowers this value, so the test does it. The coin
        // and xp limits are not touched here: their notices have to end without the test's help.
        mService->boostException = 0;
    }
    // reachable was never set, so the player counts as offline throughout and the medal flag must
    // survive all four games.
    EXPECT_TRUE(mService->freshMedal) << "a medal waits until the player is online";
}

} // namespace
