#pragma once
// The base of the game boards: what the application drives a game through
// (pause, progress, show and hide, one update tick) and what every board keeps
// (score, statistics, the show state, the grid and bar rectangles, the sine
// and cosine tables, the pan of board sounds). The drawing helpers, the
// backdrops and the interface-state hooks join it with the widget tree.

#include "NuzoAppFramework/geometry/Rect.h"
#include "NuzoAppFramework/images/SharedImage.h"
#include "NuzoAppFramework/widgets/ButtonListener.h"
#include "NuzoAppFramework/widgets/DialogListener.h"
#include "NuzoAppFramework/widgets/Widget.h"
#include "source/online/coins/CoinStoreInterface.h"
#include "source/toolkit/CurvedVal.h"

#include <string>

namespace Nuzo {

inline constexpr int kTrigTableSize = 4096;
extern float SIN_TAB[kTrigTableSize];
extern float COS_TAB[kTrigTableSize];
extern bool gTableInitialized;

// A cosmetic random float in [-1, 1) from the shared generator; never used
// for a game decision.
float GetRandFloat();
// The shared cosmetic generator's next value (0 to 2^31 - 1).
int CosmeticRand();

class BoardServices;
class Graphics;
class InterfaceButton;
class InterfaceControl;

class Board : public Widget, public ButtonListener, public DialogListener, public CoinStoreListener {
public:
    // Show states.
    enum { SHOW_SHOWING = 0, SHOW_SHOWN = 1, SHOW_HIDING = 2, SHOW_HIDDEN = 3 };
    // Input step of the show ramp per tick: a slide takes 50 ticks.
    static constexpr double kShowRampStep = 0.02;

    Board();
    ~Board() override;

    virtual bool IsInProgress() = 0;
    virtual void Unpause(bool visible) = 0;
    virtual void Pause(bool visible, bool hideNow) = 0;
    virtual void Show();
    virtual void Hide();
    virtual void HideNow() = 0;
    virtual void ShowNow() = 0;
    virtual void DoUpdate() = 0;
    // Saves the running game; false when nothing was saved.
    virtual bool SaveGame() = 0;
    // Loads the saved game of the current mode into this freshly made board;
    // false when nothing was loaded. A board without saved games loads none.
    virtual bool LoadGame() { return false; }
    // Deletes the saved game of the current mode; a missing file is no error.
    virtual void DeleteSavedGame() {}
    // The saved-game file of a mode in the Documents folder ("normal.sav",
    // "timed.sav", "endless.sav"); empty for a mode that saves no game.
    static std::string GetSavedGameFileName(int mode);
    // Whether the mode's saved-game file exists.
    static bool HasSavedGame(int mode);
    void ButtonPress(int id) override = 0;
    void ButtonDepress(int id) override = 0;
    void DialogButtonDepress(int dialogId, int buttonId) override = 0;
    virtual void ResizeButtons() = 0;
    virtual int GetColAt(int x) = 0;
    virtual int GetRowAt(int y) = 0;
    virtual void UpdateFalling() = 0;
    virtual void UpdateSwapping() = 0;
    virtual void UpdateLightning() = 0;
    // The bar, the grid and everything on it; noGrid leaves out the grid
    // image, gridOnly leaves out the bar, the gems and all over them.
    virtual void DrawBoard(Graphics* g, bool noGrid, bool gridOnly) = 0;
    // What the board asks of the application around it.
    virtual BoardServices& Host() = 0;
    // A coin purchase's outcome (BoardCoinStore.cpp): a failed or declined
    // validation opens a sheet; the board hears the store only while it is
    // the active screen.
    void coinStoreStatus(int status) override;

    // Drawing helpers shared by the boards (BoardDraw.cpp).
    void DrawWidgetTo(Graphics* g, Widget* widget);
    void DrawBackdrop(Graphics* g);
    void DrawGrid(Graphics* g);
    void DrawGridAdditives(Graphics* g);
    void DrawBar(Graphics* g, float fill, bool flash);

