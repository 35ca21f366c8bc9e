#pragma once
// Times a benchmark loop by the wall clock and reports, when it ends, the
// time of one iteration in millionths of a 10 ms update step.

#include <benchmark/benchmark.h>

#include <chrono>

namespace ZrBench {

class StepShare {
public:
    explicit StepShare(benchmark::State& state) : mState(state), mStart(std::chrono::steady_clock::now()) {}
    ~StepShare() {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
        if (mState.iterations() > 0)
            mState.counters["ppm_of_step"] = 1e6 * seconds / static_cast<double>(mState.iterations()) / 0.01;
    }
    StepShare(const StepShare&) = delete;
    StepShare& operator=(const StepShare&) = delete;

private:
    benchmark::State& mState;
    std::chrono::steady_clock::time_point mStart;
};

} // namespace ZrBench
