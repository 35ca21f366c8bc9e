#pragma once
// Screens and controls time their motions in update ticks, 100 a second: a
// time in seconds becomes (int)(seconds x 100), the product in single
// precision and truncated toward zero. Times too large for an int (or not a
// number) saturate instead of overflowing the conversion.

#include <climits>

namespace Nuzo {

inline int SecondsToTicks(float seconds) {
    const float ticks = seconds * 100.0f;
    if (!(ticks > static_cast<float>(INT_MIN)))
        return ticks < 0.0f ? INT_MIN : 0;
    if (!(ticks < static_cast<float>(INT_MAX)))
        return INT_MAX;
    return static_cast<int>(ticks);
}

} // namespace Nuzo
