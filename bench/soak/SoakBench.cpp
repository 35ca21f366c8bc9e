// The game's peak resident memory over long play: endless mode driven by a
// script in the headless shell for 6,000, 60,000 and 200,000 update steps
// (one minute, ten minutes and half an hour of play), each in a child
// process of its own, printed side by side with the growth after the
// warm-up. The player's tips are all seen already (a profile planted in the
// home folder says so), so no tip stops the play; a drag every half second
// tries each gem's four swaps in turn, enough runs for a new level every few
// minutes of play.
//
// Usage: bench_soak [steps...]   (default 6000 60000 200000)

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

bool PlayEndless(int steps) {
    std::string error;
    const bool ok = BenchSupport::RunScriptedGame(EndlessPlay(steps), HomeWithTipsSeen(), error);
    if (!ok) std::fprintf(stderr, "bench_soak: %d steps: %s\n", steps, error.c_str());
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<int> lengths;
    for (int arg = 1; arg < argc; ++arg) lengths.push_back(std::max(1000, std::atoi(argv[arg])));
    if (lengths.empty()) lengths = {6000, 60000, 200000};
    std::vector<ChildResult> runs;
    for (int steps : lengths) {
        runs.push_back(RunChild([steps](ChildClock&) { return PlayEndless(steps); }));
        if (!runs.back().ok) return 1;
    }
    std::printf("endless mode by script: peak resident memory (MiB)\n");
    std::printf("  %-28s", "update steps");
    for (int steps : lengths) std::printf("%12d", steps);
    std::printf("\n  %-28s", "peak resident");
    for (const ChildResult& run : runs) std::printf("%12.1f", run.peakMb);
    std::printf("\n  %-28s", "  of which anonymous");
    for (const ChildResult& run : runs) std::printf("%12.1f", run.peakAnonMb);
    std::printf("\n  %-28s", "growth after the first");
    for (const ChildResult& run : runs) std::printf("%12.1f", run.peakMb - runs.front().peakMb);
    std::printf("\n  %-28s", "wall time (s)");
    for (const ChildResult& run : runs) std::printf("%12.1f", run.seconds);
    std::printf("\n  target: at most 2 MB of growth from 6,000 to 200,000 steps\n");
    return 0;
}
