/*
 * Checks EaseFunction, which maps elapsed fraction to distance covered by accelerating, cruising
 * and slowing down. The constructor and setup take the start speed, end speed, end of acceleration
 * and start of deceleration, and derive the cruise speed and rates that make the total distance 1.
 * Calling the object evaluates the phase that x falls in.
 */
#include "source/toolkit/EaseFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace Nuzo {
namespace {

struct EaseRow {
    const char* name;
    EaseFunction ease;
    std::function<float(float)> expected;
};

TEST(EaseFunctionTest, ProfilesFollowTheirClosedForms) {
    // Cruise speed follows from the area under the speed curve being 1. At rest at both ends with
    // no cruise phase the area is half the cruise speed, so it must be 2.
    const EaseRow rows[] = {
        {"linear", EaseFunction(1, 1, 0.5f, 0.5f), [](float x) { return x; }},
        {"both at rest", EaseFunction(0, 0, 0.5f, 0.5f),
         [](float x) { return x < 0.5f ? 2 * x * x : 0.5f + (2 - 2 * (x - 0.5f)) * (x - 0.5f); }},
        {"from rest", EaseFunction(0, 1, 0.5f, 0.5f),
         [](float x) { return x < 0.5f ? 1.5f * x * x : 0.375f + (1.5f - 0.5f * (x - 0.5f)) * (x - 0.5f); }},
        {"cruise in the middle", EaseFunction(0, 0, 0.25f, 0.75f),
         // cruise speed 4/3: a quarter at rest-to-cruise, half cruising, a quarter to rest
         [](float x) {
             // The phases must meet: this one ends at 8/3 * 1/16 = 1/6, and the cruise adds 0.5 *
             // 4/3 to reach 5/6, where the last one starts.
             if (x < 0.25f)
                 return (8.0f / 3.0f) * x * x;
             if (x < 0.75f)
                 return 1.0f / 6.0f + (x - 0.25f) * (4.0f / 3.0f);
             return 1.0f - (8.0f / 3.0f) * (1.0f - x) * (1.0f - x);
         }},
    };
    for (const EaseRow& row : rows) {
        SCOPED_TRACE(row.name);
        for (float x : {0.0f, 0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.9f, 1.0f}) {
            SCOPED_TRACE(x);
            EXPECT_NEAR(row.ease(x), row.expected(x), 1e-6f);
        }
    }
}

TEST(EaseFunctionTest, DefaultIsTheLinearProfile) {
    const EaseFunction ease;
    EXPECT_EQ(ease.mStartSpeed, 1.0f);
    EXPECT_EQ(ease.mEndSpeed, 1.0f);
    EXPECT_EQ(ease.mAccelEnd, 0.5f);
    EXPECT_EQ(ease.mDecelStart, 0.5f);
    EXPECT_EQ(ease.mCruiseSpeed, 1.0f);
    EXPECT_EQ(ease.mAccel, 0.0f);
    EXPECT_EQ(ease.mDecel, 0.0f);
    EXPECT_EQ(ease.mAccelEndValue, 0.5f);
    EXPECT_EQ(ease.mDecelStartValue, 0.5f);
}

// With no acceleration or no deceleration phase the derived rates must be 0,
// not a division by a zero phase length.
TEST(EaseFunctionTest, MissingPhasesHaveNoAcceleration) {
    // Cruising from 0 to 1 leaves the rest speeds unused, so the profile is linear at speed 1.
    const EaseFunction ease(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(ease.mAccel, 0.0f);
    EXPECT_EQ(ease.mDecel, 0.0f);
    EXPECT_FLOAT_EQ(ease(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(ease(1.0f), 1.0f);
}

// Input past 1 is not limited: the deceleration carries on, so the distance falls back after
// reaching 1.
TEST(EaseFunctionTest, LastPhaseExtrapolatesPastTheEnd) {
    const EaseFunction ease(0, 0, 0.5f, 0.5f);
    // 0.5 + (2 - 2 * 1) * 1
    EXPECT_FLOAT_EQ(ease(1.5f), 0.5f);
}

TEST(EaseFunctionTest, ReadyMadeProfilesCoverTheWholeDistance) {
    for (const EaseFunction* ease : {&EaseNone, &EaseIn, &EaseOut, &EaseInOut}) {
        EXPECT_FLOAT_EQ((*ease)(0.0f), 0.0f);
        EXPECT_FLOAT_EQ((*ease)(1.0f), 1.0f);
    }
    EXPECT_LT(EaseIn(0.25f), 0.25f);
    EXPECT_GT(EaseOut(0.25f), 0.25f);
}

TEST(EaseFunctionTest, SetupReplacesTheProfile) {
    EaseFunction ease;
    // 2 * 0.25^2 = 0.125 differs from the linear 0.25, proving that the derived rates were
    // computed again.
    ease.setup(0, 0, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(ease(0.25f), 0.125f);
}

} // namespace
} // namespace Nuzo
