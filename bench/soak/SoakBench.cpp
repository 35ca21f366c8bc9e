// The game's peak memory over long play: endless mode driven by a script in
// the headless shell for 200,000 update steps (half an hour of play), in a
// child process of its own, with the peaks reached by 6,000, 60,000 and
// 200,000 steps (one minute, ten minutes and half an hour) printed side by
// side with the growth after the warm-up. One run gives all three, so the
// start-up, whose peak varies by a few MB from run to run with the timing of
// the loading and decoding threads, is the same for each.
//
// The figures: the resident size's high-water mark as the kernel keeps it
// (every moment counts, within a frame too); the anonymous part and the C
// library's heap in use (the game's and the GL driver's blocks, without free
// space) sampled after each frame.
//
// The player's tips are all seen already (a profile planted in the home
// folder says so), so no tip stops the play; a drag every half second tries
// each gem's four swaps in turn, enough runs for a new level every few
// minutes of play.
//
// Usage: bench_soak [steps...]   (default 6000 60000 200000; the run lasts
// as long as the largest)

#include "bench/soak/MemoryWatch.h"
#include "bench/startup/ChildRun.h"
#include "bench/support/ScriptedGameRun.h"
#include "source/profile/Profile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using StartupBench::ChildClock;
using StartupBench::ChildResult;
using StartupBench::RunChild;
using SoakBench::MemoryFigures;
using SoakBench::MemoryWatch;

// ENDLESS on the main menu, then a drag every half second: each gem of the
// board in turn is dragged towards its four neighbours, one after another.
std::string EndlessPlay(int steps) {
    std::ostringstream script;
    script << "300 touch began 160 301\n305 touch ended 160 301\n";
    constexpr int kGem = 40, kLeft = 20, kTop = 65, kSide = 8;
    const int dx[] = {kGem, 0, -kGem, 0};
    const int dy[] = {0, kGem, 0, -kGem};
    int step = 700;
    for (int attempt = 0; step + 10 < steps; ++attempt) {
        const int cell = (attempt / 4) % (kSide * kSide);
        const int col = cell % kSide, row = cell / kSide, d = attempt % 4;
        const int toCol = col + dx[d] / kGem, toRow = row + dy[d] / kGem;
        if (toCol < 0 || toCol >= kSide || toRow < 0 || toRow >= kSide) continue;
        const int x = kLeft + kGem * col, y = kTop + kGem * row;
        script << step << " touch began " << x << " " << y << "\n"
               << step + 3 << " touch moved " << x + dx[d] << " " << y + dy[d] << "\n"
               << step + 6 << " touch ended " << x + dx[d] << " " << y + dy[d] << "\n";
        step += 50;
    }
    script << steps << " end\n";
    return script.str();
}

// A home folder whose profile has seen every tip.
std::string HomeWithTipsSeen() {
    const std::string home =
        (std::filesystem::temp_directory_path() / ("zr-bench-soak-" + std::to_string(getpid()))).string() + "/";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    Nuzo::Profile profile(home + "profile.dat");
    for (int hint = 0; hint < 32; ++hint) profile.DisableHint(hint);
    profile.Save();
    return home;
}

bool PlayEndless(MemoryWatch& watch, int steps) {
    std::string error;
    const bool ok = BenchSupport::RunScriptedGame(EndlessPlay(steps), HomeWithTipsSeen(), error,
                                                  [&watch](int stepsRun) { watch.OnFrame(stepsRun); });
    if (!ok) std::fprintf(stderr, "bench_soak: %d steps: %s\n", steps, error.c_str());
    return ok;
}

// Plays in a child process for the largest of stepCounts (in increasing
// order) and reads back the figures it measured, one per step count.
bool MeasureInChild(const std::vector<int>& stepCounts, std::vector<MemoryFigures>& figures) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    figures.assign(stepCounts.size(), MemoryFigures());
    const ChildResult run = RunChild([&](ChildClock&) {
        MemoryWatch watch(stepCounts);
        const bool ok = PlayEndless(watch, stepCounts.back());
        const std::vector<MemoryFigures>& measured = watch.Figures();
        const auto bytes = static_cast<ssize_t>(measured.size() * sizeof(MemoryFigures));
        return ok && write(pipeFds[1], measured.data(), static_cast<size_t>(bytes)) == bytes;
    });
    close(pipeFds[1]);
    const auto bytes = static_cast<ssize_t>(figures.size() * sizeof(MemoryFigures));
    const bool readOk = read(pipeFds[0], figures.data(), static_cast<size_t>(bytes)) == bytes;
    close(pipeFds[0]);
    return run.ok && readOk;
}

void PrintRow(const char* label, const std::vector<double>& values) {
    std::printf("  %-44s", label);
    for (double value : values) std::printf("%10.1f", value);
    std::printf("\n");
}

std::vector<double> Column(const std::vector<MemoryFigures>& figures, double MemoryFigures::*field) {
    std::vector<double> values;
    for (const MemoryFigures& at : figures) values.push_back(at.*field);
    return values;
}

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<int> lengths;
    for (int arg = 1; arg < argc; ++arg) lengths.push_back(std::max(1000, std::atoi(argv[arg])));
    if (lengths.empty()) lengths = {6000, 60000, 200000};
    std::sort(lengths.begin(), lengths.end());
    std::vector<MemoryFigures> figures;
    if (!MeasureInChild(lengths, figures)) return 1;
    for (const MemoryFigures& at : figures) {
        if (!at.reached) {
            std::fprintf(stderr, "bench_soak: the run ended before %d steps\n", at.steps);
            return 1;
        }
    }

    std::printf("endless mode by script, one run: peaks reached by each number of update steps (MiB)\n");
    std::printf("  %-44s", "update steps");
    for (const MemoryFigures& at : figures) std::printf("%10d", at.steps);
    std::printf("\n");
    const std::vector<double> resident = Column(figures, &MemoryFigures::residentMb);
    std::vector<double> growth;
    for (double peak : resident) growth.push_back(peak - resident.front());
    PrintRow("peak resident (the kernel's high-water mark)", resident);
    PrintRow("  growth after the first", growth);
    PrintRow("peak anonymous, after a frame", Column(figures, &MemoryFigures::anonMb));
    PrintRow("peak heap in use (game and GL driver)", Column(figures, &MemoryFigures::heapInUseMb));
    // 2 MB as the target counts it: 2,000,000 bytes.
    constexpr double kTargetMb = 2.0e6 / (1024.0 * 1024.0);
    std::printf("  target: at most 2 MB (%.2f MiB) of growth from the first to the last: %s\n", kTargetMb,
                growth.back() <= kTargetMb ? "met" : "NOT met");
    return 0;
}
