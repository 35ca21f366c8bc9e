// Start-up time and peak memory of the game beside the bare platform, side by
// side in one program run. Each start runs in a child process of its own
// (nothing of GL is loaded in this parent), so every one of them loads the GL
// driver and makes its context afresh:
//   bare  - the headless EGL display, a GLES 1.1 context, the framebuffer and
//           one cleared, presented frame;
//   game  - the same platform, then the game from its launch to the first
//           frame in which the main menu is up and at rest (it takes touches).
// The first start of each is "cold", the median of the later ones "warm".
// The game's start is also split where it passes its marks: the platform
// made, loading done, the main menu's first drawn frame (the menu's entry
// transition runs from there until the menu is at rest).
// Memory: the peak resident size of the bare start beside that of a scripted
// game of 60 seconds of play in the headless shell, with the anonymous and the
// file-backed share of each peak.
//
// Usage: bench_startup [warm-runs]   (default 5)

#include "bench/startup/ChildRun.h"
#include "NuzoAppFramework/app/AppClock.h"
#include "NuzoAppFramework/app/Bridge.h"
#include "NuzoAppFramework/graphics/FrameSetup.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "platform/egl/EglHeadlessPlatform.h"
#include "platform/headless/HeadlessShell.h"
#include "source/app/AppMain.h"
#include "source/app/ZorORAre.h"

#include <GLES/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using StartupBench::ChildClock;
using StartupBench::ChildResult;
using StartupBench::RunChild;

// The moments a start marks, as indices into its marks.
enum Mark : int {
    kPlatformReady = 0,   // EGL display, context and framebuffer made
    kLoadingDone = 1,     // the game's loading thread has finished
    kMenuFirstFrame = 2,  // the first frame drawn with the main menu up
    kMenuAtRest = 3,      // the main menu's entry transition is over
};

std::unique_ptr<Nuzo::EglHeadlessPlatform> MakePlatform(const std::string& home) {
    std::string error;
    auto platform = Nuzo::EglHeadlessPlatform::Create(
        Nuzo::EglViewOptions{320.0f, 480.0f, Nuzo::EglColorFormat::Rgb565, 0}, error);
    if (!platform) {
        std::fprintf(stderr, "bench_startup: %s\n", error.c_str());
        return nullptr;
    }
    Nuzo::PlatformSettings& settings = platform->Settings();
    settings.documentsDir = home;
    settings.resourceDir = ZR_GAME_BUNDLE_DIR;
    return platform;
}

bool BareStart(ChildClock& clock) {
    auto platform = MakePlatform("/tmp/");
    if (!platform) return false;
    clock.Mark(kPlatformReady);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    platform->View().SwapBuffers();
    glFinish();
    return true;
}

// A fresh home folder per start: the game makes its profile as a first
// launch would.
std::string FreshHome() {
    const std::string home = (std::filesystem::temp_directory_path() /
                              ("zr-bench-startup-" + std::to_string(getpid()))).string() + "/";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    return home;
}

bool GameStart(ChildClock& clock) {
    const std::string home = FreshHome();
    // As the shells start the game: its decoders begin before the GL set-up.
    Nuzo::AppPrelaunch(ZR_GAME_BUNDLE_DIR);
    auto platform = MakePlatform(home);
    if (!platform) return false;
    clock.Mark(kPlatformReady);
    platform->ContextPool().PrepareAhead();
    platform->Install();
    Nuzo::ResetRenderer();
    Nuzo::SetAppDataFolder(home);
    Nuzo::AppMain();
    Nuzo::ZorORAre* app = Nuzo::ZorORAre::Instance();
    ::NuzoAppBridge_AppBecameActive();
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
    bool atRest = false;
    bool loaded = false;
    bool menuDrawn = false;
    // Frames at a display's pace of 60 a second, as a shell presents them.
    const auto framePeriod = std::chrono::microseconds(16667);
    Clock::time_point nextFrame = Clock::now();
    while (!atRest && Clock::now() < deadline) {
        std::this_thread::sleep_until(nextFrame);
        nextFrame += framePeriod;
        ::NuzoAppBridge_Update();
        ::NuzoAppBridge_GraphicsLock();
        ::NuzoAppBridge_Draw();
        platform->View().SwapBuffers();
        ::NuzoAppBridge_GraphicsUnlock();
        if (!loaded && app->mLoadingHandled) {
            loaded = true;
            clock.Mark(kLoadingDone);
        }
        const bool menuUp = loaded && app->mCurrentState == Nuzo::kStateMainMenu;
        if (menuUp && !menuDrawn) {
            menuDrawn = true;
            clock.Mark(kMenuFirstFrame);
        }
        atRest = menuUp && app->mTransactionCount == 0;
    }
    clock.Mark(kMenuAtRest);
    glFinish();
    std::filesystem::remove_all(home);
    return atRest;
}

// CLASSIC, then a drag across the board every half second for a minute.
std::string SixtySecondsOfPlay() {
    std::ostringstream script;
    script << "100 touch began 160 133\n105 touch ended 160 133\n";
    int cell = 0;
    for (int step = 600; step < 6600; step += 50, ++cell) {
        const int x = 20 + 40 * (cell % 7);
        const int y = 65 + 40 * ((cell / 7) % 8);
        script << step << " touch began " << x << " " << y << "\n"
               << step + 3 << " touch moved " << x + 40 << " " << y << "\n"
               << step + 6 << " touch ended " << x + 40 << " " << y << "\n";
    }
    script << "6600 end\n";
    return script.str();
}

