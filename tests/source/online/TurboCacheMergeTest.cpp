// How the online cache merges replies and resets itself.
#include "source/online/cache/TurboCache.h"

#include <gtest/gtest.h>

using namespace Nuzo;

namespace {

// Feeds TurboCache the parsed contents of server replies and checks how they combine with what it
// already holds. Each test builds its own cache, sets local progress directly on the public
// fields, then calls an update method. A later update is judged against what the earlier one left,
// so the order of calls is part of each scenario. The recurring question is which local values
// survive a reply, which are replaced, and which records disappear because the reply leaves them
// out.
std::shared_ptr<User> Friend(int64_t uid, const std::string& name) {
    auto user = std::make_shared<User>();
    user->mUID = uid;
    user->mName = name;
    return user;
}

std::shared_ptr<News> NewsItem(int priority, const std::string& text) {
    auto news = std::make_shared<News>();
    news->mPriority = priority;
    news->mText = text;
    return news;
}

} // namespace

TEST(TurboCacheMergeTest, UsersAreRefreshedAddedAndDropped) {
    TurboCache cache;
    cache.loginWithUserId(1);
    cache.updateUsers({{2, Friend(2, "A")}, {4, Friend(4, "C")}});
    cache.mUsers.at(2)->mScore = 70;
    // The second reply is the complete friend list: 4 is missing from it and goes, 3 is new and
    // comes in. User 2 is refreshed, taking the name "A2" but keeping the score of 70, which a
    // plain swap for the new record would lose. The local user 1 stays although neither reply
    // names it.
    cache.updateUsers({{2, Friend(2, "A2")}, {3, Friend(3, "B")}});
    EXPECT_EQ(cache.allUserKeys(), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(cache.mUsers.at(2)->mName, "A2");
    EXPECT_EQ(cache.mUsers.at(2)->mScore, 70);
    EXPECT_EQ(cache.mUsers.at(1), cache.mLocalUser);
}

TEST(TurboCacheMergeTest, ScoresKeepTheBetterLocalScoreAndDropUnscoredFriends) {
    TurboCache cache;
    cache.loginWithUserId(1);
    cache.updateUsers({{2, Friend(2, "A")}, {3, Friend(3, "B")}});
    cache.mLocalUser->mLocalScore = 800;
    // The server's 500 goes into mScore but must not lower the local best of 800. User 2 has no
    // better local score, so its mLocalScore rises to 300. User 3 has no score in the reply and is
    // removed.
    cache.updateUserScores({{1, 500}, {2, 300}});
    EXPECT_EQ(cache.mLocalUser->mLocalScore, 800);
    EXPECT_EQ(cache.mLocalUser->mScore, 500);
    EXPECT_EQ(cache.mUsers.at(2)->mLocalScore, 300);
    EXPECT_EQ(cache.getUserById(3), nullptr);
}

TEST(TurboCacheMergeTest, TournamentCoversItsStartButNotItsEnd) {
    TurboCache cache;
    // The fields are id, start and end. The two ranges meet at 200, so exactly one of them may
    // claim that moment: the start counts as inside, the end does not.
    auto first = std::make_shared<Tournament>(Tournament{1, 100, 200});
    auto second = std::make_shared<Tournament>(Tournament{2, 200, 300});
    cache.updateTournaments({first, second});
    EXPECT_EQ(cache.getTournamentForTime(100), first);
    EXPECT_EQ(cache.getTournamentForTime(200), second);
    EXPECT_EQ(cache.getTournamentForTime(300), nullptr);
    EXPECT_EQ(cache.getTournamentForTime(99), nullptr);
}

TEST(TurboCacheMergeTest, NewsStartsAtTheSmallestPriorityThenCyclesInListOrder) {
    TurboCache cache;
    // Two items share the smallest priority 1, and the earlier one in the list is shown first.
    cache.updateNews({NewsItem(3, "first"), NewsItem(1, "second"), NewsItem(1, "third")});
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        shown.push_back(cache.mTopNews->mText);
        cache.cycleNews();
    }
    // The first cycleNews call gives "second" again; after that the list order holds and wraps:
    // third, first, second. Priority decides only where the showing starts.
    EXPECT_EQ(shown, (std::vector<std::string>{"second", "second", "third", "first", "second"}));
    cache.updateNews({});
    EXPECT_EQ(cache.mTopNews, nullptr);
}

