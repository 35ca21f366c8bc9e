#pragma once
// The frame driver: a display link firing every second refresh of the
// display, or where that is not supported a repeating 1/30 s timer. The
// window's run loop asks it when the next frame is due and fires it; the
// delegate only starts and stops it.

#include <cstdint>

namespace Nuzo {

enum class FrameDriverKind { DisplayLink, Timer };

class FrameDriver {
public:
    static constexpr int kDisplayLinkFrameInterval = 2;
    static constexpr double kTimerInterval = 1.0 / 30.0;

    // refreshRate: the display's refresh in Hz (60 when it cannot be told).
    void Start(FrameDriverKind kind, double refreshRate, double now);
    void Stop();
    bool Running() const { return mRunning; }
    FrameDriverKind Kind() const { return mKind; }
    // Seconds between two frames.
    double Interval() const { return mInterval; }

    // Seconds until the next frame is due (0 when due); a large value when
    // stopped.
    double SecondsUntilDue(double now) const;
    // Whether a frame is due now; if so the next one is scheduled one
    // interval later (or from now, when the loop fell behind).
    bool Fire(double now);

private:
    bool mRunning = false;
    FrameDriverKind mKind = FrameDriverKind::Timer;
    double mInterval = kTimerInterval;
    double mNextDue = 0.0;
};

} // namespace Nuzo
