#pragma once
// The game in a window against the local servers, with the program's own
// online set-up, the desktop's opener ("xdg-open", found first in PATH) the
// scripted browser. The browser behaves as a desktop browser does: it takes
// the X input focus, so the window turns inactive and its frames stop,
// gives its answer ("yes": Allow or Share, "no": Cancel, "none": the page
// is closed unanswered) once the game has seen the focus go, and gives the
// focus back five seconds later.
//
// The loop hook gives the window the focus once the game has loaded, runs
// `start`, tells the browser to answer once the frames have stopped (the
// window inactive), and ends the run once the window is active again and
// `done` holds (a test's `done` may move the game on). From the moment the
// focus is back, the end must come within a minute of the game's own
// clock, or the run ends unfinished.

#include "platform/main/OnlineSetup.h"
#include "platform/sdl/AppController.h"
#include "platform/sdl/SdlGameView.h"
#include "platform/sdl/WindowShell.h"
#include "source/app/AppMain.h"
#include "source/app/ZorORAre.h"
#include "source/interface/InterfaceStates.h"
#include "source/online/OnlineBuildConfig.h"
#include "source/onlinescreens/LeaderboardListWidget.h"
#include "source/onlinescreens/LeaderboardWidget.h"
#include "source/profile/Profile.h"
#include "tests/fakes/FakeOnlineServer.h"
#include "tests/support/GameTimeLimit.h"
#include "tests/support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ZrTest {

// The hub in front, its week's rows in, its entry over.
inline bool HubShowsTheWeek(Nuzo::ZorORAre& app) {
    auto* hub = dynamic_cast<Nuzo::LeaderboardWidget*>(app.mInterfaceWidgets[Nuzo::ZorORAre::SLOT_HUB]);
    return app.mCurrentState == Nuzo::kStateHub && hub != nullptr && hub->mLeaderboardList != nullptr &&
           hub->mLeaderboardList->mRows.size() == 3 && !hub->mDisabled;
}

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
    bool Run(const std::function<void(Nuzo::ZorORAre&)>& start, const std::function<bool(Nuzo::ZorORAre&)>& done,
             const std::string& shotName) {
        Nuzo::OnlineSetup online(Nuzo::ResolveOnlineServers(mServer.BaseUrl()), mHome.Path() + "/");
        EXPECT_TRUE(online.Online());
        Nuzo::WindowShellOptions options;
        options.documentsDir = mHome.Path() + "/";
        options.resourceDir = ZR_GAME_BUNDLE_DIR;
        // No wall-clock limit: a busy machine makes the run slower, never
        // shorter (ctest's timeout is the last resort).
        if (const char* dir = std::getenv("ZR_TEST_SHOTS")) options.screenshotPath = std::string(dir) + "/" + shotName;
        Nuzo::WindowShell shell(options);
        shell.SetLoopHook([&](Nuzo::WindowShell& running) {
            Nuzo::ZorORAre* app = Nuzo::ZorORAre::Instance();
            if (app == nullptr || !app->mLoadingHandled) return;
            if (!mStarted) {
                for (int hint : {8, 10, 11, 12}) app->mProfile->DisableHint(hint);
                // The window holds the focus that the browser will take.
                SDL_SetWindowInputFocus(running.View()->Window());
                start(*app);
                mStarted = true;
                return;
            }
            const bool active = running.Controller()->IsAnimating();
            if (!mToldToAnswer && !active) {
                mHome.WriteFile("go", "");
                mToldToAnswer = true;
            }
            if (mToldToAnswer && active && !mFocusBack) {
                mFocusBack = true;
                mFocusBackStep = app->mUpdateCount;
                mAfterFocusBack.Restart(app->mUpdateCount);
            }
            // Once the end holds, the screens are given a second of the
            // game's clock to settle, for the picture.
            if (mDoneAtStep < 0 && done(*app) && mFocusBack) mDoneAtStep = app->mUpdateCount;
            if (mDoneAtStep >= 0 && app->mUpdateCount >= mDoneAtStep + kSettleSteps) {
                running.RequestQuit();
                mDone = true;
            } else if (mDoneAtStep < 0 && mFocusBack && mAfterFocusBack.Passed(app->mUpdateCount)) {
                running.RequestQuit();
            }
        });
        std::string error;
        const bool ran = shell.Run(Nuzo::AppMain, Nuzo::AppExit, error);
        EXPECT_TRUE(ran) << error;
        EXPECT_TRUE(mStarted) << "the game never finished loading";
        EXPECT_TRUE(mToldToAnswer) << "the window never turned inactive";
        EXPECT_TRUE(mFocusBack) << "the focus never came back";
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
    // Whether the window is active again after the browser had the focus,
    // and the game's update count at that moment.
    bool FocusIsBack() const { return mFocusBack; }
    int FocusBackStep() const { return mFocusBackStep; }

    TempDir mHome;
    ZrFake::FakeOnlineServer mServer{ZR_SCORE_CHECKSUM_SECRET};

private:
    static constexpr int kSettleSteps = 100;
    bool mStarted = false;
    bool mToldToAnswer = false;
    bool mFocusBack = false;
    int mFocusBackStep = -1;
    GameTimeLimit mAfterFocusBack;
    int mDoneAtStep = -1;
    bool mDone = false;
};

} // namespace ZrTest
