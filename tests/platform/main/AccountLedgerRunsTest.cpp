// The real program against the local servers' program: each game's earnings,
// best and medal reach the server once, for the account that played it,
// whatever happens between the game and its report: an answer lost, the
// account playing on another device, another account on this one, earnings
// past the offline cap, the game server down as a game ends with a new best,
// a boosted game whose boosts the server took without its answer arriving.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <tuple>

#include "tests/platform/main/LocalPlayer.h"
#include "tests/platform/main/ReportRuns.h"
#include "tests/support/WaitFor.h"

namespace {

using namespace ZrTest;
using Reports = HoldingProxy::Reports;

using AccountLedgerRunsTest = ReportRunsTest;

int64_t Account(const char* player) { return std::stoll(player); }

// The player's weekly score and the counts of the server's two star medals.
struct Standing {
    int64_t weeklyScore = -1;
    std::vector<int> medals;
    bool operator==(const Standing&) const = default;
};

Standing StandingOf(const std::string& server, const char* player, const char* token) {
    Standing standing;
    if (std::optional<Nuzo::Json> board = AskGameServer(server, player, token, "get_leaderboard")) {
        Nuzo::JsonForEachObject(*board, "leaderboard", [&](const Nuzo::Json& row) {
            if (Nuzo::JsonInt64(Nuzo::JsonMember(row, "user_id")) == Account(player))
                standing.weeklyScore = Nuzo::JsonInt64(Nuzo::JsonMember(row, "player_score"));
        });
    }
    if (std::optional<Nuzo::Json> book = AskGameServer(server, player, token, "get_scrapbook")) {
        Nuzo::JsonForEachObject(*book, "scrapbook.achievements", [&](const Nuzo::Json& medal) {
            standing.medals.push_back(Nuzo::JsonInt(Nuzo::JsonMember(medal, "user_data")));
        });
    }
    return standing;
}

// The server's medal, by the score ranges its configuration gives
// (Bronze 50,000 to 99,999, Silver from 100,000): its place in the counts.
std::optional<size_t> MedalOf(int32_t score) {
    if (score >= 100000) return 1;
    if (score >= 50000) return 0;
    return std::nullopt;
}

// A start of the program that waits until the store's products have been
// asked for, which follows the score report: the start's report, if any,
// has been answered by then.
void StartPastTheReport(HoldingProxy& proxy, const TempDir& home, const std::string& script) {
    const int productsAsked = proxy.ActionsSeen("get_products");
    ProgramRun run(home.Path(), script, proxy.BaseUrl());
    ASSERT_TRUE(WaitUntilWithin(kStartLimit, [&] { return proxy.ActionsSeen("get_products") > productsAsked; }, kPoll))
        << "the start never reached the store";
}

// The report's answer is cut after the server credited it: a critical
// failure, so the program logs out, and the report is held for its account.
// The account then plays on another device, whose report goes normally;
// another account logs in on this device and is not paid for the held
// report; the first account comes back here and its report goes again under
// its id: credited once, whatever the server credited between.
TEST_F(AccountLedgerRunsTest, AReportWhoseAnswerWasLostIsPaidOnceToItsAccountWhateverCameBetween) {
    ASSERT_NO_FATAL_FAILURE(PlantDeviceEarnings(mHome, 800, 132100));
    const Totals before = ServerTotals(), otherBefore = ServerTotals(kOtherPlayer, kOtherLookToken);
    ASSERT_GE(before.coins, 0);
    ASSERT_GE(otherBefore.coins, 0);

    mProxy->SetReports(Reports::PassButCutAnswer);
    std::string reportId;
    {
        ProgramRun run(mHome.Path(), mWorld / "start.txt", mProxy->BaseUrl());
        ASSERT_TRUE(WaitForFile(kStartLimit, [&](const Nuzo::TurboCache& cache) {
            if (cache.mLocalUser->mUID != 0 || cache.mHeldReports.count(1001) == 0) return false;
            reportId = cache.mHeldReports.find(1001)->second.reportId;
            return true;
        })) << "the cut answer never logged the program out with the report kept for its account";
    }
    ASSERT_EQ(ReportsSeen(), 1u);
    const Totals credited{before.coins + 800, before.xp + 132100};
    ASSERT_EQ(ServerTotals(), credited) << "the server credited the report before its answer was cut";
    std::optional<Pending> device = PendingOnDisk(mHome);
    ASSERT_TRUE(device.has_value());
    EXPECT_FALSE(device->Any()) << "the device keeps nothing of the account's report";

    // The account on another device, with earnings of its own there.
    mProxy->SetReports(Reports::Pass);
    TempDir secondHome;
    ASSERT_NO_FATAL_FAILURE(PlantLoggedInPlayer(secondHome.Path(), mWorld / "no-cache", kSecondHomeToken));
    ASSERT_NO_FATAL_FAILURE(PlantDeviceEarnings(secondHome, 40, 5000));
    ReportsComeFrom(secondHome);
    ASSERT_NO_FATAL_FAILURE(StartPastTheReport(*mProxy, secondHome, mWorld / "start.txt"));
    ReportsComeFrom(mHome);
    ASSERT_EQ(ReportsSeen(), 2u);
    const Totals withSecondHome{credited.coins + 40, credited.xp + 5000};
    ASSERT_EQ(ServerTotals(), withSecondHome) << "the other device's report is credited";

    // Another account on this device: its start goes past the score report
    // without sending one.
    ASSERT_NO_FATAL_FAILURE(PlantSession(mHome.Path(), kOtherToken));
    ASSERT_NO_FATAL_FAILURE(StartPastTheReport(*mProxy, mHome, mWorld / "start.txt"));
    EXPECT_EQ(ReportsSeen(), 2u) << "no report went under the other account";
    EXPECT_EQ(ServerTotals(kOtherPlayer, kOtherLookToken), otherBefore);

    // The first account back: its report goes with its id and settles.
    ASSERT_NO_FATAL_FAILURE(FirstPlayerLogsInAgainAndSettles()) << "the account's report never settled";
    const std::vector<std::string> ids = ReportIds();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[2], reportId);
    EXPECT_EQ(ServerTotals(), withSecondHome) << "credited once";
    EXPECT_EQ(ServerTotals(kOtherPlayer, kOtherLookToken), otherBefore);
    EXPECT_EQ(FirstProblem(), "");
}

