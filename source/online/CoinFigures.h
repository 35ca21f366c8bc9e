#pragma once
// The bounds of the coin figures the game adds to each other.
//
// Every balance, count and price the game server sends (coin balances,
// coins bought, the coin award, boost prices, charges and rare-gem weights,
// medal counts, the rare-gem delays, feather payouts) is taken within
// 0..kMaxCoinFigure where it is read. Sums of them (a balance with the coins
// earned and spent locally, the board's balance with a game's coins, the
// coin counter's roll) are made in 64 bits and held within ±kMaxCoinSum.
// Any two values within either bound add or subtract inside an int, and a
// few dozen figures (the boosts' weights or charges together) stay below
// kMaxCoinSum.

#include "source/online/json/JsonRead.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace Nuzo {

inline constexpr int32_t kMaxCoinFigure = 99'999'999;
inline constexpr int32_t kMaxCoinSum = 999'999'999;

inline int32_t CoinFigure(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, 0, kMaxCoinFigure)); }

inline int32_t CoinSum(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, -kMaxCoinSum, kMaxCoinSum));
}

// A reply's figure, bounded; none when the value is no integer.
inline std::optional<int32_t> JsonCoinFigureIf(const Json* value) {
    std::optional<int64_t> figure = JsonInt64If(value);
    if (!figure) return std::nullopt;
    return CoinFigure(*figure);
}

inline int32_t JsonCoinFigure(const Json* value) { return JsonCoinFigureIf(value).value_or(0); }

} // namespace Nuzo
