/*
 * Checks how a curve string is split into header, fields and points, and what the shared cache
 * keeps from the string that first used a points part. ParseDataString sets the value's own flags
 * and ranges; SetCurve also attaches a record that holds the points and a sampled table. Since
 * values with the same points part share a record, the order of the SetCurve calls in the reuse
 * tests matters. The other tests look at the table, the output or the point slopes directly.
 */
#include "source/toolkit/CurveCacheRecord.h"
#include "source/toolkit/CurvedVal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Nuzo {
namespace {

// Every test uses points parts of its own, since the cache is shared by the
// whole program.

struct HeaderRow {
    const char* name;
    std::string curve;
    double outMin, outMax, increment, inMax;
    bool noClip, endReportedOnce, linkOutput, useHermite, timeBased;
};

TEST(CurveStringTest, HeaderFlagsAndFieldsSetTheValue) {
    // The character after 'b' is a flag digit counted from '#': 1 no clip, 2 end reported once, 4
    // link output, 8 Hermite, 16 time based. So ';' is 24, Hermite and time based, while 'K' is
    // 40, of which just the 8 counts. A field needs its closing comma to be taken, and "1e5" is no
    // number here and reads as 0.
    const HeaderRow rows[] = {
        {"game curve", "b+0,1,0,1,####         ~~###", 0, 1, 0, 1, false, false, false, true, false},
        {"time based", "b;-2.5,4,0.01,2,####     ~~###", -2.5, 4, 0.01f, 2, false, false, false, true, true},
        {"low flags", "b*1,2,3,4,#", 1, 2, 3, 4, true, true, true, false, false},
        {"high flag bits ignored", "bK0,1,0,1,$", 0, 1, 0, 1, false, false, false, true, false},
        {"short form keeps in max", "a0.5,2,0.25,%", 0.5, 2, 0.25, 3, false, false, false, false, false},
        {"any other header is short", "x7,8,9,&", 7, 8, 9, 3, false, false, false, false, false},
        {"single precision", "b#0.3,1.1,0,1,'", 0.3f, 1.1f, 0, 1, false, false, false, false, false},
        {"field that is no number", "b#x,1e5,-,.5,(", 0, 0, 0, 0.5, false, false, false, false, false},
        {"in max field missing its comma", "b#2,3,4,5", 2, 3, 4, 3, false, false, false, false, false},
        {"out max missing its comma", "b#2,3", 2, 1, 0, 3, false, false, false, false, false},
        {"no comma at all", "b*abc", 0, 1, 0, 3, true, true, true, true, false},
        {"empty", "", 0, 1, 0, 3, false, false, false, true, false},
    };
    for (const HeaderRow& row : rows) {
        SCOPED_TRACE(row.name);
        CurvedVal value;
        // Values no row expects, except the in max of 3, show what parsing resets: the out range
        // goes back to 0 and 1 and the increment to 0, while an in max that the string does not
        // supply stays 3.
        value.mInMax = 3;
        value.mIncrement = 99;
        value.SetOutRange(-7, -8);
        value.ParseDataString(row.curve);
        EXPECT_EQ(value.mOutMin, row.outMin);
        EXPECT_EQ(value.mOutMax, row.outMax);
        EXPECT_EQ(value.mIncrement, row.increment);
        EXPECT_EQ(value.mInMax, row.inMax);
        EXPECT_EQ(value.mNoClip, row.noClip);
        EXPECT_EQ(value.mEndReportedOnce, row.endReportedOnce);
        EXPECT_EQ(value.mLinkOutput, row.linkOutput);
        EXPECT_EQ(value.mUseHermite, row.useHermite);
        EXPECT_EQ(value.mTimeBased, row.timeBased);
    }
}

TEST(CurveStringTest, ACommaInThePointsPartIsADigit) {
    CurvedVal value;
    // The fourth comma ends the fields. After it, " ,,###" is a point: x advances 0.1 + 9 / 900 =
    // 0.11, y is 9 / 90 and the angle is 0.
    value.SetCurve("b+0,1,0,1,#### ,,### ~~###", nullptr);
    ASSERT_NE(value.mCurveRecord, nullptr);
    EXPECT_EQ(value.mCurveRecord->mHermite.mPoints.size(), 3u);
    EXPECT_EQ(value.mInMax, 1.0);
}

TEST(CurveStringTest, StringWithoutFieldsKeepsThePreviousRecord) {
    CurvedVal value;
    value.SetCurve("b+0,1,0,1,#### ~~###", nullptr);
    CurvedVal::CurveCacheRecord* const record = value.mCurveRecord;
    ASSERT_NE(record, nullptr);
    value.SetCurve("b#no fields here", nullptr);
    EXPECT_EQ(value.mCurveRecord, record);
    // The out min has its comma and is taken, but no points part follows, so the fields can change
    // while the record stays.
    value.SetCurve("b#4,5", nullptr);
    EXPECT_EQ(value.mCurveRecord, record);
    EXPECT_EQ(value.mOutMin, 4.0);
}

TEST(CurveStringTest, SamePointsPartSharesOneRecord) {
    CurvedVal first, second;
    first.SetCurve("b+0,1,0,1,####   ~~###", nullptr);
    second.SetCurve("b;5,6,0.5,2,####   ~~###", nullptr);
    EXPECT_EQ(first.mCurveRecord, second.mCurveRecord);
    // The record keeps the whole string that created it, although the cache key is the points part
    // alone.
    EXPECT_EQ(first.mCurveRecord->mCurveString, "b+0,1,0,1,####   ~~###");
    EXPECT_EQ(CurvedVal::mCurveCacheMap.count("####   ~~###"), 1u);
    // The flags and fields are the second string's own.
    EXPECT_TRUE(second.mTimeBased);
    EXPECT_EQ(second.mOutMin, 5.0);
}

// Points y = 0, 1, 1, 0: the spline overshoots above 1 between the two
// middle points.
#define ZR_OVERSHOOT_POINTS "#   #~   #~    ##"

// The points lie at x = 0, 0.3, 0.6 and 1. The string with '$', the no clip flag, must come first,
// because it builds the table that the second value then reuses.
TEST(CurveStringTest, ReusedRecordKeepsTheFirstStringsLimiting) {
    CurvedVal unlimited, limited;
    unlimited.SetCurve("b$0,1,0,1," ZR_OVERSHOOT_POINTS, nullptr);
    limited.SetCurve("b#0,1,0,1," ZR_OVERSHOOT_POINTS, nullptr);
    ASSERT_EQ(unlimited.mCurveRecord, limited.mCurveRecord);
    const auto& table = limited.mCurveRecord->mTable;
    EXPECT_GT(*std::max_element(table.begin(), table.end()), 1.0f);
    // 0.45 is midway between the two points at y = 1, where the spline stands above them.
    limited.SetInVal(0.45);
    EXPECT_GT(limited.GetOutVal(), 1.0);
}

TEST(CurveStringTest, TableIsLimitedUnlessTheFlagSaysNot) {
    CurvedVal limited;
    // One space fewer than in ZR_OVERSHOOT_POINTS makes this a different cache key, so the table
    // is built under this string's own flags.
    limited.SetCurve("b#0,1,0,1,#  #~   #~    ##", nullptr);
    const auto& table = limited.mCurveRecord->mTable;
    EXPECT_EQ(*std::max_element(table.begin(), table.end()), 1.0f);
    EXPECT_GE(*std::min_element(table.begin(), table.end()), 0.0f);
}

// The points are not read again under a later string's Hermite flag: read
// with angles, this points part would hold no point at all.
TEST(CurveStringTest, ReusedRecordKeepsTheFirstStringsPoints) {
    CurvedVal table, hermite;
    table.SetCurve("b#0,1,0,1,# ~~", nullptr);
    hermite.SetCurve("b+0,10,0,1,# ~~", nullptr);
    ASSERT_EQ(table.mCurveRecord, hermite.mCurveRecord);
    EXPECT_EQ(hermite.mCurveRecord->mHermite.mPoints.size(), 2u);
    // The second point is at x = 0.1 + 90 / 900 = 0.2 with y = 1, which the out range 0 to 10
    // turns into 10.
    hermite.SetInVal(0.2);
    EXPECT_NEAR(hermite.GetOutVal(), 10.0, 1e-4);
}

// Two points (0, 0) and (1, 1): x(t) and y(t) are the same smooth step, so
// the sampled table is the straight line y = x.
TEST(CurveStringTest, TableSamplesTheSplineByX) {
    CurvedVal value;
    value.SetCurve("b#0,1,0,1,#         ~~", nullptr);
    const auto& table = value.mCurveRecord->mTable;
    // Steps of 91 end at entry 8190, so the last entry, 8191, has its own exact check below.
    for (int i = 0; i < CurvedVal::CurveCacheRecord::kTableSize; i += 91)
        ASSERT_NEAR(table[static_cast<size_t>(i)], i / 8191.0f, 2e-4f) << "entry " << i;
    EXPECT_EQ(table[8191], 1.0f);
}

TEST(CurveStringTest, EndOfTheInRangeReadsTheLastEntryExactly) {
    CurvedVal value;
    // The points are (0, 0), (0.5, 55 / 90) and (1, 14 / 90), so the last entry differs clearly
    // from its neighbours on the curve and from 1.
    value.SetCurve("b#0,1,0,1,#    ~Z    ~1", nullptr);
    const auto& record = *value.mCurveRecord;
    EXPECT_FLOAT_EQ(record.mTable[8191], 14.0f / 90);
    EXPECT_EQ(record.TableValue(1.0f), record.mTable[8191]);
    value.SetOutRange(10, 20);
    EXPECT_DOUBLE_EQ(value.GetOutVal(1.0), 10 + record.mTable[8191] * 10.0);
    // An input past the in max of 1 is held to the end of the range, giving the same 10 + 14 / 90
    // * 10, about 11.56.
    EXPECT_DOUBLE_EQ(value.GetOutVal(7.0), 10 + record.mTable[8191] * 10.0);
}

TEST(CurveStringTest, TableHoldsTheLastValuePastTheLastPoint) {
    CurvedVal value;
    value.SetCurve("b#0,1,0,1,#  ~Y", nullptr);
    const auto& table = value.mCurveRecord->mTable;
    // Two spaces and '~' put the point at x = 0.3, which rounds to entry 2457; 'Y' is digit 54, so
    // y is 0.6 from there on.
    const int lastPoint = static_cast<int>(8191 * 0.3f + 0.5f);
    for (int i = lastPoint; i < 8192; ++i)
        ASSERT_FLOAT_EQ(table[static_cast<size_t>(i)], 54.0f / 90) << "entry " << i;
}

TEST(CurveStringTest, PointsOnOneEntryLeaveNoNonFiniteEntries) {
    CurvedVal value;
    // Three points share x = 0, with y = 0, 1 and 0, before the one at (1, 1). Dividing by their
    // zero distance in x would put infinities or NaN in the table.
    value.SetCurve("b#0,1,0,1,##~##         ~~", nullptr);
    for (float entry : value.mCurveRecord->mTable)
        ASSERT_TRUE(std::isfinite(entry));
}

TEST(CurveStringTest, HermiteCurveStoresPointSlopes) {
    CurvedVal value;
    value.SetCurve("b+0,1,0,1,#.9P     ~~###", nullptr);
    const auto& points = value.mCurveRecord->mHermite.mPoints;
    ASSERT_EQ(points.size(), 2u);
    // Angle digits ". 9 P" are 11 22 45: (11 * 90 + 22) * 90 + 45 = 91125, 45 degrees.
    EXPECT_NEAR(points[0].mSlope, 1.0f, 1e-3f);
    // The slope is the tangent of the angle: 45 degrees gives 1 above, and "###" gives exactly 0.
    EXPECT_EQ(points[1].mSlope, 0.0f);
}

} // namespace
} // namespace Nuzo
