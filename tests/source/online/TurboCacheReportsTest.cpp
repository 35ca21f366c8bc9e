// Whose earnings a score report carries when accounts change on the device.
#include "source/online/cache/TurboCache.h"
#include "source/online/cache/TurboCacheArchive.h"
#include "source/online/cache/TurboCacheFile.h"

#include "tests/support/TempDir.h"

#include <iterator>
#include <vector>

#include <gtest/gtest.h>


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
    cache.mReportUid = uid;
}

// The oldest report held for the account.
const TurboCache::HeldReport& HeldFor(const TurboCache& cache, int64_t uid) { return cache.mHeldReports.find(uid)->second; }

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
    EXPECT_EQ(PendingOf(cache), (Pending{30, 4000, "bbbb", 0})) << "a login joins nothing";
    ASSERT_TRUE(cache.takeHeldReportFor(1001));
    EXPECT_EQ(PendingOf(cache), (Pending{800, 132100, "aaaa", 1001}))
        << "the account's report goes again under its id, with its own sum";
    ASSERT_EQ(cache.mHeldReports.count(0), 1u);
    EXPECT_EQ(HeldFor(cache, 0), (TurboCache::HeldReport{"bbbb", 30, 4000, 0, 0, {}, false})) << "the device's keep theirs";
    // Its answer settles it, as a report's commit does.
    cache.mReportId.clear();
    cache.mCoinsEarnedLocal = 0;
    cache.mXpEarnedLocal = 0;
    ASSERT_TRUE(cache.takeHeldReportFor(1001));
    EXPECT_EQ(PendingOf(cache), (Pending{30, 4000, "bbbb", 1001})) << "then go under the account";
    EXPECT_TRUE(cache.mHeldReports.empty());
    EXPECT_FALSE(cache.takeHeldReportFor(1001));
}

namespace {

// The held reports the account's logins send, in turn, each answered (as a
// report's commit settles the pending earnings).
std::vector<std::string> SentInTurn(TurboCache& cache, int64_t uid) {
    std::vector<std::string> ids;
    while (cache.takeHeldReportFor(uid)) {
        ids.push_back(cache.mReportId);
        cache.mReportId.clear();
        cache.mReportUid = 0;
        cache.mCoinsEarnedLocal = 0;
        cache.mXpEarnedLocal = 0;
    }
    return ids;
}

} // namespace

// A report the server refuses, one made before the login, is held again as
// it was, for the account it left under; the account's other reports and
// the device's still go at that login, and at a later one it goes last.
TEST(TurboCacheReportsTest, ARefusedReportWaitsForALaterLoginAndThenGoesLast) {
    TurboCache cache;
    cache.loginWithUserId(1001);
    const TurboCache::HeldReport refused{"rrrr", 500, 40000, 0, 0, {{2, 1}}, false};
    cache.mHeldReports.emplace(1001, refused);
    cache.mHeldReports.emplace(1001, TurboCache::HeldReport{"aaaa", 300, 20000, 0, 0, {}, false});
    cache.mHeldReports.emplace(0, TurboCache::HeldReport{"dddd", 400, 34700, 0, 0, {}, false});
    ASSERT_TRUE(cache.takeHeldReportFor(1001));
    ASSERT_EQ(cache.mReportId, "rrrr") << "the oldest goes first while none was refused";
    EXPECT_TRUE(cache.reportIsFromEarlierLogin("rrrr"));
    cache.holdRefusedReport("rrrr");
    EXPECT_EQ(PendingOf(cache), (Pending{0, 0, "", 0}));
    ASSERT_EQ(cache.mHeldReports.count(1001), 2u);
    TurboCache::HeldReport heldAgain = refused;
    heldAgain.refused = true;
    EXPECT_EQ(std::prev(cache.mHeldReports.upper_bound(1001))->second, heldAgain) << "its id and sum unchanged";
    EXPECT_EQ(SentInTurn(cache, 1001), (std::vector<std::string>{"aaaa", "dddd"})) << "not again at this login";
    EXPECT_FALSE(cache.hasHeldReportFor(1001));

    // Earnings of this login are its own report's.
    cache.mCoinsEarnedLocal = 20;
    cache.makeReportId();
    EXPECT_FALSE(cache.reportIsFromEarlierLogin(cache.mReportId));
    cache.mReportUid = 1001;
    cache.logout();
    cache.mHeldReports.emplace(0, TurboCache::HeldReport{"eeee", 400, 34700, 0, 0, {}, false});
    std::unique_ptr<TurboCache> later = ReadTurboCacheBytes(EncodeTurboCache(cache).dump());
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->mHeldReports, cache.mHeldReports) << "the file keeps what was refused";
    later->loginWithUserId(1001);
    const std::vector<std::string> sent = SentInTurn(*later, 1001);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_TRUE(later->reportIsFromEarlierLogin(sent[0])) << "the last login's report is an earlier one now";
    EXPECT_EQ(std::vector<std::string>(sent.begin() + 1, sent.end()), (std::vector<std::string>{"eeee", "rrrr"}))
        << "the refused report after the account's other and the device's";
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
    const TurboCache::HeldReport& held = HeldFor(cache, 1001);
    EXPECT_EQ(held.reportId, "aaaa");
    EXPECT_EQ(held.localScore, 38600);
    EXPECT_EQ(held.localScoreTournamentId, 77);
    EXPECT_EQ(held.medals, (std::map<int32_t, int32_t>{{2, 1}}));

    cache.loginWithUserId(1001);
    ASSERT_TRUE(cache.takeHeldReportFor(1001));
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
        const TurboCache::HeldReport& held = HeldFor(cache, 1001);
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
    ASSERT_TRUE(cache.takeHeldReportFor(1001));
    EXPECT_EQ(cache.mLocalUser->mLocalScore, 0);
    EXPECT_EQ(cache.mLocalUser->getMedalById(2)->mOfflineCount, 1);
    EXPECT_EQ(PendingOf(cache), (Pending{800, 132100, "aaaa", 1001}));
}

