// The real program against the local servers' program, through a proxy that
// holds the game's score reports: a one-minute game is played to its end
// and the program killed at a random moment after it; then the program is
// started and killed again nine times, at random moments of its start and
// of its resent report, the report held each time (in some runs passed on
// to the server, its answer held). Whenever a report reaches the proxy, the
// game's earnings and that report's id are already on disk; after every
// kill they are still there. Last, a start with the reports let through:
// the server has credited the game exactly once, and the program's file
// shows nothing pending.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include "source/online/cache/TurboCacheFile.h"
#include "source/online/json/JsonRead.h"
#include "tests/platform/main/HoldingProxy.h"
#include "tests/platform/main/LocalPlayer.h"
#include "tests/source/online/FakeServersProcess.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;
using Reports = ZrTest::HoldingProxy::Reports;

constexpr const char* kPlayer = "1001";   // the local servers' default player
constexpr const char* kToken = "EAAlocal+1001/killed-runs";
// A second account of the local servers, logging in on the same device.
constexpr const char* kOtherPlayer = "1002";
constexpr const char* kOtherToken = "EAAlocal+1002/killed-runs";
// A logout ends its session at the servers: the first player's next one,
// and the sessions through which the test reads each player's totals.
constexpr const char* kTokenAgain = "EAAlocal+1001/killed-runs-again";
constexpr const char* kLookToken = "EAAlocal+1001/test-looks";
constexpr const char* kOtherLookToken = "EAAlocal+1002/test-looks";

// The one-minute mode's way in: TURBO on the main menu (the login starts,
// and the first synchronisation leads to the hub).
constexpr const char* kIntoTheHub = "250 touch began 160 384\n252 touch ended 160 384\n";
// Then PLAY on the hub and PLAY on the boost menu (the same place on both;
// the boost menu comes only when the boost shop is open), tried again in
// case the hub came late; touches there after the game has begun fall
// below the board. Then two swaps of the board dealt from seed 7, each
// making a row of three, tried again a few times so that the game scores
// however late it began; the game then runs to its end.
std::string GameScript() {
    std::string script = kIntoTheHub;
    for (int step = 450; step <= 1050; step += 200) {
        script += std::to_string(step) + " touch began 145 412\n" + std::to_string(step + 2) + " touch ended 145 412\n";
    }
    for (int step = 1500; step <= 3500; step += 1000) {
        for (const auto& [from, to] : {std::pair{"180 145", "220 145"}, std::pair{"20 225", "60 225"}}) {
            script += std::to_string(step) + " touch began " + from + "\n" + std::to_string(step + 2) + " touch moved " +
                      to + "\n" + std::to_string(step + 4) + " touch ended " + to + "\n";
            step += 100;
        }
    }
    // Runs until killed.
    return script + "10000000 end\n";
}
// A start that logs in (and so sends what is pending) and stays.
std::string StartScript() { return std::string(kIntoTheHub) + "10000000 end\n"; }

// How often the test looks at the program's file or the proxy while it waits.
constexpr milliseconds kPoll(5);

// One run of the program, headless, on a script: killed (SIGKILL) when the
// object goes.
class ProgramRun {
public:
    ProgramRun(const std::string& home, const std::string& script, const std::string& server)
        : mProgram(Setup(home, script, server)) {}

private:
    static ZrTest::ChildSetup Setup(const std::string& home, const std::string& script, const std::string& server) {
        ZrTest::ChildSetup setup;
        setup.args = {ZR_PROGRAM, "--headless", "--home", home, "--script", script, "--online-server", server,
                      "--board-seed", "7"};
        setup.out = ZrTest::ChildStream::DevNull;
        setup.err = ZrTest::ChildStream::DevNull;
        return setup;
    }

    ZrTest::ChildProgram mProgram;
};

// What the program's online cache file holds that waits for the server.
struct Pending {
    int32_t coins = 0;
    int64_t xp = 0;
    std::string reportId;
    bool Any() const { return coins > 0 || xp > 0; }
};

