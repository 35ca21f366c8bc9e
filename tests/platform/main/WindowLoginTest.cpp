// The program's login in a real window under Xvfb, with the program's own
// online set-up against the local servers: the window's URL opener
// ("xdg-open", found first in PATH) is the scripted browser, which allows
// the login page; its answer comes back to the running game over loopback
// and the hub shows the week's leaderboard.
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "platform/egl/PngWriter.h"
#include "platform/main/OnlineSetup.h"
#include "platform/sdl/WindowShell.h"
#include "source/app/AppMain.h"
#include "source/app/ZorORAre.h"
#include "source/online/ConnectionManager.h"
#include "source/online/OnlineBuildConfig.h"
#include "source/onlinescreens/LeaderboardListWidget.h"
#include "source/onlinescreens/LeaderboardWidget.h"
#include "source/profile/Profile.h"
#include "tests/fakes/FakeOnlineServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/XvfbRerun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

using namespace Nuzo;

namespace {

// The hub in front, its week's rows in, its entry over.
bool HubShowsTheWeek(ZorORAre& app) {
    auto* hub = dynamic_cast<LeaderboardWidget*>(app.mInterfaceWidgets[ZorORAre::SLOT_HUB]);
    return app.mCurrentState == kStateHub && hub != nullptr && hub->mLeaderboardList != nullptr &&
           hub->mLeaderboardList->mRows.size() == 3 && !hub->mDisabled;
}

TEST(WindowLoginTest, TheBrowsersAllowReachesTheGameInTheWindowAndTheHubShowsTheWeek) {
    if (!ZrTest::HaveDisplay()) {
        ASSERT_EQ(ZrTest::RunThisTestUnderXvfb(), 0);
        return;
    }
    unsetenv("SDL_VIDEODRIVER");
    ZrTest::TempDir home;
    // The desktop's opener is the scripted browser.
    std::filesystem::create_directories(home / "bin");
    ASSERT_EQ(symlink(ZR_SCRIPTED_BROWSER, (home / "bin/xdg-open").c_str()), 0);
    const char* path = std::getenv("PATH");
    setenv("PATH", (home / "bin:" + std::string(path ? path : "/usr/bin:/bin")).c_str(), 1);

    ZrFake::FakeOnlineServer server{ZR_SCORE_CHECKSUM_SECRET};
    ASSERT_TRUE(server.Start());
    OnlineSetup online(ResolveOnlineServers(server.BaseUrl()), home.Path() + "/");
    ASSERT_TRUE(online.Online());

    WindowShellOptions options;
    options.documentsDir = home.Path() + "/";
    options.resourceDir = ZR_GAME_BUNDLE_DIR;
    // No time limit: the login waits for the browser and the servers as
    // long as a busy machine needs (ctest's timeout is the last resort).
    if (const char* dir = std::getenv("ZR_TEST_SHOTS"))
        options.screenshotPath = std::string(dir) + "/window_login_hub.png";
    WindowShell shell(options);
    bool askedForTheHub = false;
    bool loggedIn = false;
    shell.SetLoopHook([&](WindowShell& running) {
        ZorORAre* app = ZorORAre::Instance();
        if (app == nullptr || !app->mLoadingHandled) return;
        if (!askedForTheHub) {
            for (int hint : {8, 10, 11, 12}) app->mProfile->DisableHint(hint);
            // What the main menu's one-minute button does.
            app->GotoLeaderboard();
            askedForTheHub = true;
        } else if (HubShowsTheWeek(*app)) {
            loggedIn = ZorORAre::GetConnectionManager()->IsLoggedIn();
            running.RequestQuit();
        }
    });
    std::string error;
    ASSERT_TRUE(shell.Run(AppMain, AppExit, error)) << error;
    EXPECT_TRUE(askedForTheHub) << "the game never finished loading";
    EXPECT_TRUE(loggedIn) << "the hub never showed the week";
    EXPECT_TRUE(home.Exists("social_session"));
}

} // namespace
