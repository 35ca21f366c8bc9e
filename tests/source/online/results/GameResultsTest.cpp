// A one-minute game's result from endGame to the score report the local game
// server checks: the checksum, the offline caps, the statistics line, which
// game counts as this week's, and amounts kept across a restart.
#include "tests/source/online/results/ResultsServiceFixture.h"

#include "source/online/cache/TurboCacheFile.h"
#include "source/online/results/ResultsState.h"

#include <set>

using namespace Nuzo;
using namespace ZrTest;

namespace {

class GameResultsTest : public ResultsServiceTest {
protected:
    void SetUp() override {
        ResultsServiceTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(TakeTheWeek());
    }
    User& Local() { return *mService->Cache().mLocalUser; }
    void GiveMedals() {
        MedalMap medals;
        for (int id : {1, 2}) {
            auto medal = std::make_shared<ScrapbookMedal>();
            medal->mId = id;
            medals[id] = medal;
        }
        Local().mScrapbookMedals = medals;
    }
    // A game of 6000 points and 300 coins ends and its report goes out; a
    // game of 500 points and 20 coins is quit before the answer is read.
    void QuitAGameWhileTheLastGamesReportIsOut() {
        int mask = -1, count = -1;
        mService->beginGame(mask, count);
        mService->endGame(6000, 300, true, nullptr);
        ASSERT_EQ(mService->OperationsInFlight(), 1u) << "the report is out";
        // Its answer is read only when the test pumps.
        mService->beginGame(mask, count);
        mService->endGame(500, 20, false, nullptr);
    }
    // The report id of every score report the server received, in order.
    std::vector<std::string> ReportIds() const {
        std::vector<std::string> ids;
        for (const auto& request : mServer.Requests())
            if (request.Field("action") == "report_score") ids.push_back(request.Field("report_id"));
        return ids;
    }
};

TEST_F(GameResultsTest, EndGameReportsWhatTheServerRecomputesAndTheCommitResetsTheOfflineAmounts) {
    GiveMedals();
    int mask = -1, count = -1;
    mService->beginGame(mask, count);
    EXPECT_EQ(mask, 0);
    mService->endGame(6000, 40, true, nullptr);
    EXPECT_EQ(mService->getLastScore(), 6000);
    EXPECT_TRUE(mService->lastScoreWasNewHigh());
    EXPECT_EQ(mService->getLastMedal(), 2);
    EXPECT_TRUE(mService->lastMedalWasFresh());
    EXPECT_TRUE(mService->hasFreshMedalException());
    ASSERT_TRUE(WaitIdle());

    auto report = LastAction("report_score");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Field("new_score"), "6000");
    EXPECT_EQ(report->Field("coins"), "40");
    EXPECT_EQ(report->Field("xp"), "0");   // the score itself is the experience
    EXPECT_EQ(report->Field("medals"), "1:0,2:1");
    EXPECT_EQ(mEvents.critical, 0);
    EXPECT_EQ(mServer.World().Player(kPlayer)->weeklyScore, 6000);
    EXPECT_EQ(Local().mScore, 6000);
    EXPECT_EQ(Local().mLocalScore, 0);
    EXPECT_EQ(Local().mXP, 6000u);
    EXPECT_EQ(mService->Cache().mCoinsEarnedLocal, 0);
    EXPECT_EQ(mService->Cache().mXpEarnedLocal, 0);
    EXPECT_EQ(mService->getCoinBalance(), 540);
    EXPECT_EQ(Local().getMedalById(2)->mCount, 1);
    EXPECT_EQ(Local().getMedalById(2)->mOfflineCount, 0);
}

