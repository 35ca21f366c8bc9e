#pragma once
// The one-minute board: a timed game of sixty seconds on 8 x 8 gems with a
// point multiplier, coin gems, flame, star and hypercube gems, a speed bonus
// for quick matches and a closing last hurrah, reported to the online service
// with a statistics line at the end. One board plays exactly one game.
//
// Every game decision draws from the board's own generator (mRand), seeded
// once by the constructor, so a seed and the list of moves decide the game.
// The frame step turns frames into game updates; all game state advances in
// those updates only.
//
// The implementation is split by concern:
//   CBoardLmx3.cpp          construction, reset, pause, buttons, backdrop,
//                           piece map
//   CBoardLmx3Cycle.cpp     frame step, game update, clock and timer label
//   CBoardLmx3Scoring.cpp   points, multiplier, coins, speed bonus
//   CBoardLmx3End.cpp       time up, last hurrah, report, statistics line
//   CBoardLmx3Input.cpp     touches, queued moves, swaps, speed chain
//   CBoardLmx3Sets.cpp      set detection
//   CBoardLmx3Falling.cpp   gravity, bumps, refill, special drops, boosts
//   CBoardLmx3Specials.cpp  making specials, blasts, removing gems
//   CBoardLmx3Moves.cpp     move search, idle test, hints, move credit
//   CBoardLmx3Effects.cpp   blast puffs and gem shards
//   CBoardLmx3Lightning.cpp the storms' walk and their ending
//   CBoardLmx3Buttons.cpp   the Detonate and Scramble gems' actions
//   CBoardLmx3MoveAssist.cpp the neighbour selected for a touch that missed
//   CBoardLmx3DozaZiz.cpp   the Doz'a Ziz finale after time up
//   CBoardLmx3Vevarez.cpp   the Vevarez Iriri gem's drop and diagonal sweeps
//   CBoardLmx3Prestige.cpp  the Vevarez prestige: burn-up, Winky, feathers
//   CBoardLmx3VevarezDraw.cpp, CBoardLmx3PrestigeDraw.cpp  their drawing
//   CBoardLmx3Draw.cpp      the frame: backdrop, score, grid, top layer
//   CBoardLmx3DrawGems.cpp  gems, selection, hint, lighting, multiplier puck
//   CBoardLmx3DrawPanel.cpp boost icons, coin counter and flights, timer
//
// Members are public: the drawing and tests read them directly, and tests
// build positions through them.

#include "NuzoAppFramework/core/MTRand.h"
#include "NuzoAppFramework/geometry/Point.h"
#include "source/board/Board.h"
#include "source/online/FacebookListener.h"
#include "source/toolkit/CurvedVal.h"
#include "source/turbo/CPieceLmx3.h"
#include "source/turbo/EffectsLmx3.h"
#include "source/turbo/LightningStorm.h"
#include "source/turbo/PointsLmx3.h"
#include "source/turbo/TurboServices.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Nuzo {

class TurboTimerLabel;

// The online service's boost listener: the application registers the board
// for its life, so coin balance changes reach the counter during a game.
class CBoardLmx3 : public Board, public BoostListener {
public:
    static constexpr int kGrid = 8;
    static constexpr int kCell = 40;
    static constexpr int kStatCount = 20;
    // Free updates before the clock starts counting.
    static constexpr int kClockDelay = 250;
    // Feature switches of this game; see the rules that read each bit.
    static constexpr unsigned mTurboFlags = 0x1E;

    // Board phases.
    enum {
        PHASE_REST = 0,
        PHASE_SWAPPING = 1,
        PHASE_FALLING = 2,
        PHASE_CASH_IN = 3,
        PHASE_SHAKE = 4,
        PHASE_FALL_AWAY = 5,
        PHASE_FINISHED = 6,
    };

