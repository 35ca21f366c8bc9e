// Start-up time and peak memory of the game beside the bare platform, side by
// side in one program run. Each start runs in a child process of its own
// (nothing of GL is loaded in this parent), so every one of them loads the GL
// driver and makes its context afresh:
//   bare  - the headless EGL display, a GLES 1.1 context, the framebuffer and
//           one cleared, presented frame;
//   bare with a texture - the bare start, then one 1024x1024 texture and one
//           textured, blended frame: what the renderer itself costs before
//           any picture, the floor under the game's ratio;
//   game  - the same platform, then the game from its launch to the first
//           frame in which the main menu is up and at rest (it takes touches).
// The first start of each is "cold", the median of the later ones "warm".
// What counts is the game's first drawn frame with the main menu up, beside
// the bare start. The game's start is also split where it passes its marks:
// the platform made, the game launched (constructed and initialised), the
// loading thread ended, the main menu's first drawn frame, and the menu at
// rest once its entry transition has run.
// Memory: the peak resident size of the bare start beside that of a scripted
// game of 60 seconds of play in the headless shell, with the anonymous and the
// file-backed share of each peak.
//
// Usage: bench_startup [warm-runs]   (default 5)

#include "bench/startup/ChildRun.h"
#include "bench/support/ScriptedGameRun.h"
#include "NuzoAppFramework/app/AppClock.h"
#include "NuzoAppFramework/app/Bridge.h"
#include "NuzoAppFramework/graphics/FrameSetup.h"
#include "NuzoAppFramework/images/ImageDecodePool.h"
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
#include <initializer_list>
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
    kLaunched = 1,        // the game constructed and initialised (AppMain)
    kLoadingDone = 2,     // the game's loading thread has finished
    kMenuFirstFrame = 3,  // the first frame drawn with the main menu up
    kMenuAtRest = 4,      // the main menu's entry transition is over
    // The bare start with a texture marks these after kPlatformReady.
    kBareFramePresented = 1,
    kBareTextureMade = 2,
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

// The platform made and one cleared frame presented; null on failure.
std::unique_ptr<Nuzo::EglHeadlessPlatform> StartBarePlatform(ChildClock& clock) {
    auto platform = MakePlatform("/tmp/");
    if (!platform) return nullptr;
    clock.Mark(kPlatformReady);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    platform->View().SwapBuffers();
    glFinish();
    return platform;
}

bool BareStart(ChildClock& clock) { return StartBarePlatform(clock) != nullptr; }

