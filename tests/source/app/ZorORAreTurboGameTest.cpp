// The one-minute game inside the running application: mode 9 makes a
// one-minute board in slot 4; a game nobody touches plays its minute, reports
// to the online service once and leaves for the hub after a game; the menu's
// song stops when the game starts and comes back with the menu.

#include "NuzoAppFramework/app/Bridge.h"
#include "NuzoAppFramework/audio/MusicInterface.h"
#include "source/app/ZorORAreBoardScreen.h"
#include "source/app/ZorORAreTurboServices.h"
#include "source/profile/Profile.h"
#include "source/turbo/CBoardLmx3.h"
#include "tests/source/app/GameAppFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Nuzo::CBoardLmx3;
using Nuzo::ZorORAre;

class CountingOnline : public Nuzo::OfflineTurboOnline {
public:
    void beginGame(int& mask, int& count) override {
        ++mBegins;
        OfflineTurboOnline::beginGame(mask, count);
    }
    void endGame(int score, int, bool completed, const char* stats) override {
        mEnds.push_back({score, completed, stats});
    }
    struct End {
        int score;
        bool completed;
        std::string stats;
    };
    int mBegins = 0;
    std::vector<End> mEnds;
};

class ZorORAreTurboGameTest : public ZrTest::GameAppFixture {};

// The music player of a run: it notes what the game asks of it, "play N"
// or "stop", and plays nothing.
class RecordingMusic : public Nuzo::MusicInterface {
public:
    using MusicInterface::PlayMusic;
    using MusicInterface::StopMusic;
    void PlayMusic(int song, int, float, float, bool) override { calls.push_back("play " + std::to_string(song)); }
    void StopMusic(float) override { calls.push_back("stop"); }
    std::vector<std::string> calls;
};

class MusicRecordingGame : public ZorORAre {
public:
    std::unique_ptr<Nuzo::MusicInterface> CreateMusicInterface() override {
        auto music = std::make_unique<RecordingMusic>();
        mMusic = music.get();
        return music;
    }
    RecordingMusic* mMusic = nullptr;
};

class ZorORAreTurboMusicTest : public ZorORAreTurboGameTest {
protected:
    // The recording game started as the shell starts one, up to its menu.
    MusicRecordingGame& StartedAtTheMenu() {
        auto* app = new MusicRecordingGame();
        mApp.reset(app);
        app->SetClock(&mClock);
        app->SetLoadingPaceSteps(1);
        app->Init();
        app->Start();
        ::NuzoAppBridge_AppBecameActive();
        EXPECT_TRUE(RunUntilLoaded(*app));
        for (int frame = 0; frame < 120 && app->mCurrentState != Nuzo::kStateMainMenu; ++frame)
            Frame();
        return *app;
    }
    void TearDown() override {
        if (mApp != nullptr) mApp->Shutdown();
        ZorORAreTurboGameTest::TearDown();
    }
};

TEST_F(ZorORAreTurboGameTest, AnUntouchedOneMinuteGameReportsOnceAndReachesTheHub) {
    ZorORAre& app = Launched();
    ASSERT_TRUE(RunUntilLoaded(app));
    CountingOnline online;
    app.mTurboServices->SetOnline(&online);
    app.mFixedBoardSeed = 5;
    app.mGameMode = ZorORAre::kModeOneMinute;
    app.NewGame();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStatePlaying);
    auto* board = dynamic_cast<CBoardLmx3*>(app.mBoard);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(online.mBegins, 1);
    EXPECT_TRUE(board->FindMove(nullptr, 0, true, true, false));

    // A minute and the end sequence are about 6,900 update steps, 3.3 a frame.
    for (int frame = 0; frame < 2400 && app.mCurrentState != Nuzo::kStateHubAfterGame; ++frame)
        Frame();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateHubAfterGame);
    for (int frame = 0; frame < 60; ++frame)
        Frame();
    ASSERT_EQ(online.mEnds.size(), 1u);
    EXPECT_TRUE(online.mEnds[0].completed);
    EXPECT_EQ(online.mEnds[0].stats.rfind("1,6000,0,", 0), 0u) << online.mEnds[0].stats;
    EXPECT_GT(app.mProfile->mTurboPlayTicks, 6000);
    app.mTurboServices->SetOnline(nullptr);
}

// From start-up into a one-minute game: the menu's song starts with the menu
// and stops with the game (whose options have no music row to stop it);
// the hub after the game stays quiet, and the menu brings its song back.
TEST_F(ZorORAreTurboMusicTest, TheMenuSongStopsForAOneMinuteGameAndReturnsWithTheMenu) {
    MusicRecordingGame& app = StartedAtTheMenu();
    ASSERT_EQ(app.mCurrentState, Nuzo::kStateMainMenu);
    ASSERT_NE(app.mMusic, nullptr);
    const std::vector<std::string> atTheMenu = {"play 0"};
    EXPECT_EQ(app.mMusic->calls, atTheMenu);

    app.mFixedBoardSeed = 5;
    app.mGameMode = ZorORAre::kModeOneMinute;
    app.NewGame();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStatePlaying);
    const std::vector<std::string> inTheGame = {"play 0", "stop"};
    EXPECT_EQ(app.mMusic->calls, inTheGame);
    for (int frame = 0; frame < 30; ++frame)
        Frame();

    app.GotoInterfaceState(Nuzo::kStateHubAfterGame);
    for (int frame = 0; frame < 30; ++frame)
        Frame();
    EXPECT_EQ(app.mMusic->calls, inTheGame) << "the hub plays no song";
    app.GotoInterfaceState(Nuzo::kStateMainMenu);
    for (int frame = 0; frame < 30; ++frame)
        Frame();
    const std::vector<std::string> backAtTheMenu = {"play 0", "stop", "play 0"};
    EXPECT_EQ(app.mMusic->calls, backAtTheMenu);
}

} // namespace
