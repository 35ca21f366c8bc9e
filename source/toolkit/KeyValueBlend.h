#pragma once
// How a key interpolator moves a fraction of the way between two key values:
// single precision throughout, truncated toward zero for integer values and
// for each coordinate of integer points.

#include "NuzoAppFramework/geometry/Point.h"

namespace Nuzo {

inline float KeyValueBlend(float from, float to, float fraction) {
    return from + fraction * (to - from);
}

inline int KeyValueBlend(int from, int to, float fraction) {
    const float fromF = static_cast<float>(from);
    return static_cast<int>(fromF + fraction * (static_cast<float>(to) - fromF));
}

inline TPoint<int> KeyValueBlend(const TPoint<int>& from, const TPoint<int>& to, float fraction) {
    return TPoint<int>(KeyValueBlend(from.mX, to.mX, fraction), KeyValueBlend(from.mY, to.mY, fraction));
}

} // namespace Nuzo
