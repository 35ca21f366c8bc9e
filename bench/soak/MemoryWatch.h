#pragma once
// Follows the process's memory frame by frame during a scripted run and
// keeps, for each number of update steps asked for, the peaks reached by the
// first frame at or after it.

#include <cstddef>
#include <vector>

namespace SoakBench {

struct MemoryFigures {
    int steps = 0;          // the number of update steps asked for
    bool reached = false;   // false while no frame has got there
    double residentMb = 0;  // the kernel's high-water mark of the resident size
    double anonMb = 0;      // largest anonymous resident size seen after a frame
    double heapInUseMb = 0; // largest C-library heap in use seen after a frame
};

class MemoryWatch {
public:
    // stepCounts in increasing order.
    explicit MemoryWatch(const std::vector<int>& stepCounts);

    // Samples once; steps is the number of update steps run so far.
    void OnFrame(int steps);

    const std::vector<MemoryFigures>& Figures() const { return mFigures; }

private:
    std::vector<MemoryFigures> mFigures;
    std::size_t mNext = 0;
    double mResidentMb = 0;
    double mAnonMb = 0;
    double mHeapInUseMb = 0;
};

} // namespace SoakBench
