/*
 * Pins down how CurvedVal turns an in value into an output, through formula ramps and through
 * curves parsed from strings. The in value is moved by SetInVal and IncInVal, or follows the
 * update count when the curve is time based, and GetOutVal then shapes it into the out range. The
 * mode decides what happens past an end: 0 clamps, 1 and 2 wrap, and 5 leaves the value alone. The
 * update count comes from one static source shared by all values, so the fixture installs its own
 * clock before each test and takes it away afterwards.
 */
#include "source/toolkit/CurveCacheRecord.h"
#include "source/toolkit/CurvedVal.h"
#include "source/toolkit/UpdateCountSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Nuzo {
namespace {

// Stands in for the application's update counter.
class CountingClock : public UpdateCountSource {
public:
    int GetUpdateCount() const override { return mCount; }
    int mCount = 0;
};

// The clock pointer is static and would outlive the fixture, so TearDown must clear it before the
// clock member is destroyed. GoogleTest builds a new fixture for each test, so the count starts at
// 0 every time.
class CurvedValTest : public ::testing::Test {
protected:
    void SetUp() override { CurvedVal::SetUpdateCountSource(&clock); }
    void TearDown() override { CurvedVal::SetUpdateCountSource(nullptr); }

    // The default out range of 10 to 20 keeps offset and scale apart: a linear 0.25 gives 10 +
    // 0.25 * 10 = 12.5. The in range stays at the initial 0 to 1.
    static CurvedVal Ramp(int ramp, int mode, double outMin = 10, double outMax = 20) {
        CurvedVal value;
        value.SetRamp(ramp);
        value.SetMode(mode);
        value.SetOutRange(outMin, outMax);
        return value;
    }

