// Levels: each level asks for a number of points at its own multiplier; the
// bar shows the way there. In action mode the bar also drains, ever faster,
// and the level starts half full: the score must outrun the drain by the
// level's points to level up, and an empty bar ends the game.

#include "source/board/CBoardLmx2.h"
#include "source/interface/InterfaceButton.h"

#include "Resources/Resources.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Nuzo {

namespace {

// An action level starts as fast as the scaled drain would be this many
// seconds later.
constexpr double kDrainCarrySeconds = 135;

// Truncates toward zero; values beyond int stay at its limits.
int TruncToInt(double v) {
    if (!(v > INT_MIN))
        return std::isnan(v) ? 0 : INT_MIN;
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(v);
}

} // namespace

void CBoardLmx2::SetLevelValues() {
    const ClassicTuning& tuning = mServices.Tuning();
    const double level = mLevelIndex;
    int points = 0;
    if (mTimedMode) {
        mPointMultiplier = tuning.actionMultiplierBase + level * tuning.actionMultiplierStep;
        points = TruncToInt(mActionTargetBase * mPointMultiplier);
        mActionTargetBase += mActionTargetStep;
        mActionTargetStep += tuning.actionUStep;
    } else if (mEndlessMode) {
        mPointMultiplier = tuning.endlessMultiplier;
        points = TruncToInt((tuning.endlessTargetBase + level * tuning.endlessTargetStep) * mPointMultiplier);
    } else {
        mPointMultiplier = tuning.classicMultiplierBase + level * tuning.classicMultiplierStep;
        points = TruncToInt((tuning.classicTargetBase + level * tuning.classicTargetStep) * mPointMultiplier);
    }
    mNextLevelTarget = points;
    mLevelStartScore = mScore;
    mLevelTarget = TruncToInt(static_cast<double>(mScore) + points);
    mBarDrain = 0;
}

void CBoardLmx2::RescaleDrain(double oldMultiplier) {
    if (!(oldMultiplier > 0))
        return;
    const double r = mPointMultiplier / oldMultiplier;
    mDrainJerk *= r;
    mDrainSpeed = mDrainSpeed * r + (mDrainAccel * r) * kDrainCarrySeconds;
    mDrainAccel = mDrainAccel * r + mDrainJerk * kDrainCarrySeconds;
}

void CBoardLmx2::DrainBar() {
    if (!mTimedMode)
        return;
    // A nearly empty bar drains at 0.65 of the pace, a quarter-full one at full pace.
    const double s = std::min(mBarFill * 708.0 / 500 + 0.65, 1.0);
    mBarDrain += mDrainSpeed * s / 100;
    mDrainSpeed += s * mDrainAccel / 100;
    mDrainAccel += s * mDrainJerk / 100;
}

void CBoardLmx2::UpdateLevelBar() {
    const double span = mLevelTarget - mLevelStartScore;
    const double gained = (mDisplayScore - mLevelStartScore) - mBarDrain;
    double wanted = mTimedMode ? (gained + span) / (2 * span) : gained / span;
    wanted = std::clamp(wanted, 0.0, 1.0);
    const float f = static_cast<float>(wanted);
    const bool rising = f > mBarFill;
    // The bar falls faster than it rises.
    if (rising)
        mBarFill = std::min(f, mBarFill + (f - mBarFill) * 0.025f + 0.0005f);
    else
        mBarFill = std::max(f, mBarFill + (f - mBarFill) * 0.05f - 0.0001f);

    if (!mTimedMode || mState == STATE_GAME_ENDING || mState == STATE_GAME_OVER)
        return;
    const int now = mUpdateCount;
    if (!rising) {
        // Warnings start when the bar is down to 0.15, every 2.4 s down to every 0.8 s.
        const int interval = std::max(static_cast<int>(mBarFill * 1600), 80);
        if (interval <= 240 && now - mLastWarningTick >= interval) {
            mServices.PlaySample(SOUND_WARNING);
            mLastWarningTick = now;
        }
    }
    mBarBlink = mBarFill < 0.15f && (now / 8) % 2 == 0;
}

bool CBoardLmx2::ButtonsMoving() const {
    return (mMenuButton && mMenuButton->IsMoving()) || (mHintButton && mHintButton->IsMoving());
}

// In the idle state: "LEVEL UP!" once the shown score has gained the level's
// points over the drain, "TIME UP!" once an action bar is empty.

void CBoardLmx2::TestLevelEnd() {
    if (mState != STATE_IDLE)
        return;
    const int progress = (mDisplayScore - mLevelStartScore) - static_cast<int>(mBarDrain);
    if (!ButtonsMoving() && progress >= mLevelTarget - mLevelStartScore) {
        mServices.DoStrechyText(L"LEVEL UP!", 0, Color::White, FONT_HUGE);
        mServices.PlaySample(SOUND_LEVEL_COMPLETE);
        mState = STATE_LEVEL_COMPLETE;
        return;
    }
    if (mTimedMode && progress <= mLevelStartScore - mLevelTarget)
        EndGameTimeUp();
}

} // namespace Nuzo