TEST_F(GameResultsTest, AReportWithAnotherSecretIsRefusedAndNothingIsPosted) {
    StartService("not-the-servers-secret");
    mService->endGame(6000, 40, true, nullptr);
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE(LastAction("report_score"));
    EXPECT_EQ(mEvents.critical, 1);
    EXPECT_FALSE(mSocial->isSessionValid());
    EXPECT_EQ(mServer.World().Player(kPlayer)->weeklyScore, 0);
    // The report left under the player: kept for the player's next login,
    // no one else's.
    EXPECT_EQ(mService->Cache().mCoinsEarnedLocal, 0);
    ASSERT_EQ(mService->Cache().mHeldReports.count(static_cast<int64_t>(kPlayer)), 1u);
    EXPECT_EQ(mService->Cache().mHeldReports.find(static_cast<int64_t>(kPlayer))->second.coins, 40);
}

// A report the server refuses fails the login that made it, as any failed
// report, and is held for the account. At later logins it is a report of an
// earlier one: refused again, it waits for a later login, whole, and the
// session goes on, its games reported and paid.
TEST_F(GameResultsTest, ARefusedReportLogsOutOnlyTheLoginThatMadeItAndThenWaitsForALaterOne) {
    const auto player = static_cast<int64_t>(kPlayer);
    TurboCache& cache = mService->Cache();
    mServer.Script("action=report_score", ZrFake::TextReply(500, "internal error"));
    mService->endGame(6000, 40, true, nullptr);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(mEvents.critical, 1);
    EXPECT_FALSE(mSocial->isSessionValid());
    ASSERT_EQ(cache.mHeldReports.count(player), 1u);
    const TurboCache::HeldReport held = cache.mHeldReports.find(player)->second;
    EXPECT_EQ(held.coins, 40);
    EXPECT_FALSE(held.refused);

    mServer.Script("action=report_score", ZrFake::JsonReply(200, R"({"result":"error","reason":"cannot credit"})"));
    LogInAs(kPlayer);
    ASSERT_TRUE(RefreshAndWait(false));
    EXPECT_EQ(mEvents.critical, 1) << "a report of an earlier login fails no session";
    EXPECT_TRUE(mSocial->isSessionValid());
    TurboCache::HeldReport refused = held;
    refused.refused = true;
    ASSERT_EQ(cache.mHeldReports.size(), 1u);
    EXPECT_EQ(cache.mHeldReports.find(player)->second, refused) << "held as it was";
    EXPECT_TRUE(cache.mReportId.empty());
    EXPECT_EQ(mService->getCoinBalance(), cache.mCoins + 40) << "its coins still count as waiting";

    int mask = -1, count = -1;
    mService->beginGame(mask, count);
    mService->endGame(7000, 30, true, nullptr);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(mEvents.critical, 1);
    EXPECT_EQ(LastAction("report_score")->Field("coins"), "30") << "the game goes alone";
    EXPECT_EQ(cache.mCoinsEarnedLocal, 0);
    EXPECT_EQ(mServer.World().Player(kPlayer)->weeklyScore, 7000);
    ASSERT_EQ(cache.mHeldReports.size(), 1u);
    EXPECT_EQ(cache.mHeldReports.find(player)->second, refused) << "not sent again at this login";
    const std::vector<std::string> ids = ReportIds();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], held.reportId);
    EXPECT_EQ(ids[1], held.reportId);
    EXPECT_NE(ids[2], held.reportId);
}

// The report held behind a refused one goes at the same login, with no game
// to ask for it: a player who logs in and quits still has it paid.
TEST_F(GameResultsTest, TheReportHeldBehindARefusedOneGoesAtTheSameLogin) {
    const auto player = static_cast<int64_t>(kPlayer);
    TurboCache& cache = mService->Cache();
    const TurboCache::HeldReport refused{"rrrr", 500, 40000, 0, 0, {}, false};
    cache.mHeldReports.emplace(player, refused);
    cache.mHeldReports.emplace(player, TurboCache::HeldReport{"aaaa", 300, 20000, 0, 0, {}, false});
    const ZrFake::FakePlayer before = *mServer.World().Player(kPlayer);
    mServer.Script("action=report_score", ZrFake::JsonReply(200, R"({"result":"error","reason":"cannot credit"})"));
    ASSERT_TRUE(RefreshAndWait(false));
    EXPECT_EQ(ReportIds(), (std::vector<std::string>{"rrrr", "aaaa"}));
    EXPECT_EQ(mServer.World().Player(kPlayer)->coins, before.coins + 300) << "the second paid";
    EXPECT_EQ(mEvents.critical, 0);
    ASSERT_EQ(cache.mHeldReports.size(), 1u);
    TurboCache::HeldReport heldAgain = refused;
    heldAgain.refused = true;
    EXPECT_EQ(cache.mHeldReports.find(player)->second, heldAgain);
}

