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
// comes back; a star medal shared through the feed dialog is posted and
// the game goes on to the hub.
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "platform/egl/PngWriter.h"
#include "platform/main/OnlineSetup.h"
#include "platform/sdl/AppController.h"
#include "platform/sdl/WindowShell.h"
#include "source/app/AppMain.h"
#include "source/app/ZorORAre.h"
#include "source/online/ConnectionManager.h"
#include "platform/social/SessionFile.h"
#include "source/interface/ActionSheet.h"
#include "source/online/FacebookInterface.h"
#include "source/online/OnlineBuildConfig.h"
#include "source/onlinescreens/LeaderboardListWidget.h"
#include "source/onlinescreens/LeaderboardWidget.h"
#include "source/onlinescreens/TurboLoginScreen.h"
#include "source/onlinescreens/TurboRewardScreen.h"
#include "source/profile/Profile.h"
#include "tests/fakes/FakeOnlineServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/XvfbRerun.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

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

// The game in a window against the local servers, the desktop's opener the
// scripted browser taking the focus and giving the answer ("yes", "no" or
// "none"). The loop hook gives the window the focus once the game has
// loaded, runs `start`, tells the browser to answer once the frames have
// stopped (the window inactive), and ends the run once the window is
// active again and `done` holds (a test's `done` may move the game on).
class FocusTakingBrowserRun {
public:
    explicit FocusTakingBrowserRun(const std::string& answer) {
        std::filesystem::create_directories(mHome / "bin");
        mHome.WriteFile("bin/xdg-open", "#!/bin/sh\nexec '" ZR_SCRIPTED_BROWSER "' --take-focus --wait-for '" +
                                            mHome / "go" + "' --answer " + answer +
                                            " --focus-back-after 5 \"$@\"\n");
        chmod((mHome / "bin/xdg-open").c_str(), 0755);
        const char* path = std::getenv("PATH");
        setenv("PATH", (mHome / "bin:" + std::string(path ? path : "/usr/bin:/bin")).c_str(), 1);
        EXPECT_TRUE(mServer.Start());
    }

    // Runs the window; false when it did not reach its end.
    bool Run(const std::function<void(ZorORAre&)>& start, const std::function<bool(ZorORAre&)>& done,
             const std::string& shotName) {
        OnlineSetup online(ResolveOnlineServers(mServer.BaseUrl()), mHome.Path() + "/");
        EXPECT_TRUE(online.Online());
        WindowShellOptions options;
        options.documentsDir = mHome.Path() + "/";
        options.resourceDir = ZR_GAME_BUNDLE_DIR;
        // No time limit: a busy machine makes the run slower, never shorter
        // (ctest's timeout is the last resort).
        if (const char* dir = std::getenv("ZR_TEST_SHOTS")) options.screenshotPath = std::string(dir) + "/" + shotName;
        WindowShell shell(options);
        shell.SetLoopHook([&](WindowShell& running) {
            ZorORAre* app = ZorORAre::Instance();
            if (app == nullptr || !app->mLoadingHandled) return;
            if (!mStarted) {
                for (int hint : {8, 10, 11, 12}) app->mProfile->DisableHint(hint);
                // The window holds the focus that the browser will take.
                SDL_SetWindowInputFocus(running.View()->Window());
                start(*app);
                mStarted = true;
                return;
            }
            if (!mToldToAnswer && !running.Controller()->IsAnimating()) {
                mHome.WriteFile("go", "");
                mToldToAnswer = true;
            }
            // Once the end holds, the screens are given a second of the
            // game's clock to settle, for the picture.
            if (mDoneAtStep < 0 && done(*app) && mToldToAnswer && running.Controller()->IsAnimating())
                mDoneAtStep = app->mUpdateCount;
            if (mDoneAtStep >= 0 && app->mUpdateCount >= mDoneAtStep + kSettleSteps) {
                running.RequestQuit();
                mDone = true;
            }
        });
        std::string error;
        const bool ran = shell.Run(AppMain, AppExit, error);
        EXPECT_TRUE(ran) << error;
        EXPECT_TRUE(mStarted) << "the game never finished loading";
        EXPECT_TRUE(mToldToAnswer) << "the window never turned inactive";
        EXPECT_TRUE(mDone) << "the run never reached its end";
        return ran && mDone;
    }