    // Backdrops (BoardBackdrops.cpp): the pair of backdrop mBackdropIndex is
    // loaded on the worker thread into the prepared references, and
    // installed as the application's backdrops once the thread is idle.
    void StartPrepareLevelImages();
    void PrepareLevelImages();
    void ProcessLevelImages();
    // When mNeedBackdrop is set: loads and installs the backdrop of the
    // level (mBackdropIndex, or the level's own when -1) and starts loading
    // the next level's in the background. Boards cycle through 12 of them.
    void LoadBackdropsIfNeeded(int levelIndex);
    // Makes the next update load and install backdrop index, whether or not
    // the board has loaded one already.
    void ReloadBackdrop(int index);
    // Installs the prepared pair and starts loading the one after it.
    void AdvanceBackdrop();
    static constexpr int kLevelBackdrops = 12;

    // Whether (x, y), or a point slop away from it in one of the eight
    // directions, lies in the 40 x 40 cell whose top-left is the piece's
    // (mX, mY).
    template <typename PieceRecord>
    static bool PointInPiece(const PieceRecord* piece, int x, int y, int slop) {
        return PointInCell(piece->mX, piece->mY, x, y, slop);
    }
    static bool PointInCell(float cellX, float cellY, int x, int y, int slop);

    // The buttons (BoardButtons.cpp): slid in from the left on Show, faded
    // out on Hide, and placed for the orientation after the grid and bar.
    // The one-minute game (mode 9) lays them out at their own size, below
    // the bar in portrait and stacked left of the grid in landscape; the bar
    // control fades with them.
    void SlideButtonsIn();
    void FadeButtonsOut();
    void LayOutButtons(int screenWidth, int screenHeight);
    static constexpr int kOneMinuteMode = 9;

    // The widget update: one game tick. The tick itself advances the widget
    // update count, after its pause tests (a paused board stands still).
    void Update() override { DoUpdate(); }

    // Starts a slide of the board's horizontal offset, clamped at its end.
    void StartShowRamp(double from, double to, int ramp);

    // Places the 320 x 320 grid and the level bar on a screen of that size:
    // the grid centred on the short side, below the top bar in portrait,
    // beside the buttons in landscape; the bar under the grid in portrait and
    // on its right in landscape.
    void LayOutGrid(int screenWidth, int screenHeight, bool landscape);

    // Stereo pan of a sound at board x: -800 at the left edge, 0 in the middle.
    static int GetPanPosition(int x);

    TRect<int> mGridRect;
    TRect<int> mBarRect;
    // Made by the derived board (ids 0, 1 and 3); the pause button only on
    // timed boards. Child widgets of the board, owned by it.
    InterfaceButton* mMenuButton = nullptr;
    InterfaceButton* mHintButton = nullptr;
    InterfaceButton* mPauseButton = nullptr;
    // Optional: a control placed at the bar (the one-minute board's timer
    // label) and a child that starts each slide-in collapsed. Owned by the
    // board that sets them.
    InterfaceControl* mBarControl = nullptr;
    Widget* mOverlayControl = nullptr;
    SharedImageRef mPreparedBackdropLandscape;
    SharedImageRef mPreparedBackdropPortrait;
    // Opacity of the board's contents; stays 1 on the classic board.
    float mContentAlpha = 1.0f;
    int mShowState = SHOW_HIDDEN;
    CurvedVal mShowRamp; // horizontal offset of the sliding board, 0 to 360 pixels
    int mPauseCount = 0;
    int mVisiblePauseCount = 0;
    float mBoardAlpha = 1.0f;
    float mDrawAlpha = 1.0f;
    bool mTimedMode = false;
    // The application holds the board still (Pause(true, true)) while it is
    // not the active application, besides any timed game.
    bool mPauseOnFocusLoss = false;
    bool mLandscape = false;
    bool mHintButtonEnabled = false;
    int mBackdropIndex = -1;
    bool mNeedBackdrop = true;
    int mFallDelay = 180;
    int mLevelTextDelay = 80;
    int mGoDelay = 300;

    int mState = 0;
    int mScore = 0;
    int mGemsCleared = 0;
    int mTimePlayed = 0;
    float mBarFill = 0;
    bool mBarBlink = false;
    int mIdleTicks = 0;
    bool mGlintActive = false;
    float mGlintPos = 0;
    float mTipTicks = 0;
    int mBestCascade = 0;
    int mBestMovePoints = 0;

private:
    void LayOutButtonsBelowBar(int screenWidth, int screenHeight);
    void LayOutButtonsBesideGrid(int screenWidth, int screenHeight);
};

} // namespace Nuzo
