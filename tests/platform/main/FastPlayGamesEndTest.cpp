// The real program against the local servers' program: one-minute games from
// fixed deals, played fast (a drag of 40 points every twelve update steps
// from a random point of the board in a random direction), each end at
// their time and their score report reaches the server. Quick drags side by
// side open swaps that wait on each other; the deals and drags here are
// ones where they did and the game then stood at 0:01 for ever. The games
// run at once, each with its own servers and Documents folder.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "source/online/json/JsonRead.h"
#include "tests/platform/main/HoldingProxy.h"
#include "tests/platform/main/LocalPlayer.h"
#include "tests/source/online/FakeServersProcess.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

namespace {

constexpr const char* kPlayer = "1001"; // the local servers' default player
constexpr const char* kToken = "EAAlocal+1001/fast-play";

// One seeded game: its servers, a Documents folder where the player has
// seen the one-minute mode's first pages and is logged in, and the program.
class FastGame {
public:
    FastGame(uint32_t seed, uint32_t dragSeed) : mSeed(seed), mDragSeed(dragSeed) {}
    FastGame(const FastGame&) = delete;
    FastGame& operator=(const FastGame&) = delete;

    void Start() {
        mWorld.WriteFile("world.json", std::string(R"({"tokens":{")") + kToken + "\":" + kPlayer + "}}");
        mServer = mServers.Start(mWorld / "world.json");
        ASSERT_FALSE(mServer.empty());
        mXpBefore = ServerXp();
        ASSERT_GE(mXpBefore, 0);
        PlantHome();
        mWorld.WriteFile("game.txt", ZrTest::FastPlayScript(mDragSeed));
        ZrTest::ChildSetup program;
        program.args = {ZR_PROGRAM,          "--headless",      "--home", mHome.Path(),   "--script",
                        mWorld / "game.txt", "--online-server", mServer,  "--board-seed", std::to_string(mSeed)};
        program.out = ZrTest::ChildStream::DevNull;
        program.err = ZrTest::ChildStream::DevNull;
        mProgram.emplace(program);
        ASSERT_TRUE(mProgram->Started()) << mProgram->StartError();
    }

    // The game's report has been credited: the player's experience rose.
    bool Reported() const { return ServerXp() > mXpBefore; }
    std::string Name() const { return "seed " + std::to_string(mSeed) + ", drags " + std::to_string(mDragSeed); }

private:
    void PlantHome() { ZrTest::PlantLoggedInPlayer(mHome.Path(), mWorld / "no-cache", kToken); }

    int64_t ServerXp() const {
        std::optional<Nuzo::Json> book = ZrTest::AskGameServer(mServer, kPlayer, kToken, "get_scrapbook");
        return book ? Nuzo::JsonInt64(Nuzo::JsonPath(*book, "scrapbook.xp"), -1) : -1;
    }

    const uint32_t mSeed;
    const uint32_t mDragSeed;
    ZrTest::TempDir mWorld;
    ZrTest::TempDir mHome;
    ZrTest::FakeServersProcess mServers{ZR_FAKE_SERVERS_PROGRAM};
    std::string mServer;
    int64_t mXpBefore = -1;
    // Killed, should it still run, when the game goes.
    std::optional<ZrTest::ChildProgram> mProgram;
};

// Deals and drags on which swaps used to wait on each other for ever.
const std::pair<uint32_t, uint32_t> kGames[] = {{5, 20}, {15, 12}};

TEST(FastPlayGames, EveryGameEndsAtItsTimeAndItsReportReachesTheServer) {
    std::vector<std::unique_ptr<FastGame>> games;
    for (auto [seed, dragSeed] : kGames) {
        games.push_back(std::make_unique<FastGame>(seed, dragSeed));
        ASSERT_NO_FATAL_FAILURE(games.back()->Start());
    }
    // A limit only a hang reaches: a game takes some ten thousand update
    // steps of the program's clock, a minute or two of a busy machine's.
    const std::chrono::seconds gameLimit(600);
    for (const auto& game : games)
        EXPECT_TRUE(ZrTest::WaitUntilWithin(gameLimit, [&] { return game->Reported(); }, std::chrono::milliseconds(200)))
            << game->Name() << ": the game never reported its end";
}

} // namespace
