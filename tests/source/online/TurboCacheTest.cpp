// The online cache's fresh state and its records made from replies.
#include "source/online/cache/TurboCache.h"

#include <gtest/gtest.h>

#include <climits>

using namespace Nuzo;

// Checks what a TurboCache holds before any login or reply, and how single records are built from
// a server's JSON. The record tests pass small JSON texts to the init functions and look at each
// field, covering numbers sent as text, absent keys, wrong kinds of value and figures beyond the
// range of an int. Together they fix what the rest of the game may rely on: most bad input turns
// into a zero or a bounded figure, while a user without usable data gives no record.
TEST(TurboCacheTest, FreshCacheHoldsOnlyTheOfflinePlayerAndTheLimits) {
    TurboCache cache;
    ASSERT_EQ(cache.mUsers.size(), 1u);
    EXPECT_EQ(cache.mUsers.at(0), cache.mLocalUser);
    EXPECT_EQ(cache.mLocalUser->mUID, 0);
    EXPECT_EQ(cache.mLocalUser->mName, "Offline Player");
    EXPECT_EQ(cache.mLocalUser->mFirstName, "Offline");
    EXPECT_EQ(cache.mLocalUser->mLastName, "Player");
    EXPECT_EQ(cache.mLocalUser->mGender, std::optional<std::string>("neutral"));
    EXPECT_EQ(cache.mRGChanceMax, 20);
    EXPECT_EQ(cache.mCoinsLocalLimit, 50000);
    EXPECT_EQ(cache.mXpEarnedLocalLimit, 5000000);
    EXPECT_EQ(cache.mVevarezWinner, std::optional<std::string>(""));
    EXPECT_FALSE(cache.mSyncTime.has_value());
    EXPECT_FALSE(cache.mStatsEnable);
}

TEST(TurboCacheTest, RecordsFromRepliesTakeOnlyValuesOfTheRightKind) {
    // The cost arrives as text and is still read as 30; the charges and weight are absent and
    // become 0.
    auto boost = Boost::initWithJSON(Json::parse(R"({"id":"b1","cost":"30"})"));
    EXPECT_EQ(boost->mId, "b1");
    EXPECT_EQ(boost->mPrice, 30);
    EXPECT_EQ(boost->mRecharge, 0);
    EXPECT_EQ(boost->mWeight, 0);

    // Not every field is that lenient: a start given as text is ignored and stays 0, while the
    // numeric end is taken.
    auto tournament = Tournament::initWithJSON(Json::parse(R"({"id":4,"start":"100","end":200})"));
    EXPECT_EQ(tournament->mId, 4);
    EXPECT_EQ(tournament->mStart, 0);
    EXPECT_EQ(tournament->mEnd, 200);

    // A maximum of 0 means no upper limit, so 10000000 passes. The minimum itself counts as valid:
    // 100 passes and 99 does not.
    auto achievement = Achievement::initWithJSON(
        Json::parse(R"({"id":9,"name":"Gold","definition":{"score":{"min":"100","max":0}}})"));
    EXPECT_EQ(achievement->mScoreMin, 100);
    EXPECT_TRUE(achievement->scoreIsValid(100));
    EXPECT_TRUE(achievement->scoreIsValid(10000000));
    EXPECT_FALSE(achievement->scoreIsValid(99));
    achievement->mScoreMax = 200;
    EXPECT_FALSE(achievement->scoreIsValid(201));

    for (const char* notAnObject : {"[1,2]", "\"text\"", "null", "5"}) {
        SCOPED_TRACE(notAnObject);
        Json value = Json::parse(notAnObject);
        EXPECT_EQ(News::initWithJSON(value)->mPriority, 0);
        EXPECT_EQ(ScrapbookMedal::initWithJSON(value)->mCount, 0);
        EXPECT_TRUE(FeedGroup::initWithName("f", value)->mVariants.empty());
        // User is the exception here: it returns null where the others return a record with
        // defaults, so its callers must check.
        EXPECT_EQ(User::initWithAttributes(value), nullptr);
    }
}

// Counts and prices the game adds to others are bounded where they are read.
TEST(TurboCacheTest, FiguresAtEitherEndOfAnIntReadWithinTheGamesBounds) {
    struct Case {
        const char* figure;
        int32_t read;
    };
    // Figures are clamped to 0 through kMaxCoinFigure, whether sent as numbers or as text.
    // 99999999999 does not fit 32 bits and must end at the upper bound, not wrap around to some
    // other number.
    for (const Case& c : {Case{"2147483647", kMaxCoinFigure}, Case{"-2147483648", 0}, Case{"99999999999", kMaxCoinFigure},
                          Case{"\"2147483647\"", kMaxCoinFigure}, Case{"250", 250}}) {
        SCOPED_TRACE(c.figure);
        const std::string f = c.figure;
        auto boost = Boost::initWithJSON(Json::parse(R"({"id":"b","cost":)" + f + R"(,"charges":)" + f +
                                                     R"(,"weight":)" + f + "}"));
        EXPECT_EQ(std::vector<int32_t>({boost->mPrice, boost->mRecharge, boost->mWeight}),
                  std::vector<int32_t>(3, c.read));
        EXPECT_EQ(CoinAward::initWithJSON(Json::parse(R"({"coins":)" + f + "}"))->mCoins, c.read);
        auto medal = ScrapbookMedal::initWithJSON(Json::parse(R"({"id":1,"user_data":)" + f + "}"));
        EXPECT_EQ(medal->mCount, c.read);
        // Adding the medal's own count to INT32_MAX would overflow, so localCount has to stop at
        // kMaxCoinSum.
        medal->mOfflineCount = INT32_MAX;   // as an older file may hold it
        EXPECT_EQ(medal->localCount(), kMaxCoinSum);
    }
}

TEST(TurboCacheTest, UserRecordsFallBackToTheirSecondKeys) {
    // The keys id, gender and picture stand in when uid, sex and the first picture key are
    // missing.
    auto user = User::initWithAttributes(Json::parse(
        R"({"id":"77","name":"Ann Lee","first_name":"Ann","last_name":"Lee","gender":"female","picture":"http://p"})"));
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->mUID, 77);
    EXPECT_EQ(user->mGender, std::optional<std::string>("female"));
    EXPECT_EQ(user->mPicSquare, std::optional<std::string>("http://p"));
    // A name that is not text makes the whole record unusable, whereas a wrong kind of sex only
    // leaves the gender unset.
    auto numbered = User::initWithAttributes(Json::parse(R"({"uid":5,"name":12,"sex":3})"));
    EXPECT_EQ(numbered, nullptr);
    auto plain = User::initWithAttributes(Json::parse(R"({"uid":5,"name":"Bo","sex":3})"));
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->mGender.has_value());
}
