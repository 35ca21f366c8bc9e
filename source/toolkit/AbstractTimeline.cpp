#include "source/toolkit/AbstractTimeline.h"

namespace Nuzo {

void AbstractTimeline::Start() {
    mRunning = 1;
    mTick = 0;
    mTickF = 0.0f;
}

void AbstractTimeline::Stop() { mRunning = 0; }

void AbstractTimeline::Resume() { mRunning = 1; }

void AbstractTimeline::Clear() {
    Stop();
    mLastTick = 0;
    mTick = 0;
    mTickF = 0.0f;
}

int AbstractTimeline::LastTick() { return mLastTick; }

bool AbstractTimeline::IsRunning() { return mRunning == 1; }

void AbstractTimeline::Update() {
    if (!IsRunning())
        return;
    ++mTick;
    FireEvents();
    if (!IsRunning()) {
        // The final event (or a handler that stopped the timeline) leaves the
        // channels at exactly the tick where it ended.
        mTickF = static_cast<float>(mTick);
        Apply();
    }
}

void AbstractTimeline::UpdateF(float dt) {
    if (!IsRunning())
        return;
    mTickF += dt;
    Apply();
}

} // namespace Nuzo
