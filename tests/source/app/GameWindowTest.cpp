// The whole program in a real X window: the player clicks CLASSIC on the
// main menu with the mouse and the classic board comes up, with its gems in
// the window's picture; Ctrl+Right turns the window to landscape with the
// menu upright; a game left through SAVE AND QUIT makes way for a new one
// that answers the mouse. Without a display each test runs itself again
// under Xvfb.

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "NuzoAppFramework/util/NuzoPaths.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "platform/sdl/WindowShell.h"
#include "source/app/ZorORAre.h"
#include "source/board/CBoardLmx2.h"
#include "source/interface/ActionSheet.h"
#include "source/interface/Alert.h"
#include "source/interface/InterfaceButton.h"
#include "tests/source/app/ShortOfMemoryGame.h"
#include "tests/source/interface/GoldenPng.h"
#include "tests/support/GameTimeLimit.h"
#include "tests/support/TempDir.h"
#include "tests/support/XvfbRerun.h"

namespace {

using Nuzo::ZorORAre;

SDL_Event LeftButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Gem cells of the portrait board (grid at 0, 45, 40-point cells) whose
// centre is lit, and how many coarse colours those centres show. The window
// shows the logical screen at twice its size.
struct GemCensus {
    int litCells = 0;
    int colours = 0;
};

GemCensus CountGems(const Nuzo::CapturedFrame& window) {
    GemCensus census;
    std::set<int> colours;
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            const std::uint8_t* p = window.PixelAt((col * 40 + 20) * 2, (45 + row * 40 + 20) * 2);
            if (p[0] + p[1] + p[2] < 150) continue;
            ++census.litCells;
            colours.insert((p[0] / 86) * 9 + (p[1] / 86) * 3 + p[2] / 86);
        }
    }
    census.colours = static_cast<int>(colours.size());
    return census;
}

// The tests wait for the game's own states rather than for a time.
bool BoardAtRest(const ZorORAre& app) {
    const auto* board = dynamic_cast<const Nuzo::CBoardLmx2*>(app.mBoard);
    return board != nullptr && board->mShowState == Nuzo::Board::SHOW_SHOWN &&
           board->mState == Nuzo::CBoardLmx2::STATE_IDLE;
}

// The program in a window, driven by a list of actions: each waits until
// its condition holds and at least its delay has passed since the one
// before, then acts. Delays and the limit are counted in the game's own
// update steps: its clock follows the wall clock only as far as the machine
// keeps up, so a busy machine makes the run slower, not different. The window
// closes after the last action, or when an action's condition has not come
// in a minute of the game's time (the loading, in real time, is waited for
// without a limit but ctest's).
struct WindowAction {
    std::function<bool(const ZorORAre&)> ready;
    int delayMs; // of the game's time
    std::function<void(Nuzo::WindowShell&)> act;
};

struct WindowRunEnd {
    int state = -1;
    int mode = -1;
    int actionsDone = 0;
};

// A window on the game's bundle, its Documents folder in home; SDL's
// video is the display's.
Nuzo::WindowShellOptions GameWindowOptions(const ZrTest::TempDir& home) {
    unsetenv("SDL_VIDEODRIVER");
    Nuzo::WindowShellOptions options;
    options.documentsDir = home.Path() + "/";
    options.resourceDir = ZR_GAME_BUNDLE_DIR;
    return options;
}

WindowRunEnd RunGameWindow(std::vector<WindowAction> actions, const std::string& screenshotPath) {
    ZrTest::TempDir home;
    Nuzo::WindowShellOptions options = GameWindowOptions(home);
    options.screenshotPath = screenshotPath;
    Nuzo::WindowShell shell(options);
    ZorORAre* app = nullptr;
    WindowRunEnd end;
    size_t next = 0;
    ZrTest::GameTimeLimit limit;
    int last = -1;
    shell.SetLoopHook([&](Nuzo::WindowShell& running) {
        if (app == nullptr || !app->mLoadingHandled) return;
        const int now = app->GetUpdateCount();
        if (last < 0) last = now;
        if (next == actions.size() || limit.Passed(now)) {
            running.RequestQuit();
            return;
        }
        if ((now - last) * ZrTest::kUpdateStepMs < actions[next].delayMs || !actions[next].ready(*app)) return;
        actions[next++].act(running);
        last = now;
        limit.Restart(now);
    });
    std::string error;
    const bool ok = shell.Run(
        [&] {
            Nuzo::SetAppDataFolder(options.documentsDir);
            app = new ZorORAre();
            app->Init();
            app->Start();
        },
        [&] {
            end = {app->mCurrentState, app->mGameMode, static_cast<int>(next)};
            app->Shutdown();
            delete app;
        },
        error);
    EXPECT_TRUE(ok) << error;
    return end;
}

