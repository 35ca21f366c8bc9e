/*
 * Sets up and tears down one timed game and answers the small requests around it: pausing,
 * showing, button presses, backdrop choice and finding gems by id. Both constructors go through
 * Construct, which seeds the generator, resets the state with Init, fills the grid and only then
 * adds the buttons and timer. The board owns its gems and these child widgets through raw
 * pointers, so the destructor frees them by hand. The drawing lists and the piece map hold plain
 * pointers to the same gems and must drop them separately.
 */
#include "source/turbo/CBoardLmx3.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "Resources/Resources.h"
#include "Win32Fakery/Win32Clock.h"
#include "source/board/BoardServices.h"
#include "source/interface/InterfaceStates.h"
#include "source/interface/PodSpecialButtons.h"
#include "source/online/CoinFigures.h"
#include "source/turbo/TurboTimerLabel.h"

#include <algorithm>

namespace Nuzo {

namespace {
// The one-minute backdrops: the last six of the application's eighteen.
constexpr int kFirstBackdrop = 12;
constexpr int kBackdropChoices = 6;
} // namespace

CBoardLmx3::CBoardLmx3(TurboServices& services) : mServices(services) { Construct(timeGetTime()); }

CBoardLmx3::CBoardLmx3(TurboServices& services, uint32_t seed) : mServices(services) { Construct(seed); }

void CBoardLmx3::Construct(uint32_t seed) {
    mNextPieceId = 1;
    // Seeding comes before the first fill, so the opening gems already follow from the seed.
    mRand.SRand(seed);
    Init();
    mMouseDown = false;
    mMouseDownX = mMouseDownY = 0;
    mPauseOverlay = false;
    mPauseOverlayAlpha = mPauseOverlayAlpha2 = 0;
    mTimeUpIdle = false;
    mIntroTicks1 = 80;
    FillInBlanks(false);
    ResolveMysteryGem();
    mWasPortrait = mIsPortrait = mServices.IsLandscape() ? 0 : 1;
    // HINT (id 1) and MENU (id 0) at the size of their picture; the board
    // base lays them out with the grid.
    mHintButton = new PodSpecialButton(1, 0, 0, IMAGE_TURBO_GAME_BUTTON_UNSELECTED, IMAGE_TURBO_GAME_BUTTON_SELECTED,
                                       nullptr, L"HINT", this, false);
    AddWidget(mHintButton);
    mMenuButton = new PodSpecialButton(0, 0, 0, IMAGE_TURBO_GAME_BUTTON_UNSELECTED, IMAGE_TURBO_GAME_BUTTON_SELECTED,
                                       nullptr, L"MENU", this, false);
    AddWidget(mMenuButton);
    mTimerLabel = new TurboTimerLabel();
    AddWidget(mTimerLabel);
    // A second pointer to the same label, so the destructor deletes the label once and merely
    // clears this one.
    mBarControl = mTimerLabel;
}

CBoardLmx3::~CBoardLmx3() {
    // The widgets are detached before they are deleted, so the container is not left holding
    // pointers to freed memory.
    RemoveAllWidgets(false, false);
    delete mHintButton;
    delete mMenuButton;
    delete mTimerLabel;
    mHintButton = mMenuButton = nullptr;
    mTimerLabel = nullptr;
    mBarControl = nullptr;
    ClearStorms();
    for (auto& row : mBoard)
        for (CPieceLmx3*& piece : row) {
            delete piece;
            piece = nullptr;
        }
    // "TIME UP!" and the other big texts belong to this game only.
    Host().StopOverlayTexts();
}

// Resets counters, curves and lists but leaves the grid, the piece map and the generator as they
// are. It also calls beginGame, so each call opens a game with the online service.
void CBoardLmx3::Init() {
    mShowState = SHOW_SHOWING;
    StartShowRamp(360, 0, 3);
    mLevelBarPct = 1.0f;
    mPoints = 0;
    mIdleHintTicks = 0;
    mPauseOnFocusLoss = true;
    std::fill(std::begin(mBumpVelocities), std::end(mBumpVelocities), 0.0f);
    std::fill(std::begin(mNextColumnCredit), std::end(mNextColumnCredit), -1);
    mSwapData.clear();
    mMoveData.clear();
    mQueuedMoves.clear();
    mDispPoints = 0;
    mPointMultiplier = 1;
    mMultiplierGemsMade = 0;
    mMoveCounter = 0;
    mGameTicks = mIdleTicks = mMultiplierTimer = mLastMatchTick = 0;
    mLastMatchGap = -1;
    mSwapSpeedCurve.SetConstant(1.0);
    mSpeedMeter = 0;
    mSpeedChain = 0;
    mFieryTimer = 0;
    mCoinsEarned = mCoinsCollected = 0;
    mGameMinutes = 1;
    mMultiplierThreshold = mLastMultiplierTick = 0;
    mMultiplierColor = -1;
    mCanSpawnMultiplier = true;
    mWantMultiplier = false;
    mBoostsActive = 0;
    mPaused = false;
    mScoreAtTimeUp = 0;
    mTimeUp = false;
    mTimeUpTicks = 0;
    mGameSpeedCurve.SetConstant(1.0);
    mLastHurrahCurve.SetCurve("b+0,1,0.004,1,#### x#### B~###      e~###", nullptr);
    mSelectedPiece = nullptr;
    mSpecialDrawList.clear();
    mMultiplierDrawList.clear();
    mHintedPiece = nullptr;
    mFirstDraw = true;
    mLitPieces.clear();
    mEffectsManager.Clear();
    ClearStorms();
    ResetDozaZiz();
    ResetVevarez();
    mBoardPhase = PHASE_FALLING;
    mPhaseTimer = 90;
    mFindSetsRepeat = 0;
    mWarningSoundTimer = 100;
    mStarCount = 0;
    mHintCooldown = 0;
    mMultiplierSoundTimer = 0;
    mFirstDrop = true;
    mLastCoinTick = 0;
    mBonusTimeGranted = false;
    mEndTimer = mEndSpecialCount = 0;
    mCoinFlyActive = false;
    mCoinGlowCurve.SetCurve("b+0,1,0,1,####         ~~###", nullptr);
    mCoinGlow = 0;
    mBoostBusyTicks = 0;
    mScrambleCharges = 2;
    mScrambling = false;
    mCoinFlies.clear();
    mFpsAverage = mFpsMax = 0;
    mFpsMin = 99999999;
    mFramesThisSecond = mFramesTotal = 0;
    mFlameLoopTimer = 0;

    TurboOnline& online = mServices.Online();
    mCoinBalance = mDispCoinBalance = CoinSum(online.getCoinBalance());
    int requested = 0;
    int count = 0;
    online.beginGame(requested, count);
    mBoostsRequested = static_cast<unsigned>(requested);
    // The request is a bit mask indexed by the boost enum. With a request of 10, bits 1 and 3 are
    // set: bit 3 makes mBoostsActive 8, while bit 1 stays only in mBoostsRequested.
    if ((mBoostsActive & (1u << BOOST_5SEC)) == 0 && (mBoostsRequested & (1u << BOOST_5SEC)) != 0)
        mBoostsActive |= 1u << BOOST_5SEC;
    // Indices 0 to 4 are the boosts up to BOOST_FREEMULT. The rare gems from 5 upwards have no
    // slot in these arrays.
    for (int i = 0; i < 5; ++i) {
        mBoostRecharge[i] = online.getRechargeForBoost(i);
        mBoostCharges[i] = online.getChargesForBoost(i);
    }
}

void CBoardLmx3::Pause(bool visible, bool clearAlpha) {
    if (visible)
        ++mVisiblePauseCount;
    ++mPauseCount;
    if (clearAlpha)
        mAlpha2 = 0;
    mPaused = true;
}

// Pauses nest: after two calls to Pause the first Unpause leaves a count of 1 and the game held,
// and the second releases it. The counts stop at zero, so a surplus call cannot cancel a later
// pause.
void CBoardLmx3::Unpause(bool visible) {
    if (visible && mVisiblePauseCount > 0)
        --mVisiblePauseCount;
    if (mPauseCount > 0)
        --mPauseCount;
    // A pause still counted (an open dialog) keeps the clock held.
    mPaused = mPauseCount > 0;
    // Full opacity returns with the first Unpause, even if other pauses are still counted.
    mAlpha2 = 1.0f;
}

void CBoardLmx3::ShowNow() {
    mShowState = SHOW_SHOWN;
    StartShowRamp(0, 0, 3);
    ResizeButtons();
    SetVisible(true);
}

void CBoardLmx3::HideNow() {
    mShowState = SHOW_HIDDEN;
    StartShowRamp(0, 2000, 3);
    ResizeButtons();
}

// The range is tested before dividing because integer division rounds towards zero, so -5 / 40
// would land in column 0. Here 319 gives column 7, and 320 gives -1.
int CBoardLmx3::GetColAt(int x) { return x < 0 || x >= kGrid * kCell ? -1 : x / kCell; }

int CBoardLmx3::GetRowAt(int y) { return GetColAt(y); }

void CBoardLmx3::ButtonPress(int) {
    if (mShowState != 4)
        mServices.PlaySample(SOUND_CLICK);
}

void CBoardLmx3::ButtonDepress(int id) {
    if (mShowState == 4)
        return;
    if (id == 1) {
        // A hint request is dropped, not queued, during the cooldown or while a storm or Vevarez
        // explosion runs.
        if (mHintCooldown != 0 || EffectsRunning())
            return;
        mAutoHintShown = false;
        ShowHint();
    } else if (id == 0) {
        mCoinFlyActive = false;
        mCoinGlow = 0;
        mCoinGlowCurve.SetCurve("b+0,1,0,1,####         ~~###", nullptr);
        mServices.GotoInterfaceState(kStateTurboOptionsOverGame);
    }
}

// The shown and the real balance are set together, so the counter jumps to the new value.
void CBoardLmx3::coinBalanceChanged(int balance) { mCoinBalance = mDispCoinBalance = CoinSum(balance); }

void CBoardLmx3::SetHintButtonAlpha(float alpha) {
    mHintButton->mAlpha = alpha;
    mHintButton->SetDisabled(alpha < 1);
}

void CBoardLmx3::PickBackdrop() {
    // A draw of 20 gives 20 % 6 + 12 = 14; the results run from 12 to 17. The draw does not use
    // mRand, so the backdrop leaves the seeded game sequence alone.
    mBackdropIndex = CosmeticRand() % kBackdropChoices + kFirstBackdrop;
    mServices.ShareBackdropWithHub(mBackdropIndex);
    StartPrepareLevelImages();
    ProcessLevelImages();
    mWantNewBackdrop = false;
}

// An id already in the map keeps its first gem, since emplace does not overwrite.
void CBoardLmx3::AddToPieceMap(const int& id, CPieceLmx3* piece) { mPieceMap.emplace(id, piece); }

void CBoardLmx3::RemoveFromPieceMap(const int& id) { mPieceMap.erase(id); }

// Returns null once a gem has left the map. Queued moves store ids instead of pointers, so their
// gem can be looked up again and found missing.
CPieceLmx3* CBoardLmx3::GetPieceById(const int& id) const {
    const auto found = mPieceMap.find(id);
    return found == mPieceMap.end() ? nullptr : found->second;
}

void CBoardLmx3::RemoveGemsFromTurboBatch(CPieceLmx3* piece) {
    std::erase(mSpecialDrawList, piece);
}

void CBoardLmx3::RemoveGemsFromMultiFontBatch(CPieceLmx3* piece) {
    // Matches on the gem alone and ignores the number paired with it, so every entry for that gem
    // goes. The gem itself is not deleted.
    std::erase_if(mMultiplierDrawList, [piece](const auto& entry) { return entry.second == piece; });
}

} // namespace Nuzo
