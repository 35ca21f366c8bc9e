// The one-minute game inside the running application: mode 9 makes a
// one-minute board in slot 4; a game nobody touches plays its minute, reports
// to the online service once and leaves for the hub after a game.

#include "source/app/ZorORAreBoardScreen.h"
#include "source/app/ZorORAreTurboServices.h"
#include "source/profile/Profile.h"
#include "source/turbo/CBoardLmx3.h"
#include "tests/source/app/GameAppFixture.h"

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

} // namespace
