#include "NuzoAppFramework/math/EquationSystem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Nuzo {
namespace {

TEST(EquationSystemTest, StartsWithZeroMatrixAndSolution) {
    EquationSystem system(3);
    EXPECT_EQ(system.mRowWidth, 4);
    EXPECT_EQ(system.mNextRow, 0);
    EXPECT_EQ(system.mMatrix, std::vector<float>(12, 0.0f));
    EXPECT_EQ(system.mSolution, std::vector<float>(3, 0.0f));
}

// The first equation has no x term, so the solver must swap rows before it
// can eliminate; without pivoting the first pivot would be zero.
TEST(EquationSystemTest, SolvesSystemThatNeedsRowSwaps) {
    EquationSystem system(3);
    system.AddEquation({{1, 2.0f}, {2, 1.0f}}, 7.0f);               //      2y + z = 7
    system.AddEquation({{0, 1.0f}, {1, 1.0f}, {2, 1.0f}}, 6.0f);    //  x +  y + z = 6
    system.AddEquation({{0, 4.0f}, {1, -1.0f}, {2, 2.0f}}, 8.0f);   // 4x -  y + 2z = 8
    ASSERT_TRUE(system.Solve());
    EXPECT_NEAR(system.mSolution[0], 1.0f, 1e-5f);
    EXPECT_NEAR(system.mSolution[1], 2.0f, 1e-5f);
    EXPECT_NEAR(system.mSolution[2], 3.0f, 1e-5f);
}

TEST(EquationSystemTest, SingularSystemReportsFailureWithoutNonFiniteValues) {
    EquationSystem system(2);
    system.AddEquation({{0, 1.0f}, {1, 1.0f}}, 1.0f);
    system.AddEquation({{0, 2.0f}, {1, 2.0f}}, 2.0f);
    EXPECT_FALSE(system.Solve());
    for (float value : system.mSolution)
        EXPECT_TRUE(std::isfinite(value));
}

TEST(EquationSystemTest, IgnoresRowsPastTheLastAndColumnsOutside) {
    EquationSystem system(1);
    system.AddEquation({{0, 2.0f}, {5, 9.0f}, {-1, 9.0f}}, 4.0f);
    system.AddEquation({{0, 7.0f}}, 1.0f);
    EXPECT_EQ(system.mNextRow, 1);
    EXPECT_EQ(system.mMatrix, (std::vector<float>{2.0f, 4.0f}));
    ASSERT_TRUE(system.Solve());
    EXPECT_FLOAT_EQ(system.mSolution[0], 2.0f);
}

} // namespace
} // namespace Nuzo
