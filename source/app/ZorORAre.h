#pragma once
// The game's application object: the one NuzoAppBase of the run. It owns
// every full screen (27 fixed slots, the columns of the interface-state
// table), the current board, the effect overlay, the player profile, the
// worker thread and the online objects, and it is what screens and boards
// reach for sounds, interface states and the backdrop.
//
// Sections, each in its own source file:
//   ZorORAre.cpp          construction, start-up hook, shut-down, destruction
//   ZorORAreLoading.cpp   the loading thread and the building of the screens
//   ZorORAreStates.cpp    the interface-state machine and its transactions
//   ZorORAreServices.cpp  sounds, colours, the glow strip, the backdrop
//   ZorORAreGames.cpp     starting a game on a new board, ending it
//   ZorORAreRouting.cpp   the way into the online mode and the application's
//                         own sheets
//   ZorORAreFocus.cpp     focus, background, modal dialogs, touches, turns

#include "NuzoAppFramework/app/NuzoAppBase.h"
#include "source/app/GameToContinue.h"
#include "source/app/InterfaceStateTables.h"
#include "source/interface/InterfaceStates.h"
#include "source/interface/DialogHost.h"
#include "source/online/FacebookListener.h"
#include "source/toolkit/UpdateCountSource.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Nuzo {

class Board;
class CoinStoreInterface;
class ConnectionManager;
class FacebookInterface;
class InterfaceWidget;
class MemoryImage;
class Profile;
class ViralSharingManager;
class WorkerThread;
class ZorORAreBoardServices;
class ZorORAreTurboServices;

class ZorORAre : public NuzoAppBase, public FacebookListener, public DialogHost, public UpdateCountSource {
public:
    // Game modes.
    static constexpr int kModeClassic = 0;
    static constexpr int kModeAction = 1;
    static constexpr int kModeEndless = 3;
    static constexpr int kModeOneMinute = 9;
    // The sheets the application opens and answers itself, and their buttons.
    static constexpr int kSheetSavedGame = 9;
    static constexpr int kSheetResetScores = 23;
    static constexpr int kSheetNoNetwork = 35;
    static constexpr int kButtonFirst = 1000;  // CONTINUE
    static constexpr int kButtonSecond = 1001; // NEW GAME
    static constexpr int kButtonDanger = 1002; // RESET SCORES, PLAY OFFLINE
    static constexpr int kButtonCancel = 1003;
    // Time away after which the store's products are asked for again, and
    // after which waiting purchases refresh the online data (milliseconds).
    static constexpr int kProductRefreshAwayMs = 299999;
    static constexpr int kQueuedPurchaseAwayMs = 9999;
    // Slots the application fills itself.
    enum Slot { SLOT_LOADING = 0, SLOT_BACKDROP = 2, SLOT_MAIN_MENU = 3, SLOT_BOARD = 4, SLOT_OVERLAY = 5,
                SLOT_OPTIONS = 6, SLOT_HIGH_SCORES = 7, SLOT_HUB = 8, SLOT_NAME_ENTRY = 9, SLOT_GAME_OVER = 10,
                SLOT_HELP = 13, SLOT_MORE_GAMES = 14, SLOT_LOGIN = 15, SLOT_BOOST_MENU = 20, SLOT_LEVEL_UP = 23,
                SLOT_HARVEST = 24, SLOT_SHARE = 25, SLOT_NO_SHARES = 26, SLOT_REWARD = 11, SLOT_BOOST_VALIDATION = 12,
                SLOT_UPDATE_MESSAGE = 16, SLOT_COIN_AWARD_MESSAGE = 17, SLOT_LIMIT_MESSAGE = 18,
                SLOT_TURBO_OPTIONS = 22, SLOT_COIN_STORE = 19, SLOT_THANK_YOU = 21 };

    ZorORAre();
    ~ZorORAre() override;

    static ZorORAre* Instance() { return sInstance; }
    // Time-based curved values measure their progress in update steps.
    int GetUpdateCount() const override { return mUpdateCount; }
    static ConnectionManager* GetConnectionManager() { return sInstance ? sInstance->mConnectionManager.get() : nullptr; }
    static ViralSharingManager* GetViralSharingManager() {
        return sInstance ? sInstance->mViralSharingManager.get() : nullptr;
    }