TEST_F(GameResultsTest, OfflineAmountsStopAtTheirCapsAndRaiseTheNoticeOnce) {
    mSocial->setSession("", 0);
    TurboCache& cache = mService->Cache();
    cache.mCoinsEarnedLocal = 49990;
    cache.mXpEarnedLocal = 4999990;
    struct Step {
        int coins, score;
        int32_t coinsAfter;
        int64_t xpAfter;
        bool notice;
    } steps[] = {
        {5, 5, 49995, 4999995, false},    // just below
        {5, 5, 50000, 5000000, true},     // at the limit
        {1, 1, 50000, 5000000, false},    // over: nothing added, no new notice
    };
    for (const Step& step : steps) {
        mService->clearCoinsLocalLimitException();
        mService->clearXpLocalLimitException();
        mService->endGame(step.score, step.coins, true, nullptr);
        EXPECT_EQ(cache.earningsWaitingFor(static_cast<int64_t>(kPlayer)),
                  (std::pair<int64_t, int64_t>{step.coinsAfter, step.xpAfter}));
        EXPECT_EQ(mService->coinsLocalLimitException(), step.notice);
        EXPECT_EQ(mService->xpLocalLimitException(), step.notice);
    }
    EXPECT_EQ(mService->coinsLocalLimit(), 50000);
    EXPECT_EQ(mService->xpLocalLimit(), 5000000);
    EXPECT_TRUE(mServer.ActionsReceived().empty());
}

// What waits for an account, held and pending, stays within the caps: a
// login can bring a held report beside the device's earnings past them, and
// then what it brings is owed whole. Games add nothing to it, never take
// from it, and the first of them cut raises the notice once.
TEST_F(GameResultsTest, ATotalAboveTheCapIsNeverLoweredAndItsNoticeComesOnce) {
    mSocial->setSession("", 0);
    TurboCache& cache = mService->Cache();
    cache.mHeldReports.emplace(static_cast<int64_t>(kPlayer), TurboCache::HeldReport{"aaaa", 40000, 3000000, 0, 0, {}, false});
    cache.logout();
    cache.mCoinsEarnedLocal = 30000;
    cache.mXpEarnedLocal = 2500000;
    cache.loginWithUserId(static_cast<int64_t>(kPlayer));
    auto waiting = [&] {
        std::pair<int64_t, int64_t> total{cache.mCoinsEarnedLocal, cache.mXpEarnedLocal};
        for (const auto& [uid, held] : cache.mHeldReports) {
            total.first += held.coins;
            total.second += held.xp;
        }
        return total;
    };
    for (bool notice : {true, false}) {
        mService->clearCoinsLocalLimitException();
        mService->clearXpLocalLimitException();
        mService->endGame(10, 10, true, nullptr);
        EXPECT_EQ(waiting(), (std::pair<int64_t, int64_t>{70000, 5500000}));
        EXPECT_EQ(mService->coinsLocalLimitException(), notice);
        EXPECT_EQ(mService->xpLocalLimitException(), notice);
    }
    mSocial->setSession(kTestToken, kTestExpiry);
    const ZrFake::FakePlayer before = *mServer.World().Player(kPlayer);
    ASSERT_TRUE(RefreshAndWait(false));
    EXPECT_EQ(mServer.World().Player(kPlayer)->coins, before.coins + 70000) << "reported whole";
    EXPECT_EQ(waiting(), (std::pair<int64_t, int64_t>{0, 0}));
}