    // Boost and rare-gem bits of the service's mask.
    enum {
        BOOST_MYSTERY = 0,
        BOOST_DETONATE = 1,
        BOOST_SCRAMBLE = 2,
        BOOST_5SEC = 3,
        BOOST_FREEMULT = 4,
        RARE_DAROZIDIR = 5,
        RARE_DOZAZIZ = 6,
        RARE_VEVAREZ = 7,
    };

    struct QueuedMove {
        int mTick;
        int mPieceId;
        int mRow;
        int mCol;
        bool mNoSwapBack;
        bool mDeselect;
    };

    struct SwapData {
        CPieceLmx3* mPiece = nullptr;
        CPieceLmx3* mTarget = nullptr;
        int mDCol = 0;
        int mDRow = 0;
        CurvedVal mSwapCurve;
        CurvedVal mWobbleCurve;
        bool mForward = true;
        bool mPending = false;
        bool mApplied = false;
        bool mNoSwapBack = false;
    };

    struct MoveData {
        int mTick;
        int mPieceId;
        int mRow;
        int mCol;
        bool mUnused;
        int mMoveId;
        int64_t mStats[kStatCount];
    };

    // A board seeded from the millisecond clock, and one with a given seed so
    // that a game can be replayed.
    explicit CBoardLmx3(TurboServices& services);
    CBoardLmx3(TurboServices& services, uint32_t seed);
    ~CBoardLmx3() override;

    void Init();

    // Board operations.
    bool IsInProgress() override { return true; }
    bool SaveGame() override { return false; }
    BoardServices& Host() override { return mServices.BoardHost(); }
    void Draw(Graphics* g) override;
    void DrawBoard(Graphics* g, bool noGrid, bool gridOnly) override;
    void DrawFrame(Graphics* g);
    void DrawScore(Graphics* g, bool, bool hideScore);
    void DrawBoostIcons(Graphics* g);
    // Where the badge of the n-th boost shown stands, in grid pixels.
    TRect<int> BoostSlotRect(int slot) const;
    void DrawPieces(Graphics* g);
    void DrawPiece(Graphics* g, CPieceLmx3* piece, float scale);
    void DrawHint(Graphics* g);
    void DrawMultiplierPuck(Graphics* g);
    void DrawAdditiveOverlayEffect(Graphics* g);
    // The top layer over the grid: the busy pulse, the coin counter and the
    // coins flying to it, the particles and the floating score texts.
    void DrawProxyWidget(Graphics* g);
    void DrawCoinEffect(Graphics* g);
    void DrawCoinFly(Graphics* g);
    // The opacity of the board's layers, mBoardAlpha x mAlpha2.
    float LayerAlpha() const { return mBoardAlpha * mAlpha2; }
    void Pause(bool visible, bool clearAlpha) override;
    void Unpause(bool visible) override;
    void HideNow() override;
    void ShowNow() override;
    void ResizeButtons() override {}
    int GetColAt(int x) override;
    int GetRowAt(int y) override;
    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;
    void DialogButtonDepress(int, int) override {}
    void coinBalanceChanged(int balance) override;

    // Piece map.
    void AddToPieceMap(const int& id, CPieceLmx3* piece);
    void RemoveFromPieceMap(const int& id);
    CPieceLmx3* GetPieceById(const int& id) const;
    // The special-gem drawing lists.
    void RemoveGemsFromTurboBatch(CPieceLmx3* piece);
    void RemoveGemsFromMultiFontBatch(CPieceLmx3* piece);

    // Frame step and game update.
    void Update() override;
    void DoUpdate() override;
    void UpdateGame();
    float GetLevelPct();
    void UpdateBarLabel();
    // Time left in updates, game length in seconds, the board live this update.
    int TimeLeft() const;
    int GameSeconds() const;
    bool IsLive() const;
    // While a lightning storm runs the clock, the refill and the player's
    // swaps wait.
    // The same holds while a Vevarez Iriri explosion sweeps the board.
    bool EffectsRunning() const { return !mLightningStorms.empty() || mVevarezExplosionActive; }
    // The storm started by the gem, or null.
    LightningStorm* StormOfGem(int gemId) const;
    // Deletes every storm.
    void ClearStorms();
    // The finale of the Doz'a Ziz runs (it holds the end of the game).
    bool DozaZizRunning() const { return mDozaZizActive; }
    // Every cell holds a gem at rest and no run is on the board.
    bool AllCellsAtRestWithoutSet();

