/*
 * Pins down the conventions of the 3x3 matrix and of the 2D transform built on it. Points are
 * column vectors multiplied from the right, so a transform step added later ends up on the left of
 * the product and acts later. Positive angles turn counter-clockwise as seen on a screen whose y
 * axis points down. Expected matrices come from FromRows, and points go through Apply.
 */
#include "NuzoAppFramework/geometry/NuzoMatrix3.h"
#include "NuzoAppFramework/geometry/NuzoTransform2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace Nuzo {
namespace {

// Entries are given row by row, so c and f are the ones that carry a translation in x and y.
NuzoMatrix3 FromRows(float a, float b, float c, float d, float e, float f, float g, float h, float i) {
    NuzoMatrix3 m;
    m.m00 = a; m.m01 = b; m.m02 = c;
    m.m10 = d; m.m11 = e; m.m12 = f;
    m.m20 = g; m.m21 = h; m.m22 = i;
    return m;
}

// The third component is 1 so that the translation column takes effect; with 0 only rotation and
// scale would show.
NuzoVector3 Apply(NuzoMatrix3 const& m, float x, float y) { return m * NuzoVector3{x, y, 1.0f}; }

TEST(NuzoMatrix3Test, DefaultIsIdentity) {
    EXPECT_EQ(NuzoMatrix3(), FromRows(1, 0, 0, 0, 1, 0, 0, 0, 1));
    EXPECT_EQ(NuzoTransform2D(), NuzoMatrix3());
}

TEST(NuzoMatrix3Test, ProductIsRowTimesColumn) {
    const NuzoMatrix3 a = FromRows(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const NuzoMatrix3 b = FromRows(9, 8, 7, 6, 5, 4, 3, 2, 1);
    // The top-left entry is 1*9 + 2*6 + 3*3 = 30. The reversed product below starts with 9*1 + 8*4
    // + 7*7 = 90, so swapped operands cannot pass.
    EXPECT_EQ(a * b, FromRows(30, 24, 18, 84, 69, 54, 138, 114, 90));
    EXPECT_EQ(b * a, FromRows(90, 114, 138, 54, 69, 84, 18, 24, 30));
}

TEST(NuzoMatrix3Test, ProductStartsFromPositiveZero) {
    // Summing onto +0 turns a product of -0 terms into +0.
    const NuzoMatrix3 zeroes = FromRows(-0.0f, 0, 0, 0, 0, 0, 0, 0, 0);
    const NuzoMatrix3 product = zeroes * FromRows(1, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(std::signbit(product.m00));
}

TEST(NuzoMatrix3Test, VectorProduct) {
    const NuzoVector3 v = FromRows(1, 2, 3, 4, 5, 6, 7, 8, 9) * NuzoVector3{1, 10, 100};
    // The powers of ten show which entry met which component: 1*1 + 2*10 + 3*100 = 321.
    EXPECT_FLOAT_EQ(v.x, 321);
    EXPECT_FLOAT_EQ(v.y, 654);
    EXPECT_FLOAT_EQ(v.z, 987);
}

TEST(NuzoTransform2DTest, QuarterTurnMovesRightToUpTheScreen) {
    NuzoTransform2D t;
    t.RotateRad(std::numbers::pi_v<float> / 2);
    const NuzoVector3 p = Apply(t, 1, 0);
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_NEAR(p.y, -1.0f, 1e-6f);
}

TEST(NuzoTransform2DTest, StepsActInCallOrder) {
    NuzoTransform2D t;
    // Scaling first would leave the origin where it is and give x = 1 instead of 3.
    t.Translate(1, 0);
    t.Scale(3, 3);
    const NuzoVector3 p = Apply(t, 0, 0);
    // Moved first, then scaled: (0 + 1) * 3.
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, 0);
}

struct PivotRow {
    std::string name;
    float angle;
    float x;
    float y;
};

TEST(NuzoTransform2DTest, RotatesAboutAPivotAndPlacesIt) {
    const PivotRow rows[] = {
        {"quarter turn", std::numbers::pi_v<float> / 2, 5, 7},
        {"half turn", std::numbers::pi_v<float>, -3, 0},
        {"small angle", 0.3f, 100, 200},
    };
    for (const PivotRow& row : rows) {
        SCOPED_TRACE(row.name);
        NuzoTransform2D t;
        // The pivot (10, 10) goes to the origin, the rotation happens there, and the last step
        // moves it back plus the row's offset. In the first row the pivot ends at (15, 17).
        t.Translate(-10, -10);
        t.RotateRad(row.angle);
        t.Translate(10 + row.x, 10 + row.y);
        const NuzoVector3 pivot = Apply(t, 10, 10);
        EXPECT_NEAR(pivot.x, 10 + row.x, 1e-4f);
        EXPECT_NEAR(pivot.y, 10 + row.y, 1e-4f);
        // A point one unit right of the pivot turns counter-clockwise on a
        // y-down screen.
        const NuzoVector3 arm = Apply(t, 11, 10);
        // Subtracting the pivot cancels both translations and leaves the rotated unit arm, which
        // is (0, -1) for the quarter turn.
        EXPECT_NEAR(arm.x - pivot.x, std::cos(row.angle), 1e-4f);
        EXPECT_NEAR(arm.y - pivot.y, -std::sin(row.angle), 1e-4f);
    }
}

TEST(NuzoTransform2DTest, AssignsFromMatrix) {
    // The bottom row is not 0, 0, 1, which shows that assignment and construction copy all nine
    // entries unchanged.
    const NuzoMatrix3 m = FromRows(1, 2, 3, 4, 5, 6, 7, 8, 9);
    NuzoTransform2D t;
    t = m;
    EXPECT_EQ(t, m);
    EXPECT_EQ(NuzoTransform2D(m), m);
}

} // namespace
} // namespace Nuzo