// None when the file is missing or not a cache (a file is replaced whole:
// a read sees the old or the new one).
std::unique_ptr<Nuzo::TurboCache> CacheOnDisk(const ZrTest::TempDir& home) {
    return Nuzo::ReadTurboCacheBytes(home.ReadFile("turbo_cache"));
}
std::optional<Pending> PendingOnDisk(const ZrTest::TempDir& home) {
    std::unique_ptr<Nuzo::TurboCache> cache = CacheOnDisk(home);
    if (!cache) return std::nullopt;
    return Pending{cache->mCoinsEarnedLocal, cache->mXpEarnedLocal, cache->mReportId};
}

struct Totals {
    int64_t coins = -1;
    int64_t xp = -1;
    bool operator==(const Totals&) const = default;
};

class ReportKilledRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Nuzo::Json tokens = Nuzo::Json::object();
        for (const char* token : {kToken, kTokenAgain, kLookToken}) tokens[token] = std::stoull(kPlayer);
        for (const char* token : {kOtherToken, kOtherLookToken}) tokens[token] = std::stoull(kOtherPlayer);
        mWorld.WriteFile("world.json", Nuzo::Json{{"tokens", tokens}}.dump());
        mServer = mServers.Start(mWorld / "world.json");
        ASSERT_FALSE(mServer.empty());
        mProxy = std::make_unique<ZrTest::HoldingProxy>(mServer);
        ASSERT_TRUE(mProxy->Start());
        mProxy->OnReport([this](const ZrTest::SeenReport& report) { CheckDiskAgainst(report); });
        mWorld.WriteFile("game.txt", GameScript());
        mWorld.WriteFile("start.txt", StartScript());
        PlantHome();
    }

    // A player who has seen the one-minute mode's first pages and logged in
    // before (the session the servers know), with no rare gem due for a
    // long while (the hub's PLAY then leads to the boost menu or the game).
    void PlantHome() { ZrTest::PlantLoggedInPlayer(mHome.Path(), mWorld / "no-cache", kToken); }

    // On the proxy's thread, as a report arrives: the file must already
    // hold what the report carries, under its id.
    void CheckDiskAgainst(const ZrTest::SeenReport& report) {
        std::optional<Pending> disk = PendingOnDisk(mHome);
        std::string problem;
        if (!disk) {
            problem = "no readable cache file";
        } else if (disk->reportId != report.reportId || std::to_string(disk->coins) != report.coins ||
                   std::to_string(disk->xp - std::stoll(report.newScore)) != report.xp) {
            problem = "the file holds id " + disk->reportId + ", coins " + std::to_string(disk->coins) + ", xp " +
                      std::to_string(disk->xp);
        }
        std::lock_guard<std::mutex> lock(mMutex);
        mReports.push_back(report.reportId);
        if (!problem.empty())
            mProblems.push_back("report " + report.reportId + " (coins " + report.coins + ", xp " + report.xp +
                                ", score " + report.newScore + ") left before its game was saved: " + problem);
    }

    Totals ServerTotals(const char* player = kPlayer, const char* token = kLookToken) const {
        Totals totals;
        std::optional<Nuzo::Json> coins = ZrTest::AskGameServer(mServer, player, token, "get_coins");
        std::optional<Nuzo::Json> book = ZrTest::AskGameServer(mServer, player, token, "get_scrapbook");
        if (coins) totals.coins = Nuzo::JsonInt64(Nuzo::JsonMember(*coins, "coins"), -1);
        if (book) totals.xp = Nuzo::JsonInt64(Nuzo::JsonPath(*book, "scrapbook.xp"), -1);
        return totals;
    }

    // The first report that left before its game was on disk, if any.
    std::string FirstProblem() {
        std::lock_guard<std::mutex> lock(mMutex);
        return mProblems.empty() ? std::string() : mProblems.front();
    }
    size_t ReportsSeen() {
        std::lock_guard<std::mutex> lock(mMutex);
        return mReports.size();
    }

    bool ProgramLeftFileAside() const {
        for (const auto& entry : fs::directory_iterator(mHome.Path()))
            if (entry.path().filename().string().starts_with("turbo_cache.unreadable-")) return true;
        return false;
    }

    ZrTest::TempDir mWorld;
    ZrTest::TempDir mHome;
    ZrTest::FakeServersProcess mServers{ZR_FAKE_SERVERS_PROGRAM};
    std::string mServer;
    std::unique_ptr<ZrTest::HoldingProxy> mProxy;
    std::mutex mMutex;
    std::vector<std::string> mReports;
    std::vector<std::string> mProblems;
};