// Earnings played while no one was logged in, once in the file, stay the
// device's when an account's game follows them offline: at that account's
// logout they wait for the next account, and the game waits for its own.
TEST_F(GameResultsTest, TheDevicesSavedEarningsStayTheDevicesBesideAnAccountsGame) {
    mSocial->setSession("", 0);
    TurboCache& cache = mService->Cache();
    int mask = 0, count = 0;
    cache.logout();
    mService->beginGame(mask, count);
    mService->endGame(1000, 30, true, nullptr);   // no one's, saved with its id
    cache.loginWithUserId(static_cast<int64_t>(kPlayer));
    mService->beginGame(mask, count);
    mService->endGame(2000, 50, true, nullptr);
    cache.logout();
    mService->save();
    const int player = mServer.World().Player(kPlayer)->coins, other = mServer.World().Player(1002)->coins;
    LogInAs(1002);
    ASSERT_TRUE(RefreshAndWait(false));
    EXPECT_EQ(mServer.World().Player(1002)->coins, other + 30) << "the device's earnings, to the next account";
    LogInAs(kPlayer);
    ASSERT_TRUE(RefreshAndWait(false));
    EXPECT_EQ(mServer.World().Player(kPlayer)->coins, player + 50) << "the account's game, to the account";
    EXPECT_EQ(mServer.World().Player(1002)->coins, other + 30);
}

// A game begun by the account and ended after it logged out (a failure
// during the game) is the account's: held for it, nothing of it on the
// device for the next login.
TEST_F(GameResultsTest, AGameEndedAfterItsAccountLoggedOutIsHeldForIt) {
    int mask = 0, count = 0;
    mService->beginGame(mask, count);
    mService->Cache().logout();
    mService->endGame(6000, 40, true, nullptr);
    const TurboCache& cache = mService->Cache();
    ASSERT_EQ(cache.mHeldReports.count(static_cast<int64_t>(kPlayer)), 1u);
    EXPECT_EQ(cache.mHeldReports.find(static_cast<int64_t>(kPlayer))->second.coins, 40);
    EXPECT_EQ(cache.mCoinsEarnedLocal, 0);
    EXPECT_EQ(cache.mXpEarnedLocal, 0);
    EXPECT_EQ(cache.mHeldReports.count(0), 0u) << "nothing for the next account";
}

// A pending report the file binds to another account than the one logged
// in is never sent under this one: it is held for its own.
TEST_F(GameResultsTest, AReportBoundToAnotherAccountIsHeldForItAtTheReport) {
    TurboCache& cache = mService->Cache();
    cache.mCoinsEarnedLocal = 800;
    cache.mXpEarnedLocal = 132100;
    cache.mReportId = "ffff";
    cache.mReportUid = 1002;
    ASSERT_TRUE(RefreshAndWait(false));
    EXPECT_FALSE(LastAction("report_score")) << "nothing of 1002's under 1001";
    ASSERT_EQ(cache.mHeldReports.count(1002), 1u);
    EXPECT_EQ(cache.mHeldReports.find(1002)->second.coins, 800);
    EXPECT_EQ(cache.mCoinsEarnedLocal, 0);
}

