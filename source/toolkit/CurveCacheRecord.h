#pragma once
// One parsed curve of the shared curve cache: the curve sampled into a table
// of 8192 entries (entry i at x = i / 8191), its Hermite form, and the curve
// string it was built from. Both forms map x in [0, 1] to y.

#include "source/toolkit/CurvedVal.h"

#include "NuzoAppFramework/math/NuzoMathHermite.h"

#include <array>
#include <string>
#include <vector>

namespace Nuzo {

struct CurvedVal::CurveCacheRecord {
    static constexpr int kTableSize = 8192;
    static constexpr int kLastEntry = kTableSize - 1;

    // Fills the table and the Hermite points from the parsed points; the
    // Hermite pieces are left to be built on first use.
    void Build(const std::vector<DataPoint>& points, bool noClip, const std::string& curveString);

    // The table read at t, blending neighbouring entries; t is clamped to
    // [0, 1], and 1 reads the last entry exactly.
    float TableValue(float t) const;
    float HermiteValue(float t) { return mHermite.Evaluate(t); }

    std::array<float, kTableSize> mTable{};
    NuzoMathHermite mHermite;
    std::string mCurveString;

private:
    void GenerateTable(const std::vector<DataPoint>& points, bool noClip);
};

} // namespace Nuzo
