#include "bench/soak/MemoryWatch.h"

#include <algorithm>
#include <cstdio>
#include <malloc.h>

namespace SoakBench {

namespace {

struct StatusFigures {
    long highWaterKb = 0;
    long anonKb = 0;
};

StatusFigures ReadStatus() {
    StatusFigures figures;
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return figures;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        long kb = 0;
        if (std::sscanf(line, "VmHWM: %ld", &kb) == 1) figures.highWaterKb = kb;
        else if (std::sscanf(line, "RssAnon: %ld", &kb) == 1) figures.anonKb = kb;
    }
    std::fclose(status);
    return figures;
}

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
    const StatusFigures status = ReadStatus();
    mAnonMb = std::max(mAnonMb, static_cast<double>(status.anonKb) / 1024.0);
    mHeapInUseMb = std::max(mHeapInUseMb, HeapInUseMb());
    for (; mNext < mFigures.size() && steps >= mFigures[mNext].steps; ++mNext) {
        MemoryFigures& figures = mFigures[mNext];
        figures.reached = true;
        figures.residentMb = static_cast<double>(status.highWaterKb) / 1024.0;
        figures.anonMb = mAnonMb;
        figures.heapInUseMb = mHeapInUseMb;
    }
}

} // namespace SoakBench
