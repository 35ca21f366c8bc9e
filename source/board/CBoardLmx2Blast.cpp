// Power gem blasts: a set-off power gem clears its 3 x 3 block. Power gems
// caught in the block are primed to blow ten ticks later and score more the
// longer the chain; hyper cubes caught score a bonus; ordinary gems score
// nothing. The gems over a blast hole hop up before they fall back. A blast
// throws the fragments of the gems it took, sparks and flashes, and a chain
// of blasts shakes the screen (CBoardLmx2Effects.cpp).

#include "source/board/CBoardLmx2.h"

#include "Resources/Resources.h"
#include "source/board/GemColorTables.h"

#include <algorithm>

namespace Nuzo {

namespace {

constexpr int kDetonateTicks = 10;
constexpr float kBlastKick = -2.1f;
constexpr float kNeighbourKick = -1.92f;
// Block order: the centre row first, then the row above, then below; in each
// the centre column first, then left, then right.
constexpr int kBlockOffsets[3] = {0, -1, 1};

} // namespace

void CBoardLmx2::ExplodeAt(int col, int row) {
    mBlastSoundPending = true;
    mBlastFragments.clear();
    ExplodeAtHelper(col, row);
    EmitBlastEffects(mBlastCentreX, mBlastCentreY, mBlastFragments);
    StartBlastShake();
    if (mState != STATE_LIGHTNING)
        KickGemsOverBlasts();
}

void CBoardLmx2::ExplodeAtHelper(int col, int row) {
    const int now = mUpdateCount;
    mColBlastTick[col] = now;
    const CPieceLmx2* centreGem = mGrid[row][col].get();
    mBlastCentreX = mGridRect.mX + (centreGem ? static_cast<int>(centreGem->mX + 20) : col * 40 + 20);
    mBlastCentreY = mGridRect.mY + (centreGem ? static_cast<int>(centreGem->mY + 20) : row * 40 + 20);
    for (int dRow : kBlockOffsets) {
        for (int dCol : kBlockOffsets) {
            const int c = col + dCol;
            const int r = row + dRow;
            if (!OnBoard(c, r))
                continue;
            CPieceLmx2* gem = mGrid[r][c].get();
            if (!gem || gem->mDetonateTimer != 0)
                continue;
            const int pointX = static_cast<int>(gem->mX + 20);
            const int pointY = static_cast<int>(gem->mY + 20 - 8);
            if (gem->IsHyperCube()) {
                DoPoints(static_cast<int>(mPointMultiplier * 75), pointX, pointY, Color(255, 255, 255));
                EmitHyperCubeSparks(*gem);
                if (mHyperSoundTick != now) {
                    mServices.PlaySample(SOUND_HYPERGEM_DESTROYED);
                    mHyperSoundTick = now;
                }
                DeleteGemAt(c, r);
                continue;
            }
            const bool centre = (dCol == 0 && dRow == 0);
            if (!centre)
                mBlastFragments.push_back({gem->mColor, mGridRect.mX + static_cast<int>(gem->mX) + 20,
                                           mGridRect.mY + static_cast<int>(gem->mY) + 20});
            if (!centre && gem->mIsPower) {
                DoPoints(static_cast<int>((10 * mExtraExplosions + 40) * mPointMultiplier), pointX, pointY,
                         PointColorOf(gem->mColor));
                ++mExtraExplosions;
                gem->mDetonateTimer = kDetonateTicks;
                continue;
            }
            DeleteGemAt(c, r);
        }
    }
}

void CBoardLmx2::KickGemsOverBlasts() {
    const int now = mUpdateCount;
    for (int col = 0; col < kBoardCells; ++col) {
        const bool blasted = mColBlastTick[col] == now;
        const bool besideBlast = (col > 0 && mColBlastTick[col - 1] == now) ||
                                 (col < kBoardCells - 1 && mColBlastTick[col + 1] == now);
        bool passedHole = false;
        for (int row = kBoardCells - 1; row >= 0; --row) {
            CPieceLmx2* gem = mGrid[row][col].get();
            if (!gem) {
                passedHole = true;
                continue;
            }
            if (!passedHole)
                continue;
            float v = gem->mFallVelocity;
            if (blasted)
                v = kBlastKick;
            else if (besideBlast)
                v = std::min(gem->mFallVelocity, kNeighbourKick);
            if (v != gem->mFallVelocity) {
                gem->mFallVelocity = v;
                gem->mY += v;
            }
        }
    }
}

} // namespace Nuzo
