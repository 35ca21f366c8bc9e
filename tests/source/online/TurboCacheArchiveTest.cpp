// The online cache's archive and file: round trips, the defaults of older
// files, tolerance of damage, and atomic saving.
#include "source/online/cache/TurboCacheArchive.h"
#include "source/online/cache/TurboCacheFile.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/SaveFailureCheck.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace Nuzo;

namespace {

// A cache with every archived field away from its fresh value.
std::unique_ptr<TurboCache> FilledCache() {
    auto cache = std::make_unique<TurboCache>();
    TurboCache& c = *cache;
    // The login comes before the mLocalUser fields below, so they land on the user under 1000012.
    // The round trip later expects exactly two users, this one and friend 2, so no entry for a
    // user 0 may be left over.
    c.loginWithUserId(1000012);
    // One shared medal goes both into the player's medals and into the current game further down,
    // which lets the round trip check that shared objects stay shared instead of being copied per
    // owner.
    auto medal = std::make_shared<ScrapbookMedal>(ScrapbookMedal{3, 4, 1, 99});
    c.mLocalUser->mScrapbookMedals = MedalMap{{3, medal}};
    c.mLocalUser->mScrapbookScores = ScoreList{std::make_shared<ScrapbookScore>(ScrapbookScore{700, 12})};
    // The length is given because the picture holds a zero byte: without it the string would end
    // after the G, at 4 bytes instead of 6. The first byte, 0x89, cannot start a UTF-8 character,
    // so the archive has to carry pictures as bytes and not as plain text.
    c.mLocalUser->mImageData = std::string("\x89PNG\0\1", 6);
    c.mLocalUser->mPicSquare = "https://pics/1";
    // Larger than 32 bits can hold, so a narrowing anywhere on the way through the archive would
    // change it.
    c.mLocalUser->mXP = 123456789012ULL;
    c.mLocalUser->mLocalScoreTournamentId = 12;
    auto friendUser = std::make_shared<User>();
    friendUser->mUID = 2;
    friendUser->mName = "Pal";
    c.mUsers[2] = friendUser;
    c.mSyncTime = 1700000000;
    c.mTournaments = {std::make_shared<Tournament>(Tournament{12, 100, 200})};
    // The same object as the first of the list, not an equal one; the round trip compares the
    // pointers.
    c.mCurrentTournament = c.mTournaments[0];
    auto group = FeedGroup::initWithName("medal", Json::parse(R"({"name":"n","properties":{"k":"v"}})"));
    group->mNextVariant = 0;
    c.mFeeds["medal"] = group;
    c.mAchievements[3] = std::make_shared<Achievement>(Achievement{3, "Bronze", 10, 20});
    c.mStatsURL["s"] = "https://stats/?a=1";
    c.mNews = {std::make_shared<News>(News{2, "hello"})};
    // This creates the boosts, in the order of the ids, so it must run before the two lines that
    // index mBoosts.
    c.setBoostList({"b0", "r5"});
    c.mBoosts[0]->mCharges = 3;
    c.mBoosts[1]->mWeight = 6;
    c.mBoostValidation = 4;
    auto game = std::make_shared<TurboGameResult>();
    game->mScore = 900;
    game->mMedal = medal;
    game->mStatsLine = "line";
    c.mCurrentGame = game;
    c.mSavedTransactions = {Transaction::initWithParameter(1000012, "rcpt&=+", "o1")};
    c.mStatsEnable = true;
    // The counters from here on take values that differ from one another, so two fields swapped
    // between writer and reader show up as a mismatch.
    c.mCoins = 11;
    c.mCoinsEarnedLocal = 12;
    c.mCoinsSpentLocal = 13;
    c.mCoinsLocalLimit = 14;
    c.mXpEarnedLocal = -7;
    c.mXpEarnedLocalLimit = 15;
    c.mCoinsLocalLimitException = c.mXpLocalLimitException = true;
    c.mLevel = 16;
    c.mRGChanceMin = 17;
    c.mRGChanceMax = 18;
    c.mRGWeight = 19;
    c.mRGDelayThreshold = 20;
    c.mRGDelayCounter = 21;
    c.mRGLastOffered = 5;
    c.mRGOwned = 6;
    c.mVevarezPayoutTable = {{"f1", "100"}};
    c.mVevarezWinner = "f1";
    return cache;
}

// Goes through the dumped text and not just the Json tree, so the writing and parsing of the text
// are covered too. The result is null when the bytes are not taken for a cache.
std::unique_ptr<TurboCache> RoundTrip(TurboCache& cache) {
    return ReadTurboCacheBytes(EncodeTurboCache(cache).dump());
}

// Stands in for an older file: a fresh cache is encoded and the named members are taken out of its
// root. The keys must be spelt as the writer spells them, since erasing an absent key does
// nothing.
Json RootWithout(std::initializer_list<const char*> keys) {
    TurboCache fresh;
    Json archive = EncodeTurboCache(fresh);
    for (const char* key : keys) archive["root"].erase(key);
    return archive;
}

} // namespace

