#pragma once
// The fixed output shapes of curved values, as a function of the fraction u
// of the in range (not limited: outside [0, 1] the shapes extrapolate):
//   0, 1 linear; 2 quarter cosine rise (1 - cos); 3 quarter sine;
//   4 half cosine (smooth rise); 5 two quarter sines meeting at the middle.
// In ping-pong mode (2) every shape runs forward and back over one range.

namespace Nuzo {

// How a curved value treats positions outside its in range.
inline constexpr int kCurveClampMode = 0;
inline constexpr int kCurveWrapMode = 1;
inline constexpr int kCurvePingPongMode = 2;

// out min + shape(u) * range for ramps 0 to 5; out min for any other ramp.
// Ramps 0 and 1 outside ping-pong mode give out min for an empty in range.
double CurveRampOutput(int ramp, int mode, double u, bool emptyInRange, double outMin, double range);

} // namespace Nuzo
