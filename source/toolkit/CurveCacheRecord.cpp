#include "source/toolkit/CurveCacheRecord.h"

#include "NuzoAppFramework/math/BSpline.h"

#include <algorithm>
#include <cmath>

namespace Nuzo {

namespace {

using Record = CurvedVal::CurveCacheRecord;

int NearestEntry(float x) { return static_cast<int>(static_cast<float>(Record::kLastEntry) * x + 0.5f); }

std::size_t PointEntry(const CurvedVal::DataPoint& point) {
    return static_cast<std::size_t>(std::clamp(NearestEntry(point.mX), 0, Record::kLastEntry));
}

// Writes the spline's samples into the table in x order. A sample is taken
// only when it does not go back behind the previous one nor past the end of
// its segment; a sample that skips entries fills them along a straight line
// from the previous sample, so the table has no holes.
class TableSampleWriter {
public:
    TableSampleWriter(std::array<float, Record::kTableSize>& table, bool noClip)
        : mTable(table), mNoClip(noClip) {}

    void Add(int index, float y, int segmentEnd) {
        if (index < mLast || index > segmentEnd)
            return;
        if (mHasPrevious) {
            if (index <= mLast + 1) {
                Write(index, y);
            } else {
                const float span = static_cast<float>(index - mLast);
                for (int i = mLast; i <= index; ++i)
                    Write(i, mPreviousY + (y - mPreviousY) * (static_cast<float>(i - mLast) / span));
            }
        }
        mHasPrevious = true;
        mLast = index;
        mPreviousY = y;
    }

private:
    void Write(int index, float y) { mTable[static_cast<std::size_t>(index)] = mNoClip ? y : std::clamp(y, 0.0f, 1.0f); }

    std::array<float, Record::kTableSize>& mTable;
    bool mNoClip;
    bool mHasPrevious = false;
    int mLast = 0;
    float mPreviousY = 0.0f;
};

} // namespace

void CurvedVal::CurveCacheRecord::Build(const std::vector<DataPoint>& points, bool noClip,
                                        const std::string& curveString) {
    GenerateTable(points, noClip);
    mCurveString = curveString;
    std::vector<NuzoMathHermite::SPoint> hermitePoints;
    hermitePoints.reserve(points.size());
    for (const DataPoint& point : points)
        hermitePoints.push_back({point.mX, point.mY, std::tan(point.mAngle * 3.1415927f / 180.0f)});
    mHermite.SetPoints(std::move(hermitePoints));
}

void CurvedVal::CurveCacheRecord::GenerateTable(const std::vector<DataPoint>& points, bool noClip) {
    mTable.fill(0.0f);
    BSpline spline;
    for (const DataPoint& point : points)
        spline.AddPoint(point.mX, point.mY);
    spline.CalculateSpline(false);

    TableSampleWriter writer(mTable, noClip);
    for (std::size_t j = 1; j < points.size(); ++j) {
        const int start = NearestEntry(points[j - 1].mX);
        const int end = NearestEntry(points[j].mX);
        // Two points on the same entry leave nothing to sample between them.
        if (start >= end)
            continue;
        const int steps = end - start;
        for (int k = 0; k <= steps; ++k) {
            const float t = static_cast<float>(j - 1) + static_cast<float>(k) / static_cast<float>(steps);
            writer.Add(NearestEntry(spline.GetXPoint(t)), spline.GetYPoint(t), end);
        }
    }

    // The points themselves are exact, and unlimited.
    for (const DataPoint& point : points)
        mTable[PointEntry(point)] = point.mY;
    // Past the last point the curve holds its last value.
    if (!points.empty()) {
        const auto afterLast = static_cast<std::ptrdiff_t>(PointEntry(points.back())) + 1;
        std::fill(mTable.begin() + afterLast, mTable.end(), points.back().mY);
    }
}

float CurvedVal::CurveCacheRecord::TableValue(float t) const {
    // Negated test so that a NaN also lands on the first entry.
    if (!(t > 0.0f))
        t = 0.0f;
    t = std::min(t, 1.0f);
    const float scaled = t * static_cast<float>(kLastEntry);
    const int k = static_cast<int>(scaled);
    if (k >= kLastEntry)
        return mTable[kLastEntry];
    const float low = mTable[static_cast<std::size_t>(k)];
    const float high = mTable[static_cast<std::size_t>(k) + 1];
    return low + (scaled - static_cast<float>(k)) * (high - low);
}

} // namespace Nuzo