TEST(TurboCacheArchiveTest, RoundTripKeepsEveryArchivedField) {
    auto original = FilledCache();
    auto copy = RoundTrip(*original);
    ASSERT_NE(copy, nullptr);
    const TurboCache& c = *copy;
    ASSERT_EQ(c.mUsers.size(), 2u);
    // Compares shared pointers, so it holds when the map and mLocalUser share one object, and
    // fails for two users with equal contents.
    EXPECT_EQ(c.mUsers.at(1000012), c.mLocalUser);
    EXPECT_EQ(c.mUsers.at(2)->mName, "Pal");
    EXPECT_EQ(c.mLocalUser->mXP, 123456789012ULL);
    EXPECT_EQ(c.mLocalUser->mImageData, original->mLocalUser->mImageData);
    EXPECT_EQ(c.mLocalUser->mPicSquare, std::optional<std::string>("https://pics/1"));
    EXPECT_EQ(c.mLocalUser->mLocalScoreTournamentId, 12);
    ASSERT_TRUE(c.mLocalUser->mScrapbookScores.has_value());
    EXPECT_EQ((*c.mLocalUser->mScrapbookScores)[0]->mAmount, 700);
    // The medal is one object, reached from the user and from the game.
    ASSERT_NE(c.mCurrentGame, nullptr);
    EXPECT_EQ(c.mCurrentGame->mMedal, c.mLocalUser->getMedalById(3));
    // The medal was built with counts of 4 and 1, which make the 5 expected here.
    EXPECT_EQ(c.mCurrentGame->mMedal->localCount(), 5);
    EXPECT_EQ(c.mCurrentGame->mStatsLine, std::optional<std::string>("line"));
    EXPECT_EQ(c.mCurrentTournament, c.mTournaments.at(0));
    EXPECT_EQ(c.mSyncTime, std::optional<int64_t>(1700000000));
    // The group was made from an object with a "properties" member, and that member's content is
    // what variant 0 must still hold.
    EXPECT_EQ(c.mFeeds.at("medal")->mVariants.at(0)->mProperties, Json::parse(R"({"k":"v"})"));
    EXPECT_EQ(c.mAchievements.at(3)->mName, "Bronze");
    EXPECT_EQ(c.mStatsURL.at("s"), "https://stats/?a=1");
    EXPECT_EQ(c.mNews.at(0)->mText, "hello");
    EXPECT_EQ(c.mBoosts.at(0)->mCharges, 3);
    EXPECT_EQ(c.mBoosts.at(1)->mWeight, 6);
    EXPECT_EQ(c.mSavedTransactions.at(0)->mReceiptBlob, "rcpt&=+");
    EXPECT_EQ(c.mSavedTransactions.at(0)->mOrderID, "o1");
    // Listed in the same order as the expected values below; a new counter has to be added at the
    // same place in both. mXpEarnedLocal is checked apart because it is wider than 32 bits.
    const int32_t scalars[] = {c.mBoostValidation, c.mCoins, c.mCoinsEarnedLocal, c.mCoinsSpentLocal,
                               c.mCoinsLocalLimit, c.mXpEarnedLocalLimit, c.mLevel, c.mRGChanceMin,
                               c.mRGChanceMax, c.mRGWeight, c.mRGDelayThreshold, c.mRGDelayCounter,
                               c.mRGLastOffered, c.mRGOwned};
    EXPECT_EQ(std::vector<int32_t>(std::begin(scalars), std::end(scalars)),
              (std::vector<int32_t>{4, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 5, 6}));
    EXPECT_EQ(c.mXpEarnedLocal, -7);
    EXPECT_TRUE(c.mStatsEnable && c.mCoinsLocalLimitException && c.mXpLocalLimitException);
    EXPECT_EQ(c.mVevarezPayoutTable.at("f1"), "100");
    EXPECT_EQ(c.mVevarezWinner, std::optional<std::string>("f1"));
    EXPECT_TRUE(c.mCoinProducts.empty());
    // FilledCache assigns mNews directly, without updateNews, so no top news was chosen, and
    // reading the list back must not choose one.
    EXPECT_EQ(c.mTopNews, nullptr);
}

TEST(TurboCacheArchiveTest, OfflineExperienceKeepsItsLow32Bits) {
    TurboCache cache;
    // 5000000000 - 4294967296 = 705032704: what lies above the low 32 bits is lost in the file.
    cache.mXpEarnedLocal = 5000000000LL;
    EXPECT_EQ(RoundTrip(cache)->mXpEarnedLocal, 705032704);
    // The low 32 bits are read back as a signed number: 4294967280 - 4294967296 = -16.
    cache.mXpEarnedLocal = 0xFFFFFFF0LL;
    EXPECT_EQ(RoundTrip(cache)->mXpEarnedLocal, -16);
}

