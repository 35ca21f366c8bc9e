#pragma once
// Experience ranks: rank r is reached at 250000 x r x (r + 1) / 2 points.
// The server's experience is outside input: negative values count as 0 and
// every figure saturates instead of overflowing.

#include <cstdint>

namespace Nuzo {

inline constexpr int64_t kRankStepXp = 250000;

// The rank reached with xp points, answered at once for any 64-bit value.
int ConvertXPToRank(int64_t xp);
// The points at which rank r is reached; 0 for r of 0 or less.
int64_t GetRankXp(int r);
// The points between rank r - 1 and rank r.
int64_t GetRankXpToNextRank(int r);

} // namespace Nuzo