    // --- start-up and shut-down (ZorORAre.cpp) -----------------------------------
    void InitHook() override;
    // One 10 ms step: the logger's and the connection's work, then the base's
    // step (which builds the screens on the first step after loading).
    void UpdateFrames() override;
    void Shutdown() override;
    void HandleOpenURLRequest(const char* url) override;
    bool ShouldAutorotateToInterfaceOrientation(UI_ORIENTATION orientation) override;
    void BuildBackdropList();
    virtual void AppPausedHook() {}
    virtual bool GetScoreHook(int& score);
    bool CheatsEnabled() const { return mCheatsEnabled; }

    // --- loading (ZorORAreLoading.cpp) ---------------------------------------------
    // The resource manifest and the groups the loading thread loads, in order.
    static constexpr const char* kManifestName = "resources.xml";
    static constexpr const char* kAtlasesGroup = "Atlases";
    static constexpr const char* kMainGroup = "Main";
    void LoadingThreadProc() override;
    void LoadingThreadCompleted() override;
    // Loading stopped on an error: no screen is built and the loading screen
    // stays. The text is the resource manager's (or the manifest's) error.
    bool LoadingFailed() const { return mLoadingFailed.load(); }
    const std::string& LoadingErrorText() const { return mLoadingError; }

    // --- interface states (ZorORAreStates.cpp) ------------------------------------------
    void GotoInterfaceState(int state);
    void InterfaceTransactionUp(InterfaceWidget* screen) override;
    void InterfaceTransactionDown(InterfaceWidget* screen) override;
    WidgetManager* GetWidgetManager() override { return mWidgetManager.get(); }
    // What the dialogs ask: the screen, and safe deletion after the step.
    int GetScreenWidth() override { return mWidth; }
    int GetScreenHeight() override { return mHeight; }
    void SafeDeleteWidget(Widget* widget) override { NuzoAppBase::SafeDeleteWidget(widget); }
    bool OrientationIsLandscape(UI_ORIENTATION orientation) override {
        return NuzoAppBase::OrientationIsLandscape(orientation);
    }

    // --- games (ZorORAreGames.cpp) ------------------------------------------------
    // Starts a game in the current mode: what the main menu's game buttons
    // call. A game to continue (FindGameToContinue) is offered first (sheet
    // 9); while it is offered the mode is the board's own again, so that a
    // save of the board in the meantime goes to its own file.
    void NewGame();
    // Replaces the board with a fresh one of the current mode in slot 4 and
    // enters the playing state. The old board is deleted after this step.
    void DoNewGame();
    void TryConfirmLoad();
    // Sheet 9's answer: CONTINUE, NEW GAME, or neither (CANCEL, or the sheet
    // closed by a newer one).
    void AnswerGameToContinue(int button);
    // Registers the current board with the online service as its boost
    // listener, or removes it; a board that is none is left alone.
    void ListenToBoardBoosts(bool listen);
    // The board's end of a game: the saved game goes, then the name entry
    // (with a new high score) or the game-over screen.
    void DoGameOver(bool newHighScore);

    // --- routing and sheets (ZorORAreRouting.cpp) ---------------------------------
    // Into the online mode: its first-time pages, the login or the hub.
    void GotoLeaderboard();
    // Out of a finished one-minute game, through the post-game screens.
    void GotoLeaderboardOverGame();
    void ConfirmResetHighScores();
    void DialogButtonPress(int dialog, int button) override;
    void DialogButtonDepress(int dialog, int button) override;
    int GetCoinCount();
    // The rare gem shown by the harvest screen (slot 24), 0 for none.
    int GetRareGemType();
    void SetRareGemType(const int& type);

    // --- focus, background, modal dialogs, input (ZorORAreFocus.cpp) --------------
    void LostFocus() override;
    void GotFocus() override;
    void AppEnteredBackground() override;
    void ModalOpen() override;
    void ModalClose() override;
    void TouchBegan(_Touch* touch) override;
    void TouchEnded(_Touch* touch) override;
    void TouchesCanceled() override;
    void InterfaceOrientationChanged(UI_ORIENTATION orientation) override;
    // Shakes mean nothing to the game.
    void ShakeBegan(double) override {}
    void ShakeEnded(double) override {}
    void ShakeCancelled(double) override {}
    // The boards and the effect overlay ask this every update; the game never
    // holds them still on its account (an inactive game pauses its board).
    bool FocusPaused() const { return false; }
    // The millisecond tick count that focus changes are timed by; tests put
    // a clock of their own here.
    std::function<uint32_t()> mTickSource;

    // --- services (ZorORAreServices.cpp) -----------------------------------------------
    void PlaySample(int id) override;
    void PlaySample(int id, int pan) override;
    static int HSLToRGB(int h, int s, int l);
    void GenerateBombifiedStillStrip();
    SharedImageRef GetBackgroundImage();
    void DestroyReloadableResources();

