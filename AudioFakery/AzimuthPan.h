#pragma once
// How the mixer turns a bus's azimuth into left and right gains.
//
// The sound code maps its pan of -10000..10000 to -180..180 degrees. A real
// 3D mixer would put 180 degrees behind the listener, in the centre, so a
// full pan would be heard in the middle. Here the azimuth is read as a
// balance instead: -180 is the left side alone, 180 the right side alone,
// 0 both at full level, with a linear fall of the far side between. Values
// beyond the sides stay at the side.

#include <algorithm>

namespace Nuzo {

struct StereoGains {
    float left = 1.0f;
    float right = 1.0f;
};

inline StereoGains StereoGainsForAzimuth(float azimuthDegrees)
{
    float balance = std::clamp(azimuthDegrees / 180.0f, -1.0f, 1.0f);
    return {std::min(1.0f, 1.0f - balance), std::min(1.0f, 1.0f + balance)};
}

} // namespace Nuzo
