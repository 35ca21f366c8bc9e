// The program's login in a real window under Xvfb, with the program's own
// online set-up against the local servers: the window's URL opener
// ("xdg-open", found first in PATH) is the scripted browser, which allows
// the login page; its answer comes back to the running game over loopback
// and the hub shows the week's leaderboard.
//
// Then the scripted browser behaves as a desktop browser does: it takes the
// X input focus, so the window turns inactive and its frames stop, answers
// once the game has seen the focus go, and gives the focus back five
// seconds later. An Allow taken while the window was inactive logs in, a
// Cancel ends the login as cancelled, no answer ends it when the focus
// comes back.
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "source/interface/ActionSheet.h"
#include "source/online/ConnectionManager.h"
#include "source/online/FacebookInterface.h"
#include "source/onlinescreens/TurboLoginScreen.h"
#include "tests/platform/main/FocusTakingBrowserRun.h"
#include "tests/support/XvfbRerun.h"

#include "tests/support/FileFixtures.h"

#include <fcntl.h>
#include <unistd.h>

using namespace Nuzo;
using ZrTest::FocusTakingBrowserRun;
using ZrTest::HubShowsTheWeek;

namespace {

// The home's bin folder goes first on PATH: the opener the game starts
// ("xdg-open") is the one the test put there.
void PutHomeBinFirstOnPath(const ZrTest::TempDir& home) {
    const char* path = std::getenv("PATH");
    setenv("PATH", (home / "bin:" + std::string(path ? path : "/usr/bin:/bin")).c_str(), 1);
}

// A window on the home, with the game's bundle.
WindowShellOptions WindowOn(const ZrTest::TempDir& home) {
    WindowShellOptions options;
    options.documentsDir = home.Path() + "/";
    options.resourceDir = ZR_GAME_BUNDLE_DIR;
    return options;
}

// The game once loaded, else null; at the first call after the loading,
// the hub is asked for (what the main menu's one-minute button does) and
// null is returned too.
ZorORAre* LoadedWithTheHubAskedFor(bool& asked) {
    ZorORAre* app = ZorORAre::Instance();
    if (app == nullptr || !app->mLoadingHandled) return nullptr;
    if (asked) return app;
    for (int hint : {8, 10, 11, 12}) app->mProfile->DisableHint(hint);
    app->GotoLeaderboard();
    asked = true;
    return nullptr;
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
    PutHomeBinFirstOnPath(home);

    ZrFake::FakeOnlineServer server{ZR_SCORE_CHECKSUM_SECRET};
    ASSERT_TRUE(server.Start());
    OnlineSetup online(ResolveOnlineServers(server.BaseUrl()), home.Path() + "/");
    ASSERT_TRUE(online.Online());

    WindowShellOptions options = WindowOn(home);
    // No time limit: the login waits for the browser and the servers as
    // long as a busy machine needs (ctest's timeout is the last resort).
    if (const char* dir = std::getenv("ZR_TEST_SHOTS"))
        options.screenshotPath = std::string(dir) + "/window_login_hub.png";
    WindowShell shell(options);
    bool askedForTheHub = false;
    bool loggedIn = false;
    shell.SetLoopHook([&](WindowShell& running) {
        ZorORAre* app = LoadedWithTheHubAskedFor(askedForTheHub);
        if (app != nullptr && HubShowsTheWeek(*app)) {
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

// The login screen's word that no browser could show the login page.
bool SaysNoBrowser(ZorORAre& app) {
    auto* sheet = dynamic_cast<ActionSheet*>(app.GetWidgetManager()->mBaseModalWidget);
    return app.mCurrentState == kStateLogin && sheet != nullptr && sheet->mDialogId == TurboLoginScreen::kSheetId &&
           sheet->mMessage.starts_with(L"No web browser could be opened for the Facebook login page.");
}

// An xdg-open that runs the browser itself returns only when the browser
// ends: one whose browser fails after the opener's first second (here once
// the game has counted the page as shown) ends the login as no browser.
TEST(WindowLoginTest, AnOpenerThatFailsAfterItsFirstSecondGivesTheNoBrowserSheet) {
    if (!ZrTest::HaveDisplay()) {
        ASSERT_EQ(ZrTest::RunThisTestUnderXvfb(), 0);
        return;
    }
    unsetenv("SDL_VIDEODRIVER");
    ZrTest::TempDir home;
    std::filesystem::create_directories(home / "bin");
    ZrTest::MakeFifo(home / "bin/fail");
    home.WriteFile("bin/xdg-open",
                   "#!/bin/sh\nd=\"$(dirname \"$0\")\"\n: > \"$d/started\"\nread line < \"$d/fail\"\nexit 3\n");
    chmod((home / "bin/xdg-open").c_str(), 0755);
    PutHomeBinFirstOnPath(home);

    ZrFake::FakeOnlineServer server{ZR_SCORE_CHECKSUM_SECRET};
    ASSERT_TRUE(server.Start());
    OnlineSetup online(ResolveOnlineServers(server.BaseUrl()), home.Path() + "/");
    ASSERT_TRUE(online.Online());

    WindowShellOptions options = WindowOn(home);
    WindowShell shell(options);
    bool askedForTheHub = false;
    bool failed = false;
    bool saidNoBrowser = false;
    shell.SetLoopHook([&](WindowShell& running) {
        ZorORAre* app = LoadedWithTheHubAskedFor(askedForTheHub);
        if (app == nullptr) return;
        if (!failed && home.Exists("bin/started")) {
            // The opener has started and the loop runs again: the game has
            // counted the page as shown. Now the browser fails.
            const int fail = open((home / "bin/fail").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fail < 0) return; // not yet reading
            failed = write(fail, "x\n", 2) == 2;
            close(fail);
            EXPECT_FALSE(SaysNoBrowser(*app)) << "the page counted as shown";
        } else if (failed && SaysNoBrowser(*app)) {
            saidNoBrowser = true;
            running.RequestQuit();
        }
    });
    std::string error;
    ASSERT_TRUE(shell.Run(AppMain, AppExit, error)) << error;
    EXPECT_TRUE(failed) << "the opener never started";
    EXPECT_TRUE(saidNoBrowser);
}

// The login screen's offer to play offline, after a login that was cancelled.
bool LoginEndedAsCancelled(ZorORAre& app) {
    auto* sheet = dynamic_cast<ActionSheet*>(app.GetWidgetManager()->mBaseModalWidget);
    return app.mCurrentState == kStateLogin && sheet != nullptr && sheet->mDialogId == TurboLoginScreen::kSheetId &&
           !app.mFacebookInterface->AttemptingLogin();
}

void GotoTheHub(ZorORAre& app) { app.GotoLeaderboard(); }

// A login answered in the browser while it has the focus, or not answered.
struct FocusLoginRow {
    const char* name;
    const char* answer;                 // the browser's: "yes", "no" or "none"
    bool (*ended)(ZorORAre&);
    std::vector<std::string> logOrder;  // lines of the game's log, in this order
    bool cancelledOnFocusBack;          // the focus rule ended it
    bool sessionKept;
};

void PrintTo(const FocusLoginRow& row, std::ostream* out) { *out << row.name; }

class WindowFocusLoginTest : public ::testing::TestWithParam<FocusLoginRow> {};

TEST_P(WindowFocusLoginTest, TheLoginEndsAsTheBrowserAnswered) {
    if (!ZrTest::HaveDisplay()) {
        ASSERT_EQ(ZrTest::RunThisTestUnderXvfb(), 0);
        return;
    }
    unsetenv("SDL_VIDEODRIVER");
    const FocusLoginRow& row = GetParam();
    FocusTakingBrowserRun run(row.answer);
    ASSERT_TRUE(run.Run(GotoTheHub, row.ended, std::string("window_focus_login_") + row.name + ".png"));
    EXPECT_TRUE(run.LoggedInOrder(row.logOrder));
    EXPECT_EQ(run.Logged("Attempting Login and Got Focus Back."), row.cancelledOnFocusBack);
    EXPECT_EQ(run.mHome.Exists("social_session"), row.sessionKept);
}

// Allow and Cancel are taken while the window is inactive: the login ends
// before the focus comes back. With no answer the focus rule ends it.
INSTANTIATE_TEST_SUITE_P(
    Answers, WindowFocusLoginTest,
    ::testing::Values(
        FocusLoginRow{"allowed", "yes", HubShowsTheWeek, {"Lost focus!!!", "DID LOGIN", "GotFocus Back after"},
                      false, true},
        FocusLoginRow{"cancelled", "no", LoginEndedAsCancelled,
                      {"Lost focus!!!", "CANCELED LOGIN", "GotFocus Back after"}, false, false},
        FocusLoginRow{"unanswered", "none", LoginEndedAsCancelled,
                      {"Lost focus!!!", "GotFocus Back after", "Attempting Login and Got Focus Back.",
                       "CANCELED LOGIN"},
                      true, false}),
    [](const ::testing::TestParamInfo<FocusLoginRow>& info) { return std::string(info.param.name); });

} // namespace
