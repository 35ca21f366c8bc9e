/*
 * Fixes the edge rules of the integer rectangle: left and top belong to it, right and bottom do
 * not. Intersection, Contains and Intersects are run over tables of rectangles, and the
 * two-rectangle operations are tried in both orders because the result must not depend on which
 * one is the receiver. Touching rectangles are the case to watch: Intersection keeps their
 * position with a zero width or height, while Intersects reports false. A last test covers points
 * of doubles and the default point.
 */
#include "NuzoAppFramework/geometry/Rect.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/NuzoAppFramework/geometry/GeometryPrinters.h"

namespace Nuzo {
namespace {

using Rect = TRect<int>;

struct IntersectionRow {
    std::string name;
    Rect a;
    Rect b;
    Rect expected;
};

TEST(RectTest, Intersection) {
    // Left and top are the larger of the two, right and bottom the smaller. For the touching row
    // that gives left 10 and right min(10, 15) = 10, so width 0 and height 5. Once there is a gap,
    // even on one axis, the whole result becomes zero, position included.
    const IntersectionRow rows[] = {
        {"apart gives all zero", Rect(0, 0, 10, 10), Rect(20, 20, 5, 5), Rect(0, 0, 0, 0)},
        {"touching keeps left and top", Rect(0, 0, 10, 10), Rect(10, 0, 5, 5), Rect(10, 0, 0, 5)},
        {"touching along the bottom", Rect(0, 0, 10, 10), Rect(0, 10, 5, 5), Rect(0, 10, 5, 0)},
        {"partial overlap", Rect(0, 0, 10, 10), Rect(5, 5, 10, 10), Rect(5, 5, 5, 5)},
        {"contained", Rect(0, 0, 10, 10), Rect(2, 3, 4, 5), Rect(2, 3, 4, 5)},
        {"negative coordinates", Rect(-10, -10, 15, 15), Rect(0, 0, 10, 10), Rect(0, 0, 5, 5)},
        {"apart in x only", Rect(0, 0, 10, 10), Rect(11, 0, 5, 5), Rect(0, 0, 0, 0)},
        {"apart in y only", Rect(0, 0, 10, 10), Rect(0, 11, 5, 5), Rect(0, 0, 0, 0)},
    };
    for (const IntersectionRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.a.Intersection(row.b), row.expected);
        EXPECT_EQ(row.b.Intersection(row.a), row.expected);
    }
}

struct ContainsRow {
    std::string name;
    int px;
    int py;
    bool inside;
};

TEST(RectTest, ContainsIncludesLeftTopExcludesRightBottom) {
    const Rect rect(0, 0, 10, 10);
    const ContainsRow rows[] = {
        {"top-left corner", 0, 0, true},
        {"last pixel", 9, 9, true},
        {"right edge", 10, 5, false},
        {"bottom edge", 5, 10, false},
        {"left of rect", -1, 5, false},
        {"above rect", 5, -1, false},
    };
    for (const ContainsRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rect.Contains(row.px, row.py), row.inside);
        // The point overload must agree with the two-int overload on each row.
        EXPECT_EQ(rect.Contains(TPoint<int>(row.px, row.py)), row.inside);
    }
}

TEST(RectTest, EmptyRectContainsNothing) {
    // With width 0 the range of x runs from 5 up to but not including 5, so even the rectangle's
    // own corner is outside.
    EXPECT_FALSE(Rect(5, 5, 0, 10).Contains(5, 5));
    EXPECT_FALSE(Rect(5, 5, 10, 0).Contains(5, 5));
}

struct IntersectsRow {
    std::string name;
    Rect a;
    Rect b;
    bool overlap;
};

TEST(RectTest, IntersectsOnlyWhenAreasShare) {
    // The one-pixel row overlaps from 9 up to 10 on both axes; moving the second rectangle to 10
    // on either axis would leave nothing shared.
    const IntersectsRow rows[] = {
        {"touching right edge", Rect(0, 0, 10, 10), Rect(10, 0, 5, 5), false},
        {"touching bottom edge", Rect(0, 0, 10, 10), Rect(0, 10, 5, 5), false},
        {"one pixel shared", Rect(0, 0, 10, 10), Rect(9, 9, 5, 5), true},
        {"contained", Rect(0, 0, 10, 10), Rect(2, 2, 2, 2), true},
        {"apart", Rect(0, 0, 10, 10), Rect(20, 20, 5, 5), false},
    };
    for (const IntersectsRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.a.Intersects(row.b), row.overlap);
        EXPECT_EQ(row.b.Intersects(row.a), row.overlap);
    }
}

TEST(PointTest, HoldsDoubles) {
    TPoint<double> p(1.5, -2.25);
    // Exact comparison works because 1.5 and -2.25 have exact binary representations.
    EXPECT_EQ(p.mX, 1.5);
    EXPECT_EQ(p.mY, -2.25);
    EXPECT_EQ(TPoint<int>(), TPoint<int>(0, 0));
}

} // namespace
} // namespace Nuzo
