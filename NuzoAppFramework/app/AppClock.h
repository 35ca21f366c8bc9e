#pragma once
// The absolute clock behind the fixed-step loop, in seconds. Only differences
// are used, so any monotonic clock serves; tests and the headless shell put a
// virtual clock in its place so that a run is repeatable to the step.

namespace Nuzo {

class AppClock {
public:
    virtual ~AppClock() = default;
    virtual double Now() = 0;
};

// The monotonic wall clock.
class SteadyAppClock : public AppClock {
public:
    double Now() override;
};

// A clock that only moves when told to.
class ManualAppClock : public AppClock {
public:
    double Now() override { return mNow; }
    void Set(double seconds) { mNow = seconds; }
    void Advance(double seconds) { mNow += seconds; }

private:
    double mNow = 1.0;
};

} // namespace Nuzo
