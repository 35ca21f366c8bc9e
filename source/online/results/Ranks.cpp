#include "source/online/results/Ranks.h"

#include <cmath>
#include <limits>

namespace Nuzo {

namespace {

constexpr int64_t kHalfStep = kRankStepXp / 2;

// r x (r + 1) / 2 x 250000 = 125000 x r x (r + 1), saturated.
int64_t XpForRank(int64_t r) {
    if (r <= 0) return 0;
    __int128 xp = static_cast<__int128>(kHalfStep) * r * (r + 1);
    if (xp > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(xp);
}

} // namespace

int ConvertXPToRank(int64_t xp) {
    if (xp <= 0) return 0;
    // The largest r with r x (r + 1) <= xp / 125000: the square root gives
    // it to within one, the two loops settle the rounding.
    int64_t units = xp / kHalfStep;
    auto r = static_cast<int64_t>((std::sqrt(4.0L * static_cast<long double>(units) + 1.0L) - 1.0L) / 2.0L);
    while (r > 0 && static_cast<__int128>(r) * (r + 1) > units) --r;
    while (static_cast<__int128>(r + 1) * (r + 2) <= units) ++r;
    return static_cast<int>(r);
}

int64_t GetRankXp(int r) { return XpForRank(r); }

int64_t GetRankXpToNextRank(int r) { return kRankStepXp * static_cast<int64_t>(r); }

} // namespace Nuzo
