// The heartbeat: the frame step turns frames into game updates, DoUpdate runs
// one game update (slide, warning, intro, cover, queued moves, counters) and
// UpdateGame the game work in its fixed order. The clock counts only updates
// in which the board is live.

#include "Resources/Resources.h"
#include "source/board/BoardServices.h"
#include "source/interface/InterfaceButton.h"
#include "source/online/CoinFigures.h"
#include "source/turbo/CBoardLmx3.h"
#include "source/turbo/TurboTimerLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Nuzo {

// Turns frame steps into game updates at a variable speed and runs each update in a fixed order.
// Update eases aSpeed, carries the leftover fraction and calls DoUpdate that many times; DoUpdate
// first does what goes on under the pause cover and, when uncovered, hands over to UpdateGame.
// UpdateGame moves the clocks, then matching and falling, then the per-gem pass in
// DoUpdateGameWork, then the bar, the timers and the end phases. These steps share mShowState,
// mBoardPhase, mPaused and mBoostBusyTicks, so moving one changes what later ones see in the same
// update.
float CBoardLmx3::aSpeed = 1.0f;

// The bonus needs both the boost bit and mBonusTimeGranted, so a one-minute game counts 60 seconds
// until the grant in UpdateGame and 65 from then on.
int CBoardLmx3::GameSeconds() const {
    const bool bonus = mBonusTimeGranted && (mBoostsActive & (1u << BOOST_5SEC)) != 0;
    return 60 * mGameMinutes + (bonus ? 5 : 0);
}

// Measured in live updates, 100 to a second. The first kClockDelay ticks cost nothing: a
// one-minute game stays at 6000 until mGameTicks passes that delay, and the result never drops
// below 0.
int CBoardLmx3::TimeLeft() const {
    const int elapsed = std::max(mGameTicks - kClockDelay, 0);
    return std::max(GameSeconds() * 100 - elapsed, 0);
}

bool CBoardLmx3::IsLive() const { return !EffectsRunning() && !mPaused && mBoostBusyTicks < 1; }

void CBoardLmx3::Update() {
    const int ticksBefore = mGameTicks;
    mIsPortrait = mServices.IsLandscape() ? 0 : 1;
    if (mIsPortrait != mWasPortrait) {
        // A turn of the device puts every gem straight onto its cell, also
        // while a storm or the iriri explosion runs: a gem falling in from
        // above then lands at once, where the storm's bolts can reach it.
        for (auto& row : mBoard)
            for (CPieceLmx3* piece : row)
                if (piece != nullptr) {
                    piece->mX = static_cast<float>(piece->mCol * kCell);
                    piece->mY = static_cast<float>(piece->mRow * kCell);
                }
        ResizeButtons();
        mWasPortrait = mIsPortrait;
    }
    // Each step closes a twentieth of the gap to normal speed, so 0.5 becomes 0.525. The snap
    // below ends an approach that would otherwise only creep towards 1.
    aSpeed = aSpeed * 0.95f + 0.05f;
    if (std::fabs(aSpeed - 1.0f) < 0.01f)
        aSpeed = 1.0f;
    // The slow-motion dip follows the application's count of update steps
    // (a time-based curve); without an application, this step moves it at
    // the same pace, one step a frame step.
    mGameSpeedCurve.IncInVal();
    aSpeed = static_cast<float>(aSpeed * mGameSpeedCurve.GetOutVal());
    // Carrying the fraction lets speeds below 1 still produce updates: at a steady 0.4 the sums
    // are 0.4, 0.8 and 1.2, so the third step runs one update and keeps 0.2.
    const float r = aSpeed + mUpdateRemainder;
    const int n = static_cast<int>(r);
    mUpdateRemainder = r - static_cast<float>(n);
    for (int i = 0; i < n; ++i)
        DoUpdate();
    // From here on the work is done once a frame step, not once an update, under the same
    // conditions as IsLive.
    if (EffectsRunning() || mPaused || mBoostBusyTicks >= 1)
        return;
    if (mMultiplierThreshold == 0)
        mMultiplierThreshold = 20;
    // After 400 timer counts the threshold falls by 1 plus a remainder of the draw, but not below
    // 5: from 20, a remainder of 3 leaves 16. The tick comparison skips frame steps in which the
    // clock did not move.
    if (mMultiplierTimer > 399 && mGameTicks != ticksBefore) {
        mMultiplierThreshold = std::max(5, mMultiplierThreshold - 1 - static_cast<int>(mRand.Next() % 5));
        mMultiplierTimer = 0;
    }
    if (mTimeUp)
        ++mTimeUpTicks;
}