// A left click at a point of the picture, two window pixels a point.
std::function<void(Nuzo::WindowShell&)> ClickAt(int x, int y) {
    return [x, y](Nuzo::WindowShell&) {
        SDL_Event down = LeftButton(SDL_MOUSEBUTTONDOWN, x * 2, y * 2);
        SDL_PushEvent(&down);
        SDL_Event up = LeftButton(SDL_MOUSEBUTTONUP, x * 2, y * 2);
        SDL_PushEvent(&up);
    };
}

std::function<bool(const ZorORAre&)> AtRestIn(int state) {
    return [state](const ZorORAre& app) { return app.mCurrentState == state && app.mTransactionCount == 0; };
}

bool Anytime(const ZorORAre&) { return true; }

// The condition, and the button under the point at rest: a button still
// sliding into place takes no click, and how far its slide has come when a
// condition first holds depends on how many update steps each frame ran.
bool ButtonMovingAt(const Nuzo::WidgetContainer& container, int x, int y) {
    for (Nuzo::Widget* widget : container.mWidgets) {
        if (!widget->mVisible) continue;
        const auto* button = dynamic_cast<const Nuzo::InterfaceButton*>(widget);
        const Nuzo::TPoint<int> at = widget->GetAbsPos();
        if (button != nullptr && button->IsMoving() && x >= at.mX && x < at.mX + widget->mWidth && y >= at.mY &&
            y < at.mY + widget->mHeight)
            return true;
        if (ButtonMovingAt(*widget, x, y)) return true;
    }
    return false;
}

std::function<bool(const ZorORAre&)> InPlaceAt(std::function<bool(const ZorORAre&)> ready, int x, int y) {
    return [ready, x, y](const ZorORAre& app) { return ready(app) && !ButtonMovingAt(*app.mWidgetManager, x, y); };
}

bool SheetShown(const ZorORAre& app) {
    for (Nuzo::Widget* widget : app.mWidgetManager->mWidgets)
        if (dynamic_cast<Nuzo::ActionSheet*>(widget) != nullptr) return true;
    return false;
}

bool TipShown(const ZorORAre& app) {
    for (Nuzo::Widget* widget : app.mWidgetManager->mWidgets)
        if (dynamic_cast<Nuzo::Alert*>(widget) != nullptr) return true;
    return false;
}

TEST(GameWindowTest, AClickOnClassicBringsUpTheClassicBoard) {
    if (!ZrTest::HaveDisplay()) {
        ASSERT_EQ(ZrTest::RunThisTestUnderXvfb(), 0) << "the window test failed under xvfb-run (is xvfb installed?)";
        return;
    }
    ZrTest::TempDir shots;
    const std::string shot = shots.Path() + "/window.png";
    const WindowRunEnd end = RunGameWindow(
        {
            {InPlaceAt(AtRestIn(Nuzo::kStateMainMenu), 160, 133), 0, ClickAt(160, 133)}, // CLASSIC
            {BoardAtRest, 0, [](Nuzo::WindowShell&) {}},
        },
        shot);
    ASSERT_EQ(end.actionsDone, 2) << "the main menu or the board never came to rest";
    EXPECT_EQ(end.state, Nuzo::kStatePlaying);
    EXPECT_EQ(end.mode, ZorORAre::kModeClassic);

    // Not a black board: nearly every cell holds a gem, in several colours.
    Nuzo::CapturedFrame window;
    std::string error;
    ASSERT_TRUE(ZrTest::GoldenPng::Read(shot, window, error)) << error;
    ASSERT_EQ(window.width, 640);
    const GemCensus gems = CountGems(window);
    EXPECT_GE(gems.litCells, 56);
    EXPECT_GE(gems.colours, 5);
}

