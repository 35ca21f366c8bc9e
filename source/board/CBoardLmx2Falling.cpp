// Clearing, refill, falling and dealing: the marked gems dissolve, the gems
// above drop into the holes, new gems enter from above with colours from the
// board's own generator, and everything accelerates until it lands. At rest
// the board looks for a cascade, then for a move.

#include "source/board/CBoardLmx2.h"

#include "Resources/Resources.h"

#include "NuzoAppFramework/widgets/WidgetManager.h"

#include <algorithm>
#include <cstdlib>

namespace Nuzo {

namespace {

constexpr float kGravity = 0.1125f;
constexpr float kNewGemLag = 0.55f;

// Landing stores exactly this value, which is why UpdateFalling can test for rest with a plain
// float equality. Both must keep using the same expression.
float RestY(const CPieceLmx2* gem) { return static_cast<float>(gem->mRow * kGemCellSize); }

} // namespace

bool CBoardLmx2::HasMove() { return FindFirstMove(mGrid, nullptr); }

void CBoardLmx2::UpdateClearing() {
    bool anyClearing = false;
    for (int row = 0; row < kBoardCells; ++row) {
        for (int col = 0; col < kBoardCells; ++col) {
            CPieceLmx2* gem = mGrid[row][col].get();
            if (!gem || !gem->mIsClearing)
                continue;
            anyClearing = true;
            // The timer moves every third tick and the gem goes on its sixth step from 0, after
            // roughly 18 ticks. The gem pointer must not be used after DeleteGemAt.
            if (mUpdateCount % 3 == 0 && ++gem->mClearTimer > 5) {
                ++mGemsCleared;
                DeleteGemAt(col, row);
            }
        }
    }
    // Gems already in motion keep falling while others dissolve. ComeToRest is not reached from
    // here during STATE_CLEARING, because UpdateFalling asks for STATE_FALLING.
    UpdateFalling();
    // The flag is set before a gem is deleted, so the refill starts on the tick after the last one
    // vanished.
    if (!anyClearing)
        DoneClearing();
}

void CBoardLmx2::DoneClearing() {
    for (auto& row : mGrid)
        for (const std::unique_ptr<CPieceLmx2>& gem : row)
            if (gem && gem->mDetonateTimer > 0)
                return; // the refill waits for pending detonations

    RefillHoles();
    mState = STATE_FALLING;
    ++mCascadeCount;
}

void CBoardLmx2::RefillHoles() {
    std::vector<CPieceLmx2*> newGems;
    // Each pass lowers a stack by one row, so a column with two holes at the bottom takes two
    // passes and gains two gems. Colours wait until the grid is full, since the move search has to
    // judge the finished board.
    while (CloseHolesOnePass(newGems)) {
    }
    if (!newGems.empty())
        ColorNewGems(newGems);
}

// Every gem over a hole drops one row; an empty top cell gets a new gem,
// placed above the column's highest gem. True when anything changed.
bool CBoardLmx2::CloseHolesOnePass(std::vector<CPieceLmx2*>& newGems) {
    bool changed = false;
    for (int col = 0; col < kBoardCells; ++col) {
        const CPieceLmx2* highestMoved = nullptr;
        // Going from the bottom up lets a whole stack shift in one pass: each move empties the
        // cell that the next gem up then finds free.
        for (int row = kBoardCells - 2; row >= 0; --row) {
            CPieceLmx2* gem = mGrid[row][col].get();
            if (!gem || mGrid[row + 1][col])
                continue;
            mGrid[row + 1][col] = std::move(mGrid[row][col]);
            // The row changes but mY does not, so the gem is now above its resting height and
            // UpdateFalling carries it down.
            ++gem->mRow;
            // A gem already falling keeps its speed; one at rest, marked by velocity 0, starts at
            // 1.
            if (gem->mFallVelocity == 0) {
                gem->mFallVelocity = 1.0f;
                gem->mMoveStamp = mUpdateCount;
            }
            // The last assignment wins, so this ends as the topmost gem that moved.
            highestMoved = gem;
            changed = true;
        }
        if (mGrid[0][col])
            continue;
        float top = 0;
        for (int row = 0; row < kBoardCells; ++row)
            if (mGrid[row][col])
                top = std::min(top, mGrid[row][col]->mY);
        mGrid[0][col] = std::make_unique<CPieceLmx2>();
        CPieceLmx2* gem = mGrid[0][col].get();
        gem->mCol = col;
        gem->mRow = 0;
        gem->mX = static_cast<float>(col * kGemCellSize);
        gem->mMoveStamp = mUpdateCount;
        // Each newcomer starts slower than the gem below it, so they spread out. Above a resting
        // stack the velocities are 1.0, 0.45 and -0.10; the last one rises briefly before gravity
        // turns it.
        gem->mFallVelocity = (highestMoved ? highestMoved->mFallVelocity : 0.0f) - kNewGemLag;
        // Stacks newcomers upwards. With the grid at y 30 and nothing above the board, the first
        // starts at -88 and the next at -88 - 58 - 30 = -176.
        gem->mY = top - 58 - mGridRect.mY;
        if (gem->mY > -40)
            gem->mY = static_cast<float>(-40 - mGridRect.mX);
        newGems.push_back(gem);
        changed = true;
    }
    return changed;
}

bool CBoardLmx2::MoveRequiredAfterRefill() const { return mEndlessMode || mTimedMode || mLevelIndex == 0; }

void CBoardLmx2::ColorNewGems(const std::vector<CPieceLmx2*>& newGems) {
    const bool moveRequired = MoveRequiredAfterRefill();
    int draws = 0;
    // All new gems are redrawn together until the board has a move; with no move required, one
    // round is enough. Every draw advances the board's generator, so changing their number or
    // order alters all later colours.
    for (;;) {
        bool accepted = !moveRequired;
        for (size_t i = 0; i < newGems.size(); ++i) {
            CPieceLmx2* gem = newGems[i];
            gem->mColor = static_cast<int>(mRand.Next() % 7);
            gem->mIsPower = false;
            gem->mBombCounter = 0;
            // The cap takes effect at the first gem of a round, so the remaining gems still get
            // fresh colours before the loop ends.
            if (++draws >= kRefillDrawCap && i == 0 && !accepted) {
                // Give up searching; endless games get a hyper cube so a move exists.
                accepted = true;
                if (mEndlessMode)
                    gem->mColor = kHyperCubeColor;
            }
        }
        if (accepted || HasMove())
            return;
    }
}

void CBoardLmx2::UpdateFalling() {
    if (mFallDelay > 0) {
        --mFallDelay;
        return;
    }
    if (mShowState != SHOW_SHOWN)
        return;

    bool settled = true;
    for (int row = 0; row < kBoardCells; ++row) {
        for (int col = 0; col < kBoardCells; ++col) {
            CPieceLmx2* gem = mGrid[row][col].get();
            if (!gem || gem->mDetonateTimer <= 0)
                continue;
            // ExplodeAt may change the grid, so the gem is not touched afterwards. While falling,
            // DoneClearing is tried at once, but it refills just when no other detonation is
            // pending.
            if (--gem->mDetonateTimer == 0) {
                ExplodeAt(col, row);
                if (mState == STATE_FALLING)
                    DoneClearing();
            } else {
                settled = false;
            }
        }
    }

    int landed = 0;
    int landedXSum = 0;
    for (auto& row : mGrid) {
        for (const std::unique_ptr<CPieceLmx2>& gem : row) {
            if (!gem)
                continue;
            if (gem->mY == RestY(gem.get())) {
                gem->mFallVelocity = 0;
                continue;
            }
            gem->mY += gem->mFallVelocity;
            // Clamping to the exact resting height ends the fall. The landing tick still counts as
            // unsettled; the next one zeroes the velocity and can report rest.
            if (gem->mY >= RestY(gem.get())) {
                gem->mY = RestY(gem.get());
                ++landed;
                landedXSum += static_cast<int>(gem->mX) + 20;
            }
            gem->mFallVelocity += kGravity;
            settled = false;
        }
    }
    // Landings share one sound at most every 10 ticks, panned to their average x. The absolute
    // difference also lets it play when the tick count is below the stored one.
    if (landed > 0 && std::abs(mUpdateCount - mLastGemHitTick) > 9) {
        mLastGemHitTick = mUpdateCount;
        mServices.PlaySample(SOUND_GEM_HIT, GetPanPosition(landedXSum / landed));
    }

    if (settled && mState == STATE_FALLING)
        ComeToRest();
    // A finger held down through the fall is replayed as a drag once the board is idle, so a swipe
    // need not be restarted. The widget manager's position is made relative to the board first.
    if (mState == STATE_IDLE && mTouchDown) {
        if (mWidgetManager)
            MouseDrag(mWidgetManager->mLastTouchX - mX, mWidgetManager->mLastTouchY - mY);
        else
            MouseDrag(mLastTouchX, mLastTouchY);
    }
}

void CBoardLmx2::ComeToRest() {
    // A new set sends the board back to clearing, so the cascade repeats until no set is found.
    // The best values are recorded after the last step, when the totals are complete.
    if (FindSets()) {
        mState = STATE_CLEARING;
    } else {
        mBestCascade = std::max(mBestCascade, mCascadeCount);
        mBestMovePoints = std::max(mBestMovePoints, mMovePoints);
        bool hasMove = HasMove();
        mState = STATE_IDLE;
        if (mTimedMode) {
            const ClassicTuning& tuning = mServices.Tuning();
            double grace = std::min(tuning.moveGraceBase + (mMovePoints / mPointMultiplier) * tuning.moveGraceFactor,
                                    tuning.moveGraceCap);
            // Extra time grows with the move's points up to the tuning cap; a grace of 2.5 adds
            // 250 ticks.
            mGraceTicks += static_cast<int>(grace * 100);
        }
        if (!hasMove) {
            // Without a move, a timed game deals again while the others end here.
            if (mTimedMode)
                mState = STATE_REDEAL;
            else
                EndGameNoMoves();
        }
    }
    CheckForHints();
}

void CBoardLmx2::NewBoard() {
    mGemLightAmount = 1;
    mState = STATE_FALLING;
    mIdleTicks = 0;
    DeleteAllGems();
    // Rows are built from the bottom because each starting height is taken from the gem below.
    for (int row = kBoardCells - 1; row >= 0; --row) {
        for (int col = 0; col < kBoardCells; ++col) {
            mGrid[row][col] = std::make_unique<CPieceLmx2>();
            CPieceLmx2* gem = mGrid[row][col].get();
            gem->mCol = col;
            gem->mRow = row;
            gem->mX = static_cast<float>(col * kGemCellSize);
            // Starting heights are cosmetic and come from the shared generator.
            int below = (row == kBoardCells - 1) ? -40 : static_cast<int>(mGrid[row + 1][col]->mY);
            // The bottom row starts between -96 and -335, and each gem above at least 56 pixels
            // higher than its lower neighbour, so a column never overlaps at the start.
            gem->mY = static_cast<float>(below - 56 - CosmeticRand() % 240);
            // Redraws this gem alone until it completes no line. The cells above and to the right
            // are still empty, so at most two of the seven colours can be ruled out and the loop
            // finds one.
            do {
                gem->mColor = static_cast<int>(mRand.Next() % 7);
            } while (HasThreeInARow(mGrid));
        }
    }
}

} // namespace Nuzo
