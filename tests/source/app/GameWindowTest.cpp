// The whole program in a real X window: the player clicks CLASSIC on the
// main menu with the mouse and the classic board comes up. Without a display
// the test runs itself again under Xvfb.

#include <SDL.h>
#include <gtest/gtest.h>

#include "NuzoAppFramework/util/NuzoPaths.h"
#include "platform/sdl/WindowShell.h"
#include "source/app/ZorORAre.h"
#include "source/board/CBoardLmx2.h"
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
    Nuzo::WindowShell shell(options);
    ZorORAre* app = nullptr;
    int clickFrame = -1;
    int endState = -1;
    bool classicBoard = false;
    shell.SetLoopHook([&](Nuzo::WindowShell& running) {
        if (app == nullptr || !app->mLoadingHandled) return;
        const bool menuAtRest = app->mCurrentState == ZorORAre::kStateMainMenu && app->mTransactionCount == 0;
        if (clickFrame < 0 && menuAtRest) {
            // CLASSIC's centre, (160, 133) on the screen, two pixels a point.
            SDL_Event down = LeftButton(SDL_MOUSEBUTTONDOWN, 320, 266);
            SDL_PushEvent(&down);
            SDL_Event up = LeftButton(SDL_MOUSEBUTTONUP, 320, 266);
            SDL_PushEvent(&up);
            clickFrame = running.FramesPresented();
        } else if (clickFrame >= 0 && running.FramesPresented() > clickFrame + 30) {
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
    EXPECT_EQ(endState, ZorORAre::kStatePlaying);
    EXPECT_TRUE(classicBoard);
}

} // namespace