TEST(TurboCacheMergeTest, FeedVariantsRotateFromTheKeptIndex) {
    TurboCache cache;
    auto group = std::make_shared<FeedGroup>();
    group->mId = "medal";
    for (const char* name : {"a", "b", "c"}) {
        auto variant = std::make_shared<FeedVariant>();
        variant->mName = name;
        group->mVariants.push_back(variant);
    }
    cache.updateFeeds({{"medal", group}});
    // The cache holds this same group object, so the index set here is the one it reads. Index 2
    // yields "c", the last of three, and the next index wraps to 0.
    group->mNextVariant = 2;
    EXPECT_EQ(cache.getNextFeedVariantById("medal")->mName, "c");
    EXPECT_EQ(group->mNextVariant, 0);
    EXPECT_EQ(cache.getNextFeedVariantById("other"), nullptr);
}

TEST(TurboCacheMergeTest, BoostMenuChargesAndCoins) {
    TurboCache cache;
    cache.setBoostList({"b0", "b1", "b2", "b3", "b4", "r5", "r6"});
    // A known price of 1 on each boost makes it visible whether the menu below changes it.
    for (int i = 0; i < 7; ++i) cache.boostAtIndex(i)->mPrice = 1;
    auto priced = [](const std::string& id, int price, int weight) {
        auto boost = Boost::initWithId(id);
        boost->mPrice = price;
        boost->mWeight = weight;
        return boost;
    };
    // With true passed, b0 keeps its price of 1 although the menu says 50. The weights of r5 and
    // r6 add up to mRGWeight, 3 + 4 = 7.
    cache.updateBoostMenu({{"b0", priced("b0", 50, 0)}, {"r5", priced("r5", 9, 3)}, {"r6", priced("r6", 9, 4)}}, true);
    EXPECT_EQ(cache.boostAtIndex(0)->mPrice, 1);
    EXPECT_EQ(cache.mRGWeight, 7);
    EXPECT_EQ(cache.boostAtIndex(-1), nullptr);
    EXPECT_EQ(cache.boostAtIndex(7), nullptr);

    cache.boostAtIndex(0)->mCharges = 2;
    cache.boostAtIndex(0)->mChargesPurchasedLocal = 1;
    cache.mCoinsSpentLocal = 40;
    // The server still counts 2 charges, as before the local purchase, so that purchase stays
    // pending. When it counts 3, the purchase has arrived there, and both the pending charge and
    // the coins spent on it are cleared.
    cache.updateBoostCharges({{"b0", 2}});
    EXPECT_EQ(cache.boostAtIndex(0)->mChargesPurchasedLocal, 1);
    cache.updateBoostCharges({{"b0", 3}});
    EXPECT_EQ(cache.boostAtIndex(0)->mChargesPurchasedLocal, 0);
    EXPECT_EQ(cache.mCoinsSpentLocal, 0);

    cache.boostAtIndex(1)->mChargesPurchasedLocal = 2;
    cache.mCoinsSpentLocal = 40;
    // The server's balance is taken as it is, 30, without taking off the 40 spent locally, and
    // b1's pending purchases are dropped.
    cache.updateCoins(30);
    EXPECT_EQ(cache.boostAtIndex(1)->mChargesPurchasedLocal, 0);
    EXPECT_EQ(cache.mCoins, 30);
}