// The program ends with a report out; another account then logs in. The
// first account's game is not the second's: the second's report carries
// neither its best nor its medal, and the first's goes again under its id
// at its next login, credited once.
TEST_F(GameResultsTest, AnotherAccountAfterARunEndedWithAReportOutGetsNothingOfTheFirsts) {
    GiveMedals();
    mServer.HoldAnswer("report_score");
    mService->endGame(6000, 300, true, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return mServer.World().Player(kPlayer)->reportsTaken == 1; }));
    const ZrFake::FakePlayer first = *mServer.World().Player(kPlayer);
    const ZrFake::FakePlayer other = *mServer.World().Player(1002);
    mService.reset();   // killed: nothing saved after the report left
    mServer.ReleaseHeldReplies();
    StartService();
    LogInAs(1002);
    mService->Cache().mXpEarnedLocal = 50;   // something of the device's, so that 1002 reports
    ASSERT_TRUE(RefreshAndWait(false));
    auto report = LastAction("report_score");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Field("user_id"), "1002");
    EXPECT_EQ(report->Field("new_score"), "0");
    EXPECT_EQ(report->Field("medals").find("2:1"), std::string::npos) << report->Field("medals");
    EXPECT_EQ(mServer.World().Player(1002)->weeklyScore, other.weeklyScore);
    EXPECT_EQ(mServer.World().Player(1002)->coins, other.coins);
    EXPECT_EQ(mServer.World().Player(1002)->medals, other.medals);

    LogInAs(kPlayer);
    ASSERT_TRUE(RefreshAndWait(false));
    const ZrFake::FakePlayer after = *mServer.World().Player(kPlayer);
    EXPECT_EQ(after.coins, first.coins);
    EXPECT_EQ(after.xp, first.xp);
    EXPECT_EQ(after.medals, first.medals);
    EXPECT_TRUE(mService->Cache().mHeldReports.empty());
}

// Nothing waiting is given up for its age, whatever the device's clock
// says: a report held for another account and one pending for the account
// logged in wait for the server's answer.
TEST_F(GameResultsTest, AReportOfAnyAgeWaitsForTheServer) {
    TurboCache& cache = mService->Cache();
    cache.mHeldReports.emplace(1003, TurboCache::HeldReport{"aaaa", 800, 132100, 38600, 77, {{2, 1}}, false});
    cache.mCoinsEarnedLocal = 5;
    cache.mReportId = "bbbb";
    cache.mReportUid = static_cast<int64_t>(kPlayer);
    const ZrFake::FakePlayer before = *mServer.World().Player(kPlayer);
    StartService();
    ASSERT_TRUE(RefreshAndWait(false));
    EXPECT_EQ(mServer.World().Player(kPlayer)->coins, before.coins + 5);
    EXPECT_EQ(mServer.World().Player(kPlayer)->reports.count("bbbb"), 1u);
    std::unique_ptr<TurboCache> onDisk = LoadTurboCache(mLogDir / "turbo_cache").cache;
    ASSERT_EQ(onDisk->mHeldReports.count(1003), 1u) << "1003's waits for 1003";
    EXPECT_EQ(onDisk->mHeldReports.find(1003)->second.coins, 800);
}

TEST_F(GameResultsTest, OnlyACompletedGameOfThisWeekIsReportedAsThisWeeksScore) {
    mService->Cache().mRGOwned = 6;
    mService->Cache().mRGLastOffered = 7;
    mService->endGame(9000, 10, false, nullptr);   // abandoned
    EXPECT_EQ(mService->getLastScore(), 0);
    EXPECT_FALSE(mService->lastScoreWasNewHigh());
    EXPECT_EQ(mService->Cache().mRGOwned, 0);
    EXPECT_EQ(mService->Cache().mRGLastOffered, 0);
    ASSERT_TRUE(WaitIdle());
    auto report = LastAction("report_score");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Field("new_score"), "0");
    EXPECT_EQ(report->Field("coins"), "10");
    EXPECT_EQ(report->Field("xp"), "9000");
    EXPECT_EQ(mServer.World().Player(kPlayer)->weeklyScore, 0);

    // A completed game of last week's tournament does not count either.
    mSocial->setSession("", 0);
    mService->endGame(7000, 0, true, nullptr);
    mService->Cache().mCurrentGame->mTournamentId = 76;
    mSocial->setSession(kTestToken, kTestExpiry);
    mService->refresh();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(LastAction("report_score")->Field("new_score"), "7000");   // the local best of this week still goes
    mService->Cache().mLocalUser->mLocalScore = 0;
    mService->Cache().mXpEarnedLocal = 1;
    mService->refresh();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(LastAction("report_score")->Field("new_score"), "0");
}

