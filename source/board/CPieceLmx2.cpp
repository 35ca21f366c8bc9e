/*
 * Starts a gem as an all-zero record, hit-tests it against a point, and pins field offsets at
 * compile time, so a reordered or resized member stops the build instead of shifting the
 * saved-game layout.
 */
#include "source/board/CPieceLmx2.h"

#include <cstddef>
#include <cstring>

namespace Nuzo {

static_assert(offsetof(CPieceLmx2, mIsElectrified) == 44);
static_assert(offsetof(CPieceLmx2, mLight) == 52);
static_assert(offsetof(CPieceLmx2, mBombCounter) == 88);
static_assert(offsetof(CPieceLmx2, mIsPower) == 112);
static_assert(offsetof(CPieceLmx2, mSwapOffsetX) == 124);
static_assert(offsetof(CPieceLmx2, mGlowValue) == 144);
static_assert(offsetof(CPieceLmx2, mIsClearing) == 156);
static_assert(offsetof(CPieceLmx2, mHintTicks) == 168);
static_assert(offsetof(CPieceLmx2, mHyperState) == 184);
static_assert(offsetof(CPieceLmx2, mReserved2) == 196);

CPieceLmx2::CPieceLmx2() {
    // Every byte, padding and reserved words included, starts at zero so a
    // saved game never carries stale memory.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    // Zero would equal an update count of 0, and FindSets would then match the gem by its zeroed
    // mOldColor.
    mColorChangeStamp = -1;
}

bool CPieceLmx2::ContainsPoint(int x, int y, int slop) const {
    // Only nine points are sampled, so a slop above 40 could step right over the cell.
    const int offsets[3] = {0, -slop, slop};
    for (int dy : offsets) {
        for (int dx : offsets) {
            float px = static_cast<float>(x + dx);
            float py = static_cast<float>(y + dy);
            if (mX <= px && px < mX + kGemCellSize && mY <= py && py < mY + kGemCellSize)
                return true;
        }
    }
    return false;
}

} // namespace Nuzo