    // Scoring.
    PointsLmx3* AddPoints(int x, int y, int points, Color color, int popupId, bool levelFlag,
                          bool useMultiplier, int moveId);
    void IncPointMult(CPieceLmx3* piece);
    void TallyCoin(CPieceLmx3* piece);
    void TallyPiece(CPieceLmx3* piece);
    void UpdateSpeedBonus();
    // Adds to a statistics counter of the board and of the credited move.
    void AddStat(int index, int moveId, int64_t amount = 1);
    MoveData* FindMoveData(int moveId);

    // End of the game.
    void GameOver();
    void Quit();
    const std::string& GetGameStatString();

    // Touches and swaps.
    using Widget::MouseDown;
    using Widget::MouseUp;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseDrag(int x, int y) override;
    void MouseUp(int x, int y, int clickCount) override;
    void MouseMove(int, int) override {}
    void MouseLeave() override {}
    void MouseWheel(int) override {}
    void QueueMove(CPieceLmx3* piece, int row, int col);
    void RunQueuedMoves();
    bool IsAtRest(const CPieceLmx3* piece) const;
    bool IsHeldBySwap(const CPieceLmx3* piece) const;
    bool IsSwapLegal(CPieceLmx3* piece, int row, int col);
    bool TurboTrySwap(CPieceLmx3* piece, int row, int col, bool noSwapBack, bool deselect);
    bool NormalTrySwap(CPieceLmx3* piece, int row, int col, bool noSwapBack, bool deselect);
    // Move assist: the special gems of the longest run found.
    struct MoveAssistEval {
        int mFlames = 0;
        int mStars = 0;
        int mMultipliers = 0;
    };
    // The gem to select in place of the touched one, or null.
    CPieceLmx3* MoveAssistedPiece(CPieceLmx3* touched, CPieceLmx3* previous);
    int EvalGemSwap(const CPieceLmx3* piece, int dCol, int dRow, int& flames, int& multipliers, int& stars);
    int FindBestGemMove(const CPieceLmx3* piece, int& flames, int& multipliers, int& stars);
    // The longest run of two or more in the line, -1 when none.
    int GetLargestSetAtRow(int row, MoveAssistEval* eval) const;
    int GetLargestSetAtCol(int col, MoveAssistEval* eval) const;
    int GetLargestSetInLine(bool row, int index, MoveAssistEval* eval) const;
    // A new player move record; returns its id.
    int AppendMoveData(const CPieceLmx3* piece, int row, int col);
    // The button gems' actions, and the scramble's glide.
    void Detonate(CPieceLmx3* button);
    void Scramble(CPieceLmx3* button);
    // One update of a gem's glide from its old cell (a scramble) or towards
    // the survivor of its set (a fly-in); true while it is under way.
    bool GlideGem(CPieceLmx3& gem);
    // The scramble ends once no gem glides any more.
    void EndScramble(bool gliding);
    void UpdateSwapping() override;
    void MatchMade(SwapData* record);
    // The speed bonus of a chain running when a swap's set is scored.
    void CreditSwapSpeedBonus();
    // A forward swap that made a set: the speed chain, the tried and matched
    // counts and the speed bonus.
    void ScoreForwardSwap(SwapData& swap);
    // A forward swap that made no set: the bad cue, then the slide back.
    void StartSwapBack(SwapData& swap);
    // Waiting swaps that only hold each other up, and their joint judging.
    bool EverySwapIsWaiting() const;
    bool OnlyWaitingSwapsHoldTheBoard() const;
    void JudgeWaitingSwapsTogether();
    // Exchanges the two gems' cells in the grid.
    void ExchangeCells(CPieceLmx3* a, CPieceLmx3* b);
    // Pending swaps seen as made for the board-wide search, and restored.
    void ApplyPendingSwaps();
    void UndoPendingSwaps();

