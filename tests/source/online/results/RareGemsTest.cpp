// Rare gems: the weighted offer under a seeded generator, harvesting with
// coins (saved at once), and the Vevarez Iriri's payout table.
#include "tests/source/online/results/ResultsServiceFixture.h"

#include "source/online/cache/TurboCacheFile.h"

#include <cstdlib>

using namespace Nuzo;
using namespace ZrTest;

namespace {

// Two tests drive the service's rare gem calls and prepare or check its state through the
// TurboCache that Cache() gives by reference. The first is one story, from roll to spawn, harvest
// and reload from disk, and its stages lean on the weights, offer and coins left by the stage
// before. The second asks the same payout queries before and after a table is put in the cache.
class RareGemsTest : public ResultsServiceTest {};

TEST_F(RareGemsTest, TheOfferFollowsTheWeightsAndAHarvestSpendsCoinsAndOwnsTheGem) {
    TurboCache& cache = mService->Cache();
    int weights[] = {1, 0, 3};
    // The gems are the boosts at 5 to 7. Their weights add up to 4, so 4000 rolls should give gem
    // 5 about 1000 and gem 7 about 3000; the spread is near 27, which leaves 120 a wide margin.
    for (int i = 0; i < 3; ++i) cache.boostAtIndex(5 + i)->mWeight = weights[i];
    srandom(7);
    int counts[8] = {};
    for (int i = 0; i < 4000; ++i) ++counts[mService->RareGemDiceRoll()];
    EXPECT_EQ(counts[6], 0);
    EXPECT_NEAR(counts[5], 1000, 120);
    EXPECT_NEAR(counts[7], 3000, 120);
    EXPECT_EQ(mService->GetRareGemLastOffered(), cache.mRGLastOffered);

    mService->SpawnRaregemImmediately();
    EXPECT_TRUE(mService->RaregemHarvastable());
    EXPECT_EQ(mService->GetRaregemTurnToGenerate(), 0);

    cache.boostAtIndex(6)->mPrice = 150;
    cache.mCoins = 100;
    EXPECT_FALSE(mService->HarvestRareGem(6));   // too few coins: the offer stays
    EXPECT_NE(mService->GetRareGemLastOffered(), 0);
    cache.mCoins = 500;
    EXPECT_TRUE(mService->HarvestRareGem(6));
    EXPECT_EQ(mService->GetRareGemOwned(), 6);
    EXPECT_EQ(mService->GetRareGemLastOffered(), 0);
    EXPECT_EQ(cache.mRGDelayCounter, 0);
    EXPECT_EQ(cache.mCoinsSpentLocal, 150);
    EXPECT_EQ(mService->getCoinBalance(), 350);
    // Paid for: on disk at once.
    std::unique_ptr<TurboCache> onDisk = LoadTurboCache(mLogDir / "turbo_cache").cache;
    EXPECT_EQ(onDisk->mRGOwned, 6);
    EXPECT_EQ(onDisk->mCoinsSpentLocal, 150);

    // With a weight total of 0 the roll answers 0, which is no gem's index.
    for (int i = 5; i < 8; ++i) cache.boostAtIndex(i)->mWeight = 0;
    EXPECT_EQ(mService->RareGemDiceRoll(), 0);   // nothing to choose from
}

TEST_F(RareGemsTest, PayoutTableQueries) {
    // Without a table the answer is -1; once there is one, an unknown id gives 0.
    EXPECT_EQ(mService->GetVevarezPayoutAmountByID("a"), -1);
    EXPECT_TRUE(mService->GetPayoutTableIDs().empty());
    mService->Cache().updateVevarezFeathers({{"a", "250"}, {"b", "40"}}, std::string("b"));
    EXPECT_EQ(mService->GetVevarezPayoutAmountByID("a"), 250);
    EXPECT_EQ(mService->GetVevarezPayoutAmountByID("zz"), 0);
    EXPECT_EQ(mService->GetPayoutTableIDs(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(mService->GetVevarezWinner(), "b");
}

} // namespace
