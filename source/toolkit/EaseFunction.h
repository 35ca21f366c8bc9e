#pragma once
// A speed profile on [0, 1]: constant acceleration from the start speed up
// to mAccelEnd, constant cruise speed up to mDecelStart, then constant
// acceleration to the end speed. The cruise speed is derived so that the
// distance covered is always exactly 1, so the value runs from 0 at x = 0 to
// 1 at x = 1. All arithmetic is in single precision.

namespace Nuzo {

class EaseFunction {
public:
    // The linear profile.
    EaseFunction();
    EaseFunction(float startSpeed, float endSpeed, float accelEnd, float decelStart);

    // Expects 0 <= accelEnd <= decelStart <= 1.
    void setup(float startSpeed, float endSpeed, float accelEnd, float decelStart);

    // The eased value at x; outside [0, 1] the last phase extrapolates.
    float operator()(float x) const;

    float mStartSpeed;
    float mEndSpeed;
    float mAccelEnd;
    float mDecelStart;
    float mCruiseSpeed;
    float mAccel;            // half the acceleration of the first phase
    float mDecel;            // half the acceleration of the last phase
    float mAccelEndValue;    // the value at mAccelEnd
    float mDecelStartValue;  // the value at mDecelStart
};

// Ready-made profiles: linear, starting from rest, coming to rest, and both.
inline const EaseFunction EaseNone(1.0f, 1.0f, 0.5f, 0.5f);
inline const EaseFunction EaseIn(0.0f, 1.0f, 0.5f, 0.5f);
inline const EaseFunction EaseOut(1.0f, 0.0f, 0.5f, 0.5f);
inline const EaseFunction EaseInOut(0.0f, 0.0f, 0.5f, 0.5f);

} // namespace Nuzo