TEST(GameWindowTest, CtrlRightTurnsTheWindowToLandscapeWithTheMenuUpright) {
    if (!ZrTest::HaveDisplay()) {
        ASSERT_EQ(ZrTest::RunThisTestUnderXvfb(), 0) << "the window test failed under xvfb-run (is xvfb installed?)";
        return;
    }
    ZrTest::TempDir shots;
    const std::string shot = shots.Path() + "/landscape.png";
    const WindowRunEnd end = RunGameWindow(
        {
            {AtRestIn(Nuzo::kStateMainMenu), 0,
             [](Nuzo::WindowShell&) {
                 SDL_Event key{};
                 key.type = SDL_KEYDOWN;
                 key.key.keysym.sym = SDLK_RIGHT;
                 key.key.keysym.mod = KMOD_LCTRL;
                 SDL_PushEvent(&key);
             }},
            // Well past the 300 ms turn, the menu laid out for landscape.
            {AtRestIn(Nuzo::kStateMainMenu), 1500, [](Nuzo::WindowShell&) {}},
        },
        shot);
    EXPECT_EQ(end.actionsDone, 2);
    Nuzo::CapturedFrame window;
    std::string error;
    ASSERT_TRUE(ZrTest::GoldenPng::Read(shot, window, error)) << error;
    ASSERT_EQ(window.width, 960);
    ASSERT_EQ(window.height, 640);
    // The landscape menu upright: CLASSIC blue at the top left, ENDLESS
    // green at the top right, ACTION red below CLASSIC (probes just left of
    // each label, on the pill).
    struct Probe {
        const char* button;
        int x, y;
        int strongest; // 0 red, 1 green, 2 blue
    } probes[] = {{"CLASSIC", 32, 128, 2}, {"ENDLESS", 268, 128, 1}, {"ACTION", 32, 210, 0}};
    for (const Probe& probe : probes) {
        const std::uint8_t* p = window.PixelAt(probe.x * 2, probe.y * 2);
        for (int c = 0; c < 3; ++c) {
            if (c != probe.strongest) {
                EXPECT_GT(p[probe.strongest], p[c]) << probe.button;
            }
        }
    }
}

TEST(GameWindowTest, AfterSaveAndQuitANewGameTappedWhileTheMenuSlidesInAnswersTheMouse) {
    if (!ZrTest::HaveDisplay()) {
        ASSERT_EQ(ZrTest::RunThisTestUnderXvfb(), 0) << "the window test failed under xvfb-run (is xvfb installed?)";
        return;
    }
    ZrTest::TempDir shots;
    constexpr int kMenuX = 63, kMenuY = 430;
    const WindowRunEnd end = RunGameWindow(
        {
            {InPlaceAt(AtRestIn(Nuzo::kStateMainMenu), 160, 133), 0, ClickAt(160, 133)},          // CLASSIC
            {InPlaceAt(BoardAtRest, kMenuX, kMenuY), 500, ClickAt(kMenuX, kMenuY)},                  // MENU
            {InPlaceAt(AtRestIn(Nuzo::kStateOptionsOverGame), 235, 438), 500, ClickAt(235, 438)}, // QUIT
            {InPlaceAt(SheetShown, 160, 358), 1000, ClickAt(160, 358)},                           // SAVE AND QUIT
            // While the menu still slides in, ACTION; again 2.5 s later (of
            // the game's time).
            {Anytime, 1500, ClickAt(160, 217)},
            {Anytime, 2500, ClickAt(160, 217)},
            // The action game's first tip, CONTINUE once it has come in;
            // then MENU of the game.
            {TipShown, 0, [](Nuzo::WindowShell&) {}},
            {InPlaceAt(Anytime, 160, 267), 1000, ClickAt(160, 267)},
            {InPlaceAt([](const ZorORAre& app) { return !TipShown(app) && BoardAtRest(app); }, kMenuX, kMenuY), 500,
             ClickAt(kMenuX, kMenuY)},
            {Anytime, 1500, [](Nuzo::WindowShell&) {}},
        },
        shots.Path() + "/end.png");
    EXPECT_EQ(end.actionsDone, 10);
    EXPECT_EQ(end.mode, ZorORAre::kModeAction);
    EXPECT_EQ(end.state, Nuzo::kStateOptionsOverGame) << "the new game's MENU was not answered";
}

// The loading thread out of memory part-way through the bundle, in the
// window: the run ends by itself with the reason (no loading screen stays
// open until someone closes it), and nothing is built on the stopped load.
TEST(GameWindowTest, ALoadingThreadOutOfMemoryEndsTheRunWithItsReason) {
    if (!ZrTest::HaveDisplay()) {
        ASSERT_EQ(ZrTest::RunThisTestUnderXvfb(), 0) << "the window test failed under xvfb-run (is xvfb installed?)";
        return;
    }
    ZrTest::TempDir home;
    Nuzo::WindowShell shell(GameWindowOptions(home));
    ZrTest::ShortOfMemoryRun run;
    std::string error;
    EXPECT_FALSE(shell.Run([&] { run.Launch(); }, [&] { run.Exit(); }, error));
    EXPECT_EQ(error, "cannot start: out of memory while loading");
    ASSERT_TRUE(run.exited) << "the application is shut down and destroyed";
    EXPECT_FALSE(run.loadingHandled);
    EXPECT_EQ(run.screensBuilt, 0);
    EXPECT_NE(home.ReadFile("L1_QokLog.txt").find("cannot start: out of memory while loading"), std::string::npos);
}

} // namespace