TEST_F(GameResultsTest, StatisticsLineGoesToTheConfiguredAddressAndAFailedPostIsDropped) {
    EXPECT_EQ(GameStatsLine(120, 1234, "abc", "P", "1300000000", false), "tzv120,1234,abc,P,1234-1300000000,autoboost_off");

    nlohmann::json config = Configuration();
    config["throttles"] = {{{"stats_throttle", 0}}, {{"stats_throttle", 5}}};
    config["stats_urls"] = {{{"id", "game_completed"}, {"url", mServer.BaseUrl() + "/stats/game?line={*gameStats*}"}},
                            {{"id", "game_aborted"}, {"url", "file:///etc/passwd?{*gameStats*}"}}};
    mServer.Script("action=get_configuration", ZrFake::JsonReply(200, config.dump()));
    ASSERT_TRUE(RefreshAndWait(true));
    mAutoRenew = true;
    mService->endGame(100, 0, true, "a&b=c");
    ASSERT_TRUE(WaitIdle());
    mService->endGame(100, 0, false, "x");   // a file address is never requested
    ASSERT_TRUE(WaitIdle());
    std::vector<ZrFake::LoggedRequest> stats;
    for (const auto& request : mServer.Requests()) {
        if (request.path == "/stats/game") stats.push_back(request);
    }
    ASSERT_EQ(stats.size(), 1u);
    std::string line = stats[0].Field("line");
    EXPECT_EQ(line.rfind("tzv120,1001,a&b=c,", 0), 0u) << line;
    EXPECT_NE(line.find(",1001-" + mService->SessionStamp() + ",autoboost_on"), std::string::npos) << line;
    EXPECT_EQ(mEvents.critical, 0);
}

TEST_F(GameResultsTest, AGameEndedOfflineKeepsItsAmountsAcrossARestartAndIsReportedAtTheNextRefresh) {
    mSocial->setSession("", 0);
    mService->endGame(3000, 25, true, nullptr);
    EXPECT_TRUE(mServer.ActionsReceived().empty());
    // On disk at once, with the id its report will carry: a run that ends
    // now, however, keeps the game.
    std::unique_ptr<TurboCache> onDisk = LoadTurboCache(mLogDir / "turbo_cache").cache;
    EXPECT_EQ(onDisk->mCoinsEarnedLocal, 25);
    EXPECT_EQ(onDisk->mXpEarnedLocal, 3000);
    EXPECT_FALSE(onDisk->mReportId.empty());
    StartService();   // the same cache file
    EXPECT_EQ(mService->Cache().mCoinsEarnedLocal, 25);
    EXPECT_EQ(mService->Cache().mXpEarnedLocal, 3000);
    mSocial->setSession(kTestToken, kTestExpiry);
    ASSERT_TRUE(RefreshAndWait(false));
    auto report = LastAction("report_score");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Field("new_score"), "3000");
    EXPECT_EQ(report->Field("coins"), "25");
    EXPECT_EQ(mService->Cache().mCoinsEarnedLocal, 0);
    EXPECT_EQ(mServer.World().Player(kPlayer)->coins, 525);
}

