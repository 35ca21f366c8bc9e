// The coin balance, the server's award, the coin total request and the
// products as the store reads them.
#include "tests/source/online/results/ResultsServiceFixture.h"

using namespace Nuzo;
using namespace ZrTest;

namespace {

class CoinsTest : public ResultsServiceTest {};

TEST_F(CoinsTest, BalanceAwardAndCoinTotal) {
    TurboCache& cache = mService->Cache();
    cache.mCoins = 100;
    cache.mCoinsEarnedLocal = 30;
    cache.mCoinsSpentLocal = 50;
    EXPECT_EQ(mService->getCoinBalance(), 80);

    cache.mCoinAward = std::make_shared<CoinAward>();
    cache.mCoinAward->mMessage = "Welcome back";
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
    mServer.World().Update(kPlayer, [](ZrFake::FakePlayer& p) { p.coins = 777; });
    mService->refreshCoinBalance();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(mServer.ActionsReceived(), (std::vector<std::string>{"get_coins"}));
    EXPECT_EQ(cache.mCoins, 777);
    EXPECT_EQ(mEvents.balances.back(), mService->getCoinBalance());

    // A reply without "coins" keeps the balance known.
    mServer.Script("action=get_coins", ZrFake::JsonReply(200, R"({"result":"success"})"));
    mService->refreshCoinBalance();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(cache.mCoins, 777);
}

TEST_F(CoinsTest, TheLastProductsObjectDecidesTheProductList) {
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
    mService->Cache().updateCoinProductIDs({100, 550});
    mService->Cache().updateCoinProductInfo({{"com.quokka.dududuziz2.coins.100", {"100 Coins", "100 coins", 0.99}}});
    ASSERT_EQ(mService->GetCoinProductCount(), 1);
    EXPECT_EQ(mService->GetCoinProductTitle(0), L"100 Coins");
    EXPECT_EQ(mService->GetCoinProductPrice(0), L"$0.99");
    EXPECT_EQ(mService->GetCoinProductID(1), L"");
    EXPECT_EQ(mService->GetCoinProductDesc(-1), L"");
}

} // namespace
