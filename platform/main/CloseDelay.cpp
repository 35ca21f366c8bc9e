#include "platform/main/CloseDelay.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace Nuzo {

namespace {

constexpr long kMostDelayMilliseconds = 10000;

// The delay asked for, 0 when none (or one that is no number in range).
long AskedDelayMilliseconds() {
#if ZR_SERVER_SELECT
    const char* text = std::getenv("ZORORARE_CLOSE_DELAY_MS");
    if (text == nullptr || *text == '\0') return 0;
    char* end = nullptr;
    const long milliseconds = std::strtol(text, &end, 10);
    if (*end != '\0' || milliseconds < 1 || milliseconds > kMostDelayMilliseconds) return 0;
    return milliseconds;
#else
    return 0;
#endif
}

} // namespace

void DelayTheCloseWhenAsked() {
    const long milliseconds = AskedDelayMilliseconds();
    if (milliseconds == 0) return;
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    until.tv_sec += milliseconds / 1000;
    until.tv_nsec += (milliseconds % 1000) * 1000000L;
    if (until.tv_nsec >= 1000000000L) {
        ++until.tv_sec;
        until.tv_nsec -= 1000000000L;
    }
    // A signal's handler interrupts the wait; it goes on to the same end.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

} // namespace Nuzo
