#pragma once
// Runs one measured start in a child process of its own, so every start loads
// the GL driver and makes its context afresh, and reads back what the child
// measured: its time, the moments it marked on the way, and how its resident
// memory split between anonymous pages (heap, textures, stacks) and pages of
// mapped files (the program and its libraries) when it was at its largest.

#include <array>
#include <functional>

namespace StartupBench {

// Moments a start marks on its way, in seconds from the fork; 0 when unmarked.
inline constexpr int kMarkCount = 5;
using Marks = std::array<double, kMarkCount>;

struct ChildResult {
    bool ok = false;
    double seconds = 0;    // from the fork to the end of the body
    Marks marks{};
    double peakMb = 0;     // peak resident size, as the kernel counted it
    double peakAnonMb = 0; // the split of the largest resident size sampled
    double peakFileMb = 0;
    double cpuSeconds = 0; // user and system time of all its threads
};

// The child's view: its clock's start, for the marks.
class ChildClock {
public:
    virtual ~ChildClock() = default;
    // Records now as moment index (0 to kMarkCount - 1).
    virtual void Mark(int index) = 0;
};

// Runs body in a child process; body returns false on failure.
ChildResult RunChild(const std::function<bool(ChildClock&)>& body);

} // namespace StartupBench
