// Swaps that wait on each other. A swap whose run holds a gem that another
// swap still waiting to be judged holds is itself left waiting, its gems back
// in their cells and held. Two quick swaps side by side can each hold a gem
// of the other's run: then neither is ever judged, the board never comes to
// rest and a game whose time has run out never ends. So once a pass of the
// swap judging has found every swap waiting and left each one waiting, and
// nothing else on the board can move or go off, not even a held gem, the
// waiting swaps are made together and judged by one set search: a swap one
// of whose gems a scored run took is matched (the oldest first, for the
// speed chain), and the others, which made nothing, slide back.

#include "source/turbo/CBoardLmx3.h"

#include <algorithm>

namespace Nuzo {

namespace {

// A gem counting down to go off or being removed will change the board by
// itself, and the board never comes to rest with a mystery gem on it; a gem
// held by a swap is no exception: one that goes off or leaves takes its swap
// with it.
bool ChangesByItself(const CPieceLmx3* gem) {
    return gem->mDestroyed || gem->mDetonateTimer != 0 || gem->IsFlagSet(CPieceLmx3::FLAG_MYSTERY);
}

} // namespace

bool CBoardLmx3::EverySwapIsWaiting() const {
    return !mSwapData.empty() &&
           std::all_of(mSwapData.begin(), mSwapData.end(), [](const SwapData& swap) { return swap.mPending; });
}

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
    // Every other gem is at rest, and no gem, held or not, is counting down
    // to go off, being removed or a mystery; a gap is left only under a held
    // gem, which keeps it open, not where a refill is about to drop gems in.
    for (int col = 0; col < kGrid; ++col) {
        bool underHeldGem = false;
        for (int row = 0; row < kGrid; ++row) {
            const CPieceLmx3* gem = mBoard[row][col];
            if (gem == nullptr) {
                if (!underHeldGem)
                    return false;
            } else if (ChangesByItself(gem)) {
                return false;
            } else if (IsHeldBySwap(gem)) {
                underHeldGem = true;
            } else if (!IsAtRest(gem)) {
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
