/*
 * Paces frames on the caller's clock: Start puts the first due time one interval ahead, and a
 * successful Fire moves it on.
 */
#include "platform/sdl/FrameDriver.h"

namespace Nuzo {

void FrameDriver::Start(FrameDriverKind kind, double refreshRate, double now) {
    mKind = kind;
    if (kind == FrameDriverKind::DisplayLink)
        mInterval = kDisplayLinkFrameInterval / (refreshRate > 0.0 ? refreshRate : 60.0);
    else
        mInterval = kTimerInterval;
    mNextDue = now + mInterval;
    mRunning = true;
}

void FrameDriver::Stop() { mRunning = false; }

double FrameDriver::SecondsUntilDue(double now) const {
    if (!mRunning) return 3600.0;
    return mNextDue > now ? mNextDue - now : 0.0;
}

bool FrameDriver::Fire(double now) {
    if (!mRunning || now < mNextDue) return false;
    mNextDue += mInterval;
    // More than an interval late, the missed frames are dropped, not fired in a burst.
    if (mNextDue <= now) mNextDue = now + mInterval;
    return true;
}

} // namespace Nuzo