TEST(TurboCacheArchiveTest, ProcessedPurchasesAreDroppedBeforeWriting) {
    TurboCache cache;
    cache.mSavedTransactions = {Transaction::initWithParameter(0, "a", "1"), Transaction::initWithParameter(0, "b", "2")};
    cache.mSavedTransactions[0]->miProcessState = TRANSACTION_PROCESSED;
    auto copy = RoundTrip(cache);
    ASSERT_EQ(copy->mSavedTransactions.size(), 1u);
    EXPECT_EQ(copy->mSavedTransactions[0]->mOrderID, "2");
}

TEST(TurboCacheArchiveTest, MissingKeysGiveTheirDefaults) {
    auto copy = DecodeTurboCache(RootWithout({"coinsLocalLimit", "xpEarnedLocalLimit", "rgChanceMax", "transactions",
                                              "users", "localUser"}));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->mCoinsLocalLimit, 50000);
    EXPECT_EQ(copy->mXpEarnedLocalLimit, 5000000);
    EXPECT_EQ(copy->mRGChanceMax, 0);
    EXPECT_TRUE(copy->mSavedTransactions.empty());
    // With both "users" and "localUser" gone, the reader still has to supply a local user, with
    // uid 0, and enter it in the map.
    EXPECT_EQ(copy->mUsers.at(0), copy->mLocalUser);
}

TEST(TurboCacheArchiveTest, FilesWithoutTheStatisticsFlagUseTheUidFilter) {
    struct Case {
        int64_t uid;
        std::optional<int> filter;
        bool enabled;
    };
    // The first and last rows share a uid and differ in the filter alone: the default gives false
    // and a stored 70 gives true, so a filter found in the file must take precedence over the
    // default.
    const Case cases[] = {{1234567, std::nullopt, false}, {1000012, std::nullopt, true}, {0, std::nullopt, true},
                          {1234567, 70, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        TurboCache cache;
        cache.loginWithUserId(c.uid);
        Json archive = EncodeTurboCache(cache);
        // The writer puts the flag in, so it has to be erased for the filter to decide.
        archive["root"].erase("statsEnable");
        if (c.filter) archive["root"]["statsFilter"] = *c.filter;
        EXPECT_EQ(DecodeTurboCache(archive)->mStatsEnable, c.enabled);
    }
}

TEST(TurboCacheArchiveTest, OlderMisspeltScoreKeyIsRead) {
    auto cache = FilledCache();
    Json archive = EncodeTurboCache(*cache);
    std::string text = archive.dump();
    // The quotes belong to the search, so a longer key that contains the word does not match; with
    // them the key is the 8 characters replaced below. Just the first occurrence changes.
    size_t at = text.find("\"amount\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 8, "\"ammount\"");
    auto copy = ReadTurboCacheBytes(text);
    EXPECT_EQ((*copy->mLocalUser->mScrapbookScores)[0]->mAmount, 700);
}

TEST(TurboCacheArchiveTest, WrongKindsReadAsDefaultsAndNeverThrow) {
    // Text that holds a number is read as that number ("7" gives 7, "55" gives 55), while other
    // text gives the default, so coins of "x" become 0.
    const char* archives[] = {
        R"({"root":{"$class":"TurboCache","coins":"x","users":{"$map":[[1,{"$class":"Boost"}],["k",5]]},
            "localUser":{"$ref":99},"boosts":{"a":1},"tournaments":[1,null,{"$class":"Tournament","id":"7"}],
            "syncTime":"today","vevarezWinner":3,"news":[{"$class":"News","priority":[],"text":{}}]}})",
        R"({"root":{"$class":"TurboCache","localUser":{"$class":"User","uid":"55","scrapbookMedals":[1]}}})",
    };
    for (const char* text : archives) {
        SCOPED_TRACE(text);
        std::unique_ptr<TurboCache> cache;
        ASSERT_NO_THROW(cache = ReadTurboCacheBytes(text));
        ASSERT_NE(cache, nullptr);
        EXPECT_EQ(cache->mCoins, 0);
        // Whatever uid the damaged input led to, the local user must be found under it in the map.
        EXPECT_EQ(cache->mUsers.at(cache->mLocalUser->mUID), cache->mLocalUser);
    }
    auto first = ReadTurboCacheBytes(archives[0]);
    // The 1 and the null in the list are dropped, not turned into empty tournaments.
    EXPECT_EQ(first->mTournaments.size(), 1u);
    EXPECT_EQ(first->mTournaments[0]->mId, 7);
    EXPECT_FALSE(first->mSyncTime.has_value());
    EXPECT_EQ(ReadTurboCacheBytes(archives[1])->mLocalUser->mUID, 55);
    // Wrong members are tolerated, but the root must be an object of class TurboCache; otherwise
    // the result is null, which tells a caller that this is no cache at all.
    for (const char* notACache : {"", "[]", "{}", R"({"root":{"$class":"User"}})", "\x01\x02"}) {
        EXPECT_EQ(ReadTurboCacheBytes(notACache), nullptr);
    }
}

