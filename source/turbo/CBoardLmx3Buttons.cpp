// The button gems' actions: a tap on the Detonate gem sets off every special
// gem on the board, one every 25 updates in reading order, and collects the
// coin gems at once; it stays for a later try when there is nothing to set
// off. A tap on the Scramble gem shuffles the gems within their rows until
// the board shows a set (or 251 tries have failed); it works twice.

#include "Resources/Resources.h"
#include "source/turbo/CBoardLmx3.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Nuzo {

void CBoardLmx3::Detonate(CPieceLmx3* button) {
    const int moveId = mMoveCounter;
    ResolveMysteryGem();
    if (mBoostBusyTicks > 0 || EffectsRunning()) {
        mServices.PlaySample(SOUND_DETONATE_FAILED);
        return;
    }
    AppendMoveData(button, button->mRow, button->mCol);
    int j = 0;
    for (auto& row : mBoard)
        for (CPieceLmx3* gem : row) {
            if (gem == nullptr)
                continue;
            if (gem->IsFlagSet(CPieceLmx3::FLAG_COIN)) {
                j = j < 1 ? 1 : j;
                TallyCoin(gem);
                gem->ClearFlag(CPieceLmx3::FLAG_COIN);
                continue;
            }
            const bool special = gem->IsFlagSet(CPieceLmx3::FLAG_FLAME) || gem->IsFlagSet(CPieceLmx3::FLAG_HYPERCUBE) ||
                                 gem->IsFlagSet(CPieceLmx3::FLAG_STAR) || gem->IsFlagSet(CPieceLmx3::FLAG_VEVAREZ) ||
                                 gem->IsFlagSet(CPieceLmx3::FLAG_MULTIPLIER);
            if (!special)
                continue;
            // A Vevarez Iriri starts its explosion at the tap; its own
            // countdown then only removes it.
            if (gem->IsFlagSet(CPieceLmx3::FLAG_VEVAREZ))
                TriggerIriri(gem, false, -1);
            gem->mMoveCreditId = moveId;
            gem->mDetonateTimer = j * 25 + 1;
            gem->mSpecialDelay = 0;
            ++j;
        }
    if (j == 0) {
        mServices.PlaySample(SOUND_DETONATE_FAILED);
        return;
    }
    mLastMatchTick = mIdleTicks;
    mServices.PlaySample(SOUND_DETONATE_SUCCESS);
    mBoostBusyTicks = 75;
    DeletePiece(&button);
}

void CBoardLmx3::Scramble(CPieceLmx3* button) {
    if (mIdleTicks == 0 || mBoostBusyTicks > 0 || EffectsRunning() || mScrambling) {
        mServices.PlaySample(SOUND_BAD);
        return;
    }
    std::vector<CPieceLmx3*> movable;
    for (auto& row : mBoard)
        for (CPieceLmx3* gem : row)
            if (gem != nullptr && gem->mFallVelocity == 0 && gem->mY == static_cast<float>(gem->mRow * kCell) &&
                !gem->mDestroyed && gem->mCanMatch && gem->mDetonateTimer == 0 && gem->mMoveCurve.GetOutVal() == 0 &&
                !gem->IsFlagSet(CPieceLmx3::FLAG_MYSTERY) && !gem->IsButton())
                movable.push_back(gem);
    if (movable.size() < 10) {
        mServices.PlaySample(SOUND_BAD);
        return;
    }
    const int moveId = AppendMoveData(button, button->mRow, button->mCol);
    for (CPieceLmx3* gem : movable) {
        gem->mOldCol = gem->mCol;
        gem->mOldRow = gem->mRow;
        gem->mMoveCurve.SetCurve("b+0,1,0.02,1,~###         ~####", nullptr);
    }
    mLastMatchTick = mIdleTicks;
    mBoostBusyTicks = 75;
    mSwapData.clear();
    mServices.PlaySample(SOUND_SCRAMBLE);
    const auto exchange = [this](CPieceLmx3* a, CPieceLmx3* b) {
        ExchangeCells(a, b);
        std::swap(a->mX, b->mX);
        std::swap(a->mY, b->mY);
    };
    for (int attempt = 0;; ++attempt) {
        std::vector<std::pair<CPieceLmx3*, CPieceLmx3*>> pairs;
        for (CPieceLmx3* b : movable)
            for (int tries = 0; tries < 1000; ++tries) {
                CPieceLmx3* c = mBoard[b->mRow][mRand.Next() & 7];
                if (c != nullptr && c != b && std::find(movable.begin(), movable.end(), c) != movable.end()) {
                    pairs.emplace_back(b, c);
                    break;
                }
            }
        for (auto& [b, c] : pairs) {
            exchange(b, c);
            b->mMoveCreditId = moveId;
        }
        if (HasSet(nullptr) || attempt == 250)
            break;
        for (auto it = pairs.rbegin(); it != pairs.rend(); ++it)
            exchange(it->first, it->second);
    }
    --mScrambleCharges;
    mScrambling = true;
}

// One update of the scramble's gems gliding from their old cells to their
// new ones; the scramble ends once none is moving.
bool CBoardLmx3::GlideGem(CPieceLmx3& gem) {
    if (gem.mMoveCurve.GetOutVal() == 0)
        return false;
    gem.mMoveCurve.IncInVal();
    const float t = static_cast<float>(gem.mMoveCurve.GetOutVal());
    gem.mX = static_cast<float>(gem.mCol * kCell) + static_cast<float>((gem.mOldCol - gem.mCol) * kCell) * t;
    gem.mY = static_cast<float>(gem.mRow * kCell) + static_cast<float>((gem.mOldRow - gem.mRow) * kCell) * t;
    return t != 0;
}

void CBoardLmx3::EndScramble(bool gliding) {
    if (!mScrambling || gliding)
        return;
    mScrambling = false;
    mFindSetsRepeat = 1;
    if (mScrambleCharges != 0)
        return;
    for (auto& row : mBoard)
        for (CPieceLmx3* gem : row)
            if (gem != nullptr && gem->IsFlagSet(CPieceLmx3::FLAG_SCRAMBLE)) {
                DeletePiece(&gem);
                return;
            }
}

} // namespace Nuzo
