// The whole program in a real X window: the player clicks CLASSIC, the game
// ends with a high score, the name is typed on the keyboard and confirmed
// with Return, SCORES is clicked on the game-over screen, and the name is in
// the table and in "profile.dat" once the program has ended. Without a
// display the test runs itself again under Xvfb.

#include <SDL.h>
#include <gtest/gtest.h>

#include "NuzoAppFramework/util/NuzoPaths.h"
#include "platform/sdl/WindowShell.h"
#include "source/app/ZorORAre.h"
#include "source/board/CBoardLmx2.h"
#include "source/profile/Profile.h"
#include "tests/support/GameTimeLimit.h"
#include "tests/support/TempDir.h"
#include "tests/support/XvfbRerun.h"

#include <cstring>

namespace {

using Nuzo::ZorORAre;

// A left click at a point of the logical screen (two window pixels a point).
void Click(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = 2 * x;
        event.button.y = 2 * y;
        SDL_PushEvent(&event);
    }
}

void Type(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    SDL_PushEvent(&event);
}

void PressReturn() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&event);
}

TEST(HighScoreWindowTest, ANameTypedAfterAClassicHighScoreReachesTheTableAndTheProfile) {
    if (!ZrTest::HaveDisplay()) {
        ASSERT_EQ(ZrTest::RunThisTestUnderXvfb(), 0) << "the window test failed under xvfb-run (is xvfb installed?)";
        return;
    }
    unsetenv("SDL_VIDEODRIVER");
    ZrTest::TempDir home;
    Nuzo::WindowShellOptions options;
    options.documentsDir = home.Path() + "/";
    options.resourceDir = ZR_GAME_BUNDLE_DIR;
    Nuzo::WindowShell shell(options);
    ZorORAre* app = nullptr;
    enum Step { MENU, PLAYING, NAME, GAME_OVER, SCORES, DONE } step = MENU;
    int stepFrame = 0;
    std::wstring shownName;
    // Each step waits for its screen as long as the game needs, up to a
    // minute of the game's own time: a busy machine makes the run slower,
    // not shorter for the game.
    ZrTest::GameTimeLimit limit;
    shell.SetLoopHook([&](Nuzo::WindowShell& running) {
        if (app == nullptr || !app->mLoadingHandled) return;
        if (limit.Passed(app->GetUpdateCount())) {
            running.RequestQuit();
            return;
        }
        if (app->mTransactionCount != 0) return;
        const int frame = running.FramesPresented();
        auto next = [&](Step to) {
            step = to;
            stepFrame = frame;
            limit.Restart(app->GetUpdateCount());
        };
        if (frame < stepFrame + 10) return; // let each screen settle
        if (step == MENU && app->mCurrentState == Nuzo::kStateMainMenu) {
            Click(160, 133); // CLASSIC
            next(PLAYING);
        } else if (step == PLAYING && app->mCurrentState == Nuzo::kStatePlaying) {
            auto* board = dynamic_cast<Nuzo::CBoardLmx2*>(app->mBoard);
            if (board == nullptr) return;
            board->mScore = 2468;
            board->EndGameNoMoves();
            next(NAME);
        } else if (step == NAME && app->mCurrentState == Nuzo::kStateNameEntry) {
            Type("Zed");
            PressReturn();
            next(GAME_OVER);
        } else if (step == GAME_OVER && app->mCurrentState == Nuzo::kStateGameOver) {
            Click(240, 455); // SCORES, the right half of the bottom row
            next(SCORES);
        } else if (step == SCORES && app->mCurrentState == Nuzo::kStateScoresFromGameOver) {
            const wchar_t* name = nullptr;
            app->mProfile->GetScoreInfo(ZorORAre::kModeClassic, 0, &name, nullptr, nullptr);
            shownName = name;
            next(DONE);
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
            app->Shutdown();
            delete app;
        },
        error);
    ASSERT_TRUE(ok) << error;
    ASSERT_EQ(step, DONE) << "stopped at step " << step;
    EXPECT_EQ(shownName, L"Zed");
    Nuzo::Profile saved(home.Path() + "/profile.dat");
    const wchar_t* name = nullptr;
    int score = 0;
    saved.GetScoreInfo(ZorORAre::kModeClassic, 0, &name, &score, nullptr);
    EXPECT_EQ(std::wstring(name), L"Zed");
    EXPECT_EQ(score, 2468);
}

} // namespace