    CountingClock clock;
};

TEST_F(CurvedValTest, StartsAsAnUninitialisedClampedZeroToOneValue) {
    const CurvedVal value;
    EXPECT_FALSE(value.IsInitialized());
    EXPECT_EQ(value.mMode, 0);
    EXPECT_EQ(value.mOutMin, 0.0);
    EXPECT_EQ(value.mOutMax, 1.0);
    EXPECT_EQ(value.mInMin, 0.0);
    EXPECT_EQ(value.mInMax, 1.0);
    EXPECT_EQ(value.mCurveRecord, nullptr);
    EXPECT_EQ(value.mLinkedVal, nullptr);
}

struct RampRow {
    const char* name;
    int ramp;
    int mode;
    double in;
    double expected;
};

// Expected values use the fraction the ramp sees. Ping-pong doubles it up to the middle and runs
// it back after: 0.75 becomes 2 * (1 - 0.75) = 0.5, so the linear row gives 15.
TEST_F(CurvedValTest, RampsShapeTheOutput) {
    const double pi = std::numbers::pi;
    const RampRow rows[] = {
        {"linear", 1, 0, 0.25, 12.5},
        {"ramp 0 is linear too", 0, 0, 0.75, 17.5},
        {"linear extrapolates", 1, 0, 2.0, 30.0},
        {"linear ping-pong rising", 1, 2, 0.25, 15.0},
        {"linear ping-pong falling", 1, 2, 0.75, 15.0},
        {"quarter cosine", 2, 0, 0.5, 10 + (1 - std::cos(pi / 4)) * 10},
        {"quarter cosine ping-pong", 2, 2, 0.75, 10 + (1 - std::cos(pi / 4)) * 10},
        {"quarter sine", 3, 0, 1.0, 20.0},
        {"quarter sine ping-pong", 3, 2, 0.25, 10 + std::sin(pi / 4) * 10},
        {"half cosine", 4, 0, 0.5, 15.0},
        {"half cosine ping-pong top", 4, 2, 0.5, 20.0},
        {"sine halves, first", 5, 0, 0.25, 10 + std::sin(pi / 4) * 5},
        {"sine halves, second", 5, 0, 0.75, 10 + (2 - std::sin(3 * pi / 4)) * 5},
        {"sine halves, ping-pong back", 5, 2, 0.75, 10 + std::sin(pi / 2) * 5},
        {"unknown ramp", 7, 0, 0.5, 10.0},
    };
    for (const RampRow& row : rows) {
        SCOPED_TRACE(row.name);
        // An in value passed as an argument is used as it is, neither clamped nor folded
        // beforehand. That is why the linear row at 2.0 reaches 30, and why ping-pong shows one
        // rise and fall here.
        EXPECT_NEAR(Ramp(row.ramp, row.mode).GetOutVal(row.in), row.expected, 1e-4);
    }
}

// With an empty in range there is no fraction to take: the value reads as
// the start of its ramp in every mode, and wrapping and folding leave the in
// value alone instead of producing NaN.
TEST_F(CurvedValTest, ConstantHoldsItsValueInEveryMode) {
    for (int mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(mode);
        CurvedVal value;
        value.SetCurve("b;0,1,0.01,1,####  ~~###", nullptr);  // time based
        value.SetMode(mode);
        value.SetConstant(7.0);
        EXPECT_TRUE(value.IsInitialized());
        // At 0.01 per update, 37 updates would move a time-based value 0.37 along a 0 to 1 range.
        // The constant must not react to it.
        clock.mCount += 37;
        EXPECT_DOUBLE_EQ(value.GetOutVal(), 7.0);
        value.IncInVal(0.3);
        value.IncInVal(0.3);
        EXPECT_TRUE(std::isfinite(value.GetInVal()));
        EXPECT_TRUE(std::isfinite(value.mInVal));
        EXPECT_DOUBLE_EQ(value.GetOutVal(), 7.0);
        EXPECT_DOUBLE_EQ(value.mPrevOutVal, 7.0);
    }
}

// The two kinds differ on an empty range: the curve gives plain 0.0, although its out min is 5,
// while the linear ramp gives its out min of 10.
TEST_F(CurvedValTest, EmptyInRangeGivesZeroForCurvesAndOutMinForLines) {
    CurvedVal curve;
    curve.SetCurve("b#5,9,0,1,#    ~~", nullptr);
    // The range is emptied after SetCurve because SetCurve takes in max from the string and would
    // overwrite an earlier change.
    curve.mInMax = curve.mInMin;
    EXPECT_EQ(curve.GetOutVal(0.0), 0.0);
    CurvedVal line = Ramp(1, 0);
    line.mInMax = 0.0;
    EXPECT_EQ(line.GetOutVal(0.5), 10.0);
}

// Clamp mode reports the end once as false; after that it answers with the
// end-reported-once flag.
TEST_F(CurvedValTest, ClampModeReportsReachingAnEnd) {
    struct Row {
        const char* name;
        bool endReportedOnce;
        bool expectedAfterEnd;
    };
    // Two steps of 0.5 land exactly on 1.0, which does not yet count as passing the end. The third
    // would reach 1.5, so it is clamped, sets mTriggered and returns false in both rows.
    for (const Row& row : {Row{"repeats the report", false, false}, Row{"reports once", true, true}}) {
        SCOPED_TRACE(row.name);
        CurvedVal value = Ramp(1, 0);
        value.mEndReportedOnce = row.endReportedOnce;
        EXPECT_TRUE(value.IncInVal(0.5));
        EXPECT_TRUE(value.IncInVal(0.5));
        EXPECT_FALSE(value.mTriggered);
        EXPECT_FALSE(value.IncInVal(0.5));
        EXPECT_TRUE(value.mTriggered);
        EXPECT_EQ(value.mInVal, 1.0);
        EXPECT_EQ(value.IncInVal(0.5), row.expectedAfterEnd);
        // The direction does not matter once the end has been reported: 1.0 - 3.0 is clamped to in
        // min, and the answer still comes from the flag.
        EXPECT_EQ(value.IncInVal(-3.0), row.expectedAfterEnd);
        EXPECT_EQ(value.mInVal, 0.0);
    }
}

TEST_F(CurvedValTest, StepRemembersTheValuesBeforeIt) {
    CurvedVal value = Ramp(1, 0);
    value.SetInVal(0.2);
    value.IncInVal(0.3);
    EXPECT_DOUBLE_EQ(value.mPrevInVal, 0.2);
    EXPECT_DOUBLE_EQ(value.mInVal, 0.5);
    EXPECT_DOUBLE_EQ(value.mPrevOutVal, 12.0);
    // mLastOutVal changes when the output is read, not when the value steps, so it holds 12 until
    // the GetOutVal call below makes it 15.
    EXPECT_DOUBLE_EQ(value.mLastOutVal, 12.0);
    EXPECT_DOUBLE_EQ(value.GetOutVal(), 15.0);
    EXPECT_DOUBLE_EQ(value.mLastOutVal, 15.0);
}

// Unlike a step back, which keeps mTriggered set, setting a value inside the range clears it.
TEST_F(CurvedValTest, SetInValBeyondAnEndReportsAtOnce) {
    CurvedVal value = Ramp(1, 0);
    EXPECT_FALSE(value.SetInVal(4.0));
    EXPECT_EQ(value.mInVal, 1.0);
    EXPECT_TRUE(value.HasBeenTriggered());
    EXPECT_TRUE(value.SetInVal(0.5));
    EXPECT_FALSE(value.HasBeenTriggered());
}

TEST_F(CurvedValTest, ArgumentlessStepUsesTheIncrement) {
    CurvedVal value = Ramp(1, 0);
    value.SetInVal(0.4);
    // The impossible -1 shows that a step with a zero increment returns before it records any
    // previous values.
    value.mPrevOutVal = -1.0;
    EXPECT_FALSE(value.IncInVal());
    EXPECT_EQ(value.mInVal, 0.4);
    EXPECT_EQ(value.mPrevOutVal, -1.0);
    value.mIncrement = 0.25;
    EXPECT_TRUE(value.IncInVal());
    EXPECT_DOUBLE_EQ(value.mInVal, 0.65);
}

TEST_F(CurvedValTest, WrapModesBringTheInValueBackIntoRange) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        CurvedVal value = Ramp(1, mode);
        value.SetInVal(0.75);
        EXPECT_TRUE(value.IncInVal(0.5));
        EXPECT_DOUBLE_EQ(value.mInVal, 0.25);
        EXPECT_TRUE(value.IncInVal(-0.5));
        EXPECT_DOUBLE_EQ(value.mInVal, 0.75);
    }
    CurvedVal free = Ramp(1, 5);
    EXPECT_TRUE(free.IncInVal(3.5));
    EXPECT_DOUBLE_EQ(free.mInVal, 3.5);
    EXPECT_DOUBLE_EQ(free.GetOutVal(), 45.0);
}

