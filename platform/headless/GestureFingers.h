#pragma once
// The fingers of the developer's many-finger gesture, as both shells stand
// them in for a hand on the glass: each touch lies just outside the view
// (one per corner), so the gesture presses no widget, and the application
// counts them as fingers put down one after another. Header only, so the
// window shell can share it without linking the headless shell.

#include "NuzoAppFramework/widgets/Touch.h"

#include <vector>

namespace Nuzo {

inline constexpr int kGestureFingerCount = 4;

inline std::vector<_Touch> GestureFingers(int count, double timestamp) {
    constexpr float kOutside = -8.0f;
    std::vector<_Touch> fingers(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        _Touch& finger = fingers[static_cast<size_t>(i)];
        finger.mX = finger.mPrevX = kOutside - static_cast<float>(i);
        finger.mY = finger.mPrevY = kOutside;
        finger.mTapCount = 1;
        finger.mTimestamp = timestamp;
        finger.mPhase = TOUCH_PHASE_BEGAN;
    }
    return fingers;
}

} // namespace Nuzo
