#pragma once
// The classic board: plays the classic (mode 0), action (1) and endless (3)
// games on 8 x 8 gems. Each update tick runs the game-state machine below;
// touches select and swap gems; FindSets scores runs and makes power gems and
// hyper cubes; the clearing, refill and falling steps close the holes with
// colours from the board's own generator.
//
// The implementation is split by concern:
//   CBoardLmx2.cpp           construction, mode settings, destruction
//   CBoardLmx2Cycle.cpp      DoUpdate, pause, show and hide
//   CBoardLmx2Input.cpp      touches, buttons, swaps
//   CBoardLmx2Sets.cpp       FindSets and DoPoints
//   CBoardLmx2Falling.cpp    clearing, refill, falling, dealing
//   CBoardLmx2Blast.cpp      power gem blasts
//   CBoardLmx2Lightning.cpp  hyper swaps and their lightning
//   CBoardLmx2Levels.cpp     level values, the bar and its drain, level up
//   CBoardLmx2Transition.cpp the whirlpool and tunnel between two levels
//   CBoardLmx2GameOver.cpp   the two endings, their animation and record
//   CBoardLmx2Hints.cpp      paid and automatic hints, one-time tips
//   CBoardLmx2SaveGame.cpp   saved games
//   CBoardLmx2Effects.cpp    fragments, sparks, flashes, bolts and shake
//   CBoardLmx2Draw.cpp       the frame: backdrop, score, pause text
//   CBoardLmx2DrawGems.cpp   the gems, their lighting, hints and selection
//
// Members are public: the drawing, hints, levels and saved games read and
// restore them directly, and tests build positions through them.

#include "NuzoAppFramework/core/MTRand.h"
#include "source/board/Board.h"
#include "source/board/BoardServices.h"
#include "source/board/CPieceLmx2.h"
#include "source/board/GridRules.h"
#include "source/board/Lightning.h"
#include "source/board/Particles.h"
#include "source/board/Points.h"
#include "source/board/SavedGame.h"
#include "source/board/WhirlpoolMesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Nuzo {

class Hyperspace;

class CBoardLmx2 : public Board {
public:
    // Game states.
    enum {
        STATE_FALLING = 0,
        STATE_IDLE = 1,
        STATE_SWAP = 2,
        STATE_SWAP_NO_RUN = 3,
        STATE_SWAP_BACK = 4,
        STATE_CLEARING = 5,
        STATE_GAME_ENDING = 6,
        STATE_GAME_OVER = 7,
        STATE_LEVEL_COMPLETE = 8,
        STATE_LEVEL_TRANSITION = 9,
        STATE_REDEAL = 11,
        STATE_LIGHTNING = 13,
    };

    static constexpr int kGameOverTicks = 200;
    static constexpr int kRefillDrawCap = 500;
    static constexpr int kTimerTipTick = 430;
    // Pixels of the level bar at a full fill.
    static constexpr int kBarLength = 310;

    // A board for the services' game mode, its generator seeded from the
    // calendar time.
    explicit CBoardLmx2(BoardServices& services);
    // The same with a given seed, so a game can be replayed.
    CBoardLmx2(BoardServices& services, uint32_t seed);
    ~CBoardLmx2() override;

    // Board operations.
    bool IsInProgress() override;
    void Unpause(bool visible) override;
    void Pause(bool visible, bool hideNow) override;
    void HideNow() override;
    void ShowNow() override;
    void DoUpdate() override;
    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;
    void DialogButtonDepress(int dialogId, int buttonId) override;
    void ResizeButtons() override {}
    int GetColAt(int x) override;
    int GetRowAt(int y) override;
    void UpdateFalling() override;
    void UpdateSwapping() override;
    void UpdateLightning() override;
    BoardServices& Host() override { return mServices; }

    // Drawing.
    void Draw(Graphics* g) override;
    void DrawBoard(Graphics* g, bool noGrid, bool gridOnly) override;
    void DrawNormal(Graphics* g);
    void DrawScore(Graphics* g, bool unused, bool skip);
    void DrawUI(Graphics* g, bool unused, bool skip);
    // State 9: the twisted backdrop, the vortex, and the board, score and
    // buttons spinning into the centre.
    void Draw3DWhirlpoolState(Graphics* g);

    // Effects: every tick, and their drawing over the board.
    void UpdateEffects();
    void UpdateShake();
    void DrawEffects(Graphics* g, bool unused);
    void DrawLightning(Graphics* g);

    // Touches, in board-widget pixels.
    using Widget::MouseDown;
    using Widget::MouseUp;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseDrag(int x, int y) override;
    void MouseUp(int x, int y, int clickCount) override;
    void MouseMove(int, int) override {}
    void MouseLeave() override {}
    void MouseWheel(int) override {}