    // Set detection.
    int FindSets(bool fromSwap, CPieceLmx3* piece1, CPieceLmx3* piece2);
    bool HasSet(CPieceLmx3* piece);

    // Falling and refill.
    void UpdateFalling() override;
    void BumpColumns(int x, int y, float force);
    void FillInBlanks(bool duringPlay);
    bool WantSpecialPiece(std::vector<CPieceLmx3*>& newGems);
    void DropSpecialPiece(std::vector<CPieceLmx3*>& newGems);
    bool PiecesDropped(std::vector<CPieceLmx3*>& newGems);
    // The multiplier drop of the accepted colour attempt is counted once.
    void CommitSpecialDrop(std::vector<CPieceLmx3*>& newGems);
    // The boosts and rare gems granted for this game, on the first board.
    void PlaceFirstFillBoosts();

    // Special gems and blasts.
    void Hypergemify(CPieceLmx3* piece);
    void Laserify(CPieceLmx3* piece);
    void Flamify(CPieceLmx3* piece);
    void ResolveMysteryGem();
    bool TriggerSpecial(CPieceLmx3* piece, CPieceLmx3* cause);
    void ExplodeAt(CPieceLmx3*& piece, int x, int y);
    void ExplodeAtHelper(CPieceLmx3*& piece, int x, int y);
    void SmallExplodeAt(CPieceLmx3*& piece, float x, float y);
    void DeletePiece(CPieceLmx3** piece);
    void DoHypergem(CPieceLmx3* cube, int color);
    void UpdateLightning() override;
    // Particles: the puffs of a blast centred on (cx, cy) and the shards of
    // a gem blown away from the point (x, y), both in grid pixels.
    void AddBlastPuffs(int cx, int cy);
    void CreateGemShards(const CPieceLmx3* gem, float x, float y);
    // The gem drawn over the point, rows then columns; null when none.
    CPieceLmx3* PieceDrawnAt(int x, int y) const;

    // The Doz'a Ziz finale.
    struct DozLaser {
        bool mActive = false;
        float mTargetX = 0, mTargetY = 0;
        float mX = 0, mY = 0;
        float mDirX = 0, mDirY = 0;
        float mSpeed = 0;
        float mAngle = 0;
        float mExtend = 0.1f;
        Color mColor = Color::White;
    };
    void ResetDozaZiz();
    void UpdateDozaZiz();
    void DrawDozaZiz(Graphics* g);
    void FireDozLaser();

    // The Vevarez Iriri explosion: four birds fly in along the diagonals and
    // their rainbow trails sweep the diagonal cross one cell every 12 updates.
    struct VevarezTrail {
        double mStartX = 0, mStartY = 0;
        double mEndX = 0, mEndY = 0;
        float mAngle = 0;
        float mSegLength = 0;
        float mWidth = 0;
    };
    struct RainbowRipple {
        double mX = 0, mY = 0;
        float mAlpha = 1;
        float mScale = 0;
        bool mBig = false;
    };
    struct SmokeTrail {
        double mX = 0, mY = 0;
        int mFrame = 0;
        int mTimer = 5;
    };
    void ResetVevarez();
    void TriggerIriri(CPieceLmx3* piece, const bool& centred, const int& color);
    void UpdateVevarezExplosion();
    void DrawVevarezExplosion(Graphics* g);
    void CreateRainbow(const int& x, const int& y, const bool& big);
    void UpdateRipple();
    void UpdateSmokeTrail();
    void DrawRipples(Graphics* g);
    void DrawSmokeTrails(Graphics* g);
    // Turns one of the new gems into a Vevarez Iriri when one is due; false
    // when the only candidates would have made a run at once.
    bool DropVevarezPiece(std::vector<CPieceLmx3*>& newGems);
    // The time-up Vevarez from the middle of the grid.
    void TriggerCentreVevarez();

