#pragma once
// Integer results of font arithmetic. Tables read from files may hold any
// 32-bit values, so sums and scaled values are worked out wider and brought
// back into int range instead of overflowing.

#include <climits>
#include <cmath>

namespace Nuzo {

inline int ClampToInt(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value); // toward zero
}

inline int ClampToInt(long long value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// Scaled metrics and advances: half a unit and a little more away from zero,
// then truncated toward zero.
inline int RoundFontMetric(double value) { return ClampToInt(value >= 0.0 ? value + 0.501 : value - 0.501); }

// Positions scaled for drawing are rounded down.
inline int FloorToInt(double value) { return ClampToInt(std::floor(value)); }

} // namespace Nuzo
