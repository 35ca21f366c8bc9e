// The one-minute board inside the running application on the headless
// surface, driven where a player's or the service's action starts: the
// application losing focus holds the clock, the board's backdrop is also the
// hub's, a new game ends the big texts of the board it replaces, and the
// online service's coin balance changes reach the board of the game under
// way (the local servers over loopback).

#include "NuzoAppFramework/app/Bridge.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "source/board/EffectOverlay.h"
#include "source/online/FacebookInterface.h"
#include "source/onlinescreens/LeaderboardWidget.h"
#include "source/turbo/CBoardLmx3.h"
#include "tests/source/onlinescreens/ServersScreenFixture.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

using Nuzo::CBoardLmx3;
using Nuzo::ZorORAre;

// Starts a one-minute game and plays frames until its clock runs.
CBoardLmx3* StartOneMinuteGame(ZorORAre& app, const std::function<void()>& frame) {
    app.mFixedBoardSeed = 7;
    app.mGameMode = ZorORAre::kModeOneMinute;
    app.NewGame();
    auto* board = dynamic_cast<CBoardLmx3*>(app.mBoard);
    if (board == nullptr)
        return nullptr;
    for (int i = 0; i < 600 && board->mGameTicks <= CBoardLmx3::kClockDelay; ++i)
        frame();
    return board;
}

class TurboInAppTest : public ZrTest::GameAppFixture {
protected:
    CBoardLmx3* Start() {
        ZorORAre& app = Launched();
        if (!RunUntilLoaded(app))
            return nullptr;
        return StartOneMinuteGame(app, [this] { Frame(); });
    }
};

TEST_F(TurboInAppTest, TheClockStandsStillWhileTheApplicationIsInactive) {
    CBoardLmx3* board = Start();
    ASSERT_NE(board, nullptr);
    ASSERT_GT(board->mGameTicks, CBoardLmx3::kClockDelay);
    ::NuzoAppBridge_AppResignedActive();
    const int ticks = board->mGameTicks;
    const int updates = board->mUpdateCnt;
    for (int frame = 0; frame < 60; ++frame)
        Frame();
    EXPECT_GT(board->mUpdateCnt, updates + 100) << "the application runs on";
    EXPECT_EQ(board->mGameTicks, ticks) << "the game's clock does not";
    EXPECT_EQ(board->mAlpha2, 0.0f) << "and the board is hidden";
    ::NuzoAppBridge_AppBecameActive();
    for (int frame = 0; frame < 30; ++frame)
        Frame();
    EXPECT_GT(board->mGameTicks, ticks + 50);
    EXPECT_EQ(board->mAlpha2, 1.0f);
}

TEST_F(TurboInAppTest, TheBoardsBackdropIsOneOfTheLastSixAndTheHubsToo) {
    CBoardLmx3* board = Start();
    ASSERT_NE(board, nullptr);
    ZorORAre& app = *ZorORAre::Instance();
    EXPECT_GE(board->mBackdropIndex, 12);
    EXPECT_LE(board->mBackdropIndex, 17);
    auto* hub = dynamic_cast<Nuzo::LeaderboardWidget*>(app.mInterfaceWidgets[ZorORAre::SLOT_HUB]);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->mBackdropIndex, board->mBackdropIndex);
    // The game runs on: its last lines may still wait in the log's buffer.
    Nuzo::QokLogger::Flush();
    std::ifstream log(mHome / "L1_QokLog.txt");
    std::stringstream text;
    text << log.rdbuf();
    const std::string line = "one-minute board and hub backdrop " + std::to_string(board->mBackdropIndex) +
                             " (landscape" + std::to_string(board->mBackdropIndex + 1) + ")";
    EXPECT_NE(text.str().find(line), std::string::npos) << line;
}

TEST_F(TurboInAppTest, ANewGameEndsTheBigTextsOfTheBoardItReplaces) {
    ZorORAre& app = Launched();
    ASSERT_TRUE(RunUntilLoaded(app));
    app.mFixedBoardSeed = 7;
    app.mGameMode = ZorORAre::kModeOneMinute;
    app.NewGame();
    auto* overlay = dynamic_cast<Nuzo::EffectOverlay*>(app.mEffectOverlay);
    ASSERT_NE(overlay, nullptr);
    auto* board = dynamic_cast<CBoardLmx3*>(app.mBoard);
    ASSERT_NE(board, nullptr);
    for (int frame = 0; frame < 400 && board->mIntroTicks1 > 0; ++frame)
        Frame();
    ASSERT_TRUE(overlay->mTextActive) << "\"1:00\" shows";
    app.DoNewGame();
    Frame();
    ASSERT_NE(app.mBoard, board);
    EXPECT_FALSE(overlay->mTextActive) << "the old game's text went with its board";
}

class TurboOnServersTest : public ZrTest::ServersScreenFixture {};

TEST_F(TurboOnServersTest, CoinBalanceChangesReachTheBoardOfTheGameUnderWay) {
    ASSERT_TRUE(Online());
    ZorORAre& app = *ZorORAre::Instance();
    Nuzo::FacebookInterface& service = *app.mFacebookInterface;
    ZrFake::FakeOnlineWorld& world = mServer.World();
    CBoardLmx3* board = StartOneMinuteGame(app, [this] { Frame(); });
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mCoinBalance, service.getCoinBalance());

    // Coins bought on another device: the service's next coin total.
    const auto serverCoins = [&](int coins) {
        world.Update(world.DefaultPlayer(), [coins](ZrFake::FakePlayer& p) { p.coins = coins; });
        service.refreshCoinBalance();
    };
    serverCoins(4321);
    ASSERT_TRUE(FramesUntil([&] { return board->mCoinBalance == 4321; }));
    EXPECT_EQ(board->mDispCoinBalance, 4321);

    // The next game's board listens instead; the replaced one, deleted, is
    // told nothing more.
    app.DoNewGame();
    auto* next = dynamic_cast<CBoardLmx3*>(app.mBoard);
    ASSERT_NE(next, nullptr);
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    serverCoins(2468);
    ASSERT_TRUE(FramesUntil([&] { return next->mCoinBalance == 2468; }));
}

} // namespace