// The slide, the warning, the intro counts and the shine come before the cover test and so go on
// while the game is covered. What follows it, including mUpdateCnt and the clock in UpdateGame,
// stands still.
void CBoardLmx3::DoUpdate() {
    if (mShowState == SHOW_SHOWING || mShowState == SHOW_HIDING) {
        mPaused = true;
        const bool running = mShowRamp.IncInVal(0.015);
        ResizeButtons();
        if (mShowState == SHOW_HIDING) {
            mPauseOverlay = true;
            mAlpha2 = std::max(mAlpha2 - 0.05f, 0.0f);
            mPointsManager.Pause(true, mAlpha2);
        } else {
            mPauseOverlay = false;
            mAlpha2 = std::min(mAlpha2 + 0.05f, 1.0f);
            mPointsManager.Pause(false, mAlpha2);
        }
        if (!running) {
            // Must read mShowState before the next line ends the slide: a board that slid out
            // stays paused, one that slid in is released.
            mPaused = mShowState == SHOW_HIDING;
            mShowState = mShowState == SHOW_HIDING ? SHOW_HIDDEN : SHOW_SHOWN;
        }
    }

    if (mLevelBarPct > 0.25f) {
        mWarningFlash = false;
    } else {
        mWarningFlash = (mUpdateCnt / 8) % 2 == 0;
        if (mWarningSoundTimer == 0 && mShowState == SHOW_SHOWN) {
            mServices.PlaySample(SOUND_WARNING);
            // The gap between warnings shrinks with the bar: 100 updates at a quarter left, 50 at
            // an eighth, where the lower bound takes over.
            mWarningSoundTimer = std::max(50, static_cast<int>((1 - 4 * (0.25f - mLevelBarPct)) * 100));
        }
        // Once time is up the count freezes above 0, so the warning does not repeat.
        if (mWarningSoundTimer != 0 && !mTimeUp)
            --mWarningSoundTimer;
    }

    // Counts on past 0 into negative numbers, so the test for exactly 0 fires once, while
    // UpdateGame reads a value above 0 as an intro still running.
    if (--mIntroTicks1 == 0) {
        mServices.PlaySample(SOUND_ONEMINUTE);
        mServices.DoStrechyText(L"1:00", 80, Color::White, FONT_HUGE);
    }
    if (--mIntroTicks2 == 0) {
        mServices.PlaySample(SOUND_GO);
        mServices.DoStrechyText(L"GO!", 0, Color::White, FONT_HUGE);
    }

    if (!mShine) {
        if (CosmeticRand() % 6000 == 0 && !mTimeUp) {
            mShine = true;
            mShinePos = 0;
        }
    } else {
        mShinePos += 0.02f;
        if (mShinePos >= 1)
            mShine = false;
    }

    // The two dialogs darken the board as well, but the second alpha rises for the pause overlay
    // alone. Full cover takes 29 updates, clearing it 14.
    if (mPauseOverlay || mServices.IsDialogOpen(1) || mServices.IsDialogOpen(23)) {
        mPauseOverlayAlpha = std::min(mPauseOverlayAlpha + 0.035f, 1.0f);
        if (mPauseOverlay)
            mPauseOverlayAlpha2 = std::min(mPauseOverlayAlpha2 + 0.035f, 1.0f);
        return;
    }

    mPauseOverlayAlpha = std::max(mPauseOverlayAlpha - 0.075f, 0.0f);
    mPauseOverlayAlpha2 = std::max(mPauseOverlayAlpha2 - 0.075f, 0.0f);
    if (mSelectedPiece != nullptr && mUpdateCnt % 8 == 0)
        ++mSelectionPulse;
    // Repeats the drag from the last touch position, so a finger held still keeps acting without a
    // new touch event.
    if (mMouseDown && mSelectedPiece != nullptr)
        MouseDrag(mLastTouchX, mLastTouchY);
    if (mSelectedPiece != nullptr && mSelectedPiece->IsButton())
        mSelectedPiece = nullptr;
    RunQueuedMoves();

    // The glow can reach 4 while the curve input is capped at 1. The surplus works as a hold: from
    // 4 the curve stays at full for about 107 updates before it starts to fall.
    if (mCoinFlyActive)
        mCoinGlow = std::min(mCoinGlow + 0.028, 4.0);
    else if (!(mTimeUpIdle && mPointMultiplier != 0))
        mCoinGlow = std::max(mCoinGlow - 0.028, 0.0);
    mCoinGlowCurve.SetInVal(std::min(mCoinGlow, 1.0));

    ++mUpdateCnt;
    if (mWantNewBackdrop)
        PickBackdrop();

    if (mUpdateCnt % 4 == 0) {
        if (mDispPoints < mPoints)
            mDispPoints = static_cast<int>(mDispPoints + (mPoints - mDispPoints) * 0.2 + 1);
        if (mDispPoints > mPoints)
            mDispPoints = static_cast<int>(mDispPoints + (mPoints - mDispPoints) * 0.2 - 1);
        if (mDispCoinBalance < mCoinBalance) {
            // Half the gap plus 1, so 0 on the way to 100 shows 51, then 76. Catching up is also
            // what clears mCoinFlyActive and lets the glow fade.
            mDispCoinBalance = static_cast<int>(mDispCoinBalance + (mCoinBalance - mDispCoinBalance) * 0.5 + 1);
            if (mDispCoinBalance >= mCoinBalance) {
                mDispCoinBalance = mCoinBalance;
                mCoinFlyActive = false;
            }
        }
    }

    UpdateGame();
    mServices.CountPlayUpdate(mServices.IsLandscape());
}

