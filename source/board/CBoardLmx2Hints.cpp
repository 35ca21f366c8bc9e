// Hints: the HINT button marks a gem that makes a run when moved, for 50
// points times the level's multiplier once per move; idling long enough
// brings a free one. One-time tips name the first power gem and hyper cube
// on the board and point at them until the player closes the tip.

#include "source/board/CBoardLmx2.h"

#include <algorithm>

namespace Nuzo {

namespace {

constexpr int kHintPrice = 50;
constexpr int kHintTicks = 290;

} // namespace

void CBoardLmx2::TryShowHint() {
    if (mPauseCount != 0 || mState != STATE_IDLE)
        return;
    if (mMovedSinceHint) {
        mMovedSinceHint = false;
        mScore = std::max(0, mScore - static_cast<int>(mPointMultiplier * kHintPrice));
    }
    GridMove move;
    if (FindFirstMove(mGrid, &move)) {
        // The gem to move into the first cell (beside a hyper cube, the gem
        // the cube is swapped with).
        CPieceLmx2* gem = mGrid[move.row + move.dRow][move.col + move.dCol].get();
        gem->mHintTicks = kHintTicks;
        gem->mHintFrame = 0;
        gem->mHintDCol = 0;
        gem->mHintDRow = 0;
        gem->mAnimFrame = 1;
    }
    mIdleTicks = 0;
}

void CBoardLmx2::CheckForHints() {
    CPieceLmx2* cube = nullptr;
    CPieceLmx2* powerGem = nullptr;
    for (auto& row : mGrid) {
        for (const std::unique_ptr<CPieceLmx2>& gem : row) {
            if (!gem)
                continue;
            if (gem->IsHyperCube())
                cube = gem.get();
            else if (gem->mIsPower)
                powerGem = gem.get();
        }
    }
    if (powerGem && !mPowerTipShown) {
        if (mServices.WantsHint(1)) {
            const wchar_t* body =
                mCrossPowerGem ? L"Create POWER GEMS by merging 4 gems of the same color.  These new gems will "
                                 L"explode when matched, scoring extra points!"
                               : L"You created a POWER GEM by merging 4 gems of the same color.  This new gem will "
                                 L"explode when matched, scoring extra points!";
            OpenSpecialGemTip(28, powerGem, L"POWER GEM", body);
        }
        mPowerTipShown = true;
        return;
    }
    if (cube && !mHyperTipShown) {
        if (mServices.WantsHint(2))
            OpenSpecialGemTip(29, cube, L"HYPER CUBE",
                              L"You created a HYPER CUBE by merging 5 gems of the same color.  Swap it with a gem to "
                              L"clear all gems of that color onscreen!");
        mHyperTipShown = true;
    }
}

void CBoardLmx2::OpenSpecialGemTip(int dialogId, CPieceLmx2* gem, const wchar_t* heading, const wchar_t* body) {
    mPointsWidgets.clear();
    mTipTicks = 0;
    mTipGem = gem;
    mServices.PresentHeadedTipAlert(dialogId, heading, body, 1000, L"CONTINUE");
    mTipAlertOpen = true;
}

} // namespace Nuzo
