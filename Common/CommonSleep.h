#pragma once
// The global millisecond sleep of the NuzoCommon set: one microsecond sleep.

#include <cstdint>

// Waits the given milliseconds. Waits of 4,294,967 ms or more do not fit the
// 32-bit microsecond count and are clamped to its largest value.
void Sleep(uint32_t milliseconds);
