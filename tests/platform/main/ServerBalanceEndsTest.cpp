// The real program against the local servers' program, the player's coin
// balance on the server at either end of a 32-bit int: the hub, the boost
// menu and part of a one-minute game (its coin counters, the board's
// balance) run to the script's end, and the balance the program keeps is
// the bounded one. Built with the sanitizers, an overflow would stop it.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <optional>

#include "source/online/CoinFigures.h"
#include "source/online/cache/TurboCacheFile.h"
#include "tests/platform/main/LocalPlayer.h"
#include "tests/source/online/FakeServersProcess.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/TempDir.h"

namespace {

constexpr const char* kBalancePlayer = "1001"; // the local servers' default player
constexpr const char* kBalanceToken = "EAAlocal+1001/balance-ends";

} // namespace

TEST(ServerBalanceEnds, TheGameRunsOnABalanceAtEitherEndOfAnIntAndKeepsItBounded) {
    struct Case {
        int64_t balance;
        int32_t kept;
    };
    for (const Case& c : {Case{INT_MAX, Nuzo::kMaxCoinFigure}, Case{INT_MIN, 0}}) {
        SCOPED_TRACE(c.balance);
        ZrTest::TempDir world, home;
        world.WriteFile("world.json", Nuzo::Json{{"tokens", {{kBalanceToken, 1001}}},
                                                 {"players", {{{"uid", 1001}, {"coins", c.balance}}}}}.dump());
        ZrTest::FakeServersProcess servers(ZR_FAKE_SERVERS_PROGRAM);
        const std::string server = servers.Start(world / "world.json");
        ASSERT_FALSE(server.empty());
        std::optional<Nuzo::Json> before = ZrTest::AskGameServer(server, kBalancePlayer, kBalanceToken, "get_coins");
        ASSERT_TRUE(before.has_value());
        ASSERT_EQ(Nuzo::JsonInt64(Nuzo::JsonMember(*before, "coins")), c.balance);
        ASSERT_NO_FATAL_FAILURE(ZrTest::PlantLoggedInPlayer(home.Path(), world / "no-cache", kBalanceToken));
        // Into the game and some twenty seconds of play, then the end.
        world.WriteFile("game.txt", ZrTest::FastPlayScript(5, 5000));
        ZrTest::ChildSetup program;
        program.args = {ZR_PROGRAM,        "--headless", "--home",       home.Path(), "--script",
                        world / "game.txt", "--online-server", server, "--board-seed", "5"};
        program.out = ZrTest::ChildStream::DevNull;
        // A limit only a hang reaches.
        const ZrTest::ChildEnd end = ZrTest::RunChildWithin(program, std::chrono::seconds(600));
        ASSERT_TRUE(end.ended) << "the program never reached its script's end: " << end.Describe();
        EXPECT_TRUE(ZrTest::ExitedWith(end, 0));
        std::unique_ptr<Nuzo::TurboCache> cache = Nuzo::ReadTurboCacheBytes(home.ReadFile("turbo_cache"));
        ASSERT_NE(cache, nullptr);
        EXPECT_EQ(cache->mCoins, c.kept);
        EXPECT_NE(cache->mCurrentGame, nullptr) << "the game began";
    }
}