// Ping-pong folds the in value and then runs the ramp forward and back, so
// over one in range the output rises and falls twice.
TEST_F(CurvedValTest, PingPongRisesAndFallsTwice) {
    CurvedVal value = Ramp(1, 2, 0, 1);
    const double expected[] = {0.0, 0.5, 1.0, 0.5, 0.0, 0.5, 1.0, 0.5};
    for (int step = 0; step < 8; ++step) {
        SCOPED_TRACE(step);
        // Step 1 is 0.125, which GetInVal folds to 0.25 and the ramp doubles to 0.5. Step 6 is
        // 0.75, folded to 0.5 and doubled to 1.0.
        value.SetInVal(step / 8.0);
        EXPECT_NEAR(value.GetOutVal(), expected[step], 1e-6);
    }
    value.SetInVal(0.75);
    EXPECT_DOUBLE_EQ(value.GetInVal(), 0.5);
}

// As the boards use it: a curve with its own step, advanced once per update
// until it reports its end.
TEST_F(CurvedValTest, StepsThroughABoardCurveUntilItsEnd) {
    CurvedVal value;
    value.SetCurve("b+0,2,0.006667,1,####   ^X### bX### S~###   /####", nullptr);
    EXPECT_EQ(value.mCurveRecord->mHermite.mPoints.size(), 5u);
    // The increment is parsed as a float and widened, so comparing with the double literal
    // 0.006667 would fail.
    EXPECT_EQ(value.mIncrement, static_cast<double>(0.006667f));
    // Counting from 1 includes the final step, for which the loop body does not run. 149 steps
    // reach about 0.9934 and the 150th would give 1.00005, which is past the end.
    int steps = 1;
    double highest = 0.0;
    while (value.IncInVal()) {
        highest = std::max(highest, value.GetOutVal());
        ++steps;
    }
    EXPECT_EQ(steps, 150);
    EXPECT_TRUE(value.HasBeenTriggered());
    EXPECT_NEAR(value.GetOutVal(), 0.0, 1e-6);
    EXPECT_NEAR(highest, 2.0, 1e-3);
}