TEST_F(ReportKilledRunsTest, TheGameIsCreditedOnceWhereverItsRunsAreKilled) {
    std::mt19937 random(20260514);   // the same moments on every run of the test
    std::uniform_int_distribution<int> afterSaved(0, 1000), afterStart(0, 3000), afterReport(0, 300);
    std::bernoulli_distribution coin(0.5);
    auto holdReports = [&] { mProxy->SetReports(coin(random) ? Reports::Hold : Reports::PassButHoldAnswer); };
    // Limits only a hang reaches: a game takes a minute of the program's
    // clock (under a minute of a busy sanitizer build's wall clock), a
    // start a few seconds.
    const seconds gameLimit(600), startLimit(180);
    const Totals before = ServerTotals();
    ASSERT_GE(before.coins, 0);

    // The game, killed at a moment after its earnings reached the file.
    holdReports();
    std::optional<Pending> pending;
    {
        ProgramRun run(mHome.Path(), mWorld / "game.txt", mProxy->BaseUrl());
        ASSERT_TRUE(ZrTest::WaitUntilWithin(
            gameLimit,
            [&] {
                pending = PendingOnDisk(mHome);
                return pending && pending->Any();
            },
            kPoll))
            << "the game's earnings never reached the file";
        std::this_thread::sleep_for(milliseconds(afterSaved(random)));
    }
    mProxy->LetHeldGo();
    ASSERT_EQ(FirstProblem(), "");
    ASSERT_FALSE(pending->reportId.empty()) << "the earnings are saved with their report's id";

    // Starts killed at random moments: of the start, or once the resent
    // report is held.
    for (int start = 1; start <= 9; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        holdReports();
        const size_t seen = ReportsSeen();
        {
            ProgramRun run(mHome.Path(), mWorld / "start.txt", mProxy->BaseUrl());
            if (coin(random)) {
                std::this_thread::sleep_for(milliseconds(afterStart(random)));
            } else {
                ASSERT_TRUE(ZrTest::WaitUntilWithin(startLimit, [&] { return ReportsSeen() > seen; }, kPoll)) << "no report was resent";
                std::this_thread::sleep_for(milliseconds(afterReport(random)));
            }
        }
        mProxy->LetHeldGo();
        ASSERT_EQ(FirstProblem(), "");
        std::optional<Pending> now = PendingOnDisk(mHome);
        ASSERT_TRUE(now.has_value()) << "the cache file is gone or unreadable";
        EXPECT_EQ(now->coins, pending->coins);
        EXPECT_EQ(now->xp, pending->xp);
        EXPECT_EQ(now->reportId, pending->reportId);
    }
    EXPECT_GT(ReportsSeen(), 1u) << "the report was sent again";

    // A start that reaches the server: the game is credited once, and the
    // file shows it settled.
    mProxy->SetReports(Reports::Pass);
    {
        ProgramRun run(mHome.Path(), mWorld / "start.txt", mProxy->BaseUrl());
        ASSERT_TRUE(ZrTest::WaitUntilWithin(
            startLimit,
            [&] {
                std::optional<Pending> now = PendingOnDisk(mHome);
                return now && !now->Any() && now->reportId.empty();
            },
            kPoll))
            << "the report was never settled";
    }
    const Totals credited{before.coins + pending->coins, before.xp + pending->xp};
    EXPECT_EQ(ServerTotals(), credited) << "before: " << before.coins << " coins, " << before.xp << " xp; game: "
                                        << pending->coins << " coins, " << pending->xp << " xp";
    EXPECT_FALSE(ProgramLeftFileAside());
    EXPECT_EQ(FirstProblem(), "");
}

} // namespace

