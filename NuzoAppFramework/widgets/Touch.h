#pragma once
// The touch record and orientation numbering that the platform shell hands to
// the application base, which maps the touch into logical screen points and
// passes it on to the widget manager.

#include <climits>
#include <cmath>

#include "NuzoAppFramework/shell/Orientation.h"

namespace Nuzo {

// Phase of a touch as the platform reports it.
enum TouchPhase {
    TOUCH_PHASE_BEGAN = 0,
    TOUCH_PHASE_MOVED = 1,
    TOUCH_PHASE_STATIONARY = 2,
    TOUCH_PHASE_ENDED = 3,
    TOUCH_PHASE_CANCELLED = 4,
};

// One touch. The points are rewritten in place on the way down: first into
// logical screen points, then into the receiving widget's own coordinates.
struct _Touch {
    void* mPlatformTouch = nullptr; // the platform's touch object, opaque
    void* mPlatformEvent = nullptr; // the platform's event object, opaque
    float mX = 0.0f;
    float mY = 0.0f;
    float mPrevX = 0.0f;
    float mPrevY = 0.0f;
    int mTapCount = 0;
    double mTimestamp = 0.0; // seconds
    int mPhase = TOUCH_PHASE_BEGAN;
};

// A touch coordinate as the integer point widgets work in: truncated toward
// zero. A value no screen can have (not a number, beyond the int range)
// becomes the no-touch coordinate -1 instead of undefined behaviour.
inline int TouchCoordinate(float value) {
    if (std::isnan(value) || value <= static_cast<float>(INT_MIN) || value >= static_cast<float>(INT_MAX))
        return -1;
    return static_cast<int>(value);
}

} // namespace Nuzo