TEST_F(CurvedValTest, TimeBasedValueFollowsTheUpdateCount) {
    clock.mCount = 100;
    CurvedVal value;
    value.SetCurve("b;0,1,0.01,1,####     ~~###", nullptr);
    EXPECT_EQ(value.mStartUpdateCount, 100);
    clock.mCount = 150;
    EXPECT_NEAR(value.GetInVal(), 0.5, 1e-6);
    EXPECT_FALSE(value.HasBeenTriggered());
    // The last step is taken as one and a half increments back.
    EXPECT_TRUE(value.CheckInThreshold(value.GetInVal()));
    // At count 150 the value is 0.5 and the step is taken to begin at 0.5 - 1.5 * 0.01 = 0.485. So
    // 0.49 was just passed, 0.48 lies before the step and 0.51 is still ahead.
    EXPECT_TRUE(value.CheckInThreshold(0.49));
    EXPECT_FALSE(value.CheckInThreshold(0.48));
    EXPECT_FALSE(value.CheckInThreshold(0.51));
    clock.mCount = 300;
    EXPECT_EQ(value.GetInVal(), 1.0);
    EXPECT_TRUE(value.HasBeenTriggered());
    EXPECT_NEAR(value.GetOutVal(), 1.0, 1e-6);

    // The start count is still 100, so 125 updates give 1.25, which mode 1 wraps to 0.25.
    value.SetMode(1);
    clock.mCount = 225;
    EXPECT_NEAR(value.GetInVal(), 0.25, 1e-6);
}

TEST_F(CurvedValTest, TimeBasedValueWithoutAnApplicationUsesTheStoredInValue) {
    clock.mCount = 40;
    CurvedVal value;
    value.SetCurve("b;0,1,0.01,1,####      ~~###", nullptr);
    CurvedVal::SetUpdateCountSource(nullptr);
    value.mInVal = 0.3;
    EXPECT_EQ(value.GetInVal(), 0.3);
    // Writing the field directly bypasses the clamping in SetInVal, so this shows that GetInVal
    // clamps too.
    value.mInVal = 1.7;
    EXPECT_EQ(value.GetInVal(), 1.0);
    // With no source to ask, SetCurve leaves the start count of 40 from the first call.
    value.SetCurve("b;0,1,0.01,1,####      ~~###", nullptr);
    EXPECT_EQ(value.mStartUpdateCount, 40);
}

// The step from 0.2 to 0.3 covers its end but not its start. Consecutive steps therefore never
// both report the same threshold.
TEST_F(CurvedValTest, StepThresholdSeesWhatTheStepPassed) {
    CurvedVal value = Ramp(1, 0);
    value.SetInVal(0.2);
    value.IncInVal(0.1);
    EXPECT_TRUE(value.CheckInThreshold(0.3));
    EXPECT_TRUE(value.CheckInThreshold(0.25));
    EXPECT_FALSE(value.CheckInThreshold(0.2));
    EXPECT_FALSE(value.CheckInThreshold(0.35));
}

TEST_F(CurvedValTest, LinkedValueReadsTheOtherInValueOrOutput) {
    CurvedVal driver = Ramp(1, 0, 0, 100);
    driver.SetInVal(0.25);
    CurvedVal follower;
    follower.SetCurve("b#0,1,0,1,#       ~~", &driver);
    EXPECT_DOUBLE_EQ(follower.GetInVal(), 0.25);

    // The flag belongs to the driver, not to the follower: the driver decides whether its in value
    // or its output is passed on. Reading it through the link also updates its mLastOutVal.
    driver.mLinkOutput = true;
    EXPECT_DOUBLE_EQ(follower.GetInVal(), 25.0);
    EXPECT_DOUBLE_EQ(driver.mLastOutVal, 25.0);
}

