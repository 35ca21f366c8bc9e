/*
 * Pins down the curve that BSpline builds through its points: smooth and linear modes, behaviour
 * past the ends, and evaluation without fitting coefficients. Points go in first, CalculateSpline
 * then derives coefficients and chord lengths, and GetXPoint and GetYPoint evaluate them. The
 * parameter counts segments, so three points span 0 to 2.
 */
#include "NuzoAppFramework/math/BSpline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Nuzo {
namespace {

BSpline SplineThrough(std::initializer_list<std::pair<float, float>> points, bool linear = false) {
    BSpline spline;
    for (const auto& [x, y] : points)
        spline.AddPoint(x, y);
    // Comes after the last AddPoint, since a point added later has no coefficients.
    spline.CalculateSpline(linear);
    return spline;
}

TEST(BSplineTest, TwoPointsGiveSmoothStepWithFlatEnds) {
    const BSpline spline = SplineThrough({{0.0f, 0.0f}, {10.0f, 20.0f}});
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        SCOPED_TRACE(t);
        // At t = 0.25 this is 0.1875 - 0.03125 = 0.15625, so x is 1.5625.
        const float step = 3.0f * t * t - 2.0f * t * t * t;
        EXPECT_NEAR(spline.GetXPoint(t), 10.0f * step, 1e-4f);
        EXPECT_NEAR(spline.GetYPoint(t), 20.0f * step, 1e-4f);
    }
    EXPECT_NEAR(spline.GetXPoint(0.5f), 5.0f, 1e-5f);
}

TEST(BSplineTest, ThreePointsGiveJoinedCubicsWithSharedSlopeAndCurvature) {
    const BSpline spline = SplineThrough({{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}});
    // Four values per segment, cubic term first. At the join both cubics give 1, slope 1.5 and
    // curvature 0.
    const std::vector<float> expected = {-0.5f, 1.5f, 0.0f, 0.0f, -0.5f, 0.0f, 1.5f, 1.0f};
    ASSERT_EQ(spline.mXCoef.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(spline.mXCoef[i], expected[i], 1e-5f) << "coefficient " << i;
    EXPECT_NEAR(spline.GetXPoint(0.5f), 5.0f / 16.0f, 1e-5f);
    EXPECT_NEAR(spline.GetXPoint(1.0f), 1.0f, 1e-5f);
    // Segment 1 at its middle: -0.0625 + 0.75 + 1 = 27/16.
    EXPECT_NEAR(spline.GetXPoint(1.5f), 27.0f / 16.0f, 1e-5f);
}

TEST(BSplineTest, LinearModeJoinsPointsByStraightSegments) {
    const BSpline spline = SplineThrough({{0.0f, 0.0f}, {10.0f, 20.0f}}, true);
    EXPECT_FLOAT_EQ(spline.GetXPoint(0.25f), 2.5f);
    EXPECT_FLOAT_EQ(spline.GetYPoint(0.25f), 5.0f);
    EXPECT_EQ(spline.mXCoef, (std::vector<float>{0.0f, 0.0f, 10.0f, 0.0f}));
}

TEST(BSplineTest, ParametersOutsideTheCurveGiveItsEndPoints) {
    const BSpline spline = SplineThrough({{1.0f, 2.0f}, {4.0f, 3.0f}, {9.0f, 7.0f}});
    EXPECT_FLOAT_EQ(spline.GetXPoint(-3.0f), 1.0f);
    EXPECT_FLOAT_EQ(spline.GetYPoint(-0.5f), 2.0f);
    EXPECT_NEAR(spline.GetXPoint(2.0f), 9.0f, 1e-5f);
    EXPECT_NEAR(spline.GetXPoint(7.0f), 9.0f, 1e-5f);
    EXPECT_NEAR(spline.GetYPoint(7.0f), 7.0f, 1e-5f);
}

TEST(BSplineTest, ArcLengthsAreChordLengths) {
    const BSpline spline = SplineThrough({{0.0f, 0.0f}, {3.0f, 4.0f}, {3.0f, 5.0f}});
    // Straight distances between neighbours, not lengths along the curve: a 3-4-5 triangle, then
    // one unit up.
    EXPECT_EQ(spline.mArcLengths, (std::vector<float>{5.0f, 1.0f}));
}

TEST(BSplineTest, OnePointLeavesCoefficientsAsTheyWere) {
    BSpline spline;
    spline.mXCoef = {1.0f, 2.0f, 3.0f, 4.0f};
    spline.AddPoint(5.0f, 6.0f);
    spline.CalculateSpline(false);
    EXPECT_EQ(spline.mXCoef, (std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f}));
    EXPECT_TRUE(spline.mYCoef.empty());
    EXPECT_TRUE(spline.mArcLengths.empty());
}

// Evaluating without coefficients for the current points must not read past
// the coefficient arrays; it falls back to the points themselves.
TEST(BSplineTest, SplineWithoutMatchingCoefficientsGivesPointValues) {
    BSpline empty;
    EXPECT_EQ(empty.GetXPoint(0.5f), 0.0f);

    BSpline single;
    single.AddPoint(5.0f, 6.0f);
    EXPECT_EQ(single.GetXPoint(3.0f), 5.0f);
    EXPECT_EQ(single.GetYPoint(-1.0f), 6.0f);

    BSpline stale = SplineThrough({{0.0f, 0.0f}, {1.0f, 1.0f}});
    stale.AddPoint(2.0f, 8.0f);
    // Only segment 0 has coefficients, so 1.5 falls back to the point that starts segment 1.
    EXPECT_EQ(stale.GetYPoint(1.5f), 1.0f);
    EXPECT_EQ(stale.GetYPoint(9.0f), 8.0f);
    // NaN fails every ordered comparison, so range checks alone cannot catch it.
    EXPECT_EQ(stale.GetYPoint(std::nanf("")), 0.0f);
}

} // namespace
} // namespace Nuzo
