#pragma once
// Timing and layout the online screens share, so that they move and read
// alike.

namespace Nuzo {

// A screen's own entry and exit, and the fade of its backdrop in update ticks.
inline constexpr float kScreenEntrySeconds = 0.6f;
inline constexpr float kScreenExitSeconds = 0.5f;
inline constexpr int kScreenFadeTicks = 50;

// The message screens: the gap between text lines, the pill button's cel and
// how long the buttons take to arrive.
inline constexpr int kMessageLineGap = 6;
inline constexpr int kMessagePillCel = 1;
inline constexpr float kMessageButtonSeconds = 0.5f;

// The OK button of the rare-gem network sheet.
inline constexpr int kRareGemNetworkOk = 1003;

} // namespace Nuzo