bool ScriptedGame(ChildClock&) {
    std::string error;
    auto script = Nuzo::HeadlessScript::Parse(SixtySecondsOfPlay(), error);
    if (!script) return false;
    const std::string home = FreshHome();
    Nuzo::HeadlessOptions options;
    options.documentsDir = home;
    options.resourceDir = ZR_GAME_BUNDLE_DIR;
    options.shotsDir = home;
    Nuzo::HeadlessShell shell(options, *script);
    shell.SetPrelaunch(Nuzo::AppPrelaunch);
    const bool ok = shell.Run(Nuzo::AppMain, Nuzo::AppExit, error) && shell.LoadingFinished();
    std::filesystem::remove_all(home);
    if (!ok) std::fprintf(stderr, "bench_startup: scripted game: %s\n", error.c_str());
    return ok;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The warm (all but the first) values of a figure over the runs.
template <typename Field>
double WarmMedian(const std::vector<ChildResult>& runs, Field field) {
    std::vector<double> values;
    for (std::size_t run = 1; run < runs.size(); ++run)
        values.push_back(field(runs[run]));
    return Median(values);
}

double MarkOf(const ChildResult& run, Mark mark) { return run.marks[static_cast<std::size_t>(mark)]; }

void PrintStartUp(const std::vector<ChildResult>& bare, const std::vector<ChildResult>& game, int warmRuns) {
    const double bareWarm = WarmMedian(bare, [](const ChildResult& r) { return r.seconds; });
    const double gameWarm = WarmMedian(game, [](const ChildResult& r) { return r.seconds; });
    std::printf("start-up to the first frame (s)      bare      game   game / bare\n");
    std::printf("  cold (first start)             %8.3f  %8.3f   %6.2f\n", bare[0].seconds, game[0].seconds,
                game[0].seconds / bare[0].seconds);
    std::printf("  warm (median of %d)             %8.3f  %8.3f   %6.2f\n", warmRuns, bareWarm, gameWarm,
                gameWarm / bareWarm);
    // Processor time is what a busy machine disturbs least.
    const double bareCpu = WarmMedian(bare, [](const ChildResult& r) { return r.cpuSeconds; });
    const double gameCpu = WarmMedian(game, [](const ChildResult& r) { return r.cpuSeconds; });
    std::printf("  processor time, warm            %8.3f  %8.3f   %6.2f\n", bareCpu, gameCpu, gameCpu / bareCpu);
    const double menuDrawn = WarmMedian(game, [](const ChildResult& r) { return MarkOf(r, kMenuFirstFrame); });
    std::printf("  main menu's first drawn frame   %8.3f  %8.3f   %6.2f\n", bareWarm, menuDrawn,
                menuDrawn / bareWarm);
    std::printf("  target: game / bare at most 1.5\n\n");

    // Where the game's warm start goes, each step from the end of the last.
    const double platform = WarmMedian(game, [](const ChildResult& r) { return MarkOf(r, kPlatformReady); });
    const double loaded = WarmMedian(game, [](const ChildResult& r) { return MarkOf(r, kLoadingDone); });
    const double bareFrame = bareWarm - WarmMedian(bare, [](const ChildResult& r) { return MarkOf(r, kPlatformReady); });
    std::printf("the game's warm start, step by step (s, medians)\n");
    std::printf("  EGL display, context, framebuffer   %8.3f\n", platform);
    std::printf("  loading, to the loading thread's end %7.3f\n", loaded - platform);
    std::printf("  to the main menu's first frame      %8.3f\n", menuDrawn - loaded);
    std::printf("  the main menu's entry transition    %8.3f\n", gameWarm - menuDrawn);
    std::printf("  (bare: its one frame after EGL       %7.3f)\n\n", bareFrame);
}

void PrintMemory(const ChildResult& bare, const ChildResult& played) {
    std::printf("peak resident memory (MB)            bare      game   game / bare\n");
    std::printf("  60 s scripted game             %8.1f  %8.1f   %6.2f\n", bare.peakMb, played.peakMb,
                played.peakMb / bare.peakMb);
    std::printf("  of which anonymous (heap, textures) %6.1f  %8.1f\n", bare.peakAnonMb, played.peakAnonMb);
    std::printf("  of which mapped files (libraries)   %6.1f  %8.1f\n", bare.peakFileMb, played.peakFileMb);
    std::printf("  target: game under 100 MB\n");
}

} // namespace

int main(int argc, char** argv) {
    const int warmRuns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<ChildResult> bare, game;
    // Alternating, so a change in the machine's load touches both alike.
    for (int run = 0; run <= warmRuns; ++run) {
        bare.push_back(RunChild(BareStart));
        game.push_back(RunChild(GameStart));
        if (!bare.back().ok || !game.back().ok) {
            std::fprintf(stderr, "bench_startup: a start failed (bare %d, game %d)\n", bare.back().ok, game.back().ok);
            return 1;
        }
    }
    PrintStartUp(bare, game, warmRuns);

    const ChildResult played = RunChild(ScriptedGame);
    if (!played.ok) return 1;
    // The bare start whose peak was largest stands for the bare program.
    const ChildResult barePeak = *std::max_element(bare.begin(), bare.end(), [](const ChildResult& a, const ChildResult& b) {
        return a.peakMb < b.peakMb;
    });
    PrintMemory(barePeak, played);
    return 0;
}
