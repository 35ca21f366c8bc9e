// The coin balance, the server's award, the coin total request and the
// products as the store reads them.
#include "tests/source/online/results/ResultsServiceFixture.h"

#include "source/online/CoinFigures.h"

#include <climits>

using namespace Nuzo;
using namespace ZrTest;

namespace {

// Checks the figures the service derives from the cache and from server replies: balance, award,
// charges and store products. Tests either write cache fields directly or script a reply and
// request it, then read the result back through the service. Requests are asynchronous, so
// WaitIdle comes before a check of anything a reply sets. What is spent and earned locally stays
// apart from the server's coins, and the balance joins them when asked.
class CoinsTest : public ResultsServiceTest {};

TEST_F(CoinsTest, BalanceAwardAndCoinTotal) {
    TurboCache& cache = mService->Cache();
    cache.mCoins = 100;
    cache.mCoinsEarnedLocal = 30;
    cache.mCoinsSpentLocal = 50;
    // Server coins plus local earnings less local spending: 100 + 30 - 50 = 80.
    EXPECT_EQ(mService->getCoinBalance(), 80);

    cache.mCoinAward = std::make_shared<CoinAward>();
    cache.mCoinAward->mMessage = "Welcome back";
    // An award of 0 coins does not count as one, though its message can already be read.
    EXPECT_FALSE(mService->hasCoinAward());
    EXPECT_EQ(mService->getCoinAward(), 0);
    EXPECT_EQ(mService->getCoinAwardMessage(), L"Welcome back");
    cache.mCoinAward->mCoins = 25;
    EXPECT_TRUE(mService->hasCoinAward());
    mService->clearCoinAward();
    EXPECT_FALSE(mService->hasCoinAward());
    EXPECT_EQ(mService->getCoinAwardMessage(), L"");

    mService->refreshCoinBalance();   // offline: nothing asked
    EXPECT_TRUE(mServer.ActionsReceived().empty());
    ASSERT_TRUE(RefreshAndWait(false));
    mServer.ClearRequests();
    // The server's coins change after the refresh, so 777 can reach the cache only through the
    // coin request.
    mServer.World().Update(kPlayer, [](ZrFake::FakePlayer& p) { p.coins = 777; });
    mService->refreshCoinBalance();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(mServer.ActionsReceived(), (std::vector<std::string>{"get_coins"}));
    EXPECT_EQ(cache.mCoins, 777);
    // The event carries the computed balance, local amounts included, not the bare server figure.
    EXPECT_EQ(mEvents.balances.back(), mService->getCoinBalance());

    // A reply without "coins" keeps the balance known.
    mServer.Script("action=get_coins", ZrFake::JsonReply(200, R"({"result":"success"})"));
    mService->refreshCoinBalance();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(cache.mCoins, 777);
}

// Balances, counts and prices at either end of an int: each is read
// within the game's bounds, and the sums made of them stay inside an int.
TEST_F(CoinsTest, ServerFiguresAtEitherEndOfAnIntAreBoundedAndTheirSumsStayInRange) {
    // The figure is what the server sends, and read is what the cache should hold: too large a
    // value stops at kMaxCoinFigure, a negative one becomes 0.
    struct Case {
        int64_t figure;
        int32_t read;
    };
    TurboCache& cache = mService->Cache();
    ASSERT_TRUE(RefreshAndWait(false));
    for (const Case& c : {Case{INT32_MAX, kMaxCoinFigure}, Case{INT32_MIN, 0}}) {
        SCOPED_TRACE(c.figure);
        const std::string figure = std::to_string(c.figure);
        mServer.Script("action=get_coins", ZrFake::JsonReply(200, R"({"result":"success","coins":)" + figure + "}"));
        mService->refreshCoinBalance();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(cache.mCoins, c.read);
        cache.mCoinsEarnedLocal = INT32_MAX;   // as an older file may hold them
        cache.mCoinsSpentLocal = INT32_MIN;
        // INT32_MAX - INT32_MIN is 4294967295, past an int, so the sum stops at kMaxCoinSum
        // whatever the server's coins; the mirrored case below stops at the negative bound.
        EXPECT_EQ(mService->getCoinBalance(), kMaxCoinSum);
        cache.mCoinsEarnedLocal = INT32_MIN;
        cache.mCoinsSpentLocal = INT32_MAX;
        EXPECT_EQ(mService->getCoinBalance(), -kMaxCoinSum);
        // Cleared so that the extreme amounts do not go into the report of the game played next.
        cache.mCoinsEarnedLocal = cache.mCoinsSpentLocal = 0;

        // A score report's answer and a purchase's.
        mServer.Script("action=report_score",
                       ZrFake::JsonReply(200, R"({"result":"success","score":0,"coins":)" + figure + R"(,"xp":0,)" +
                                                  R"("charges":[{"Mystery":)" + figure + R"(}],)" +
                                                  R"("rare_gem_delays":{"min":)" + figure + R"(,"max":)" + figure + "}}"));
        // A short game gives the service something to report, and so the scripted answer to read.
        int mask = 0, count = 0;
        mService->beginGame(mask, count);
        mService->endGame(100, 10, true, nullptr);
        ASSERT_TRUE(WaitIdle());
        ASSERT_TRUE(LastAction("report_score"));
        EXPECT_EQ(cache.mCoins, c.read);
        // The rare gem delays pass through the same bounds as coins and charges.
        EXPECT_EQ(std::pair(cache.mRGChanceMin, cache.mRGChanceMax), std::pair(c.read, c.read));
        std::shared_ptr<Boost> mystery = cache.boostAtIndex(0);
        ASSERT_NE(mystery, nullptr);
        EXPECT_EQ(mystery->mCharges, c.read);
        mystery->mChargesPurchasedLocal = INT32_MAX;   // as an older file may hold them
        // Charges bought locally are added to the server's, and INT32_MAX alone reaches the bound,
        // so both cases expect the same result.
        EXPECT_EQ(mService->getChargesForBoost(0), kMaxCoinSum);
        // Charges left here would boost the next case's game, and its report would then wait for
        // an activation.
        mystery->mCharges = mystery->mChargesPurchasedLocal = mystery->mChargesUsedLocal = 0;
    }
}

TEST_F(CoinsTest, TheLastProductsObjectDecidesTheProductList) {
    // The list with 1 and 2 is replaced by the later one, not joined to it. Entries of the wrong
    // type, "skip me" and "x", are passed over without losing their neighbours, which leaves 550
    // and 1200.
    mServer.Script("action=get_products",
                   ZrFake::JsonReply(200, R"({"result":"success","products":[{"coins":[{"sku":1},{"sku":2}]},
                       "skip me",{"coins":[{"sku":550},"x",{"sku":1200}]}]})"));
    ASSERT_TRUE(RefreshAndWait(false));
    ASSERT_TRUE(LastAction("get_products"));
    std::vector<std::string> ids;
    for (const auto& product : mService->Cache().mCoinProducts) ids.push_back(product->mProductId);
    EXPECT_EQ(ids, (std::vector<std::string>{"com.quokka.dududuziz2.coins.550", "com.quokka.dududuziz2.coins.1200"}));
}

TEST_F(CoinsTest, ProductsByIndex) {
    // Two products are requested but the store describes only 100, so the count is 1. Index 1 is
    // then out of range, as -1 is, and both give empty text.
    mService->Cache().updateCoinProductIDs({100, 550});
    mService->Cache().updateCoinProductInfo({{"com.quokka.dududuziz2.coins.100", {"100 Coins", "100 coins", 0.99}}});
    ASSERT_EQ(mService->GetCoinProductCount(), 1);
    EXPECT_EQ(mService->GetCoinProductTitle(0), L"100 Coins");
    EXPECT_EQ(mService->GetCoinProductPrice(0), L"$0.99");
    EXPECT_EQ(mService->GetCoinProductID(1), L"");
    EXPECT_EQ(mService->GetCoinProductDesc(-1), L"");
}

} // namespace
