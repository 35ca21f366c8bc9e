// Swaps that wait on each other. A swap whose run holds a gem that another
// swap still waiting to be judged holds is itself left waiting, its gems back
// in their cells and held. Two quick swaps side by side can each hold a gem
// of the other's run: then neither is ever judged, the board never comes to
// rest and a game whose time has run out never ends. So once nothing else on
// the board can move, the waiting swaps are made together and judged by one
// set search: a swap one of whose gems a scored run took is matched (the
// oldest first, for the speed chain), and the others, which made nothing,
// slide back.

#include "source/turbo/CBoardLmx3.h"

namespace Nuzo {

bool CBoardLmx3::OnlyWaitingSwapsHoldTheBoard() const {
    bool waiting = false;
    for (const SwapData& swap : mSwapData) {
        if (swap.mApplied)
            continue; // judged with its exchange kept: it holds nothing
        if (!swap.mForward || !swap.mPending)
            return false; // still sliding, forward or back
        waiting = true;
    }
    if (!waiting || EffectsRunning())
        return false;
    // Every other gem is at rest and nothing is counting down to go off; a gap
    // is left only under a held gem, which keeps it open, not where a refill
    // is about to drop gems in.
    for (int col = 0; col < kGrid; ++col) {
        bool underHeldGem = false;
        for (int row = 0; row < kGrid; ++row) {
            const CPieceLmx3* gem = mBoard[row][col];
            if (gem == nullptr) {
                if (!underHeldGem)
                    return false;
            } else if (IsHeldBySwap(gem)) {
                underHeldGem = true;
            } else if (!IsAtRest(gem) || gem->mDetonateTimer != 0 || gem->IsFlagSet(CPieceLmx3::FLAG_MYSTERY)) {
                return false;
            }
        }
    }
    return true;
}

void CBoardLmx3::JudgeWaitingSwapsTogether() {
    const SwapData* oldest = nullptr;
    for (SwapData& swap : mSwapData)
        if (!swap.mApplied) {
            ExchangeCells(swap.mPiece, swap.mTarget);
            swap.mApplied = true;
            swap.mPiece->mSwapStamp = swap.mTarget->mSwapStamp = mUpdateCnt;
            if (oldest == nullptr)
                oldest = &swap;
        }
    // Every scored run gives its gems a set id drawn from the move counter.
    const int firstSetId = mMoveCounter;
    FindSets(true, oldest->mPiece, oldest->mTarget);
    auto taken = [firstSetId](const CPieceLmx3* gem) { return gem->mPopupId >= firstSetId; };

    for (std::size_t i = 0; i < mSwapData.size();) {
        SwapData& swap = mSwapData[i];
        // The swaps made above: forward ones that were waiting.
        if (!swap.mForward || !swap.mPending) {
            ++i;
            continue;
        }
        swap.mPending = false;
        if (taken(swap.mPiece) || taken(swap.mTarget)) {
            ScoreForwardSwap(swap);
            mSwapData.erase(mSwapData.begin() + static_cast<std::ptrdiff_t>(i));
            mSelectedPiece = nullptr;
            continue;
        }
        StartSwapBack(swap);
        ExchangeCells(swap.mPiece, swap.mTarget);
        swap.mApplied = false;
        ++i;
    }
}

} // namespace Nuzo