// The bare start, then what any picture costs this renderer on top of it:
// one texture of the size of the game's largest atlases, and the first frame
// that draws with a texture and blending (the driver makes its drawing code
// for that state on first use). Marks: the platform made, the cleared frame
// presented, the texture made; its time ends with the textured frame.
bool BareTexturedStart(ChildClock& clock) {
    const auto platform = StartBarePlatform(clock);
    if (!platform) return false;
    clock.Mark(kBareFramePresented);
    // Transparent black, left in zero pages: reading them costs the start
    // next to nothing, so the step is the renderer's own.
    constexpr int kSide = 1024;
    static const unsigned char pixels[kSide * kSide * 4] = {};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glFinish();
    clock.Mark(kBareTextureMade);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const GLfloat corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    const GLfloat uvs[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, corners);
    glTexCoordPointer(2, GL_FLOAT, 0, uvs);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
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
    clock.Mark(kLaunched);
    Nuzo::ZorORAre* app = Nuzo::ZorORAre::Instance();
    ::NuzoAppBridge_AppBecameActive();
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
    bool atRest = false;
    bool loaded = false;
    bool menuDrawn = false;
    // Frames at a display's pace of 60 a second, as a shell presents them;
    // between frames the loading thread's end is looked for every millisecond.
    const auto framePeriod = std::chrono::microseconds(16667);
    Clock::time_point nextFrame = Clock::now();
    auto noteLoadingEnd = [&] {
        if (loaded || !app->mLoadingFinished.load()) return;
        loaded = true;
        clock.Mark(kLoadingDone);
    };
    while (!atRest && Clock::now() < deadline) {
        while (Clock::now() < nextFrame) {
            noteLoadingEnd();
            std::this_thread::sleep_for(std::min<Clock::duration>(std::chrono::milliseconds(1), nextFrame - Clock::now()));
        }
        nextFrame += framePeriod;
        ::NuzoAppBridge_Update();
        ::NuzoAppBridge_GraphicsLock();
        ::NuzoAppBridge_Draw();
        platform->View().SwapBuffers();
        ::NuzoAppBridge_GraphicsUnlock();
        noteLoadingEnd();
        const bool menuUp = app->mLoadingHandled && app->mCurrentState == Nuzo::kStateMainMenu;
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
    const bool ok = BenchSupport::RunScriptedGame(SixtySecondsOfPlay(), FreshHome(), error);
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

// A figure of one start: its cold value (the first start) and its warm one
// (the median of the later starts).
struct ColdWarm {
    double cold;
    double warm;
};

template <typename Field>
ColdWarm Figure(const std::vector<ChildResult>& runs, Field field) {
    return {field(runs[0]), WarmMedian(runs, field)};
}

ColdWarm MarkFigure(const std::vector<ChildResult>& runs, Mark mark) {
    return Figure(runs, [mark](const ChildResult& r) { return MarkOf(r, mark); });
}

// The time from one mark to the next, run by run.
ColdWarm StepFigure(const std::vector<ChildResult>& runs, Mark from, Mark to) {
    return Figure(runs, [from, to](const ChildResult& r) { return MarkOf(r, to) - MarkOf(r, from); });
}

struct NamedFigure {
    const char* name;
    ColdWarm seconds;
};

// A table of figures under its title, the cold and warm value of each.
void PrintFigures(const char* title, std::initializer_list<NamedFigure> figures) {
    std::printf("%-50scold      warm\n", title);
    for (const NamedFigure& figure : figures)
        std::printf("  %-43s %8.3f  %8.3f\n", figure.name, figure.seconds.cold, figure.seconds.warm);
}

void PrintStartUp(const std::vector<ChildResult>& bare, const std::vector<ChildResult>& game, int warmRuns) {
    const ColdWarm bareStart = Figure(bare, [](const ChildResult& r) { return r.seconds; });
    const ColdWarm menuDrawn = MarkFigure(game, kMenuFirstFrame);
    const ColdWarm atRest = Figure(game, [](const ChildResult& r) { return r.seconds; });
    std::printf("start-up (s)                bare start   game: menu's first frame   ratio   game: menu at rest\n");
    std::printf("  cold (first start)         %8.3f          %8.3f          %6.2f        %8.3f\n", bareStart.cold,
                menuDrawn.cold, menuDrawn.cold / bareStart.cold, atRest.cold);
    std::printf("  warm (median of %d)         %8.3f          %8.3f          %6.2f        %8.3f\n", warmRuns,
                bareStart.warm, menuDrawn.warm, menuDrawn.warm / bareStart.warm, atRest.warm);
    // Processor time is what a busy machine disturbs least.
    const ColdWarm bareCpu = Figure(bare, [](const ChildResult& r) { return r.cpuSeconds; });
    const ColdWarm gameCpu = Figure(game, [](const ChildResult& r) { return r.cpuSeconds; });
    std::printf("  processor time, warm       %8.3f   (game, to the menu at rest: %.3f, all threads)\n", bareCpu.warm,
                gameCpu.warm);
    std::printf("  target: the menu's first frame at most 1.5 times the bare start, warm\n");
    std::printf("  image decoder threads: %d\n\n", Nuzo::ImageDecodePool::CoreCount());

    // Where the game's start goes, each step from the end of the last.
    const ColdWarm bareFrame = Figure(bare, [](const ChildResult& r) { return r.seconds - MarkOf(r, kPlatformReady); });
    PrintFigures("the game's start, step by step (s)", {
        {"EGL display, context, framebuffer", MarkFigure(game, kPlatformReady)},
        {"the game's launch (construction, Init)", StepFigure(game, kPlatformReady, kLaunched)},
        {"loading, to the loading thread's end", StepFigure(game, kLaunched, kLoadingDone)},
        {"to the main menu's first drawn frame", StepFigure(game, kLoadingDone, kMenuFirstFrame)},
        {"the main menu's entry transition", StepFigure(game, kMenuFirstFrame, kMenuAtRest)},
        {"(bare: its one frame after EGL)", bareFrame},
    });
    std::printf("\n");
}

// What the renderer itself asks beyond the bare start before any game can show
// a picture: the floor under the game's ratio.
void PrintRendererFloor(const std::vector<ChildResult>& bare, const std::vector<ChildResult>& textured) {
    const ColdWarm bareStart = Figure(bare, [](const ChildResult& r) { return r.seconds; });
    const ColdWarm whole = Figure(textured, [](const ChildResult& r) { return r.seconds; });
    PrintFigures("the renderer's own cost of a first picture (s)", {
        {"one 1024x1024 texture made", StepFigure(textured, kBareFramePresented, kBareTextureMade)},
        {"its first textured, blended frame",
         Figure(textured, [](const ChildResult& r) { return r.seconds - MarkOf(r, kBareTextureMade); })},
        {"the bare start with both", whole},
    });
    std::printf("  %-43s %8.2f  %8.2f\n\n", "ratio to the bare start", whole.cold / bareStart.cold,
                whole.warm / bareStart.warm);
}

void PrintMemory(const ChildResult& bare, const ChildResult& played) {
    std::printf("peak resident memory (MB)            bare      game   game / bare\n");
    std::printf("  60 s scripted game             %8.1f  %8.1f   %6.2f\n", bare.peakMb, played.peakMb,
                played.peakMb / bare.peakMb);
    std::printf("  of which anonymous (heap, textures) %6.1f  %8.1f\n", bare.peakAnonMb, played.peakAnonMb);
    std::printf("  of which mapped files (libraries)   %6.1f  %8.1f\n", bare.peakFileMb, played.peakFileMb);
}

} // namespace

int main(int argc, char** argv) {
    const int warmRuns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<ChildResult> bare, textured, game;
    // Alternating, so a change in the machine's load touches all alike.
    for (int run = 0; run <= warmRuns; ++run) {
        bare.push_back(RunChild(BareStart));
        textured.push_back(RunChild(BareTexturedStart));
        game.push_back(RunChild(GameStart));
        if (!bare.back().ok || !textured.back().ok || !game.back().ok) {
            std::fprintf(stderr, "bench_startup: a start failed (bare %d, bare with a texture %d, game %d)\n",
                         bare.back().ok, textured.back().ok, game.back().ok);
            return 1;
        }
    }
    PrintStartUp(bare, game, warmRuns);
    PrintRendererFloor(bare, textured);

    const ChildResult played = RunChild(ScriptedGame);
    if (!played.ok) return 1;
    // The bare start whose peak was largest stands for the bare program.
    const ChildResult barePeak = *std::max_element(bare.begin(), bare.end(), [](const ChildResult& a, const ChildResult& b) {
        return a.peakMb < b.peakMb;
    });
    PrintMemory(barePeak, played);
    return 0;
}