    // The Vevarez prestige after the seventh Vevarez Iriri: the vevarez burns
    // up, Winky rises from the ashes and catches the winning feather.
    enum { PRESTIGE_IDLE = 7 };
    // Updates state 4 waits for the catch before it takes the winner as
    // caught; the winner reaches the beak long before.
    static constexpr int kCatchTimeLimit = 1000;
    struct Feather {
        double mX = 0, mY = 0;
        float mVelY = -1.0f;
        float mRotation = 0;
        float mScale = 1;
        float mMaxX = 0, mMinX = 0;
        float mVelX = 0;
        float mAlpha = 0;
        bool mSwingRight = false;
        int mAmount = 0;
        bool mCaught = false;
    };
    struct Fire {
        double mX = 0, mY = 0;
        float mAlpha = 0;
        int mTimer = 10;
        int mFrame = 0;
    };
    void StartPrestige();
    void UpdateVevarezPristige();
    void CreateFeathers();
    void CreateFire(const int& count);
    bool UpdateFeathers(int& done);
    // Winky's top and beak for how far it has risen, in grid pixels.
    void UpdateBeak();
    void DrawVevarezPristige(Graphics* g);
    void DrawFeathers(Graphics* g);
    void DrawFires(Graphics* g);

    // Moves, hints and credit.
    bool FindMove(int* out, int n, bool rows, bool columns, bool reverse);
    bool IsFreeToMove(const CPieceLmx3* piece) const;
    bool IsGameIdle();
    void ShowHint();
    void UpdateMoveData();
    void SetMoveCredit(CPieceLmx3* gem, int moveId);

    CPieceLmx3* At(int row, int col) const { return mBoard[row][col]; }

    TurboServices& mServices;

    // Base state this board keeps under its own names.
    int mUpdateCnt = 0;
    int mPoints = 0;
    float mLevelBarPct = 1.0f;
    int mIdleHintTicks = 0;
    bool mWarningFlash = false;
    float mAlpha2 = 1.0f;
    int mIntroTicks1 = 80;
    int mIntroTicks2 = 300;
    int mSelectionPulse = 0;
    bool mShine = false;
    float mShinePos = 0;
    // The timer on the bar, the board's bar control; a child widget.
    TurboTimerLabel* mTimerLabel = nullptr;
    // The backdrop is picked on the first update that runs the game.
    bool mWantNewBackdrop = true;

