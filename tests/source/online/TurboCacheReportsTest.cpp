// Whose earnings a score report carries when accounts change on the device.
#include "source/online/cache/TurboCache.h"
#include "source/online/cache/TurboCacheArchive.h"
#include "source/online/cache/TurboCacheFile.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace Nuzo;

namespace {

struct Pending {
    int32_t coins;
    int64_t xp;
    std::string reportId;
    int64_t account;
    bool operator==(const Pending&) const = default;
};

Pending PendingOf(const TurboCache& cache) {
    return {cache.mCoinsEarnedLocal, cache.mXpEarnedLocal, cache.mReportId, cache.mReportUid};
}

// Logged in as uid, with a report of the earnings sent under it.
void SentUnder(TurboCache& cache, int64_t uid, int32_t coins, int64_t xp, const std::string& id) {
    cache.loginWithUserId(uid);
    cache.mCoinsEarnedLocal = coins;
    cache.mXpEarnedLocal = xp;
    cache.mReportId = id;
    cache.mReportSince = 1800000000;
    cache.mReportUid = uid;
}

// The week under way, tournament 77.
void ThisWeek(TurboCache& cache) {
    cache.mCurrentTournament = std::make_shared<Tournament>();
    cache.mCurrentTournament->mId = 77;
}

// The local user's unreported best of this week (its weekly score as the
// server said is 1000) and star medal 2 earned once, not yet reported.
void BestAndMedalPending(TurboCache& cache) {
    User& local = *cache.mLocalUser;
    local.mScore = 1000;
    local.mLocalScore = 38600;
    local.mLocalScoreTournamentId = 77;
    local.mXP = 90000;
    auto medal = std::make_shared<ScrapbookMedal>();
    medal->mId = 2;
    medal->mCount = 4;
    medal->mOfflineCount = 1;
    local.mScrapbookMedals = MedalMap{{2, medal}};
}

} // namespace

TEST(TurboCacheReportsTest, ASentReportStaysWithItsAccountAndLaterEarningsAreTheDevices) {
    TurboCache cache;
    SentUnder(cache, 1001, 800, 132100, "aaaa");
    cache.logout();
    EXPECT_EQ(PendingOf(cache), (Pending{0, 0, "", 0})) << "the device starts again from nothing";
    // Played while no one is logged in: the device's, with an id of its own.
    cache.mCoinsEarnedLocal = 30;
    cache.mXpEarnedLocal = 4000;
    cache.mReportId = "bbbb";
    cache.loginWithUserId(1002);
    EXPECT_EQ(PendingOf(cache), (Pending{30, 4000, "bbbb", 0})) << "another account gets the device's alone";
    cache.logout();
    EXPECT_EQ(PendingOf(cache), (Pending{30, 4000, "bbbb", 0})) << "never sent: still the device's";
    cache.loginWithUserId(1001);
    EXPECT_EQ(PendingOf(cache), (Pending{830, 136100, "aaaa", 1001}))
        << "the account's report goes again under its id, with the device's earnings";
    EXPECT_TRUE(cache.mHeldReports.empty());
}

// Another account's login (a new session after the program ended with a
// report out) holds the first account's report with its best and medal, and
// starts the local user afresh: nothing of the first account is the second's.
TEST(TurboCacheReportsTest, AnotherAccountTakingTheDeviceHoldsTheReportAndStartsTheLocalUserAfresh) {
    TurboCache cache;
    ThisWeek(cache);
    SentUnder(cache, 1001, 800, 132100, "aaaa");
    BestAndMedalPending(cache);
    cache.loginWithUserId(1001);
    EXPECT_EQ(PendingOf(cache), (Pending{800, 132100, "aaaa", 1001})) << "its own login keeps it";
    EXPECT_EQ(cache.mLocalUser->mLocalScore, 38600);
    cache.loginWithUserId(1002);
    EXPECT_EQ(PendingOf(cache), (Pending{0, 0, "", 0}));
    const User& fresh = *cache.mLocalUser;
    EXPECT_EQ(fresh.mUID, 1002);
    EXPECT_EQ(fresh.mLocalScore, 0);
    EXPECT_EQ(fresh.mScore, 0);
    EXPECT_EQ(fresh.mXP, 0u);
    EXPECT_FALSE(fresh.mScrapbookMedals.has_value());
    EXPECT_EQ(cache.getUserById(1001), nullptr) << "filed under the new account only";
    ASSERT_EQ(cache.mHeldReports.count(1001), 1u);
    const TurboCache::HeldReport& held = cache.mHeldReports.at(1001);
    EXPECT_EQ(held.reportId, "aaaa");
    EXPECT_EQ(held.localScore, 38600);
    EXPECT_EQ(held.localScoreTournamentId, 77);
    EXPECT_EQ(held.medals, (std::map<int32_t, int32_t>{{2, 1}}));

    cache.loginWithUserId(1001);
    EXPECT_EQ(PendingOf(cache), (Pending{800, 132100, "aaaa", 1001}));
    EXPECT_EQ(cache.mLocalUser->mLocalScore, 38600) << "the best goes again";
    ASSERT_NE(cache.mLocalUser->getMedalById(2), nullptr);
    EXPECT_EQ(cache.mLocalUser->getMedalById(2)->mOfflineCount, 1) << "and the medal";
    EXPECT_TRUE(cache.mHeldReports.empty());
}