// One empty cell, one gem in motion or one mystery gem is enough for a no. GetLevelPct relies on
// this to hold back the end of the game until the board has settled.
bool CBoardLmx3::AllCellsAtRestWithoutSet() {
    for (auto& row : mBoard)
        for (CPieceLmx3* piece : row)
            if (piece == nullptr || !IsAtRest(piece) || piece->IsFlagSet(CPieceLmx3::FLAG_MYSTERY))
                return false;
    return !HasSet(nullptr) && !EffectsRunning();
}

void CBoardLmx3::UpdateGame() {
    mSpeedBonusCurve.IncInVal();
    if (IsLive()) {
        ++mGameTicks;
        if (mGameTicks >= kClockDelay)
            ++mMultiplierTimer;
        ++mIdleHintTicks;
        if (!mTimeUp)
            mStats[3] = std::max(mGameTicks - 200, 0);
        if (mGameTicks % 100 == 0) {
            mFpsMax = std::max(mFpsMax, mFramesThisSecond);
            mFpsMin = std::min(mFpsMin, mFramesThisSecond);
            mFramesThisSecond = 0;
        }
        // The button fades back in as the cooldown runs down: 0.2 at 400, 0.6 at 200 and 1 at 0.
        // After an automatic hint the alpha is left alone.
        if (!mAutoHintShown)
            SetHintButtonAlpha((400 - mHintCooldown) / 400.0f * 0.8f + 0.2f);
        if (mHintCooldown != 0)
            --mHintCooldown;
        // The finale's wait counts the live updates after the one that
        // started it: it is counted here, before the end sequence can start
        // the finale later in the same update.
        if (mDozaZizActive)
            --mDozaZizDelay;
        if (mVevarezDropDelay > 0)
            --mVevarezDropDelay;
    }
    if (mMultiplierSoundTimer != 0)
        --mMultiplierSoundTimer;

    // The mTimeUp test keeps a settled board from being put back to PHASE_REST during the end
    // sequence.
    if (AllCellsAtRestWithoutSet() && !mTimeUp)
        mBoardPhase = PHASE_REST;

    if (mShowState == SHOW_SHOWN) {
        if (!EffectsRunning()) {
            // A timer of 1 lasts 800 updates without effects; a full speed meter is emptied only
            // once it has run out.
            mFieryTimer = std::max(mFieryTimer - 0.00125f, 0.0f);
            if (mSpeedMeter >= 1.0 && mFieryTimer <= 0)
                mSpeedMeter = 0;
        }
        if (mVevarezExplosionActive)
            UpdateVevarezExplosion();
        // Ripples and smoke live on after the explosion (and the prestige
        // makes ripples of its own), so they age whenever they exist.
        if (mSmokeTrailActive)
            UpdateSmokeTrail();
        if (mRippleActive)
            UpdateRipple();
        if (mBoardPhase != PHASE_SHAKE && mBoardPhase != PHASE_FALL_AWAY && mBoardPhase != PHASE_FINISHED) {
            // FindSets has to run between applying and undoing the pending swaps, so that it
            // judges the swapped board; the filling and falling below then work on the cells as
            // they were.
            ApplyPendingSwaps();
            // The number of passes still wanted, one an update. EndScramble sets it to 1 to have
            // the shuffled board searched once.
            if (mFindSetsRepeat > 0) {
                FindSets(false, nullptr, nullptr);
                mFindSetsRepeat = mFindSetsRepeat < 2 ? 0 : mFindSetsRepeat - 1;
            }
            UndoPendingSwaps();
            if (!EffectsRunning())
                FillInBlanks(true);
            UpdateMoveData();
            UpdateSwapping();
            UpdateFalling();
        }
    }

    if (mIntroTicks1 > 0 || mGameEnded != 0 || TimeLeft() <= 0) {
        // A button gem is let go entirely, while an ordinary gem stays in mSelectedPiece and loses
        // only its mark, which stops UpdateGlow from feeding its glow.
        if (mSelectedPiece != nullptr && mSelectedPiece->IsButton())
            mSelectedPiece = nullptr;
        else if (mSelectedPiece != nullptr)
            mSelectedPiece->mSelected = false;
    }

    // Bumps are negative and climb back to 0, where they stop: -0.34375 is gone after four
    // updates.
    for (float& bump : mBumpVelocities)
        bump = std::min(bump + 0.0859375f, 0.0f);
    for (auto& row : mBoard)
        for (CPieceLmx3* piece : row) {
            if (piece == nullptr)
                continue;
            if (piece->mSpecialDelay != 0)
                --piece->mSpecialDelay;
            if (piece->mAnimSpeed != 0)
                AdvanceAnimFrame(*piece);
        }

    DoUpdateGameWork();

    if (IsGameIdle())
        ++mIdleTicks;
    UpdateSpeedBonus();
    if (mSpeedChain > 0)
        mStats[17] = std::max(mStats[17], mSpeedChain);

    // GetLevelPct can also call GameOver, so while mPauseCount is above 0 the game is not ended
    // from here either.
    if (mPauseCount < 1) {
        const float p = GetLevelPct();
        // The bar eases towards the true share and the small constant makes it arrive; min and max
        // stop it from passing p. From 1 towards 0.9 it first moves to 0.9949.
        if (mLevelBarPct < p)
            mLevelBarPct = std::min(mLevelBarPct + (p - mLevelBarPct) * 0.025f + 0.0005f, p);
        else
            mLevelBarPct = std::max(mLevelBarPct + (p - mLevelBarPct) * 0.05f - 0.0001f, p);
        UpdateBarLabel();
    }
    // Not reached while covered, so it serves to bring the effects back as the cover clears.
    mEffectsManager.mAlpha = 1 - mPauseOverlayAlpha;

    // Tested on the last tick, before the time reads 0 and the game can end. In a one-minute game
    // the time left jumps from 1 to 501, and the flag prevents a second grant.
    if ((mBoostsActive & (1u << BOOST_5SEC)) != 0 && !mBonusTimeGranted && TimeLeft() == 1) {
        mServices.PlaySample(SOUND_VOICE_BONUSSECONDS);
        mBonusTimeGranted = true;
    }
    if (mEndTimer > 0)
        --mEndTimer;
    if (mEndTimer == 0 && mBoardPhase == PHASE_CASH_IN)
        mPointMultiplier = std::max(mPointMultiplier - 1, 0);
    // The 75 ticks set by Detonate and Scramble wait until the effects are over, and IsLive keeps
    // the clock stopped until they are used up.
    if (mBoostBusyTicks > 0 && !EffectsRunning())
        --mBoostBusyTicks;
    if (mIdleHintTicks > 400 && mServices.WantsHint(6)) {
        mAutoHintShown = true;
        ShowHint();
    }
    // While a move whose mStats[5] reached 8 is still listed, mCanSpawnMultiplier is left as it
    // is.
    const bool bigMove = std::any_of(mMoveData.begin(), mMoveData.end(),
                                     [](const MoveData& move) { return move.mStats[5] >= 8; });
    if (!bigMove)
        mCanSpawnMultiplier = true;
    if (mDozaZizActive && mDozaZizDelay < 1)
        UpdateDozaZiz();
    if (mPrestigeState != PRESTIGE_IDLE)
        UpdateVevarezPristige();
    // Comes before EndPhaseStep, which waits for mCoinFlies to be empty, so the last coin's
    // landing can release the phase in the same update.
    UpdateCoinFlights();
    EndPhaseStep();
    mPointsManager.Update();
    mEffectsManager.Update();
}