namespace {

// Earnings played while no one was logged in, for the next login to report.
void PlantDeviceEarnings(const ZrTest::TempDir& home, int32_t coins, int64_t xp) {
    std::unique_ptr<Nuzo::TurboCache> cache = CacheOnDisk(home);
    ASSERT_NE(cache, nullptr);
    cache->mCoinsEarnedLocal = coins;
    cache->mXpEarnedLocal = xp;
    ASSERT_TRUE(Nuzo::SaveTurboCache(*cache, home / "turbo_cache"));
}

} // namespace

// The report's answer is cut after the server credited it: a critical
// failure, so the program logs out. Another account then logs in on the
// device and is not paid for it; the first account logs in again and its
// report settles under its id, credited once.
TEST_F(ReportKilledRunsTest, AReportWhoseAnswerWasLostIsPaidOnceToItsOwnAccount) {
    const seconds startLimit(180);
    ASSERT_NO_FATAL_FAILURE(PlantDeviceEarnings(mHome, 800, 132100));
    const Totals before = ServerTotals(), otherBefore = ServerTotals(kOtherPlayer, kOtherLookToken);
    ASSERT_GE(before.coins, 0);
    ASSERT_GE(otherBefore.coins, 0);

    mProxy->SetReports(Reports::PassButCutAnswer);
    std::string reportId;
    {
        ProgramRun run(mHome.Path(), mWorld / "start.txt", mProxy->BaseUrl());
        ASSERT_TRUE(ZrTest::WaitUntilWithin(
            startLimit,
            [&] {
                std::unique_ptr<Nuzo::TurboCache> cache = CacheOnDisk(mHome);
                if (!cache || cache->mLocalUser->mUID != 0 || cache->mHeldReports.count(1001) == 0) return false;
                reportId = cache->mHeldReports.at(1001).reportId;
                return true;
            },
            kPoll))
            << "the cut answer never logged the program out with the report kept for its account";
    }
    ASSERT_EQ(ReportsSeen(), 1u);
    const Totals credited{before.coins + 800, before.xp + 132100};
    ASSERT_EQ(ServerTotals(), credited) << "the server credited the report before its answer was cut";
    std::optional<Pending> device = PendingOnDisk(mHome);
    ASSERT_TRUE(device.has_value());
    EXPECT_FALSE(device->Any()) << "the device keeps nothing of the account's report";

    // Another account on the device: its start goes past the score report
    // (asked before the store's products) without sending one.
    mProxy->SetReports(Reports::Pass);
    ASSERT_NO_FATAL_FAILURE(ZrTest::PlantSession(mHome.Path(), kOtherToken));
    {
        const int productsAsked = mProxy->ActionsSeen("get_products");
        ProgramRun run(mHome.Path(), mWorld / "start.txt", mProxy->BaseUrl());
        ASSERT_TRUE(ZrTest::WaitUntilWithin(startLimit, [&] { return mProxy->ActionsSeen("get_products") > productsAsked; }, kPoll))
            << "the other account's start never reached the store";
    }
    EXPECT_EQ(ReportsSeen(), 1u) << "no report went under the other account";
    EXPECT_EQ(ServerTotals(kOtherPlayer, kOtherLookToken), otherBefore);

    // The first account again: its report goes with its id and settles.
    ASSERT_NO_FATAL_FAILURE(ZrTest::PlantSession(mHome.Path(), kTokenAgain));
    {
        ProgramRun run(mHome.Path(), mWorld / "start.txt", mProxy->BaseUrl());
        ASSERT_TRUE(ZrTest::WaitUntilWithin(
            startLimit,
            [&] {
                std::unique_ptr<Nuzo::TurboCache> cache = CacheOnDisk(mHome);
                return cache && cache->mLocalUser->mUID == 1001 && cache->mHeldReports.empty() &&
                       cache->mReportId.empty() && cache->mCoinsEarnedLocal == 0 && cache->mXpEarnedLocal == 0;
            },
            kPoll))
            << "the account's report never settled";
    }
    {
        std::lock_guard<std::mutex> lock(mMutex);
        ASSERT_EQ(mReports.size(), 2u);
        EXPECT_EQ(mReports[1], reportId);
    }
    EXPECT_EQ(ServerTotals(), credited) << "credited once";
    EXPECT_EQ(ServerTotals(kOtherPlayer, kOtherLookToken), otherBefore);
    EXPECT_EQ(FirstProblem(), "");
}