TEST(TurboCacheArchiveTest, SavedFileIsPrivateAndLoadsBack) {
    ZrTest::TempDir dir;
    auto cache = FilledCache();
    ASSERT_TRUE(SaveTurboCache(*cache, dir / "turbo_cache"));
    struct stat info{};
    ASSERT_EQ(stat((dir / "turbo_cache").c_str(), &info), 0);
    // The mask removes the file type bits, leaving the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    LoadedTurboCache loaded = LoadTurboCache(dir / "turbo_cache");
    EXPECT_TRUE(loaded.movedAsideTo.empty());
    EXPECT_EQ(loaded.cache->mLocalUser->mUID, 1000012);
}

TEST(TurboCacheArchiveTest, AFailedSaveIsSaidOnceUntilASaveSucceeds) {
    using Way = ZrTest::RefusedWrites::Way;
    ZrTest::TempDir dir;
    auto cache = FilledCache();
    ASSERT_TRUE(SaveTurboCache(*cache, dir / "turbo_cache"));
    for (Way way : {Way::ReadOnly, Way::Full}) {
        const std::string skipped = ZrTest::ExpectFailedSavesSaidOnce(dir.Path(), "turbo_cache", way, [&] {
            // Changes the cache before each attempt, so every save has contents that differ from
            // the file's.
            ++cache->mCoinsEarnedLocal;
            return SaveTurboCache(*cache, dir / "turbo_cache");
        });
        // A non-empty text is the reason this way of refusing writes could not be tried. The skip
        // leaves the test at once, so the ways after it are not run either.
        if (!skipped.empty()) GTEST_SKIP() << skipped;
    }
}

TEST(TurboCacheArchiveTest, MissingFileGivesAFreshCache) {
    ZrTest::TempDir dir;
    LoadedTurboCache loaded = LoadTurboCache(dir / "turbo_cache");
    EXPECT_EQ(loaded.cache->mLocalUser->mName, "Offline Player");
    // A missing file is not damage, so nothing is reported as moved.
    EXPECT_TRUE(loaded.movedAsideTo.empty());
}

TEST(TurboCacheArchiveTest, DamagedFileIsKeptAsideAndTheCacheStartsFresh) {
    ZrTest::TempDir dir;
    dir.WriteFile("turbo_cache", "{\"root\": {\"$class\": \"TurboCa");
    LoadedTurboCache loaded = LoadTurboCache(dir / "turbo_cache");
    EXPECT_EQ(loaded.cache->mLocalUser->mUID, 0);
    ASSERT_FALSE(loaded.movedAsideTo.empty());
    // The damaged file is moved, not copied, which leaves its old place free for the next save.
    EXPECT_FALSE(dir.Exists("turbo_cache"));
    std::string asideName = std::filesystem::path(loaded.movedAsideTo).filename();
    EXPECT_EQ(dir.ReadFile(asideName), "{\"root\": {\"$class\": \"TurboCa");
    // A second damaged file does not replace the first one kept.
    dir.WriteFile("turbo_cache", "junk");
    LoadedTurboCache again = LoadTurboCache(dir / "turbo_cache");
    EXPECT_NE(again.movedAsideTo, loaded.movedAsideTo);
    EXPECT_EQ(dir.ReadFile(asideName), "{\"root\": {\"$class\": \"TurboCa");
}

TEST(TurboCacheArchiveTest, FailedWriteLeavesTheOldFileIntact) {
    ZrTest::TempDir dir;
    TurboCache first;
    first.mCoins = 77;
    ASSERT_TRUE(SaveTurboCache(first, dir / "turbo_cache"));
    std::string before = dir.ReadFile("turbo_cache");
    TurboCache second;
    second.mCoins = 88;
    {
        // The disk is full: the write must fail.
        ZrTest::FileSizeLimit fullDisk(8);
        EXPECT_FALSE(SaveTurboCache(second, dir / "turbo_cache"));
    }
    // Comparing the bytes also catches a partly overwritten file; the load after it must give 77
    // from the first save, not 88 or a fresh cache's coins.
    EXPECT_EQ(dir.ReadFile("turbo_cache"), before);
    EXPECT_EQ(LoadTurboCache(dir / "turbo_cache").cache->mCoins, 77);
}