// The server credits a report but holds its answer: the game ends before
// it comes and sends the same report at its next start, whose answer is
// held again, and at the start after that. One game, credited once.
TEST_F(GameResultsTest, AReportSentAgainAfterALateAnswerIsCreditedOnce) {
    const ZrFake::FakePlayer before = *mServer.World().Player(kPlayer);
    auto reports = [&] {
        size_t count = 0;
        for (const auto& request : mServer.Requests()) count += request.Field("action") == "report_score";
        return count;
    };
    for (int held = 0; held < 2; ++held) mServer.HoldAnswer("report_score");
    mService->endGame(6000, 300, true, nullptr);
    for (size_t start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        if (start > 1) mService->refresh();
        ASSERT_TRUE(PumpUntil([&] { return reports() == start; }));
        if (start < 3) {
            // The server has credited it by the time the game ends.
            ASSERT_TRUE(PumpUntil([&] { return mServer.World().Player(kPlayer)->reportsTaken == static_cast<int>(start); }));
            StartService();
        }
    }
    ASSERT_TRUE(WaitIdle());
    std::set<std::string> ids;
    for (const auto& request : mServer.Requests())
        if (request.Field("action") == "report_score") ids.insert(request.Field("report_id"));
    EXPECT_EQ(ids.size(), 1u) << "every repeat is the same report";
    EXPECT_FALSE(ids.begin()->empty());
    const ZrFake::FakePlayer after = *mServer.World().Player(kPlayer);
    EXPECT_EQ(after.coins, before.coins + 300);
    EXPECT_EQ(after.xp, before.xp + 6000);
    EXPECT_EQ(mService->getCoinBalance(), before.coins + 300);
    EXPECT_EQ(mService->Cache().mCoinsEarnedLocal, 0);
    EXPECT_TRUE(mService->Cache().mReportId.empty());

    // The next game is a new report, credited in full.
    mService->endGame(2000, 40, true, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return reports() == 4; }));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(mServer.World().Player(kPlayer)->coins, before.coins + 340);
}

// A game quit at once while the last game's report is out is not in that
// report: its answer settles what it carried, and the quit game's earnings
// go in a report of their own.
TEST_F(GameResultsTest, AGameRecordedWhileAReportIsOutWaitsForTheNextReport) {
    GiveMedals();
    const ZrFake::FakePlayer before = *mServer.World().Player(kPlayer);
    ASSERT_NO_FATAL_FAILURE(QuitAGameWhileTheLastGamesReportIsOut());
    ASSERT_TRUE(WaitIdle());

    std::vector<std::string> ids = ReportIds();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]) << "the second report carries other earnings";
    const ZrFake::FakePlayer after = *mServer.World().Player(kPlayer);
    EXPECT_EQ(after.coins, before.coins + 320);
    EXPECT_EQ(after.xp, before.xp + 6500);
    EXPECT_EQ(mService->Cache().mCoinsEarnedLocal, 0);
    EXPECT_EQ(mService->Cache().mXpEarnedLocal, 0);
    EXPECT_TRUE(mService->Cache().mReportId.empty());
    EXPECT_EQ(Local().getMedalById(2)->mCount, 1);
    EXPECT_EQ(Local().getMedalById(2)->mOfflineCount, 0);
}

// The quit game's earnings get a report id of their own when their report
// is built, and go to disk with it before it leaves: the run killed while
// that report is out sends it again at its next start, under the id the
// server has credited, so nothing is credited twice.
TEST_F(GameResultsTest, EarningsGivenANewReportIdAreOnDiskWithItBeforeTheirReportLeaves) {
    const ZrFake::FakePlayer before = *mServer.World().Player(kPlayer);
    mServer.AnswerLate("report_score", std::chrono::milliseconds(0));   // the first answer comes
    mServer.HoldAnswer("report_score");                                  // the second does not
    ASSERT_NO_FATAL_FAILURE(QuitAGameWhileTheLastGamesReportIsOut());
    ASSERT_TRUE(PumpUntil([&] { return mServer.World().Player(kPlayer)->reportsTaken == before.reportsTaken + 2; }));
    const std::vector<std::string> sent = ReportIds();
    ASSERT_EQ(sent.size(), 2u);

    mService.reset();   // killed: nothing saved after the report left
    mServer.ReleaseHeldReplies();
    StartService();
    EXPECT_EQ(mService->Cache().mReportId, sent[1]);
    EXPECT_EQ(mService->Cache().mCoinsEarnedLocal, 20);
    EXPECT_TRUE(mService->Cache().mHeldReports.empty()) << "the first report, answered, is not sent again";
    ASSERT_TRUE(RefreshAndWait(false));
    const std::vector<std::string> ids = ReportIds();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[2], sent[1]) << "the report sent again is the one the server credited";
    const ZrFake::FakePlayer after = *mServer.World().Player(kPlayer);
    EXPECT_EQ(after.coins, before.coins + 320);
    EXPECT_EQ(after.xp, before.xp + 6500);
    EXPECT_EQ(mService->getCoinBalance(), before.coins + 320);
}