// A one-minute game ends with a new weekly best while the game server is
// down (its report held, then answered 503): a critical failure logs the
// player out. Its best, medal, coins and experience are held for the
// player, and arrive whole at the next login.
TEST_F(AccountLedgerRunsTest, ANewBestReportedWhileTheServerIsDownArrivesAtTheNextLogin) {
    const Totals before = ServerTotals();
    const Standing standingBefore = StandingOf(mServer, kPlayer, kLookToken);
    ASSERT_GE(before.coins, 0);
    ASSERT_EQ(standingBefore.medals.size(), 2u);

    // A deal and drags that score in the Bronze medal's range.
    mWorld.WriteFile("fast.txt", FastPlayScript(2));
    mProxy->SetReports(Reports::Hold);
    Nuzo::TurboGameResult game;
    {
        ProgramRun run(mHome.Path(), mWorld / "fast.txt", mProxy->BaseUrl());
        ASSERT_TRUE(WaitForFile(kGameLimit, [&](const Nuzo::TurboCache& cache) {
            if (!cache.mCurrentGame || cache.mCurrentGame->mLifeCycle != Nuzo::GAME_COMPLETED) return false;
            game = *cache.mCurrentGame;
            return true;
        })) << "the game never ended";
        ASSERT_TRUE(mProxy->WaitForReports(1, kStartLimit)) << "the game's report never left";
        mProxy->LetHeldGo();
        ASSERT_TRUE(WaitForFile(kStartLimit, [](const Nuzo::TurboCache& cache) {
            return cache.mLocalUser->mUID == 0 && cache.mHeldReports.count(1001) == 1;
        })) << "the failed report never logged the player out with the game kept";
    }
    ASSERT_GT(game.mScore, standingBefore.weeklyScore) << "a new weekly best";
    ASSERT_TRUE(MedalOf(game.mScore).has_value()) << "a medal's score: " << game.mScore;
    std::unique_ptr<Nuzo::TurboCache> held = CacheOnDisk(mHome);
    ASSERT_NE(held, nullptr);
    const Nuzo::TurboCache::HeldReport& report = held->mHeldReports.find(1001)->second;
    EXPECT_EQ(report.localScore, game.mScore);
    EXPECT_EQ(report.coins, game.mCoins);
    EXPECT_EQ(report.xp, game.mScore);
    std::map<int32_t, int32_t> medals;
    if (const std::optional<size_t> medal = MedalOf(game.mScore)) medals[static_cast<int32_t>(*medal) + 1] = 1;
    EXPECT_EQ(report.medals, medals);

    mProxy->SetReports(Reports::Pass);
    ASSERT_NO_FATAL_FAILURE(FirstPlayerLogsInAgainAndSettles()) << "the held report never settled";
    EXPECT_EQ(ServerTotals(), (Totals{before.coins + game.mCoins, before.xp + game.mScore}));
    Standing standing = standingBefore;
    standing.weeklyScore = game.mScore;
    if (const std::optional<size_t> medal = MedalOf(game.mScore)) ++standing.medals[*medal];
    EXPECT_EQ(StandingOf(mServer, kPlayer, kLookToken), standing) << "the best and the medal arrived";
    EXPECT_EQ(FirstProblem(), "");
}

