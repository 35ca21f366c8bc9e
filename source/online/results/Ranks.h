#pragma once
// Experience ranks: rank r is reached at 250000 x r x (r + 1) / 2 points.
// The server's experience is outside input: negative values count as 0 and
// every figure saturates instead of overflowing.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Nuzo {

inline constexpr int64_t kRankStepXp = 250000;

// The server's 64-bit experience, clamped into the signed range.
inline int64_t ClampedXp(uint64_t xp) {
    return static_cast<int64_t>(std::min<uint64_t>(xp, std::numeric_limits<int64_t>::max()));
}

// The rank reached with xp points, answered at once for any 64-bit value.
int ConvertXPToRank(int64_t xp);
// The points at which rank r is reached; 0 for r of 0 or less.
int64_t GetRankXp(int r);
// The points between rank r - 1 and rank r.
int64_t GetRankXpToNextRank(int r);

} // namespace Nuzo
