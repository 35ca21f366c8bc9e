// The classic board's update tick: the game-state machine and everything that
// runs beside it every tick (show ramp, pause fading, banners, the rolling
// score, gem upkeep, floating texts, praise).

#include "source/board/CBoardLmx2.h"

#include "NuzoAppFramework/fonts/Font.h"
#include "Resources/Resources.h"
#include "source/board/GemColorTables.h"

#include <algorithm>
#include <string>

namespace Nuzo {

// Advances the board by one tick and holds its pause, show and coordinate helpers. DoUpdate steps
// the show ramp first, then leaves early for an open tip or a pause; otherwise it runs the timers,
// score, gems and texts, and only after them the handler for mState. That handler therefore acts
// on a state set earlier in the same tick. The helpers share board fields instead of passing
// values: UpdateGems moves the glow phases and gem counters that drawing reads, and Pause and
// Unpause keep the counts that DoUpdate tests.
void CBoardLmx2::DoUpdate() {
    const bool sliding = mShowState == SHOW_SHOWING || mShowState == SHOW_HIDING;
    if (sliding && !mServices.FocusPaused()) {
        if (!AdvanceShowRamp()) {
            if (mShowState == SHOW_SHOWING) {
                mShowState = SHOW_SHOWN;
                mHintButtonEnabled = true;
            } else {
                mShowState = SHOW_HIDDEN;
            }
        }
    }
    if (mTipGem) {
        // Nothing else moves while a tip is open.
        mTipTicks += 0.1f;
        Widget::Update();
        mPowerGlowPhase[0] += 0.015;
        mPowerGlowPhase[1] -= 0.004;
        mPowerGlowPhase[2] += 0.006;
        return;
    }
    // Equal counts mean that every open pause is a visible one, and only then does the board fade,
    // by 0.05 a tick or about 20 ticks in all. With a hidden pause among them the next test stops
    // the tick without fading.
    if (mPauseCount > 0 && mPauseCount == mVisiblePauseCount) {
        // The action bar goes on draining while the board fades out.
        if (mBoardAlpha > 0) {
            DrainBar();
            mBoardAlpha = std::max(0.0f, mBoardAlpha - 0.05f);
        }
        return;
    }
    if (mPauseCount > 0)
        return;
    if (mBoardAlpha < 1)
        mBoardAlpha = std::min(1.0f, mBoardAlpha + 0.05f);
    if (mIgnoreTouchTicks > 0)
        --mIgnoreTouchTicks;
    Widget::Update();
    LoadBackdropsIfNeeded(mLevelIndex);
    UpdateTimerTipAndMusic();

    // The grace period shrinks only while the board is idle. It is counted before the drain test,
    // so the tick that brings it to 0 already drains the bar.
    if (mState == STATE_IDLE && mGraceTicks > 0)
        --mGraceTicks;
    const bool waitingOrSwapping = mState == STATE_IDLE || mState == STATE_SWAP_NO_RUN || mState == STATE_SWAP_BACK;
    if (mTimedMode && mGraceTicks == 0 && waitingOrSwapping)
        DrainBar();
    SpinWhirlpool();
    UpdateLevelBar();
    UpdateBanners();
    UpdateIdleHint();
    RollScore();
    UpdateGems();
    AgePoints();
    TestLevelEnd();
    // The level's closing whirlpool waits until the rolling score has caught up with the real one.
    if (mState == STATE_LEVEL_COMPLETE && mScore <= mDisplayScore)
        DoWhirlpool();
    if (mState == STATE_FALLING || mState == STATE_IDLE)
        mGemLightAmount = std::min(1.0f, mGemLightAmount + 0.025f);

    switch (mState) {
    case STATE_FALLING: UpdateFalling(); break;
    case STATE_SWAP:
    case STATE_SWAP_NO_RUN:
    case STATE_SWAP_BACK: UpdateSwapping(); break;
    case STATE_CLEARING: UpdateClearing(); break;
    case STATE_GAME_ENDING: UpdateGameOverAnim(); break;
    case STATE_LEVEL_TRANSITION: UpdateWhirlpool(); break;
    case STATE_REDEAL: UpdateDropOff(); break;
    default: break;
    }
    // Bolts that are still alive keep running after the state has moved on.
    if (mState == STATE_LIGHTNING || !mLightnings.empty())
        UpdateLightning();
    UpdateEffects();
    UpdateHyperRing();
    UpdateShake();

    if (mGlintActive) {
        // A glint crosses in about 50 ticks; when none is running, each tick has a 1 in 6000
        // chance of starting one.
        mGlintPos += 0.02f;
        if (mGlintPos > 1)
            mGlintActive = false;
    } else if (CosmeticRand() % 6000 == 0) {
        mGlintActive = true;
        mGlintPos = 0;
    }
    UpdatePraise();
    // ExplodeAt only raises this flag, so several blasts in one tick share a single sound.
    if (mBlastSoundPending) {
        mServices.PlaySample(SOUND_BOMB_EXPLODE);
        mBlastSoundPending = false;
    }
}

// Returns false once the ramp has reached its end, which DoUpdate takes as the moment to settle on
// shown or hidden. The buttons are laid out again at each step so that they follow the slide.
bool CBoardLmx2::AdvanceShowRamp() {
    bool running = mShowRamp.IncInVal(kShowRampStep);
    ResizeButtons();
    return running;
}

void CBoardLmx2::UpdateTimerTipAndMusic() {
    // The tick is compared for equality, so the tip has one chance: if the board is not fully
    // shown on that tick, it is passed over.
    if (mShowState == SHOW_SHOWN && mTimedMode && mUpdateCount == kTimerTipTick && mServices.WantsHint(5)) {
        mServices.PresentTipAlert(16,
                                  L"Watch out for the timer bar below.  It will go down faster and faster, and you "
                                  L"will lose if it completely runs out!",
                                  1000, L"CONTINUE");
        mTipAlertOpen = true;
    }
    if (mUpdateCount == 2 && mMusicOffsetPending) {
        mMusicOffsetPending = false;
        mServices.PlayMusic(0, mServices.GetInteger(mTimedMode ? "MUSICOFFSET_ACTION" : "MUSICOFFSET_MAIN"));
    }
}

// Idle time; every 10 s (action) or 15 s of it brings a free hint when the
// player wants automatic hints.
void CBoardLmx2::UpdateIdleHint() {
    if (mState != STATE_IDLE)
        return;
    ++mIdleTicks;
    if (mIdleTicks > 1500 || (mTimedMode && mIdleTicks > 1000)) {
        mMovedSinceHint = false;
        if (mServices.WantsHint(6))
            TryShowHint();
        // The count starts over even when automatic hints are off, so the next check is a full
        // wait away.
        mIdleTicks = 0;
    }
}

void CBoardLmx2::UpdateBanners() {
    bool ending = (mState == STATE_GAME_ENDING || mState == STATE_GAME_OVER);
    // Both delays are counted down before the test and fire only on the step from 1 to 0. Below
    // zero they go on falling without effect, and a banner that comes due while the game is ending
    // is dropped, not postponed.
    if (--mLevelTextDelay == 0 && !ending)
        mServices.DoStrechyText(L"LEVEL " + std::to_wstring(mLevel), 80, Color::White, FONT_HUGE);
    if (--mGoDelay == 0 && !ending) {
        mServices.PlaySample(SOUND_GO);
        if (mLevel == 1)
            mServices.DoStrechyText(L"GO!", 0, Color::White, FONT_HUGE);
    }
}

void CBoardLmx2::RollScore() {
    const double m = mPointMultiplier;
    if (mDisplayScore < mScore) {
        // The step grows with the gap. With a multiplier of 1 and 100 points to go it is 100 / 25
        // + 1 = 5; at 10 to go it is 1.4, cut to 1. The extra 1 keeps the roll from stalling near
        // the end.
        mDisplayScore += static_cast<int>(((mScore - mDisplayScore) / m / 25 + 1) * m);
        mDisplayScore = std::min(mDisplayScore, mScore);
    }
    int diff = mScore - mDisplayScore;
    // A score that went down (a paid hint) rolls down faster the further off it is.
    if (diff <= static_cast<int>(-150 * m))
        mDisplayScore -= static_cast<int>(3 * m);
    else if (diff <= static_cast<int>(-100 * m))
        mDisplayScore -= static_cast<int>(2 * m);
    else if (diff <= static_cast<int>(-50 * m))
        mDisplayScore = std::max(mDisplayScore - static_cast<int>(m), mScore);
    else if (mDisplayScore > mScore && mUpdateCount % 2 == 0)
        mDisplayScore = std::max(mDisplayScore - static_cast<int>(m), mScore);
}

void CBoardLmx2::UpdateGems() {
    bool metPowerGem = false;
    for (int row = 0; row < kBoardCells; ++row) {
        for (int col = 0; col < kBoardCells; ++col) {
            CPieceLmx2* gem = mGrid[row][col].get();
            if (!gem)
                continue;
            // Deletion is put off to the end of the pass over this gem, because the steps in
            // between still use the pointer.
            bool remove = false;
            if (gem->mHyperDelay > 0) {
                --gem->mHyperDelay;
            } else if (gem->mHyperState == 1) {
                // The charge passes 1 after 58 ticks, and the cube is then deleted. DrawHyperCube
                // fades it by the same value, so it has vanished by that time.
                gem->mHyperCharge += 0.0175f;
                remove = gem->mHyperCharge >= 1;
            } else if (gem->mHyperState == 2) {
                mHyperRingX = static_cast<int>(gem->mX);
                mHyperRingY = static_cast<int>(gem->mY);
            }
            metPowerGem = metPowerGem || gem->mIsPower;
            if (gem->mHintTicks > 0 && --gem->mHintTicks % 5 == 0)
                ++gem->mHintFrame;
            // A gem that loses the selection goes on turning until it is back at frame 0, so it
            // never stops halfway. The max keeps the modulo from dividing by zero when there are
            // no cels.
            if ((gem->mAnimFrame != 0 || gem == mSelectedPiece) && mUpdateCount % 4 == 0)
                gem->mAnimFrame = (gem->mAnimFrame + 1) % std::max(1, mServices.GemCelCount(gem->mColor));
            if (gem->mGlowActive) {
                gem->mGlowValue -= 0.012;
                if (gem->mGlowValue < 0)
                    gem->mGlowActive = false;
            }
            if (mState == STATE_IDLE && gem == mSelectedPiece) {
                // The decay above has already taken 0.012, so a selected gem gains 0.033 a tick
                // net, up to 1. Once deselected, a full glow takes about 84 ticks to die out.
                gem->mGlowValue = std::min(1.0, gem->mGlowValue + 0.045);
                if (!gem->mGlowActive) {
                    gem->mGlowActive = true;
                    gem->mGlowPhase = 0;
                }
            }
            if (gem->mGlowActive) {
                gem->mGlowPhase += 0.0625f;
                if (gem->mGlowPhase >= 10)
                    gem->mGlowPhase -= 10;
            }
            if (remove)
                DeleteGemAt(col, row);
        }
    }
    // The phases move once a tick however many power gems there are, which keeps all their stars
    // and pulses in step.
    if (metPowerGem) {
        mPowerGlowPhase[0] += 0.015;
        if (mPowerGlowPhase[0] > 6.28318)
            mPowerGlowPhase[0] -= 6.28318;
        else if (mPowerGlowPhase[0] < 0)
            mPowerGlowPhase[0] += 6.28318;
        mPowerGlowPhase[2] += 0.006;
        if (mPowerGlowPhase[2] > 1)
            mPowerGlowPhase[2] -= 1;
        mPowerGlowPhase[1] -= 0.004;
    }
}

void CBoardLmx2::AgePoints() {
    // Texts rise until just below the top of the screen.
    const int topLimit = (mFloatFont ? mFloatFont->GetAscent() : 0) / 2 + 2;
    for (size_t i = 0; i < mPointsWidgets.size();) {
        Points* text = mPointsWidgets[i].get();
        if (mUpdateCount % 3 == 0 && text->mY > topLimit)
            --text->mY;
        if (--text->mTicksLeft <= 0) {
            // The index stays put after an erase, since the next text has moved into this slot.
            mPointsWidgets.erase(mPointsWidgets.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void CBoardLmx2::UpdatePraise() {
    if (mPraiseCooldown > 0) {
        --mPraiseCooldown;
    } else if (IsInProgress() && mPraiseLevel > mPraiseShown) {
        // The level is marked as shown even if the "good" sample is held back by its 11999-tick
        // spacing; otherwise the reset at the end of this method would never come.
        mPraiseShown = mPraiseLevel;
        if (mPraiseLevel == 1) {
            if (mUpdateCount - mLastGoodTick > 11999) {
                mServices.PlaySample(SOUND_GOOD);
                mPraiseCooldown = 100;
                mLastGoodTick = mUpdateCount;
            }
        } else if (mPraiseLevel == 2) {
            mServices.DoStrechyText(L"EXCELLENT", mTimedMode ? 0 : 80, Color::White, FONT_HUGE);
            mServices.PlaySample(SOUND_EXCELLENT);
            mPraiseCooldown = 120;
        } else if (mPraiseLevel == 3) {
            if (!mTimedMode)
                mServices.DoStrechyText(L"INCREDIBLE", 80, Color::White, FONT_HUGE);
            mServices.PlaySample(SOUND_INCREDIBLE);
            mPraiseCooldown = 150;
        }
    }
    // Praise still waiting out a cooldown survives here, because the levels are cleared only when
    // the shown one has caught up.
    if (mState == STATE_IDLE && mPraiseLevel == mPraiseShown) {
        mPraiseLevel = 0;
        mPraiseShown = 0;
    }
}

void CBoardLmx2::UpdateHyperRing() {
    if (mHyperRingDelay > 0) {
        if (--mHyperRingDelay == 0)
            mHyperRingActive = true;
    } else if (mHyperRingActive) {
        mHyperRingProgress += 0.012f;
        if (mHyperRingProgress > 1)
            mHyperRingActive = false;
    }
}

void CBoardLmx2::UpdateDropOff() {
    // Action mode without moves: the gems drop away, then a new deal.
    const float dropLine = static_cast<float>(mHeight + 32);
    for (int col = 0; col < kBoardCells; ++col) {
        if (CosmeticRand() % 15 != 0)
            continue;
        // The scan runs from the bottom and starts the lowest gem still exactly in its cell. A
        // falling gem no longer matches its cell, so the next hit on this column frees the one
        // above it.
        for (int row = kBoardCells - 1; row >= 0; --row) {
            CPieceLmx2* gem = mGrid[row][col].get();
            if (gem && gem->mY == static_cast<float>(row * kGemCellSize)) {
                gem->mFallVelocity = 1;
                break;
            }
        }
    }
    bool allGone = true;
    for (auto& row : mGrid) {
        for (const std::unique_ptr<CPieceLmx2>& gem : row) {
            if (!gem)
                continue;
            if (gem->mFallVelocity != 0) {
                gem->mY += gem->mFallVelocity;
                gem->mFallVelocity += 0.18f;
            }
            // One gem above the line is enough to hold back the new deal; empty cells do not
            // count.
            allGone = allGone && gem->mY >= dropLine;
        }
    }
    if (allGone) {
        mGraceTicks = 200;
        NewBoard();
    }
}

bool CBoardLmx2::IsInProgress() {
    return !mNoMoveYet && mState != STATE_GAME_ENDING && mState != STATE_GAME_OVER;
}

// Pauses nest, and each needs an Unpause with the same visible flag. After Pause(true) and
// Pause(false) the counts are 2 and 1, so the board stands still without fading; Unpause(false)
// makes them 1 and 1 and the fade begins.
void CBoardLmx2::Pause(bool visible, bool hideNow) {
    if (mPauseCount == 0) {
        // The running stretch is banked and a new one starts, so nothing
        // that reads the play time while paused counts it twice.
        mPlaySeconds = PlayedSeconds();
        mPlayStartTick = mUpdateCount;
    }
    if (visible)
        ++mVisiblePauseCount;
    ++mPauseCount;
    if (hideNow)
        mBoardAlpha = 0;
}

void CBoardLmx2::Unpause(bool visible) {
    if (visible && mVisiblePauseCount > 0)
        --mVisiblePauseCount;
    if (mPauseCount > 0) {
        // DoUpdate counts this down only when no pause is left, so touches are ignored for the
        // first ticks of resumed play.
        mIgnoreTouchTicks = 10;
        if (--mPauseCount == 0)
            mPlayStartTick = mUpdateCount;
    }
}

void CBoardLmx2::ShowNow() {
    mShowState = SHOW_SHOWN;
    mHintButtonEnabled = true;
    // A flat output range pins the slide offset at 0 whatever the input, which puts the board in
    // place without an animation.
    mShowRamp.SetOutRange(0, 0);
    mShowRamp.SetInVal(0);
    ResizeButtons();
    SetVisible(true);
}

void CBoardLmx2::HideNow() {
    mShowState = SHOW_HIDDEN;
    mShowRamp.SetOutRange(2000, 2000); // far off screen
    ResizeButtons();
}

// Takes pixels relative to the grid and gives -1 outside it. The lower bound is tested before
// dividing, because integer division would round a small negative x up to column 0.
int CBoardLmx2::GetColAt(int x) { return (x >= 0 && x < kBoardCells * kGemCellSize) ? x / kGemCellSize : -1; }

int CBoardLmx2::GetRowAt(int y) { return (y >= 0 && y < kBoardCells * kGemCellSize) ? y / kGemCellSize : -1; }

} // namespace Nuzo