    // Whether the game's log holds these lines in this order.
    bool LoggedInOrder(const std::vector<std::string>& lines) const {
        const std::string log = mHome.ReadFile("L1_QokLog.txt");
        size_t at = 0;
        for (const std::string& line : lines) {
            at = log.find(line, at);
            if (at == std::string::npos) return false;
        }
        return true;
    }
    bool Logged(const std::string& line) const { return LoggedInOrder({line}); }

    ZrTest::TempDir mHome;
    ZrFake::FakeOnlineServer mServer{ZR_SCORE_CHECKSUM_SECRET};

private:
    bool mStarted = false;
    static constexpr int kSettleSteps = 100;
    bool mToldToAnswer = false;
    int mDoneAtStep = -1;
    bool mDone = false;
};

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

TEST(WindowLoginTest, AStarMedalSharedWhileTheBrowserHasTheFocusIsPostedAndTheHubFollows) {
    if (!ZrTest::HaveDisplay()) {
        ASSERT_EQ(ZrTest::RunThisTestUnderXvfb(), 0);
        return;
    }
    unsetenv("SDL_VIDEODRIVER");
    FocusTakingBrowserRun run("yes");
    // A session kept from an earlier run: the login needs no page, and the
    // browser first takes the focus with the feed dialog.
    run.mServer.World().RegisterToken("kept-session-token", 1001);
    {
        SessionFile session(run.mHome / "social_session");
        session.Write(SessionFile::kTokenKey, "kept-session-token");
        session.Write(SessionFile::kExpiryKey, "4102444800");
        ASSERT_TRUE(session.Synchronize());
    }
    // The hub, then a game whose points earn the first medal, then SHARE on
    // the medal's screen over the game's board; the run ends back in the
    // hub after the game. Each step waits for the screens to settle.
    enum class Step { Hub, Game, Medal, Shared } step = Step::Hub;
    auto done = [&](ZorORAre& app) {
        auto* reward = dynamic_cast<TurboRewardScreen*>(app.mInterfaceWidgets[ZorORAre::SLOT_REWARD]);
        const bool settled = app.mTransactionCount == 0;
        if (step == Step::Hub && HubShowsTheWeek(app) && settled) {
            app.GotoInterfaceState(kStatePlaying);
            step = Step::Game;
        } else if (step == Step::Game && app.mCurrentState == kStatePlaying && settled) {
            app.mFacebookInterface->endGame(60000, 10, true, nullptr);
            app.GotoLeaderboardOverGame();
            step = Step::Medal;
        } else if (step == Step::Medal && app.mCurrentState == kStateMedal && settled && reward != nullptr) {
            reward->ButtonDepress(TurboRewardScreen::kShareButtonId);
            step = Step::Shared;
        }
        return step == Step::Shared && app.mCurrentState == kStateHubAfterGame && !run.mServer.FeedPosts().empty();
    };
    ASSERT_TRUE(run.Run(GotoTheHub, done, "window_focus_medal_posted.png"));
    const std::vector<ZrFake::FakeFeedPost> posts = run.mServer.FeedPosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].uid, 1001u);
    EXPECT_EQ(posts[0].fields.at("name"), "A Star Medal for 60,000 points");
    EXPECT_EQ(posts[0].fields.at("app_id"), ZR_GAME_API_KEY);
    EXPECT_TRUE(run.LoggedInOrder({"Lost focus!!!", "STATE CHANGE : 24->20", "GotFocus Back after"}))
        << "the post's answer leads on while the window is inactive";
}

} // namespace