// Following a cycle of links would never end, so SetCurve drops the link that would close one,
// whether it runs through another value or straight back to itself. The link already in place from
// b to a survives.
TEST_F(CurvedValTest, LinkThatWouldMakeACycleIsDropped) {
    CurvedVal a, b;
    a.SetCurve("b#0,1,0,1,#        ~~", nullptr);
    b.SetCurve("b#0,1,0,1,#        ~~", &a);
    a.SetCurve("b#0,1,0,1,#        ~~", &b);
    EXPECT_EQ(a.mLinkedVal, nullptr);
    EXPECT_EQ(b.mLinkedVal, &a);
    a.SetCurve("b#0,1,0,1,#        ~~", &a);
    EXPECT_EQ(a.mLinkedVal, nullptr);
    a.SetInVal(0.5);
    EXPECT_DOUBLE_EQ(b.GetInVal(), 0.5);
}

TEST_F(CurvedValTest, SetCurveRestartsTheValue) {
    CurvedVal value = Ramp(1, 0);
    value.SetInVal(5.0);
    ASSERT_TRUE(value.mTriggered);
    // The restart goes to in min rather than to 0, which only an in min other than 0 can show.
    value.mInMin = 0.5;
    value.SetCurve("b#0,1,0,2,#         ~~", nullptr);
    EXPECT_EQ(value.mRamp, 6);
    EXPECT_EQ(value.mInVal, 0.5);
    EXPECT_FALSE(value.mTriggered);
    EXPECT_EQ(value.mInMax, 2.0);
}

// With two points at rest the curve is 3t^2 - 2t^3: at 0.25 that is 0.15625, giving 11.5625.
// SetOutRange comes after SetCurve because the string brings its own out range.
TEST_F(CurvedValTest, HermiteCurveRisesSmoothlyWithinItsOutRange) {
    CurvedVal value;
    value.SetCurve("b+0,1,0,1,####         ~~###", nullptr);
    value.SetOutRange(10, 20);
    for (double in : {0.0, 0.25, 0.5, 0.8, 1.0}) {
        SCOPED_TRACE(in);
        EXPECT_NEAR(value.GetOutVal(in), 10 + 10 * (3 * in * in - 2 * in * in * in), 1e-4);
    }
    // Outside the in range the curve is extrapolated, then limited.
    value.SetOutRange(20, 10);
    // Out min is now above out max, so the limits have to be put in order before they are applied.
    EXPECT_LE(value.GetOutVal(-0.5), 20.0);
    EXPECT_GE(value.GetOutVal(-0.5), 10.0);
}

// One point makes no segment to interpolate along, so the result is the out min of 5.
TEST_F(CurvedValTest, HermiteCurveWithOnePointGivesOutMin) {
    CurvedVal value;
    value.SetCurve("b+5,9,0,1,~###", nullptr);
    EXPECT_EQ(value.GetOutVal(0.5), 5.0);
}

TEST_F(CurvedValTest, CurvePingPongRunsTheCurveForwardAndBack) {
    CurvedVal value;
    value.SetCurve("b#0,1,0,1,#          ~~", nullptr);
    value.SetMode(2);
    EXPECT_NEAR(value.GetOutVal(0.25), 0.5, 1e-3);
    EXPECT_NEAR(value.GetOutVal(0.5), 1.0, 1e-6);
    EXPECT_NEAR(value.GetOutVal(0.75), 0.5, 1e-3);
}

// An in value below in min would have indexed the table before its start.
TEST_F(CurvedValTest, TableCurveBelowItsInRangeReadsTheFirstEntry) {
    CurvedVal value;
    value.SetCurve("b#3,4,0,1,~           #~", nullptr);
    // Mode 5 keeps -2.0 as it is. Clamping would turn it into 0 and never exercise the low end of
    // the table.
    value.SetMode(5);
    value.SetInVal(-2.0);
    EXPECT_DOUBLE_EQ(value.GetOutVal(), 4.0);
    // Every ordered comparison with NaN is false, so a plain check for values below in min would
    // not catch it.
    EXPECT_DOUBLE_EQ(value.GetOutVal(std::nan("")), 4.0);
}

} // namespace
} // namespace Nuzo