    float mUpdateRemainder = 0;
    int mNextPieceId = 1;
    CPieceLmx3* mBoard[kGrid][kGrid] = {};
    float mBumpVelocities[kGrid] = {};
    int mNextColumnCredit[kGrid] = {-1, -1, -1, -1, -1, -1, -1, -1};
    std::map<int, CPieceLmx3*> mPieceMap;
    MTRand mRand;
    int mFallSoundStamp = 0;
    std::vector<SwapData> mSwapData;
    std::vector<MoveData> mMoveData;
    std::vector<QueuedMove> mQueuedMoves;
    int mStats[kStatCount] = {};
    int mGameEnded = 0;
    int mDispPoints = 0;
    int mPointMultiplier = 1;
    int mMultiplierGemsMade = 0;
    int mMoveCounter = 0;
    bool mTimeUpIdle = false;
    int mGameTicks = 0;
    int mIdleTicks = 0;
    int mMultiplierTimer = 0;
    int mLastMatchTick = 0;
    int mLastMatchGap = -1;
    CurvedVal mSwapSpeedCurve;
    CurvedVal mSpeedBonusCurve;
    double mSpeedMeter = 0;
    int mSpeedChain = 0;
    float mFieryTimer = 0;
    int mCoinsEarned = 0;
    int mCoinsCollected = 0;
    int mDispCoinBalance = 0;
    int mCoinBalance = 0;
    PointsManager mPointsManager;
    EffectsManager mEffectsManager;
    // The Doz'a Ziz finale's state (CBoardLmx3DozaZiz.cpp).
    bool mDozaZizActive = false;
    int mDozaZizDelay = 0;
    int mDozaZizState = 0;
    int mDozaZizStateTick = 0;
    int mDozaZizTick = 0;
    int mDozaZizLaserTick = 0;
    float mBlackHoleScale = 0.01f;
    float mBlackHoleRot = 0;
    float mDozHeadScale = 0.01f;
    float mDozHeadRot = 0;
    float mDozHeadBobPhase = 0;
    float mEyeFlareScale = 0;
    float mDozHeadOffsetX = 0;
    float mDozHeadOffsetY = 0;
    float mMiniDozDist = 0;
    float mMiniDozRot = 0;
    float mBomberScale = 1.0f;
    int mBomberSmokeTimer = 10;
    int mLightningTimer = 10;
    int mLightningCount = 0;
    int mLightningMask = 0;
    double mBomberX = -1000, mBomberY = -1000;
    double mBomberTargetX = -1000, mBomberTargetY = -1000;
    double mBomberDirX = 0, mBomberDirY = 0;
    TRect<int> mBomberArrival;
    std::vector<DozLaser> mDozLasers;
    float mEyeFlareStep = 0.03f;
    float mFlareIncRate = 0.1f;
    float mHeadTravelYInc = 0;
    // The side the next bomber enters from; alternates across games.
    static bool sBomberFromRight;
    // The Vevarez Iriri (CBoardLmx3Vevarez.cpp).
    bool mVevarezIririInPlay = false;
    bool mVevarezExplosionActive = false;
    bool mRippleActive = false;
    bool mSmokeTrailActive = false;
    bool mVevarezUpdated = false;
    int mVevarezPhase = 0;
    int mVevarezCount = 0;
    int mVevarezTimer = 0;
    int mVevarezStep = 0;
    int mVevarezDropDelay = 0;
    int mVevarezX = 0, mVevarezY = 0;
    int mVevarezColor = -1;
    std::vector<TPoint<double>> mKamikazePos;
    std::vector<VevarezTrail> mVevarezTrails;
    std::list<RainbowRipple> mRainbowRipples;
    std::list<SmokeTrail> mSmokeTrails;
    // The trails' band alpha pulses per drawn frame between 64 and 128.
    float mTrailAlphaBase = 1.0f;
    float mTrailAlphaStep = 1.0f;
    // The Vevarez prestige (CBoardLmx3Prestige.cpp).
    bool mPrestigeShown = false;
    int mPrestigeState = PRESTIGE_IDLE;
    int mPrestigeTimer = 0;
    int mWinkDelay = 0;
    float mPrestigeFlash = 0;
    float mVevarezBurn = 0;
    float mWinkyRise = 0;
    float mWinkScale = 0;
    float mWinkScaleOffset = 1.0f;
    float mPrevBurnRate = 1.0f;
    double mBeakX = 0, mBeakY = 0;
    int mWinkyTop = 0;
    bool mBeakOpen = false;
    bool mTopPrizeWon = false;
    int mFeatherCoins = 0;
    int mFeatherCoinStep = 0;
    std::vector<Feather> mFeathers;
    // The cosmetic draws that placed the ordinary feathers, in the order
    // drawn: chance that a check of the prestige has to be told.
    std::vector<int> mFeatherDraws;
    std::list<Fire> mFires;
    // Running storms, owned, in the order they started.
    std::vector<std::unique_ptr<LightningStorm>> mLightningStorms;
    bool mFirstDraw = true;
    // Gems whose facet lighting is drawn this frame.
    std::vector<CPieceLmx3*> mLitPieces;
    bool mPauseOverlay = false;
    float mPauseOverlayAlpha = 0;
    float mPauseOverlayAlpha2 = 0;
    bool mMouseDown = false;
    int mMouseDownX = 0;
    int mMouseDownY = 0;
    // The last touch position the board was given, standing in for the
    // widget manager's record for the held-gem drag.
    int mLastTouchX = 0;
    int mLastTouchY = 0;
    int mGameMinutes = 1;
    int mMultiplierThreshold = 0;
    int mLastMultiplierTick = 0;
    int mMultiplierColor = -1;
    bool mCanSpawnMultiplier = true;
    bool mWantMultiplier = false;
    unsigned mBoostsRequested = 0;
    unsigned mBoostsActive = 0;
    bool mPaused = false;
    int mScoreAtTimeUp = 0;
    bool mTimeUp = false;
    int mTimeUpTicks = 0;
    CurvedVal mGameSpeedCurve;
    CurvedVal mLastHurrahCurve;
    CPieceLmx3* mSelectedPiece = nullptr;
    // Orientation last laid out and current: 1 portrait, 0 landscape.
    int mWasPortrait = 1;
    int mIsPortrait = 1;
    std::vector<CPieceLmx3*> mSpecialDrawList;
    std::vector<std::pair<int, CPieceLmx3*>> mMultiplierDrawList;
    CPieceLmx3* mHintedPiece = nullptr;
    std::string mStatString;
    int mBoardPhase = PHASE_FALLING;
    int mPhaseTimer = 90;
    int mFindSetsRepeat = 0;
    int mWarningSoundTimer = 100;
    int mStarCount = 0;
    int mHintCooldown = 0;
    bool mAutoHintShown = false;
    int mMultiplierSoundTimer = 0;
    bool mFirstDrop = true;
    int mLastCoinTick = 0;
    bool mBonusTimeGranted = false;
    int mEndTimer = 0;
    int mEndSpecialCount = 0;
    bool mCoinFlyActive = false;
    CurvedVal mCoinGlowCurve;
    double mCoinGlow = 0;
    int mBoostBusyTicks = 0;
    int mScrambleCharges = 2;
    bool mScrambling = false;
    // Coins flying to the counter: progress and start (y, x in grid pixels).
    // The game update advances and lands them (UpdateCoinFlights); the
    // drawing only shows them.
    std::vector<std::pair<float, std::pair<int16_t, int16_t>>> mCoinFlies;
    int mBoostCharges[5] = {};
    int mBoostRecharge[5] = {};
    int mFpsAverage = 0;
    int mFpsMax = 0;
    int mFpsMin = 99999999;
    int mFramesThisSecond = 0;
    int mFramesTotal = 0;
    int mFlameLoopTimer = 0;