// The per-gem work of one update: shake and fall at the end, glow, hint
// flash, detonations, removal of cleared gems, the spin, and the glide of a
// scrambled or flying gem towards its cell or its survivor.
void CBoardLmx3::DoUpdateGameWork() {
    bool exploded = false;
    bool gliding = false;
    mVevarezUpdated = false;
    for (int row = 0; row < kGrid; ++row)
        for (int col = 0; col < kGrid; ++col) {
            CPieceLmx3* piece = mBoard[row][col];
            if (piece == nullptr)
                continue;
            if (mBoardPhase == PHASE_SHAKE) {
                piece->Shake();
                continue;
            }
            if (mBoardPhase == PHASE_FALL_AWAY) {
                piece->GameOverFall();
                continue;
            }
            if (piece->mSpecialDelay != 0)
                --piece->mSpecialDelay;
            if (piece->mAnimSpeed == 0)
                UpdateGlow(*piece);
            else
                AdvanceAnimFrame(*piece);
            if (piece->mFlashTimer > 0 && --piece->mFlashTimer % 5 == 0)
                ++piece->mFlashCount;
            // A timer of 0 means no countdown. Detonate hands out 1, 26, 51 and so on, so its
            // first gem goes off in the next pass and the others 25 updates apart.
            if (piece->mDetonateTimer >= 1 && --piece->mDetonateTimer == 0) {
                DetonateStep(piece, exploded);
                // DetonateStep takes the pointer by reference and may leave it null when the gem
                // is gone; the lines below would then read through it.
                if (piece == nullptr)
                    continue;
            }
            if (piece->mDestroyed) {
                // The count rises every third update and the gem goes at 6, so a cleared gem stays
                // for some 18 updates.
                if (mUpdateCnt % 3 == 0)
                    ++piece->mDestroyCount;
                if (piece->mDestroyCount > 5) {
                    DeletePiece(&piece);
                    continue;
                }
            }
            TurnGem(piece);
            // The compound assignment calls GlideGem for every gem that gets here. A
            // short-circuiting test would stop after the first moving gem and freeze the rest.
            gliding |= GlideGem(*piece);
            if (piece->IsFlagSet(CPieceLmx3::FLAG_VEVAREZ)) {
                piece->UpdateVevarez(mUpdateCnt);
                mVevarezUpdated = true;
            }
        }
    // Has to wait for the whole grid, because the scramble ends only when no gem reported a glide.
    EndScramble(gliding);
    if (exploded && mVevarezPhase != 1)
        mServices.PlaySample(SOUND_BOMB_EXPLODE);
    UpdateLightning();
}