// An id names a fixed sum: earnings that already have one are held as they
// are before more is added, and each held report keeps its own id; the
// device's too, which go to the next account that reports.
TEST(TurboCacheReportsTest, EarningsWithAnIdAreHeldAsTheyAreBeforeMoreIsAdded) {
    TurboCache cache;
    cache.mCoinsEarnedLocal = 400;
    cache.mXpEarnedLocal = 34700;
    cache.sealPendingReport();
    EXPECT_TRUE(cache.mHeldReports.empty()) << "no id yet: nothing names their sum";
    cache.mReportId = "aaaa";
    cache.sealPendingReport();
    EXPECT_EQ(PendingOf(cache), (Pending{400, 34700, "aaaa", 0})) << "an id no save has taken names nothing yet";
    cache.mInFile.reportId = "aaaa";   // as a save leaves it
    cache.sealPendingReport();
    EXPECT_EQ(PendingOf(cache), (Pending{0, 0, "", 0}));
    ASSERT_EQ(cache.mHeldReports.count(0), 1u);
    EXPECT_EQ(HeldFor(cache, 0), (TurboCache::HeldReport{"aaaa", 400, 34700, 0, 0, {}, false}));
    cache.addOfflineEarnings(0, cache.mCoinsEarnedLocal, cache.mXpEarnedLocal, 49800, 10);
    EXPECT_EQ(cache.mCoinsEarnedLocal, 49600) << "the cap counts what is held";
    EXPECT_TRUE(cache.mCoinsLocalLimitException);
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
    ASSERT_NE(copy->mCurrentGame, nullptr);
    EXPECT_EQ(copy->mCurrentGame->mAccount, 1001);
}

// A file of the previous format names no account for its pending report
// nor for its games; an older one dates its reports, which waiting never
// reads.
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
        cache.mHeldReports.emplace(1003, TurboCache::HeldReport{"eeee", 7, 0, 0, 0, {}, false});
        Json archive = EncodeTurboCache(cache);
        archive["root"].erase("reportUid");
        archive["root"].erase("reportSince");
        archive["root"]["currentGame"].erase("account");
        archive["root"]["reportSince"] = 1;
        archive["root"]["heldReports"][0]["heldSince"] = 1;
        std::unique_ptr<TurboCache> copy = DecodeTurboCache(archive);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(PendingOf(*copy), (Pending{800, 0, "aaaa", c.account}));
        EXPECT_EQ(copy->mCurrentGame->mAccount, c.account);
        ASSERT_EQ(copy->mHeldReports.count(1003), 1u);
        EXPECT_EQ(HeldFor(*copy, 1003), (TurboCache::HeldReport{"eeee", 7, 0, 0, 0, {}, false})) << "however old its time says it is";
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