// What an account's games left pending is held for it at its logout (the
// game that was recorded under it made it the account's); what was played
// while no one was logged in stays with the device for the next login.
TEST(TurboCacheReportsTest, AtLogoutAnAccountsEarningsAreHeldForItAndTheDevicesStay) {
    struct Case {
        const char* name;
        int64_t owner;
        Pending after;
        bool held;
    } cases[] = {
        {"recorded under the account", 1001, {0, 0, "", 0}, true},
        {"played while no one was logged in", 0, {12, 0, "cccc", 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TurboCache cache;
        ThisWeek(cache);
        cache.loginWithUserId(1001);
        BestAndMedalPending(cache);
        cache.mCoinsEarnedLocal = 12;
        cache.mReportId = "cccc";
        cache.mReportUid = c.owner;
        cache.logout();
        EXPECT_EQ(PendingOf(cache), c.after);
        ASSERT_EQ(cache.mHeldReports.count(1001), c.held ? 1u : 0u);
        if (!c.held) continue;
        const TurboCache::HeldReport& held = cache.mHeldReports.at(1001);
        EXPECT_EQ(held.reportId, "cccc");
        EXPECT_EQ(held.coins, 12);
        EXPECT_EQ(held.localScore, 38600);
        EXPECT_EQ(held.medals, (std::map<int32_t, int32_t>{{2, 1}}));
    }
}

// A held best of a week that has ended since is no score of this one; its
// medal and earnings still go.
TEST(TurboCacheReportsTest, AHeldBestOfAnEndedWeekIsNotSentAsThisWeeks) {
    TurboCache cache;
    ThisWeek(cache);
    SentUnder(cache, 1001, 800, 132100, "aaaa");
    BestAndMedalPending(cache);
    cache.logout();
    cache.mCurrentTournament->mId = 78;
    cache.loginWithUserId(1001);
    EXPECT_EQ(cache.mLocalUser->mLocalScore, 0);
    EXPECT_EQ(cache.mLocalUser->getMedalById(2)->mOfflineCount, 1);
    EXPECT_EQ(PendingOf(cache), (Pending{800, 132100, "aaaa", 1001}));
}

// A report waits a year for its account from when it became the account's,
// held or pending, then is given up; a held report made of a pending one
// keeps its age.
TEST(TurboCacheReportsTest, AnAccountsReportsWaitAYearAndAreThenGivenUp) {
    TurboCache cache;
    const int64_t now = 1900000000;
    cache.mHeldReports[1001] = {"aaaa", 800, 132100, 0, 0, {}, now - TurboCache::kHeldReportSeconds};
    cache.mHeldReports[1002] = {"bbbb", 5, 0, 0, 0, {}, now - TurboCache::kHeldReportSeconds - 1};
    cache.loginWithUserId(1003);
    cache.mCoinsEarnedLocal = 7;
    cache.mReportId = "cccc";
    cache.mReportSince = now - TurboCache::kHeldReportSeconds - 1;
    cache.mReportUid = 1003;
    const auto givenUp = cache.expireHeldReports(now);
    ASSERT_EQ(givenUp.size(), 2u);
    EXPECT_EQ(givenUp[0].first, 1002);
    EXPECT_EQ(givenUp[0].second.coins, 5);
    EXPECT_EQ(givenUp[1].first, 1003);
    EXPECT_EQ(givenUp[1].second.coins, 7);
    EXPECT_EQ(givenUp[1].second.heldSince, now - TurboCache::kHeldReportSeconds - 1);
    ASSERT_EQ(cache.mHeldReports.size(), 1u);
    EXPECT_EQ(cache.mHeldReports.count(1001), 1u);
    EXPECT_EQ(PendingOf(cache), (Pending{0, 0, "", 0}));

    // The device's earnings never left: however old, they wait for the next
    // login, and their year starts when they become its.
    TurboCache device;
    device.mCoinsEarnedLocal = 9;
    device.mReportId = "dddd";
    device.mReportSince = 1;
    EXPECT_TRUE(device.expireHeldReports(now).empty());
    EXPECT_EQ(PendingOf(device), (Pending{9, 0, "dddd", 0}));
    device.bindReportTo(1001);
    EXPECT_GT(device.mReportSince, 1);
}

TEST(TurboCacheReportsTest, HeldReportsTheirAccountsAndTheGamesAccountAreArchived) {
    TurboCache cache;
    ThisWeek(cache);
    SentUnder(cache, 1001, 800, 132100, "aaaa");
    BestAndMedalPending(cache);
    cache.loginWithUserId(1002);
    cache.mCoinsEarnedLocal = 5;
    cache.mReportId = "dddd";
    cache.mReportUid = 1002;
    cache.mCurrentGame = std::make_shared<TurboGameResult>();
    cache.mCurrentGame->mAccount = 1001;
    std::unique_ptr<TurboCache> copy = ReadTurboCacheBytes(EncodeTurboCache(cache).dump());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(PendingOf(*copy), (Pending{5, 0, "dddd", 1002}));
    EXPECT_EQ(copy->mHeldReports, cache.mHeldReports);
    ASSERT_EQ(copy->mHeldReports.count(1001), 1u);
    EXPECT_EQ(copy->mHeldReports.at(1001).heldSince, 1800000000) << "as old as the report it was";
    ASSERT_NE(copy->mCurrentGame, nullptr);
    EXPECT_EQ(copy->mCurrentGame->mAccount, 1001);
}

// A file of the previous format names no account for its pending report
// nor for its games, and does not date its held reports.
TEST(TurboCacheReportsTest, AnOlderFilesPendingReportAndGameBelongToTheAccountLoggedInWhenItWasWritten) {
    struct Case {
        int64_t localUid;
        int64_t account;
    };
    for (const Case& c : {Case{1001, 1001}, Case{0, 0}}) {
        SCOPED_TRACE(c.localUid);
        TurboCache cache;
        cache.loginWithUserId(c.localUid);
        cache.mCoinsEarnedLocal = 800;
        cache.mReportId = "aaaa";
        cache.mCurrentGame = std::make_shared<TurboGameResult>();
        cache.mHeldReports[1003] = {"eeee", 7, 0, 0, 0, {}, 1};
        Json archive = EncodeTurboCache(cache);
        archive["root"].erase("reportUid");
        archive["root"].erase("reportSince");
        archive["root"]["currentGame"].erase("account");
        archive["root"]["heldReports"][0].erase("heldSince");
        const int64_t before = static_cast<int64_t>(std::time(nullptr));
        std::unique_ptr<TurboCache> copy = DecodeTurboCache(archive);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(PendingOf(*copy), (Pending{800, 0, "aaaa", c.account}));
        EXPECT_GE(copy->mReportSince, before);
        EXPECT_EQ(copy->mCurrentGame->mAccount, c.account);
        ASSERT_EQ(copy->mHeldReports.count(1003), 1u);
        EXPECT_GE(copy->mHeldReports.at(1003).heldSince, before) << "waits its year from this start";
    }
}

// A save that fails after the account's report was joined again at its
// login names only what the file does not keep: neither the held report nor
// the device's earnings that joined it, which the file keeps under the
// device's id; and a game kept for an account that has logged out.
TEST(TurboCacheReportsTest, AFailedSaveNamesOnlyWhatTheFileLacks) {
    ZrTest::TempDir home;
    const std::string nothingLost = "the Turbo leaderboard and boosts as last received, which the server sends again";
    for (int32_t deviceCoins : {0, 30}) {
        SCOPED_TRACE(deviceCoins);
        TurboCache cache;
        SentUnder(cache, 1001, 800, 132100, "aaaa");
        cache.logout();
        cache.mCoinsEarnedLocal = deviceCoins;
        cache.mReportId = deviceCoins > 0 ? "bbbb" : "";
        ASSERT_TRUE(SaveTurboCache(cache, home / "turbo_cache"));
        cache.loginWithUserId(1001);
        EXPECT_EQ(UnsavedTurboWords(cache), nothingLost);
        cache.mCoinsEarnedLocal += 20;
        EXPECT_EQ(UnsavedTurboWords(cache), "20 coins earned in Turbo games and not yet on the server");
    }
    TurboCache cache;
    SentUnder(cache, 1001, 800, 132100, "aaaa");
    ASSERT_TRUE(SaveTurboCache(cache, home / "turbo_cache"));
    cache.logout();
    EXPECT_EQ(UnsavedTurboWords(cache), nothingLost) << "held under the id the file keeps them under";
    TurboGameResult game;
    game.mAccount = 1001;
    game.mLifeCycle = GAME_ABANDONED;
    game.mCoins = 40;
    game.mScore = 1500;
    cache.holdGameFor(1001, game);
    EXPECT_EQ(UnsavedTurboWords(cache), "40 coins and 1,500 experience points earned in Turbo games and not yet on the server");
}
