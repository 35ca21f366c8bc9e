#pragma once
// The clock of the tunnel flight between two levels: the screen whitens, the
// tunnel begins (stage 1; stage 2 once its first frame is on screen, stage 3
// once the board has put the next backdrop in place), the flight waits, then
// speeds out of the tunnel and eases to its end, and two steps later it is
// done. The board polls the stage, `mTunnelOn` and `mDone`.

namespace Nuzo {

class TunnelTimeline {
public:
    // Steps of a tick: one before the tunnel begins, three after.
    int StepsThisTick() const { return mTunnelOn ? 3 : 1; }
    // One step; true when the closing whoosh is due on this step.
    bool Step();

    int mTunnelDelay = 120;
    float mFlash = 0;
    bool mTunnelOn = false;
    int mStage = 0;
    int mProgressDelay = 200;
    float mProgress = 0;
    int mSoundDelay = 100;
    int mDoneDelay = 0;
    bool mDone = false;
};

} // namespace Nuzo
