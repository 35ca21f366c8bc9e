#pragma once
// A close made slow on purpose, as a slow disk makes it, for the checks of
// what signals do while a close takes its time. Developer builds only: a
// build for players never reads the variable.

namespace Nuzo {

// In a developer build with ZORORARE_CLOSE_DELAY_MS set (1 to 10000), waits
// that many milliseconds of the monotonic clock, whatever signals come
// meanwhile; otherwise returns at once.
void DelayTheCloseWhenAsked();

} // namespace Nuzo
