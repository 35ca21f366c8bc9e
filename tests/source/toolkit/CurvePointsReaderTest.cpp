/*
 * Checks how a curve's points text turns into data points, and where reading ends when the text is
 * malformed. Both tests are table-driven and read each row whole through ReadAll. The first
 * compares x, y and angle, the second just the number of points kept.
 */
#include "source/toolkit/CurvePointsReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Nuzo {
namespace {

struct PointsRow {
    const char* name;
    std::string text;
    bool withAngles;
    std::vector<CurvedVal::DataPoint> expected;
};

TEST(CurvePointsReaderTest, ReadsPointsSeparatorsAndAngles) {
    // A digit is the character's distance from '#', less one past the backslash, so ']' is 57 and
    // '~' is 90. The first point has no advance; a later one adds 0.1 per space plus digit / 900,
    // so nine spaces and '~' move x by 1. The next digit over 90 is y, and with angles three base
    // 90 digits follow.
    const PointsRow rows[] = {
        {"smooth rise", "####         ~~###", true, {{0, 0, 0}, {1, 1, 0}}},
        {"single point", "O", false, {{0, 44.0f / 90, 0}}},
        {"advance digit only", "#$~", false, {{0, 0, 0}, {1.0f / 900, 1, 0}}},
        {"comma is a digit", "#,~", false, {{0, 0, 0}, {0.01f, 1, 0}}},
        {"digits after the backslash", "#]^", false, {{0, 0, 0}, {57.0f / 900, 58.0f / 90, 0}}},
        {"spaces never pass 1", "#               ##", false, {{0, 0, 0}, {1, 0, 0}}},
        {"angle digits in base 90", "#$## #,##&", true, {{0, 0, 4.0f}, {0.1f, 9.0f / 90, 3 * 360.0f / 729000}}},
        {"largest digits", "#~~~", true, {{0, 0, 737190 * 360.0f / 729000}}},
        {"empty", "", false, {}},
    };
    for (const PointsRow& row : rows) {
        SCOPED_TRACE(row.name);
        const auto points = CurvePointsReader(row.text, row.withAngles).ReadAll();
        ASSERT_EQ(points.size(), row.expected.size());
        for (size_t i = 0; i < points.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(points[i].mX, row.expected[i].mX, 1e-6f);
            EXPECT_FLOAT_EQ(points[i].mY, row.expected[i].mY);
            EXPECT_NEAR(points[i].mAngle, row.expected[i].mAngle, 1e-4f);
        }
    }
}

// A malformed run of points keeps what was read before the fault.
TEST(CurvePointsReaderTest, StopsAtTheFirstMalformedPart) {
    struct Row {
        const char* name;
        std::string text;
        bool withAngles;
        size_t expectedCount;
    };
    // In "#### ~##" the second point has one angle digit of three, so it is dropped whole and the
    // count stays 1.
    const Row rows[] = {
        {"backslash as a digit", "# ~\\", false, 1},
        {"character outside the alphabet", "# ~~ \x7f~", false, 2},
        {"trailing spaces", "# ~~   ", false, 2},
        {"separator without a point", "# ~~ ~", false, 2},
        {"angle digits cut short", "#### ~##", true, 1},
        {"first point cut short", "##", true, 0},
        {"high byte", "\xff", false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CurvePointsReader(row.text, row.withAngles).ReadAll().size(), row.expectedCount);
    }
}

} // namespace
} // namespace Nuzo