// Played while no one is logged in (no server: the game is offline), a game
// ends with 70,000 coins waiting on the device, more than the offline cap
// of 50,000 (a held report joined there at a login can leave them): the
// game adds nothing to them and takes nothing from them. The next login
// reports them whole.
TEST_F(AccountLedgerRunsTest, SeventyThousandUnreportedCoinsLoseNothingToAnOfflineGame) {
    ASSERT_NO_FATAL_FAILURE(PlantDeviceEarnings(mHome, 70000, 0));
    const Totals before = ServerTotals();
    ASSERT_GE(before.coins, 0);
    // TURBO; PLAY OFFLINE on the sheet saying Facebook cannot be reached;
    // PLAY on the hub; PLAY OFFLINE on the sheet saying the network is
    // unavailable; then quick drags until the game's end.
    std::string script;
    for (auto [step, x, y] : {std::tuple{250, 160, 384}, {500, 160, 371}, {800, 145, 412}, {1100, 160, 309}})
        script += Tap(step, x, y);
    mWorld.WriteFile("offline.txt", script + QuickDrags(3, 1400, 8000) + "10000000 end\n");
    Nuzo::TurboGameResult game;
    {
        ProgramRun run(mHome.Path(), mWorld / "offline.txt", "");
        ASSERT_TRUE(WaitForFile(kGameLimit, [&](const Nuzo::TurboCache& cache) {
            if (!cache.mCurrentGame || cache.mCurrentGame->mLifeCycle != Nuzo::GAME_COMPLETED) return false;
            game = *cache.mCurrentGame;
            return true;
        })) << "the offline game never ended";
    }
    std::optional<Pending> device = PendingOnDisk(mHome);
    ASSERT_TRUE(device.has_value());
    EXPECT_EQ(device->coins, 70000) << "the game's " << game.mCoins << " coins";
    EXPECT_EQ(device->xp, game.mScore);

    ASSERT_NO_FATAL_FAILURE(FirstPlayerLogsInAgainAndSettles()) << "the device's earnings never settled";
    EXPECT_EQ(ServerTotals(), (Totals{before.coins + 70000, before.xp + game.mScore}));
    EXPECT_EQ(FirstProblem(), "");
}

