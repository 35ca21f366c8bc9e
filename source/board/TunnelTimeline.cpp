#include "source/board/TunnelTimeline.h"

namespace Nuzo {

bool TunnelTimeline::Step() {
    if (mTunnelDelay > 0) {
        if (--mTunnelDelay == 0) {
            mStage = 1;
            mFlash = 1.0f;
            mTunnelOn = true;
        } else if (mTunnelDelay < 20) {
            mFlash = (20 - mTunnelDelay) / 20.0f; // the screen whitens over the last 20 steps
        }
    } else if (mFlash > 0) {
        mFlash -= 0.015f;
    }
    if (!mTunnelOn)
        return false;
    if (mProgressDelay > 0) {
        --mProgressDelay;
    } else if (mProgress < 1) {
        // Slow at first, fastest in the middle, easing into the end.
        float step = mProgress / 50 + 0.001f;
        const float ease = (1.001f - mProgress) * 5;
        if (ease < 1)
            step *= ease;
        mProgress += step;
    }
    bool whoosh = false;
    if (mSoundDelay > 0)
        whoosh = --mSoundDelay == 0;
    if (mDoneDelay == 0 && mProgress >= 1) {
        mProgress = 1;
        mDoneDelay = 2;
    } else if (mDoneDelay > 0 && --mDoneDelay == 0) {
        mDone = true;
    }
    return whoosh;
}

} // namespace Nuzo
