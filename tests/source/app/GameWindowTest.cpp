// The whole program in a real X window: the player clicks CLASSIC on the
// main menu with the mouse and the classic board comes up, with its gems in
// the window's picture. Without a display the test runs itself again under
// Xvfb.

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "NuzoAppFramework/util/NuzoPaths.h"
#include "platform/sdl/WindowShell.h"
#include "source/app/ZorORAre.h"
#include "source/board/CBoardLmx2.h"
#include "tests/source/interface/GoldenPng.h"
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

// The game's clock follows the wall clock only as far as the machine keeps
// up, so the test waits for the board itself rather than for a time.
bool BoardAtRest(const ZorORAre& app) {
    const auto* board = dynamic_cast<const Nuzo::CBoardLmx2*>(app.mBoard);
    return board != nullptr && board->mShowState == Nuzo::Board::SHOW_SHOWN &&
           board->mState == Nuzo::CBoardLmx2::STATE_IDLE;
}

TEST(GameWindowTest, AClickOnClassicBringsUpTheClassicBoard) {
    if (!ZrTest::HaveDisplay()) {
        ASSERT_EQ(ZrTest::RunThisTestUnderXvfb(), 0) << "the window test failed under xvfb-run (is xvfb installed?)";
        return;
    }
    unsetenv("SDL_VIDEODRIVER");
    ZrTest::TempDir home;
    Nuzo::WindowShellOptions options;
    options.documentsDir = home.Path() + "/";
    options.resourceDir = ZR_GAME_BUNDLE_DIR;
    options.runMilliseconds = 60000;
    options.screenshotPath = home.Path() + "/window.png";
    Nuzo::WindowShell shell(options);
    ZorORAre* app = nullptr;
    int clickFrame = -1;
    int endState = -1;
    bool classicBoard = false;
    shell.SetLoopHook([&](Nuzo::WindowShell& running) {
        if (app == nullptr || !app->mLoadingHandled) return;
        const bool menuAtRest = app->mCurrentState == Nuzo::kStateMainMenu && app->mTransactionCount == 0;
        if (clickFrame < 0 && menuAtRest) {
            // CLASSIC's centre, (160, 133) on the screen, two pixels a point.
            SDL_Event down = LeftButton(SDL_MOUSEBUTTONDOWN, 320, 266);
            SDL_PushEvent(&down);
            SDL_Event up = LeftButton(SDL_MOUSEBUTTONUP, 320, 266);
            SDL_PushEvent(&up);
            clickFrame = running.FramesPresented();
        } else if (clickFrame >= 0 && BoardAtRest(*app)) {
            running.RequestQuit();
        }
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
            endState = app->mCurrentState;
            auto* board = dynamic_cast<Nuzo::CBoardLmx2*>(app->mBoard);
            classicBoard = board != nullptr && board->mClassicMode;
            app->Shutdown();
            delete app;
        },
        error);
    ASSERT_TRUE(ok) << error;
    ASSERT_GE(clickFrame, 0) << "the main menu never came to rest";
    EXPECT_EQ(endState, Nuzo::kStatePlaying);
    EXPECT_TRUE(classicBoard);

    // Not a black board: nearly every cell holds a gem, in several colours.
    Nuzo::CapturedFrame window;
    ASSERT_TRUE(ZrTest::GoldenPng::Read(options.screenshotPath, window, error)) << error;
    ASSERT_EQ(window.width, 640);
    const GemCensus gems = CountGems(window);
    EXPECT_GE(gems.litCells, 56);
    EXPECT_GE(gems.colours, 5);
}

} // namespace