    // Swaps.
    void MoveSelectedPiece(int dCol, int dRow);
    bool MovePiece(CPieceLmx2* gem, int dCol, int dRow);
    void SwapPieces(CPieceLmx2* a, CPieceLmx2* b);

    // Matching and scoring.
    bool FindSets(bool unused = false);
    void DoPoints(int points, int x, int y, const Color& color);

    // Clearing, refill and dealing.
    void UpdateClearing();
    void DoneClearing();
    void NewBoard();
    // The move search of the refill and of the falling step's rest test.
    bool HasMove();

    // Power gems and hyper cubes.
    void ExplodeAt(int col, int row);
    void SmallExplodeAt(int col, int row);
    void AddLightning(int x1, int y1, int x2, int y2);

    void RefillHoles();

    // Hints and one-time tips.
    void TryShowHint();
    void CheckForHints();

    // Levels, the bar and the level transition.
    void SetLevelValues();
    void RescaleDrain(double oldMultiplier);
    void DrainBar();
    void DoWhirlpool();
    void UpdateWhirlpool();
    void EndWhirlpool(bool fromLoad);

    // The game's end.
    void EndGameNoMoves();
    void EndGameTimeUp();
    void UpdateGameOverAnim();
    // Records the game's statistics, best level and high score once.
    void ProcessEndGameInfo();
    // Seconds played in this game so far.
    int PlayedSeconds() const;

    // Saved games.
    bool SaveGame() override;
    bool LoadGame() override;
    void DeleteSavedGame() override;
    SavedGame CaptureSavedGame() const;
    void ApplySavedGame(const SavedGame& game);

    BoardServices& mServices;
    MTRand mRand;
    GemGrid mGrid = {};

    int mLevelIndex = 0;
    int mLevel = 1;
    bool mClassicMode = false;
    bool mEndlessMode = false;
    bool mNoMoveYet = true;
    double mPointMultiplier = 1.0;
    int mDisplayScore = 0;
    int mLevelStartScore = 0;
    int mLevelTarget = 0;
    int mNextLevelTarget = 0;
    double mBarDrain = 0;
    double mDrainSpeed = 0;
    double mDrainAccel = 0;
    double mDrainJerk = 0;
    double mActionTargetBase = 0;
    double mActionTargetStep = 0;
    int mGraceTicks = 250;
    int mPlayStartTick = 0;
    int mPlaySeconds = 0;
    CPieceLmx2* mSelectedPiece = nullptr;
    CPieceLmx2* mSwapPiece1 = nullptr;
    CPieceLmx2* mSwapPiece2 = nullptr;
    CPieceLmx2* mTipGem = nullptr;
    int mIgnoreTouchTicks = 0;
    std::vector<std::unique_ptr<Points>> mPointsWidgets;
    bool mTipAlertOpen = false;
    bool mEndInfoProcessed = false;

    // The game's end.
    int mGameOverTimer = 0;
    bool mGemsFlying = false;
    int mReportedPlaySeconds = 0;
    int mReportedGemsCleared = 0;
    int mReportedPowerGems = 0;
    int mReportedHyperCubes = 0;

    // Hints.
    bool mPowerTipShown = false;
    bool mHyperTipShown = false;

    // The level transition.
    float mWhirlpoolSpin = 0;
    int mWhirlpoolSpinDelay = 0;
    float mWhirlpoolZoom = 1;
    int mWhirlpoolFadeDelay = 0;
    CurvedVal mWhirlpoolFadeCurve;
    double mWhirlpoolFade = 0;
    int mHyperspaceDelay = 0;
    bool mWhirlpoolCapture = false;
    double mTransitionProgress = 0;
    float mWhirlpoolAngle = 0;
    double mWhirlpoolTwist = 0;
    double mWhirlpoolTwistSpeed = 0;
    // The twisted backdrop, and the tunnel widget while it flies.
    WhirlpoolMesh mWhirlpoolMesh;
    // The mesh's triangles, kept between frames so drawing does not allocate.
    std::vector<TriVertex> mWhirlpoolTriangles;
    std::unique_ptr<Hyperspace> mHyperspace;

    // Game cycle.
    int mPraiseShown = 0;
    int mPraiseCooldown = 0;
    int mLastGoodTick = 0;
    int mLastWarningTick = 0;
    double mPowerGlowPhase[3] = {0, 0, 0};
    bool mMusicOffsetPending = true;
    float mGemLightAmount = 0;

