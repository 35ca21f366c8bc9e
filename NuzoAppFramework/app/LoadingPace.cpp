#include "NuzoAppFramework/app/LoadingPace.h"

#include <chrono>
#include <cstdint>
#include <thread>

namespace Nuzo {

namespace {
template <typename Condition> void WaitUntil(const Condition& condition) {
    while (!condition()) std::this_thread::sleep_for(std::chrono::microseconds(500));
}
} // namespace

void LoadingPace::BeginStep(const std::atomic<int>& done, const std::atomic<int>& total,
                            const std::atomic<bool>& finished) {
    if (!Paced()) return;
    ++mStepsRun;
    // The loader counts its resources first thing.
    WaitUntil([&] { return finished.load() || total.load() > 0; });
    const int64_t all = total.load();
    mAllowed = static_cast<int>(mStepsRun >= mSteps ? all : all * mStepsRun / mSteps);
    // Past the share, not at it: a loader that stopped short (an error) is
    // then waited for to its end, so that the step at which its end is seen
    // never depends on its speed.
    WaitUntil([&] { return finished.load() || done.load() > mAllowed; });
}

} // namespace Nuzo
