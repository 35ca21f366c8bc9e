// Start-up time and peak memory of the game beside the bare platform, side by
// side in one program run. Each start runs in a child process of its own
// (nothing of GL is loaded in this parent), so every one of them loads the GL
// driver and makes its context afresh:
//   bare  - the headless EGL display, a GLES 1.1 context, the framebuffer and
//           one cleared, presented frame;
//   game  - the same platform, then the game from its launch to the first
//           frame in which the main menu is up and at rest (it takes touches).
// The first start of each is "cold", the median of the later ones "warm".
// Memory: the peak resident size of the bare start beside that of a scripted
// game of 60 seconds of play in the headless shell.
//
// Usage: bench_startup [warm-runs]   (default 5)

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
#include <functional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct ChildResult {
    bool ok = false;
    double seconds = 0;  // as the child measured it from the fork
    double peakMb = 0;   // its peak resident size
    double cpuSeconds = 0; // user and system time of all its threads
};

// Runs body in a child process; body returns false on failure. The child
// reports the time from the fork to the end of body.
ChildResult RunChild(const std::function<bool()>& body) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    std::fflush(stdout);
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        close(pipeFds[0]);
        // The game's log lines stay out of the figures.
        if (FILE* quiet = std::freopen("/dev/null", "w", stdout)) (void)quiet;
        const bool ok = body();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const double report = ok ? seconds : -1.0;
        (void)!write(pipeFds[1], &report, sizeof report);
        // No teardown: only the start is measured.
        _exit(ok ? 0 : 1);
    }
    close(pipeFds[1]);
    double seconds = -1;
    const bool read_ok = read(pipeFds[0], &seconds, sizeof seconds) == static_cast<ssize_t>(sizeof seconds);
    close(pipeFds[0]);
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    ChildResult result;
    result.ok = read_ok && seconds >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.seconds = seconds;
    result.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB on Linux
    result.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return result;
}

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

bool BareStart() {
    auto platform = MakePlatform("/tmp/");
    if (!platform) return false;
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

bool GameStart() {
    const std::string home = FreshHome();
    auto platform = MakePlatform(home);
    if (!platform) return false;
    platform->Install();
    Nuzo::ResetRenderer();
    Nuzo::SetAppDataFolder(home);
    Nuzo::AppMain();
    Nuzo::ZorORAre* app = Nuzo::ZorORAre::Instance();
    ::NuzoAppBridge_AppBecameActive();
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
    bool atRest = false;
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
        atRest = app->mLoadingHandled && app->mCurrentState == Nuzo::kStateMainMenu &&
                 app->mTransactionCount == 0;
    }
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

bool ScriptedGame() {
    std::string error;
    auto script = Nuzo::HeadlessScript::Parse(SixtySecondsOfPlay(), error);
    if (!script) return false;
    const std::string home = FreshHome();
    Nuzo::HeadlessOptions options;
    options.documentsDir = home;
    options.resourceDir = ZR_GAME_BUNDLE_DIR;
    options.shotsDir = home;
    Nuzo::HeadlessShell shell(options, *script);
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

} // namespace

int main(int argc, char** argv) {
    const int warmRuns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<double> bare, game, bareCpu, gameCpu;
    double barePeak = 0;
    // Alternating, so a change in the machine's load touches both alike.
    for (int run = 0; run <= warmRuns; ++run) {
        const ChildResult b = RunChild(BareStart);
        const ChildResult g = RunChild(GameStart);
        if (!b.ok || !g.ok) {
            std::fprintf(stderr, "bench_startup: a start failed (bare %d, game %d)\n", b.ok, g.ok);
            return 1;
        }
        bare.push_back(b.seconds);
        game.push_back(g.seconds);
        bareCpu.push_back(b.cpuSeconds);
        gameCpu.push_back(g.cpuSeconds);
        barePeak = std::max(barePeak, b.peakMb);
    }
    const double bareWarm = Median({bare.begin() + 1, bare.end()});
    const double gameWarm = Median({game.begin() + 1, game.end()});
    std::printf("start-up to the first frame (s)      bare      game   game / bare\n");
    std::printf("  cold (first start)             %8.3f  %8.3f   %6.2f\n", bare[0], game[0], game[0] / bare[0]);
    std::printf("  warm (median of %d)             %8.3f  %8.3f   %6.2f\n", warmRuns, bareWarm, gameWarm,
                gameWarm / bareWarm);
    // Processor time is what a busy machine disturbs least.
    const double bareCpuWarm = Median({bareCpu.begin() + 1, bareCpu.end()});
    const double gameCpuWarm = Median({gameCpu.begin() + 1, gameCpu.end()});
    std::printf("  processor time, warm            %8.3f  %8.3f   %6.2f\n", bareCpuWarm, gameCpuWarm,
                gameCpuWarm / bareCpuWarm);
    std::printf("  target: game / bare at most 1.5\n\n");

    const ChildResult played = RunChild(ScriptedGame);
    if (!played.ok) return 1;
    std::printf("peak resident memory (MB)            bare      game   game / bare\n");
    std::printf("  60 s scripted game             %8.1f  %8.1f   %6.2f\n", barePeak, played.peakMb,
                played.peakMb / barePeak);
    std::printf("  target: game under 100 MB\n");
    return 0;
}
