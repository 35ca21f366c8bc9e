/*
 * Works out the coefficients of the three phases once in setup, so that each evaluation is a
 * single linear or quadratic step from the value where its phase begins.
 */
#include "source/toolkit/EaseFunction.h"

namespace Nuzo {

EaseFunction::EaseFunction() : EaseFunction(1.0f, 1.0f, 0.5f, 0.5f) {}

EaseFunction::EaseFunction(float startSpeed, float endSpeed, float accelEnd, float decelStart) {
    setup(startSpeed, endSpeed, accelEnd, decelStart);
}

void EaseFunction::setup(float startSpeed, float endSpeed, float accelEnd, float decelStart) {
    mStartSpeed = startSpeed;
    mEndSpeed = endSpeed;
    mAccelEnd = accelEnd;
    mDecelStart = decelStart;
    // The area under the speed profile is 1: two trapezoids and the cruise.
    mCruiseSpeed = (2.0f - accelEnd * startSpeed - (1.0f - decelStart) * endSpeed) /
                   (decelStart - accelEnd + 1.0f);
    // An empty phase gets 0 instead of a division by zero. Speeds 0 and 1 with both bounds at 0.5
    // give cruise speed 1.5, mAccel 1.5, mDecel -0.5 and mAccelEndValue 0.375.
    mAccel = accelEnd == 0.0f ? 0.0f : (mCruiseSpeed - startSpeed) / (2.0f * accelEnd);
    mDecel = decelStart == 1.0f ? 0.0f : (endSpeed - mCruiseSpeed) / (2.0f * (1.0f - decelStart));
    mAccelEndValue = (startSpeed + accelEnd * mAccel) * accelEnd;
    mDecelStartValue = mAccelEndValue + (decelStart - accelEnd) * mCruiseSpeed;
}

float EaseFunction::operator()(float x) const {
    if (x < mAccelEnd)
        return (mStartSpeed + x * mAccel) * x;
    if (x < mDecelStart)
        return mAccelEndValue + (x - mAccelEnd) * mCruiseSpeed;
    const float sinceDecel = x - mDecelStart;
    // With those numbers, x = 1 gives 0.375 + (1.5 - 0.25) * 0.5 = 1.
    return mDecelStartValue + (mCruiseSpeed + sinceDecel * mDecel) * sinceDecel;
}

} // namespace Nuzo