    // A flight's progress grows 0.04 a frame at 30 frames a second, that is
    // 0.012 a game update (100 a second), and the coin lands at
    // kCoinFlightEnd, a second and a half after it rose. Counted in updates,
    // not drawn frames, so the end of the game, which waits for the last
    // coin, takes the same time however fast the screen draws.
    static constexpr float kCoinFlightStep = 0.012f;
    static constexpr float kCoinFlightEnd = 1.8f;
    // The frame step's rate factor, one for the whole program: a game that
    // ends in slow motion hands its last factor on to the next board, which
    // eases it back to full speed.
    static float aSpeed;
    void UpdateCoinFlights();
    // Counts one drawn frame for the frame-rate fields of the statistics.
    void CountDrawnFrame();

private:
    void Construct(uint32_t seed);
    void DoUpdateGameWork();
    void DetonateStep(CPieceLmx3*& piece, bool& exploded);
    void UpdateBomber();
    void StepDozaZizState();
    // One update of a star storm's walk; true when the storm has finished.
    bool WalkStarStorm(LightningStorm& storm);
    void ChargeStormGems(LightningStorm& storm, bool& done);
    void EndPhaseStep();
    // One update of a gem's spin: the held gem turns all the time, any
    // other gem (a hinted one) until it is back at its first cel.
    void TurnGem(CPieceLmx3* piece);
    void AdvanceAnimFrame(CPieceLmx3& piece);
    void UpdateGlow(CPieceLmx3& piece);
    // Picks the backdrop, shares it with the hub and installs it.
    void PickBackdrop();
    // The HINT button's look: dimmed by the alpha, disabled below full.
    void SetHintButtonAlpha(float alpha);
};

} // namespace Nuzo