// Only running below 0 wraps here: frame 0 at speed -1 becomes 19.
void CBoardLmx3::AdvanceAnimFrame(CPieceLmx3& piece) {
    piece.mAnimFrame = static_cast<int>(static_cast<float>(piece.mAnimFrame) + piece.mAnimSpeed);
    if (piece.mAnimFrame < 0)
        piece.mAnimFrame += 20;
}

// A selected gem loses 0.012 and gains 0.045 an update until it is capped at 1; once unselected it
// only fades, over about 84 updates from full. Fading first lets the selection switch the glow
// back on in the same update.
void CBoardLmx3::UpdateGlow(CPieceLmx3& piece) {
    if (piece.mGlowing) {
        piece.mGlow -= 0.012;
        if (piece.mGlow < 0)
            piece.mGlowing = false;
    }
    if (&piece == mSelectedPiece && piece.mSelected) {
        if (!piece.mGlowing)
            piece.mGlowPhase = 0;
        piece.mGlowing = true;
        piece.mGlow = std::min(piece.mGlow + 0.045, 1.0);
    }
    if (piece.mGlowing) {
        piece.mGlowPhase += 0.0625f;
        if (piece.mGlowPhase >= 10)
            piece.mGlowPhase -= 10;
    }
}

// A gem that is no longer selected keeps turning until it reaches frame 0 and rests there. The
// lower bound of 1 avoids a remainder by zero when there are no cels.
void CBoardLmx3::TurnGem(CPieceLmx3* piece) {
    if (piece->mAnimFrame == 0 && piece != mSelectedPiece)
        return;
    if (mUpdateCnt % 3 == 0)
        piece->mAnimFrame = (piece->mAnimFrame + 1) % std::max(1, mServices.BoardHost().GemCelCount(piece->mColor));
}

