#include "source/toolkit/CurveRamp.h"

#include <cmath>

namespace Nuzo {

namespace {

// The constants are written out to this precision on purpose: the shapes
// must match the game's recorded motion, which used exactly these.
constexpr double kPi = 3.14159;
constexpr double kHalfPi = 1.570795;
constexpr double kTwoPi = 6.28318;

// The angle along the shape: u times the span, twice as far in ping-pong.
double ShapeAngle(double u, double span, int mode) {
    const double a = u * span;
    return mode == kCurvePingPongMode ? 2.0 * a : a;
}

} // namespace

double CurveRampOutput(int ramp, int mode, double u, bool emptyInRange, double outMin, double range) {
    switch (ramp) {
    case 0:
    case 1:
        if (mode == kCurvePingPongMode) {
            const double w = u > 0.5 ? 1.0 - u : u;
            return outMin + 2.0 * w * range;
        }
        return emptyInRange ? outMin : outMin + u * range;
    case 2: {
        double a = ShapeAngle(u, kPi * 0.5, mode);
        if (a > kHalfPi)
            a = kPi - a;
        return outMin + (1.0 - std::cos(a)) * range;
    }
    case 3:
        return outMin + std::sin(ShapeAngle(u, kPi * 0.5, mode)) * range;
    case 4:
        return outMin + (1.0 - std::cos(ShapeAngle(u, kPi, mode))) * 0.5 * range;
    case 5: {
        double a = ShapeAngle(u, kPi, mode);
        if (a > kPi)
            a = kTwoPi - a;
        if (a < kHalfPi)
            return outMin + std::sin(a) * 0.5 * range;
        return outMin + (2.0 - std::sin(a)) * 0.5 * range;
    }
    default:
        return outMin;
    }
}

} // namespace Nuzo
