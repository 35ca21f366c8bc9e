// MTRand against std::mt19937, and Buffer's typed reads against a plain memcpy
// of the same bytes.
#include "NuzoAppFramework/core/Buffer.h"
#include "NuzoAppFramework/core/MTRand.h"
#include "bench/support/RatioReporter.h"

#include <cstring>
#include <random>
#include <vector>

namespace {

// Both sides of a ratio repeat their work the same number of times per iteration, so a reported
// time covers 4096 operations, not one.
constexpr int kDraws = 4096;
constexpr int kLongs = 4096;

void BM_MTRandNext(benchmark::State& state) {
    Nuzo::MTRand rand(12345);
    for (auto _ : state)
        for (int i = 0; i < kDraws; ++i) benchmark::DoNotOptimize(rand.Next());
}
BENCHMARK(BM_MTRandNext);

void BM_StdMt19937(benchmark::State& state) {
    std::mt19937 rand(12345);
    // The mask clears the top bit: 0xFFFFFFFF becomes 0x7FFFFFFF.
    for (auto _ : state)
        for (int i = 0; i < kDraws; ++i) benchmark::DoNotOptimize(rand() & 0x7FFFFFFFu);
}
BENCHMARK(BM_StdMt19937);

void BM_BufferReadLong(benchmark::State& state) {
    Nuzo::Buffer buffer;
    // The largest value is 4095 * 7919 = 32428305, well inside 32 bits. The memcpy side copies the
    // same sequence.
    for (int i = 0; i < kLongs; ++i) buffer.WriteLong(i * 7919);
    for (auto _ : state) {
        // Without the rewind, the second iteration would start reading past the last long written.
        buffer.SeekFront();
        for (int i = 0; i < kLongs; ++i) benchmark::DoNotOptimize(buffer.ReadLong());
    }
}
BENCHMARK(BM_BufferReadLong);

void BM_MemcpyLongs(benchmark::State& state) {
    std::vector<int32_t> source(kLongs), target(kLongs);
    for (int i = 0; i < kLongs; ++i) source[static_cast<size_t>(i)] = i * 7919;
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() * sizeof(int32_t));
        benchmark::DoNotOptimize(target.data());
        // Makes the compiler assume the copied bytes are read, so it can't drop the memcpy.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyLongs);

} // namespace

int main(int argc, char** argv) {
    // These strings must match the function names registered by BENCHMARK.
    return ZrBench::RunWithRatios(argc, argv,
                                  {{"BM_MTRandNext", "BM_StdMt19937"}, {"BM_BufferReadLong", "BM_MemcpyLongs"}});
}