// A gem whose countdown ran out goes off by the first rule that applies.
void CBoardLmx3::DetonateStep(CPieceLmx3*& piece, bool& exploded) {
    // Taken before any blast, since ExplodeAt can remove the gem.
    const int cx = static_cast<int>(piece->CX());
    const int cy = static_cast<int>(piece->CY());
    if (piece->IsFlagSet(CPieceLmx3::FLAG_SPEED_BLAST)) {
        const int savedDelay = piece->mSpecialDelay;
        piece->mSpecialDelay = 1;
        ExplodeAt(piece, cx, cy);
        if (piece != nullptr) {
            piece->mSpecialDelay = savedDelay;
            piece->ClearFlag(CPieceLmx3::FLAG_SPEED_BLAST);
        }
        exploded = true;
        return;
    }
    // Must come before the flame test below, which would otherwise also catch gems that are both
    // flame and star.
    if (piece->IsFlagSet(CPieceLmx3::FLAG_FLAME) && piece->IsFlagSet(CPieceLmx3::FLAG_STAR)) {
        mLightningStorms.push_back(std::make_unique<LightningStorm>(this, piece, LightningStorm::KIND_STAR));
        return;
    }
    // A star explodes here only while its special delay runs. Detonate sets that delay to 0, so
    // its stars go on to TriggerSpecial.
    if (piece->IsFlagSet(CPieceLmx3::FLAG_FLAME) ||
        (piece->IsFlagSet(CPieceLmx3::FLAG_STAR) && piece->mSpecialDelay >= 1)) {
        AddPoints(cx, cy, 20, Color::White, piece->mPopupId, true, true, piece->mMoveCreditId);
        ExplodeAt(piece, cx, cy);
        exploded = true;
        return;
    }
    const bool triggerable = piece->IsFlagSet(CPieceLmx3::FLAG_HYPERCUBE) || piece->IsFlagSet(CPieceLmx3::FLAG_VEVAREZ) ||
                             piece->IsFlagSet(CPieceLmx3::FLAG_STAR) || piece->IsFlagSet(CPieceLmx3::FLAG_COIN) ||
                             piece->IsFlagSet(CPieceLmx3::FLAG_MULTIPLIER);
    // If TriggerSpecial declines, the gem still goes off with the small explosion below.
    if (triggerable && TriggerSpecial(piece, nullptr))
        return;
    if (piece->IsButton())
        AddPoints(cx, cy, 300, Color::White, piece->mPopupId, true, true, piece->mMoveCreditId);
    SmallExplodeAt(piece, piece->CX(), piece->CY());
    exploded = true;
}

