#pragma once
// The constant tables of the interface states: which of the 27 screen slots
// each of the 45 states shows (1 shown and active, -1 shown but inactive,
// 0 absent), whether the status bar shows, and whether the idle timer may
// dim the device. The status-bar table is writable: on a tablet the start-up
// switches it off for the options states over the menu and a game.

#include <cstdint>

namespace Nuzo {

inline constexpr int kNumInterfaceStates = 45;
inline constexpr int kNumScreenSlots = 27;

extern const int gInterfaceStateParams[kNumInterfaceStates][kNumScreenSlots];
extern const uint8_t gInterfaceStateIdleTimer[kNumInterfaceStates];
extern uint8_t gInterfaceStateStatusBar[kNumInterfaceStates];
// Drawing order of each slot's screen: larger draws later, above.
extern const int gWidgetZOrder[kNumScreenSlots];

// True when the state shows the slot, active or not; false for a slot or
// state out of range (negative ones included).
bool WidgetIsInForState(int slot, int state);

} // namespace Nuzo
