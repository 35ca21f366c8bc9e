/*
 * Measures elapsed time as the difference of two clock readings, 2500000000 nanoseconds giving
 * 2.5.
 */
#include "NuzoAppFramework/core/PerfTimer.h"

#include <chrono>

namespace Nuzo {

uint64_t PerfTimer::NowNanoseconds() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

void PerfTimer::Start() {
    mRunning = true;
    mStart = NowNanoseconds();
}

void PerfTimer::Stop() {
    // A second Stop keeps the first result. Start does not clear it, so GetDuration shows the
    // previous run meanwhile.
    if (!mRunning) return;
    mDuration = static_cast<double>(static_cast<int64_t>(NowNanoseconds() - mStart)) / 1000000000.0;
    mRunning = false;
}

} // namespace Nuzo