void CBoardLmx3::UpdateCoinFlights() {
    for (std::size_t i = 0; i < mCoinFlies.size();) {
        // A coin that reached the end pays 100 in the following update. After the erase the index
        // stays, because the next coin has moved into its place.
        if (mCoinFlies[i].first >= kCoinFlightEnd) {
            mCoinFlies.erase(mCoinFlies.begin() + static_cast<std::ptrdiff_t>(i));
            mCoinBalance = CoinSum(int64_t{mCoinBalance} + 100);
            --mCoinsCollected;
            if (mCoinGlow < 1)
                mCoinGlow = 4;
            continue;
        }
        mCoinFlies[i].first += kCoinFlightStep;
        ++i;
    }
}

void CBoardLmx3::CountDrawnFrame() {
    ++mFramesThisSecond;
    ++mFramesTotal;
}

void CBoardLmx3::EndPhaseStep() {
    if (mBoardPhase != PHASE_SHAKE && mBoardPhase != PHASE_FALL_AWAY)
        return;
    // The timer keeps falling while coins fly, but the phase changes only when it has run out and
    // no coin is left.
    if (--mPhaseTimer >= 1 || !mCoinFlies.empty())
        return;
    if (mBoardPhase == PHASE_FALL_AWAY) {
        mBoardPhase = PHASE_FINISHED;
        return;
    }
    for (auto& row : mBoard)
        for (CPieceLmx3* piece : row)
            if (piece != nullptr) {
                // Draws from 0 to 7 give -4.5 to 0.75 and, below, draws from 0 to 6 give -2.25 to
                // 2.25, so the gems scatter to both sides.
                piece->mFallVelocity = static_cast<float>((CosmeticRand() % 8) - 6) * 0.75f;
                piece->mVelocityX = static_cast<float>((CosmeticRand() % 7) - 3) * 0.75f;
            }
    mBoardPhase = PHASE_FALL_AWAY;
    mPhaseTimer = 280;
    mServices.PlaySample(SOUND_EXPLODE);
    mSelectedPiece = nullptr;
}

// Not a plain getter: it calls GameOver when the time is gone and the board has settled, and again
// on calls in PHASE_FINISHED. The division needs mGameMinutes above 0.
float CBoardLmx3::GetLevelPct() {
    const float p = static_cast<float>(TimeLeft()) / static_cast<float>(GameSeconds() * 100);
    if ((p <= 0 && mGameEnded == 0 && AllCellsAtRestWithoutSet()) || mBoardPhase == PHASE_FINISHED) {
        mTimeUpIdle = true;
        GameOver();
    }
    return p;
}

void CBoardLmx3::UpdateBarLabel() {
    TurboTimerLabel& label = *mTimerLabel;
    if (!mTimeUp && mFieryTimer <= 0) {
        label.SetColor(0, Color::White);
        // Rounds up to the second in progress: 5899 ticks show 0:59 and 99 show 0:01. A full
        // minute gives 61, which the cap shows as 1:00.
        const int seconds = TimeLeft() / 100 + 1;
        char text[16];
        if (seconds > 59)
            std::snprintf(text, sizeof text, "1:00");
        else
            std::snprintf(text, sizeof text, "0:%02d", seconds);
        label.mText.assign(text, text + std::char_traits<char>::length(text));
    } else if (!mTimeUp) {
        // The alpha climbs from 0 to 250 over 60 clock ticks and starts again, so the pulse stops
        // whenever the clock does.
        label.SetColor(0, Color(255, 0, 0, (mGameTicks % 60) * 255 / 60));
        label.mText = mBarRect.mHeight > mBarRect.mWidth ? L"fiery\nspeed" : L"fiery speed";
    } else {
        // The three channels have periods of 90, 120 and 180 updates, so the colour pattern
        // repeats after 360.
        label.SetColor(0, Color((mUpdateCnt % 90) * 255 / 90, (mUpdateCnt % 120) * 255 / 120,
                                (mUpdateCnt % 180) * 255 / 180, 255));
        label.mText = mEndSpecialCount > 0 ? L"last hurrah" : L"";
        mHintButton->SetDisabled(true);
    }
}


} // namespace Nuzo
