// The button gems' actions: a tap on the Detonate gem sets off every special
// gem on the board, one every 25 updates in reading order, and collects the
// coin gems at once; it stays for a later try when there is nothing to set
// off.

#include "Resources/Resources.h"
#include "source/turbo/CBoardLmx3.h"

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

} // namespace Nuzo
