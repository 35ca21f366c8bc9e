#pragma once
// Console reporter that also remembers each benchmark's time per iteration and,
// after the run, prints the ratios of chosen pairs ("ours / reference"), so a
// benchmark program states its comparison as a figure rather than a verdict.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ZrBench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Each pair: numerator and denominator benchmark names (as reported).
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs) : mPairs(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                mTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nratios (time per iteration):\n");
        for (const auto& [num, den] : mPairs) {
            auto n = mTimes.find(num), d = mTimes.find(den);
            if (n == mTimes.end() || d == mTimes.end() || d->second <= 0.0) {
                std::printf("  %s / %s: not measured\n", num.c_str(), den.c_str());
                continue;
            }
            std::printf("  %s / %s = %.3f\n", num.c_str(), den.c_str(), n->second / d->second);
        }
    }

private:
    std::vector<std::pair<std::string, std::string>> mPairs;
    std::map<std::string, double> mTimes;
};

// Runs the registered benchmarks with the ratio reporter.
inline int RunWithRatios(int argc, char** argv, std::vector<std::pair<std::string, std::string>> pairs) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace ZrBench