    static ZorORAre* sInstance;

    int mCurrentState = 0;
    bool mIsLandscape = false;
    // Raw: screens are tree hand-overs, freed through SafeDeleteWidget at the
    // end of the step (a screen may be the one whose touch replaced it).
    InterfaceWidget* mInterfaceWidgets[kNumScreenSlots] = {};
    int mTransactionCount = 0;
    InterfaceWidget* mMainMenu = nullptr;
    InterfaceWidget* mOptionsDialog = nullptr;
    // The current board: null until loading has ended, then the first
    // classic board (in slot 4, hidden), replaced by every new game.
    Board* mBoard = nullptr;
    // What boards ask of the application.
    std::unique_ptr<ZorORAreBoardServices> mBoardServices;
    std::unique_ptr<ZorORAreTurboServices> mTurboServices;
    // A fixed seed for the deal of every new board, so a game can be
    // replayed; unset, each board seeds from the calendar time.
    std::optional<uint32_t> mFixedBoardSeed;
    InterfaceWidget* mEffectOverlay = nullptr;
    int mGameMode = 0;
    // The mode the board in slot 4 plays; -1 before the first board.
    int mBoardMode = -1;
    // What sheet 9 offers, and the mode the player chose as it opened.
    GameToContinue mOfferedGame = GameToContinue::kNone;
    int mChosenMode = 0;
    std::vector<std::string> mBackdropNames;
    SharedImageRef mBackgroundImageLandscape;
    SharedImageRef mBackgroundImagePortrait;
    std::unique_ptr<WorkerThread> mWorkerThread;
    std::unique_ptr<Profile> mProfile;
    std::unique_ptr<MemoryImage> mBombifiedStillStrip;
    std::unique_ptr<MemoryImage> mOverlayImage;
    // Set by Shutdown on the main thread, read by the loading thread between
    // two resources.
    std::atomic<bool> mLoadingAborted{false};
    int mLastHighScorePos = -1;
    std::unique_ptr<FacebookInterface> mFacebookInterface;
    std::unique_ptr<ConnectionManager> mConnectionManager;
    std::unique_ptr<CoinStoreInterface> mCoinStoreInterface;
    std::unique_ptr<ViralSharingManager> mViralSharingManager;
    int mTouchCount = 0;
    bool mCheatsEnabled = false;
    int mLostFocusTick = 0;
    bool mProductRefreshPending = false;

    // Classic-board tuning, set by InitHook.
    int mClassicTargetBase = 0;
    double mClassicTargetStep = 0;
    double mClassicMultBase = 0;
    double mClassicMultStep = 0;
    int mEndlessTargetBase = 0;
    double mEndlessTargetStep = 0;
    double mEndlessMult = 0;
    int mActionTargetStart = 0;
    double mActionTargetGrowth = 0;
    double mActionTargetGrowthStep = 0;
    double mActionMultBase = 0;
    double mActionMultStep = 0;
    double mActionFallBase = 0;
    double mActionFallSlope = 0;
    double mActionFallCap = 0;

private:
    void SetTuning();
    // Records the failure (first one wins) and writes it to standard error.
    void FailLoading(const std::string& text);
    // Loads the started group one resource at a time; false when aborted.
    bool LoadGroup(const std::string& group);
    // Cuts the atlas sheets into their sub-images and lends three of them to
    // the fonts as layer sheets.
    void CutAtlasSheets();
    void BuildScreens();
    // Reads "properties/content.xml" into the application's properties and
    // returns the content server's prefix (empty when it has none).
    std::string ReadContentProperties();
    void StartContentUpdateCheck(const std::string& prefix);
    // Platform calls for the status bar and idle timer when they change.
    void ApplyStateFlags(int from, int to);
    void EndTransactionOnAllScreens();
    // The board of the current game mode, as DoNewGame makes it.
    std::unique_ptr<Board> NewBoard();
    // The screen of slot 4 carrying a new board of the current game mode,
    // which becomes mBoard; not yet in the slot.
    InterfaceWidget* NewBoardScreen();
    // Asks the online service for the store's products; owed again on failure.
    void RefreshProducts();
    uint32_t TickCount() const;
    // Sheet 35: no network for the login; the hub can still be played offline.
    void PresentNoNetworkSheet();

    std::atomic<bool> mLoadingFailed{false};
    std::string mLoadingError; // written before the done flag, read after it
    bool mShutDown = false;
    // The client-update message shows once a run, not once a profile.
    bool mClientUpdateMessageShown = false;
};

} // namespace Nuzo