TEST(TurboCacheMergeTest, LogoutResetsThePlayerAndLoginReKeysTheOfflineProgress) {
    TurboCache cache;
    cache.setBoostList({"b0"});
    cache.boostAtIndex(0)->mCharges = 5;
    cache.loginWithUserId(7);
    cache.updateUsers({{8, Friend(8, "F")}});
    cache.mCoins = 100;
    cache.mCoinsEarnedLocal = 12;
    // Friends, charges and the balance go, and the local user is filed under 0 again. The 12 coins
    // earned stay, since mReportUid was never set to tie them to an account.
    cache.logout();
    EXPECT_EQ(cache.allUserKeys(), (std::vector<int64_t>{0}));
    EXPECT_EQ(cache.boostAtIndex(0)->mCharges, 0);
    EXPECT_EQ(cache.mCoins, 0);
    EXPECT_EQ(cache.mCoinsEarnedLocal, 12);
    EXPECT_EQ(cache.mRGChanceMax, 0);
    // The logout left mRGChanceMax at 0, so the threshold has to cope with an empty range and come
    // out as 0.
    cache.generateNewRareGemThreshold();
    EXPECT_EQ(cache.mRGDelayThreshold, 0);
    cache.mLocalUser->mXP = 55;
    // The offline record moves from key 0 to 42 with its name and XP; it is not replaced by a new
    // user.
    cache.loginWithUserId(42);
    EXPECT_EQ(cache.allUserKeys(), (std::vector<int64_t>{42}));
    EXPECT_EQ(cache.mLocalUser->mName, "Offline Player");
    EXPECT_EQ(cache.mLocalUser->mXP, 55u);
}

TEST(TurboCacheMergeTest, MedalsKeepOfflineCountsAndDropMissingIds) {
    TurboCache cache;
    auto medal = [](int id, int count) {
        auto m = std::make_shared<ScrapbookMedal>();
        m->mId = id;
        m->mCount = count;
        return m;
    };
    cache.updateScrapbookMedals({{1, medal(1, 2)}, {2, medal(2, 1)}}, 0);
    auto held = cache.mLocalUser->getMedalById(1);
    held->mOfflineCount = 3;
    // Medal 1 is updated in place, so the pointer taken earlier stays valid, and its offline count
    // is kept: 5 from the server plus 3 offline gives 8. Medal 2 is not in the reply and is
    // dropped.
    cache.updateScrapbookMedals({{1, medal(1, 5)}, {3, medal(3, 1)}}, 0);
    EXPECT_EQ(cache.mLocalUser->getMedalById(1), held);
    EXPECT_EQ(held->localCount(), 8);
    EXPECT_EQ(cache.mLocalUser->getMedalById(2), nullptr);
    EXPECT_NE(cache.mLocalUser->getMedalById(3), nullptr);
    // No user 99 exists in this cache; the call only has to return.
    cache.updateScrapbookMedals({}, 99);
}

TEST(TurboCacheMergeTest, StoreProductsSortByPriceAndPurchasesAreSavedOnce) {
    TurboCache cache;
    // Product 9 gets no store information below and so never reaches mCoinProducts. The prices run
    // against the order of the ids, and sorted as text "$19.99" would come before "$4.99", so only
    // a comparison by number passes.
    cache.updateCoinProductIDs({100, 500, 2000, 9});
    cache.updateCoinProductInfo({
        {"com.quokka.dududuziz2.coins.100", {"100", "", 4.99, "$"}},
        {"com.quokka.dududuziz2.coins.500", {"500", "", 0.99, "$"}},
        {"com.quokka.dududuziz2.coins.2000", {"2000", "", 19.99, "$"}},
    });
    ASSERT_EQ(cache.mCoinProducts.size(), 3u);
    EXPECT_EQ(cache.mCoinProducts[0]->mPrice, std::optional<std::string>("$0.99"));
    EXPECT_EQ(cache.mCoinProducts[2]->mPrice, std::optional<std::string>("$19.99"));

    StorePayment payment{"receipt-bytes", "order-1"};
    EXPECT_TRUE(cache.saveNewTransactions(payment));
    EXPECT_FALSE(cache.saveNewTransactions(payment));
    cache.mSavedTransactions[0]->miProcessState = TRANSACTION_SENT;
    cache.loginWithUserId(42);
    // A receipt that was sent but not settled becomes new again and moves to the account now
    // logged in. The result tells whether any receipt is left to send, so a processed one alone
    // gives false.
    EXPECT_TRUE(cache.resetSavedTransactionsState());
    EXPECT_EQ(cache.mSavedTransactions[0]->mUID, 42);
    EXPECT_EQ(cache.mSavedTransactions[0]->miProcessState, TRANSACTION_NEW);
    cache.mSavedTransactions[0]->miProcessState = TRANSACTION_PROCESSED;
    EXPECT_FALSE(cache.resetSavedTransactionsState());
    cache.clearProcessedTransaction();
    EXPECT_TRUE(cache.mSavedTransactions.empty());
}
