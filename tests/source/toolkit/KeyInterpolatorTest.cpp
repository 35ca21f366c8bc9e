/*
 * Checks KeyInterpolator, which stores keys by tick and returns the value at any tick by tweening
 * between the two keys around it. Each key says whether motion is at rest there and whether the
 * value tweens towards it or jumps. A cursor remembers the segment last read, so many tests read
 * first and then change, copy or clear the keys to show that no stale segment is used.
 */
#include "source/toolkit/KeyInterpolator.h"

#include <gtest/gtest.h>

#include <memory>

namespace Nuzo {
namespace {

// Keys at ticks 0 and 100 with values 0 and 10.
template <typename T>
KeyInterpolator<T> TwoKeys(bool firstEases, bool secondEases, bool secondInterpolates = true) {
    // The last flag acts on the interval leading up to its key, so for the first key it has no
    // effect between the two.
    KeyInterpolator<T> keys;
    keys.SetKey(0, T(0), firstEases, true);
    keys.SetKey(100, T(10), secondEases, secondInterpolates);
    return keys;
}

TEST(KeyInterpolatorTest, OneKeyHoldsItsValueEverywhere) {
    KeyInterpolator<float> keys;
    keys.SetKey(40, 3.5f, true, true);
    for (float tick : {-100.0f, 0.0f, 40.0f, 40.5f, 1000.0f})
        EXPECT_EQ(keys(tick), 3.5f) << "tick " << tick;
}

TEST(KeyInterpolatorTest, LinearKeysTweenAndHoldTheEnds) {
    auto keys = TwoKeys<float>(false, false);
    EXPECT_FLOAT_EQ(keys(50.0f), 5.0f);
    EXPECT_FLOAT_EQ(keys(150.0f), 10.0f);
    EXPECT_FLOAT_EQ(keys(-20.0f), 0.0f);
    EXPECT_FLOAT_EQ(keys(100.0f), 10.0f);
}

TEST(KeyInterpolatorTest, KeyThatDoesNotInterpolateStepsAtItsTick) {
    auto keys = TwoKeys<float>(false, false, false);
    EXPECT_EQ(keys(0.0f), 0.0f);
    // The first value is held right up to the second key's tick instead of being tweened to 9.999.
    EXPECT_EQ(keys(99.99f), 0.0f);
    EXPECT_EQ(keys(100.0f), 10.0f);
}

// With both keys at rest the tween is 2u^2 up to the middle and
// 1 - 2(1 - u)^2 after it, u being the fraction of the interval elapsed.
TEST(KeyInterpolatorTest, BothKeysAtRestEaseInAndOut) {
    auto keys = TwoKeys<float>(true, true);
    for (float u : {0.0f, 0.1f, 0.25f, 0.5f, 0.7f, 0.9f}) {
        SCOPED_TRACE(u);
        const float eased = u < 0.5f ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
        EXPECT_NEAR(keys(u * 100.0f), 10.0f * eased, 1e-5f);
    }
    EXPECT_FLOAT_EQ(keys(25.0f), 1.25f);
}

// At u = 0.25 a start at rest gives 1.5 * 0.0625 = 0.09375 and lags behind linear, while an end at
// rest gives 1.125 * 0.25 = 0.28125 and runs ahead of it.
TEST(KeyInterpolatorTest, RestFlagsOfEachKeyShapeItsEndOfTheTween) {
    struct Row {
        const char* name;
        bool firstEases;
        bool secondEases;
        float expectedAt25;
    };
    const Row rows[] = {
        {"neither", false, false, 2.5f},
        {"start at rest", true, false, 10.0f * 1.5f * 0.25f * 0.25f},
        {"end at rest", false, true, 10.0f * (1.0f + 0.5f * 0.25f) * 0.25f},
        {"both", true, true, 1.25f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto keys = TwoKeys<float>(row.firstEases, row.secondEases);
        EXPECT_NEAR(keys(25.0f), row.expectedAt25, 1e-5f);
    }
}

TEST(KeyInterpolatorTest, IntegerValuesTruncateTowardZero) {
    auto eased = TwoKeys<int>(true, true);
    EXPECT_EQ(eased(25.0f), 1);
    // The tween gives 9.998 here, which is cut to 9 rather than rounded to 10.
    EXPECT_EQ(eased(99.0f), 9);

    KeyInterpolator<int> falling;
    falling.SetKey(0, 0, false, true);
    falling.SetKey(10, -10, false, true);
    // -2.5 becomes -2. Rounding down would give -3.
    EXPECT_EQ(falling(2.5f), -2);
}

TEST(KeyInterpolatorTest, PointValuesTweenEachCoordinate) {
    KeyInterpolator<TPoint<int>> keys;
    keys.SetKey(0, TPoint<int>(0, 100), false, true);
    keys.SetKey(100, TPoint<int>(10, -100), true, true);
    const TPoint<int> at50 = keys(50.0f);
    // End at rest: u = 0.5 gives 1 - 1.5 * 0.25 = 0.625.
    EXPECT_EQ(at50, TPoint<int>(6, -25));
}

// The cursor must give the same values whatever order the ticks are read in,
// and set the ease up again whenever it changes segment.
TEST(KeyInterpolatorTest, ReadingOrderDoesNotChangeValues) {
    auto makeKeys = [] {
        KeyInterpolator<float> keys;
        keys.SetKey(0, 0.0f, true, true);
        keys.SetKey(100, 10.0f, false, true);
        keys.SetKey(200, 30.0f, true, true);
        keys.SetKey(300, 0.0f, true, false);
        return keys;
    };
    // The order jumps forwards and backwards across segments, and includes ticks before the first
    // key and on the last.
    const float ticks[] = {250.0f, 25.0f, 150.0f, 175.0f, 50.0f, 299.0f, -5.0f, 300.0f, 125.0f, 75.0f, 225.0f};
    KeyInterpolator<float> walked = makeKeys();
    for (float tick : ticks) {
        // A new interpolator has no earlier reading to be influenced by, so it serves as the
        // reference.
        KeyInterpolator<float> fresh = makeKeys();
        EXPECT_FLOAT_EQ(walked(tick), fresh(tick)) << "tick " << tick;
    }
}

TEST(KeyInterpolatorTest, SettingAnExistingTickReplacesItsKey) {
    auto keys = TwoKeys<float>(false, false);
    keys.SetKey(100, 20.0f, false, false);
    EXPECT_EQ(keys.mKeys.size(), 2u);
    // The flags are replaced along with the value: the new key does not interpolate, so tick 50
    // holds 0 instead of tweening to 10.
    EXPECT_EQ(keys(50.0f), 0.0f);
    EXPECT_EQ(keys(100.0f), 20.0f);
}

TEST(KeyInterpolatorTest, ClearLeavesNoKeys) {
    auto keys = TwoKeys<float>(false, false);
    EXPECT_EQ(keys.LastTick(), 100);
    EXPECT_FALSE(keys.Empty());
    // This read moves the cursor into the keys. Clear must reset it, or the next read would start
    // from a key that no longer exists.
    keys(50.0f);
    keys.Clear();
    EXPECT_TRUE(keys.Empty());
    EXPECT_EQ(keys.LastTick(), 0);
    EXPECT_EQ(keys(50.0f), 0.0f);
    keys.SetKey(10, 4.0f, false, true);
    EXPECT_EQ(keys(50.0f), 4.0f);
}

// The rotation animation reuses one interpolator: keys at 0 and 300 ms.
TEST(KeyInterpolatorTest, ReusedForASecondAnimation) {
    KeyInterpolator<float> keys;
    keys.SetKey(0, 0.0f, true, true);
    keys.SetKey(300, 90.0f, true, true);
    EXPECT_FLOAT_EQ(keys(150.0f), 45.0f);
    EXPECT_FLOAT_EQ(keys(300.0f), 90.0f);
    // The keys are replaced while the cursor rests at the end of the first animation. Reads must
    // then use the new values: at tick 75, u is 0.25 and the result is 90 + 90 * 0.125 = 101.25.
    keys.SetKey(0, 90.0f, true, true);
    keys.SetKey(300, 180.0f, true, true);
    EXPECT_FLOAT_EQ(keys(0.0f), 90.0f);
    EXPECT_FLOAT_EQ(keys(75.0f), 90.0f + 90.0f * 2 * 0.25f * 0.25f);
    EXPECT_EQ(keys.LastTick(), 300);
}

// A copy walks its own keys, so it stays usable after the original is gone.
TEST(KeyInterpolatorTest, CopyOwnsItsCursor) {
    // Held by pointer so that it can be destroyed before the copies are read. A copied cursor that
    // still referred to the original's keys would then dangle.
    auto original = std::make_unique<KeyInterpolator<float>>(TwoKeys<float>(false, false));
    (*original)(50.0f);
    KeyInterpolator<float> copy(*original);
    KeyInterpolator<float> assigned;
    assigned = *original;
    original.reset();
    EXPECT_FLOAT_EQ(copy(150.0f), 10.0f);
    EXPECT_FLOAT_EQ(copy(20.0f), 2.0f);
    EXPECT_FLOAT_EQ(assigned(70.0f), 7.0f);
}

} // namespace
} // namespace Nuzo