// The local score a report went out with is settled by its answer, however
// it got there: after a refresh has set it to the server's score, a game
// that does not count still leaves the next best game of the week a fresh
// medal, as after any other report.
TEST_F(GameResultsTest, AReportOfAGameThatDoesNotCountSettlesTheLocalScoreARefreshSet) {
    GiveMedals();
    mService->endGame(6000, 0, true, nullptr);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Local().mLocalScore, 0);
    ASSERT_TRUE(RefreshAndWait(false));
    ASSERT_EQ(Local().mLocalScore, 6000) << "the refresh takes the server's score";
    mService->clearFreshMedalException();

    int mask = -1, count = -1;
    mService->beginGame(mask, count);
    mService->endGame(150, 0, false, nullptr);   // quit at once
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(LastAction("report_score")->Field("new_score"), "0");
    EXPECT_EQ(Local().mLocalScore, 0);

    mService->beginGame(mask, count);
    mService->endGame(7000, 0, true, nullptr);
    EXPECT_TRUE(mService->lastScoreWasNewHigh());
    EXPECT_EQ(mService->getLastMedal(), 2);
    EXPECT_TRUE(mService->lastMedalWasFresh());
    EXPECT_TRUE(mService->hasFreshMedalException());
    ASSERT_TRUE(WaitIdle());
}

// Experience and the rare-gem chances are what the score answer says,
// 0 where it says nothing; the local game server says both, as a real one.
TEST_F(GameResultsTest, TheScoreAnswerSetsTheExperienceAndRareGemChancesAndZeroWithoutThem) {
    struct Case {
        const char* name;
        bool scripted;   // an answer without "xp" and "rare_gem_delays"
        int32_t min, max;
    } cases[] = {{"an answer without the fields", true, 0, 0}, {"the local game server's answer", false, 2, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.scripted) {
            nlohmann::json bare = {{"result", "success"}, {"score", 0}, {"high_score", 0}};
            mServer.Script("action=report_score", ZrFake::JsonReply(200, bare.dump()));
        }
        Local().mXP = 90000;
        mService->Cache().updateRareGemChances(7, 9);
        mService->endGame(1200, 0, true, nullptr);
        ASSERT_TRUE(WaitIdle());
        ASSERT_TRUE(LastAction("report_score"));
        const uint64_t serverXp = mServer.World().Player(kPlayer)->xp;
        EXPECT_EQ(Local().mXP, c.scripted ? 0u : serverXp);
        if (!c.scripted) {
            EXPECT_GE(serverXp, 1200u);
        }
        EXPECT_EQ(mService->Cache().mRGChanceMin, c.min);
        EXPECT_EQ(mService->Cache().mRGChanceMax, c.max);
        mServer.ClearRequests();
    }
}

TEST_F(GameResultsTest, ANewWeekClearsTheScoresAndAsksForTheConfigurationFirst) {
    auto old = std::make_shared<Tournament>();
    old->mId = 76;
    mService->Cache().mCurrentTournament = old;
    Local().mLocalScore = 4000;
    Local().mScore = 4000;
    mServer.Script("action=get_configuration", ZrFake::JsonReply(200, Configuration().dump()));
    mService->refresh();
    EXPECT_EQ(Local().mLocalScore, 0);
    EXPECT_EQ(Local().mScore, 0);
    ASSERT_TRUE(WaitIdle());
    ASSERT_FALSE(mServer.ActionsReceived().empty());
    EXPECT_EQ(mServer.ActionsReceived().front(), "get_configuration");
    EXPECT_EQ(mService->Cache().mCurrentTournament->mId, 77);
    EXPECT_FALSE(mService->desireSessionHandshake());
}

} // namespace
