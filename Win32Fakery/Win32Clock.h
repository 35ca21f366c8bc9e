#pragma once
// The millisecond clock and debug output of the emulation layer. Both clocks
// count from one start time taken while the program starts up, on a
// monotonic clock, so they never jump with the wall clock.

#include "Win32Fakery/Win32Types.h"

namespace Win32Emulation {

// Milliseconds since start, truncated; saturates at 4,294,967,295 (about
// 49.7 days) instead of wrapping.
DWORD GetTickCount();

} // namespace Win32Emulation

// The same value as Win32Emulation::GetTickCount.
Win32Emulation::DWORD timeGetTime();

// Writes the text and a line end to standard output; nothing for null.
void OutputDebugStringA(const char* text);