    // Touches and swaps.
    bool mTouchDown = false;
    int mTouchDownX = 0;
    int mTouchDownY = 0;
    // The last touch position this board was given; the widget manager's
    // own record stands in when the board is in the widget tree.
    int mLastTouchX = 0;
    int mLastTouchY = 0;
    int mSwapAngle = 0;
    int mSwapMidX = 0;
    int mSwapMidY = 0;
    bool mHyperSwap = false;
    float mSelectFade = 0;
    bool mMovedSinceHint = false;

    // Matching and scoring.
    int mRunsThisMove = 0;
    int mCascadeCount = 0;
    int mMovePoints = 0;
    int mPraiseLevel = 0;
    int mPowerGemsMade = 0;
    int mHyperCubesMade = 0;
    int mExtraExplosions = 0;
    bool mCrossPowerGem = false;

    // Falling.
    int mLastGemHitTick = 0;

    // Power gems, hyper cubes and lightning.
    // Starts before any update count, so no column counts as blasted "now".
    int mColBlastTick[kBoardCells] = {-1, -1, -1, -1, -1, -1, -1, -1};
    bool mBlastSoundPending = false;
    int mHyperSoundTick = 0;
    int mHyperColor = 0;
    int mHyperRingDelay = 0;
    bool mHyperRingActive = false;
    int mHyperRingX = 0;
    int mHyperRingY = 0;
    float mHyperRingProgress = 0;
    std::vector<std::unique_ptr<Lightning>> mLightnings;
    std::vector<std::unique_ptr<Effect>> mEffects;
    std::vector<std::unique_ptr<Shard>> mShards;
    float mShakeAmount = 0;
    float mShakeScale = 0;
    int mShakeX = 0;
    int mShakeY = 0;
    Font* mFloatFont = nullptr;
    Font* mBigFont = nullptr;

private:
    void SetUpMode(uint32_t seed);
    void DeleteAllGems();
    void ForgetGem(const CPieceLmx2* gem);
    void DeleteGemAt(int col, int row);

    // Cycle steps.
    bool AdvanceShowRamp();
    void UpdateTimerTipAndMusic();
    void UpdateIdleHint();
    void UpdateBanners();
    void RollScore();
    void UpdateGems();
    void AgePoints();
    void UpdatePraise();
    void UpdateHyperRing();
    void UpdateDropOff();
    void UpdateLevelBar();
    void TestLevelEnd();
    void SpinWhirlpool();
    void AnimateGameOver();
    void EndGame(const wchar_t* text, int sound);
    // The menu and hint buttons still slide: a level up waits for them.
    bool ButtonsMoving() const;
    void CarryOverSpecials(int powerGems, int hyperCubes);
    void DeleteTunnel();
    void DoHyperspace();
    void StepTunnelOutsideTree();
    void OpenSpecialGemTip(int dialogId, CPieceLmx2* gem, const wchar_t* heading, const wchar_t* body);

    // Saved-game helpers.
    void SettleSwap();
    void SettleLoadedGems();

    // Input helpers.
    CPieceLmx2* GemAtGridPoint(int px, int py);
    CPieceLmx2* HelpfulNeighbour(CPieceLmx2* around, int px, int py, int dCol, int dRow);
    void SelectPiece(CPieceLmx2* gem);
    void OpenTip(const wchar_t* body);
    bool SwapMakesRun(CPieceLmx2* a, CPieceLmx2* b);
    void StartHyperSwap(CPieceLmx2* cube, CPieceLmx2* other);
    void ArriveSwap();
    // Moves each gem of the swapped pair that exists by its swap step into
    // the cell it lands in, placed at that cell.
    void LandSwapPair();

    // Falling helpers.
    bool CloseHolesOnePass(std::vector<CPieceLmx2*>& newGems);
    void ColorNewGems(const std::vector<CPieceLmx2*>& newGems);
    bool MoveRequiredAfterRefill() const;
    void ComeToRest();

    // Blast helpers.
    void ExplodeAtHelper(int col, int row);
    void KickGemsOverBlasts();

    // Effect emitters: the fragments of the gems a blast took (colour and
    // widget-pixel centre each), its sparks and flashes round the centre, and
    // the burst of a lightning-struck gem.
    struct FragmentSource {
        int color;
        int x;
        int y;
    };
    void EmitBlastEffects(int centreX, int centreY, const std::vector<FragmentSource>& sources);
    void EmitHyperCubeSparks(const CPieceLmx2& cube);
    void EmitStruckGemEffects(const CPieceLmx2& gem, int col, int row);
    void StartBlastShake();

    // MENU, HINT and, in action mode, pause (CBoardLmx2Buttons.cpp).
    void CreateButtons();
    void DeleteButtons();
    void SetButtonsVisible(bool visible);
    // What the running blast collects for its effects.
    std::vector<FragmentSource> mBlastFragments;
    int mBlastCentreX = 0;
    int mBlastCentreY = 0;
};

} // namespace Nuzo
