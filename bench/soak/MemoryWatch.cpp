#include "bench/soak/MemoryWatch.h"

#include "bench/support/ProcStatus.h"

#include <algorithm>
#include <malloc.h>

namespace SoakBench {

namespace {

double Mb(double bytes) { return bytes / (1024.0 * 1024.0); }

// Every arena's blocks in use, the mapped large ones included: what the game
// and the GL driver hold through malloc, without the heap's free space.
double HeapInUseMb() {
    const struct mallinfo2 info = mallinfo2();
    return Mb(static_cast<double>(info.uordblks + info.hblkhd));
}

} // namespace

MemoryWatch::MemoryWatch(const std::vector<int>& stepCounts) {
    for (int steps : stepCounts) {
        MemoryFigures figures;
        figures.steps = steps;
        mFigures.push_back(figures);
    }
}

void MemoryWatch::OnFrame(int steps) {
    const BenchSupport::ProcStatus status = BenchSupport::ReadProcStatus();
    // The kernel's mark can read a few pages lower later on (its counters are
    // summed lazily); the largest reading stands.
    mResidentMb = std::max(mResidentMb, static_cast<double>(status.highWaterKb) / 1024.0);
    mAnonMb = std::max(mAnonMb, static_cast<double>(status.anonKb) / 1024.0);
    mHeapInUseMb = std::max(mHeapInUseMb, HeapInUseMb());
    for (; mNext < mFigures.size() && steps >= mFigures[mNext].steps; ++mNext) {
        MemoryFigures& figures = mFigures[mNext];
        figures.reached = true;
        figures.residentMb = mResidentMb;
        figures.anonMb = mAnonMb;
        figures.heapInUseMb = mHeapInUseMb;
    }
}

} // namespace SoakBench
