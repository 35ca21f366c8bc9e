/*
 * Checks a curve of cubic pieces through points given as x, value and slope. SetPoints stores the
 * points and marks pieces built earlier as stale; BuildPieces, or the first Evaluate after it,
 * works out one cubic for each neighbouring pair. The tests read mPieces and mPiecesBuilt directly
 * to see that step, and otherwise compare Evaluate with values worked out by hand.
 */
#include "NuzoAppFramework/math/NuzoMathHermite.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Nuzo {
namespace {

NuzoMathHermite HermiteThrough(std::vector<NuzoMathHermite::SPoint> points) {
    NuzoMathHermite hermite;
    hermite.SetPoints(std::move(points));
    return hermite;
}

TEST(NuzoMathHermiteTest, FlatEndsGiveSmoothStep) {
    NuzoMathHermite hermite = HermiteThrough({{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}});
    for (float t : {0.0f, 0.2f, 0.5f, 0.9f}) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(hermite.Evaluate(t), 3.0f * t * t - 2.0f * t * t * t, 1e-6f);
    }
}

TEST(NuzoMathHermiteTest, PiecesMeetTheirPointsWithTheirSlopes) {
    NuzoMathHermite hermite =
        HermiteThrough({{0.0f, 0.0f, 1.0f}, {0.5f, 0.25f, 0.0f}, {1.0f, 1.0f, 2.0f}});
    hermite.BuildPieces();
    ASSERT_EQ(hermite.mPieces.size(), 2u);
    EXPECT_NEAR(hermite.Evaluate(0.5f), 0.25f, 1e-6f);
    // Just left of the joint the first piece answers, so both pieces have to agree on 0.25 there.
    EXPECT_NEAR(hermite.Evaluate(0.4999f), 0.25f, 1e-3f);
    const float h = 1e-3f;
    EXPECT_NEAR((hermite.Evaluate(h) - hermite.Evaluate(0.0f)) / h, 1.0f, 1e-2f);
    EXPECT_NEAR((hermite.Evaluate(0.5f + h) - hermite.Evaluate(0.5f - h)) / (2 * h), 0.0f, 1e-2f);
}

TEST(NuzoMathHermiteTest, HoldsLastValueAtAndPastTheEnd) {
    NuzoMathHermite hermite = HermiteThrough({{0.0f, 0.0f, 0.0f}, {0.5f, 0.7f, 0.0f}});
    EXPECT_FLOAT_EQ(hermite.Evaluate(0.5f), 0.7f);
    EXPECT_FLOAT_EQ(hermite.Evaluate(3.0f), 0.7f);
}

TEST(NuzoMathHermiteTest, ExtrapolatesTheFirstPieceBeforeTheStart) {
    NuzoMathHermite hermite = HermiteThrough({{0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f}});
    // With both slopes 1 the first cubic reduces to y = x, so running it on to -0.5 gives -0.5.
    EXPECT_NEAR(hermite.Evaluate(-0.5f), -0.5f, 1e-6f);
}

TEST(NuzoMathHermiteTest, FewerThanTwoPointsGiveZero) {
    NuzoMathHermite none;
    EXPECT_EQ(none.Evaluate(0.5f), 0.0f);
    NuzoMathHermite one = HermiteThrough({{0.0f, 0.6f, 0.0f}});
    EXPECT_EQ(one.Evaluate(-1.0f), 0.0f);
    EXPECT_TRUE(one.mPiecesBuilt);
}

TEST(NuzoMathHermiteTest, PointsAtTheSameXGiveNoNonFiniteValues) {
    NuzoMathHermite hermite =
        HermiteThrough({{0.0f, 0.2f, 0.0f}, {0.0f, 0.8f, 0.0f}, {1.0f, 1.0f, 0.0f}});
    for (float t : {-0.5f, 0.0f, 0.5f}) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(std::isfinite(hermite.Evaluate(t)));
    }
    // Of the two points at x = 0 the later one counts: 0.8, not 0.2.
    EXPECT_NEAR(hermite.Evaluate(0.0f), 0.8f, 1e-6f);
}

TEST(NuzoMathHermiteTest, NewPointsDropTheBuiltPieces) {
    NuzoMathHermite hermite = HermiteThrough({{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}});
    hermite.BuildPieces();
    hermite.SetPoints({{0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}});
    EXPECT_FALSE(hermite.mPiecesBuilt);
    // Both ends now sit at 1 with flat slopes; the old pieces would give 0.5 here.
    EXPECT_FLOAT_EQ(hermite.Evaluate(0.5f), 1.0f);
}

} // namespace
} // namespace Nuzo
