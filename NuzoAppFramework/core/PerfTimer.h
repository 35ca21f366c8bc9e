#pragma once
// High-resolution stopwatch on the monotonic clock; durations in seconds.

#include <cstdint>

namespace Nuzo {

class PerfTimer {
public:
    PerfTimer() = default;

    void Start();
    // Records the time since Start; does nothing when not running.
    void Stop();
    double GetDuration() const { return mDuration; }
    bool IsRunning() const { return mRunning; }

private:
    static uint64_t NowNanoseconds();

    uint64_t mStart = 0;
    double mDuration = 0.0;
    bool mRunning = false;
};

} // namespace Nuzo
