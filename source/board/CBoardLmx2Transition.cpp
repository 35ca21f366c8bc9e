// The level transition: the backdrop twists into a whirlpool while the board
// spins away, the tunnel flight carries the player to the next backdrop, and
// the next level is dealt with as many power gems and hyper cubes as the old
// board held.

#include "source/board/CBoardLmx2.h"

#include "NuzoAppFramework/app/HeapPolicy.h"
#include "Resources/Resources.h"
#include "source/board/Hyperspace.h"

#include <algorithm>
#include <vector>

namespace Nuzo {

void CBoardLmx2::DeleteTunnel() {
    if (mHyperspace && mHyperspace->mParent)
        mHyperspace->mParent->RemoveWidget(mHyperspace.get());
    mHyperspace.reset();
}

// The tunnel is drawn above the board, as a sibling in the board's parent.
void CBoardLmx2::DoHyperspace() {
    DeleteTunnel();
    mHyperspace = std::make_unique<Hyperspace>(mServices, *this);
    mHyperspace->Resize(0, 0, mWidth, mHeight);
    mHyperspace->mZOrder = mZOrder;
    if (mParent)
        mParent->AddWidget(mHyperspace.get());
}

// A board outside a widget manager (drawn on its own) steps its tunnel
// itself, and its first frame counts as shown as soon as it begins.
void CBoardLmx2::StepTunnelOutsideTree() {
    if (mHyperspace->mWidgetManager)
        return;
    mHyperspace->Update();
    if (mHyperspace->mStage == 1)
        mHyperspace->mStage = 2;
}

void CBoardLmx2::DoWhirlpool() {
    mServices.DisableHint(0);
    DeleteTunnel();
    SetButtonsVisible(false); // the whirlpool draws them as they spin away
    mSelectedPiece = nullptr;
    mGemLightAmount = 1.0f;
    mWhirlpoolSpin = 0;
    mWhirlpoolSpinDelay = 90;
    mWhirlpoolFadeDelay = 80;
    mHyperspaceDelay = 100;
    mWhirlpoolFade = 0;
    mWhirlpoolFadeCurve.SetInVal(0);
    mWhirlpoolZoom = 1.0f;
    mTransitionProgress = 0;
    mWhirlpoolTwist = 0;
    mWhirlpoolTwistSpeed = 0;
    mWhirlpoolAngle = 0;
    mWhirlpoolMesh.Build(mWidth, mHeight);
    mState = STATE_LEVEL_TRANSITION;
    mWhirlpoolCapture = true;
    mPraiseLevel = 0;
    mRunsThisMove = 0;
    mMovePoints = 0;
}

void CBoardLmx2::UpdateWhirlpool() {
    mGemLightAmount = std::max(0.0f, mGemLightAmount - 0.015f);
    bool finished = false;
    if (mHyperspace) {
        StepTunnelOutsideTree();
        if (mHyperspace->mDone) {
            DeleteTunnel();
            finished = true;
        } else if (mHyperspace->mTunnelOn) {
            if (mHyperspace->mStage == 2) {
                // The screen is covered: the next backdrop goes in place.
                mHyperspace->mStage = 3;
                AdvanceBackdrop();
            }
            return; // the whirlpool stands still while the tunnel flies
        }
    }
    if (mHyperspaceDelay > 0 && --mHyperspaceDelay == 0)
        DoHyperspace();
    mTransitionProgress = std::min(1.0, mTransitionProgress + 0.02);
    mWhirlpoolZoom += 0.001f;
    if (mWhirlpoolSpinDelay > 0)
        --mWhirlpoolSpinDelay;
    else
        mWhirlpoolSpin += 0.01f;
    if (mWhirlpoolFadeDelay > 0) {
        --mWhirlpoolFadeDelay;
    } else {
        mWhirlpoolFadeCurve.IncInVal(0.05);
        mWhirlpoolFade = std::min(1.0, mWhirlpoolFade + 0.01 * mWhirlpoolFadeCurve.GetOutVal());
    }
    mWhirlpoolMesh.Twist(mWhirlpoolSpinDelay == 0, mWhirlpoolSpin, mWhirlpoolZoom);
    if (finished)
        EndWhirlpool(false);
}

// Runs every tick while a transition is under way: phases the drawing reads.
void CBoardLmx2::SpinWhirlpool() {
    if (mTransitionProgress <= 0)
        return;
    mWhirlpoolAngle -= 0.1f;
    if (mWhirlpoolAngle < 0)
        mWhirlpoolAngle += 5;
    mWhirlpoolTwistSpeed += 0.0005;
    mWhirlpoolTwist -= mWhirlpoolTwistSpeed;
}

void CBoardLmx2::EndWhirlpool(bool fromLoad) {
    mGemLightAmount = 1.0f;
    const double oldMultiplier = mPointMultiplier;
    ++mLevelIndex;
    ++mLevel;
    SetLevelValues();
    if (mTimedMode)
        RescaleDrain(oldMultiplier);

    int powerGems = 0;
    int hyperCubes = 0;
    for (auto& row : mGrid) {
        for (const std::unique_ptr<CPieceLmx2>& gem : row) {
            if (!gem)
                continue;
            if (gem->mIsPower)
                ++powerGems;
            else if (gem->IsHyperCube())
                ++hyperCubes;
        }
    }
    NewBoard();
    CarryOverSpecials(powerGems, hyperCubes);
    // The level change's heavy frames are over.
    GiveBackFreeHeap();

    if (mTimedMode)
        mGraceTicks = 200;
    mTransitionProgress = 0;
    mWhirlpoolTwist = 0;
    mWhirlpoolTwistSpeed = 0;
    mState = STATE_FALLING;
    mFallDelay = 150;
    mLevelTextDelay = 80;
    SetButtonsVisible(true);
    if (!fromLoad)
        Show();
    SaveGame();
}

// Puts the counted specials into distinct random cells of the new deal.
void CBoardLmx2::CarryOverSpecials(int powerGems, int hyperCubes) {
    std::vector<int> cells;
    for (int cell = 0; cell < kBoardCells * kBoardCells; ++cell)
        cells.push_back(cell);
    auto takeCell = [&]() -> CPieceLmx2* {
        if (cells.empty())
            return nullptr;
        const size_t pick = static_cast<size_t>(CosmeticRand()) % cells.size();
        const int cell = cells[pick];
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(pick));
        return mGrid[cell / kBoardCells][cell % kBoardCells].get();
    };
    for (int i = 0; i < powerGems; ++i)
        if (CPieceLmx2* gem = takeCell())
            gem->mIsPower = true;
    for (int i = 0; i < hyperCubes; ++i)
        if (CPieceLmx2* gem = takeCell())
            gem->mColor = kHyperCubeColor;
}

} // namespace Nuzo