// The first player holds charges of a boost, so the game is boosted; the
// server takes the activation (a charge spent) but its answer is cut: a
// critical failure logs the player out as the game starts. The game plays
// on and ends with no one logged in, yet it is the first player's: held for
// it. Another account logs in next and is paid only the device's own
// earnings; the first player, back, is paid the game once.
class BoostedGameRunsTest : public ReportRunsTest {
protected:
    Nuzo::Json Players() const override {
        return Nuzo::Json::array({{{"uid", 1001}, {"coins", 500}, {"charges", {{"Mystery", 3}}}}});
    }
    int MysteryCharges() const {
        std::optional<Nuzo::Json> activation = AskGameServer(mServer, kPlayer, kLookToken, "activate_boosts");
        int charges = -1;
        if (activation)
            Nuzo::JsonForEachObject(*activation, "charges", [&](const Nuzo::Json& item) {
                if (const Nuzo::Json* mystery = Nuzo::JsonMember(item, "Mystery")) charges = Nuzo::JsonInt(mystery);
            });
        return charges;
    }
};

TEST_F(BoostedGameRunsTest, AGameWhoseActivationAnswerWasLostIsPaidToItsAccountAlone) {
    const Totals before = ServerTotals(), otherBefore = ServerTotals(kOtherPlayer, kOtherLookToken);
    ASSERT_EQ(before.coins, 500);
    ASSERT_GE(otherBefore.coins, 0);

    mProxy->SetBoostActivations(Reports::PassButCutAnswer);
    Nuzo::TurboGameResult game;
    {
        ProgramRun run(mHome.Path(), mWorld / "game.txt", mProxy->BaseUrl());
        ASSERT_TRUE(WaitForFile(kGameLimit, [&](const Nuzo::TurboCache& cache) {
            if (!cache.mCurrentGame || cache.mCurrentGame->mLifeCycle != Nuzo::GAME_COMPLETED ||
                cache.mLocalUser->mUID != 0 || cache.mHeldReports.count(1001) == 0)
                return false;
            game = *cache.mCurrentGame;
            return true;
        })) << "the boosted game never ended held for its player";
    }
    EXPECT_EQ(game.mAccount, 1001);
    EXPECT_EQ(MysteryCharges(), 2) << "the server took the activation";
    EXPECT_EQ(ReportsSeen(), 0u);
    std::unique_ptr<Nuzo::TurboCache> afterGame = CacheOnDisk(mHome);
    ASSERT_NE(afterGame, nullptr);
    EXPECT_EQ(afterGame->mHeldReports.find(1001)->second.coins, game.mCoins);
    EXPECT_EQ(afterGame->mHeldReports.find(1001)->second.xp, game.mScore);
    EXPECT_FALSE(PendingOnDisk(mHome)->Any()) << "nothing of the game is the device's";

    // Another account, with what the device earned while no one was logged
    // in: that is its own.
    ASSERT_NO_FATAL_FAILURE(PlantDeviceEarnings(mHome, 25, 3000));
    ASSERT_NO_FATAL_FAILURE(PlantSession(mHome.Path(), kOtherToken));
    {
        ProgramRun run(mHome.Path(), mWorld / "start.txt", mProxy->BaseUrl());
        ASSERT_TRUE(WaitForFile(kStartLimit, [](const Nuzo::TurboCache& cache) {
            return cache.mLocalUser->mUID == 1002 && cache.mReportId.empty() && cache.mCoinsEarnedLocal == 0 &&
                   cache.mXpEarnedLocal == 0;
        })) << "the other account's report never settled";
    }
    EXPECT_EQ(ServerTotals(kOtherPlayer, kOtherLookToken), (Totals{otherBefore.coins + 25, otherBefore.xp + 3000}));

    // The first player back.
    ASSERT_NO_FATAL_FAILURE(FirstPlayerLogsInAgainAndSettles()) << "the game's report never settled";
    EXPECT_EQ(ServerTotals(), (Totals{before.coins + game.mCoins, before.xp + game.mScore}));
    EXPECT_EQ(ServerTotals(kOtherPlayer, kOtherLookToken), (Totals{otherBefore.coins + 25, otherBefore.xp + 3000}));
    EXPECT_EQ(StandingOf(mServer, kPlayer, kLookToken).weeklyScore, game.mScore);
    EXPECT_EQ(ReportsSeen(), 2u);
    EXPECT_EQ(FirstProblem(), "");
}

} // namespace
