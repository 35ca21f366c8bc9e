// Whose earnings a score report carries when accounts change on the device.
#include "source/online/cache/TurboCache.h"
#include "source/online/cache/TurboCacheArchive.h"
#include "source/online/cache/TurboCacheFile.h"

#include "tests/support/TempDir.h"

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

TEST(TurboCacheReportsTest, AnotherAccountTakingTheDeviceWithoutALogoutLeavesTheReportHeld) {
    TurboCache cache;
    SentUnder(cache, 1001, 800, 132100, "aaaa");
    cache.loginWithUserId(1001);
    EXPECT_EQ(PendingOf(cache), (Pending{800, 132100, "aaaa", 1001})) << "its own login keeps it";
    cache.loginWithUserId(1002);
    EXPECT_EQ(PendingOf(cache), (Pending{0, 0, "", 0}));
    ASSERT_EQ(cache.mHeldReports.count(1001), 1u);
    EXPECT_EQ(cache.mHeldReports.at(1001).reportId, "aaaa");
}

TEST(TurboCacheReportsTest, UnsentEarningsStayWithTheDeviceAtLogout) {
    TurboCache cache;
    cache.loginWithUserId(1001);
    cache.mCoinsEarnedLocal = 12;
    cache.mReportId = "cccc";
    cache.logout();
    EXPECT_EQ(PendingOf(cache), (Pending{12, 0, "cccc", 0}));
    EXPECT_TRUE(cache.mHeldReports.empty());
}

TEST(TurboCacheReportsTest, HeldReportsAndTheSendingAccountAreArchived) {
    TurboCache cache;
    SentUnder(cache, 1001, 800, 132100, "aaaa");
    cache.loginWithUserId(1002);
    cache.mCoinsEarnedLocal = 5;
    cache.mReportId = "dddd";
    cache.mReportUid = 1002;
    std::unique_ptr<TurboCache> copy = ReadTurboCacheBytes(EncodeTurboCache(cache).dump());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(PendingOf(*copy), (Pending{5, 0, "dddd", 1002}));
    ASSERT_EQ(copy->mHeldReports.count(1001), 1u);
    const TurboCache::HeldReport& held = copy->mHeldReports.at(1001);
    EXPECT_EQ(held.reportId, "aaaa");
    EXPECT_EQ(held.coins, 800);
    EXPECT_EQ(held.xp, 132100);
}

// A file of the previous format names no account for its pending report.
TEST(TurboCacheReportsTest, AnOlderFilesPendingReportBelongsToTheAccountLoggedInWhenItWasWritten) {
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
        Json archive = EncodeTurboCache(cache);
        archive["root"].erase("reportUid");
        archive["root"].erase("heldReports");
        std::unique_ptr<TurboCache> copy = DecodeTurboCache(archive);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(PendingOf(*copy), (Pending{800, 0, "aaaa", c.account}));
        EXPECT_TRUE(copy->mHeldReports.empty());
    }
}

// A save that fails after the account's report was joined again names only
// what the file does not keep.
TEST(TurboCacheReportsTest, AFailedSaveAfterALoginDoesNotCountTheHeldReportAsLost) {
    TurboCache cache;
    SentUnder(cache, 1001, 800, 132100, "aaaa");
    cache.logout();
    ZrTest::TempDir home;
    ASSERT_TRUE(SaveTurboCache(cache, home / "turbo_cache"));
    cache.loginWithUserId(1001);
    EXPECT_EQ(UnsavedTurboWords(cache), "the Turbo leaderboard and boosts as last received, which the server sends again");
    cache.mCoinsEarnedLocal += 20;
    EXPECT_EQ(UnsavedTurboWords(cache), "20 coins earned in Turbo games and not yet on the server");
}
