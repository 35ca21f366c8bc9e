// Boosts: the buy, sell and slot rules with their texts, and a boosted game
// through the server's activation: validated, declined or failed.
#include "tests/source/online/results/ResultsServiceFixture.h"

using namespace Nuzo;
using namespace ZrTest;
using namespace std::chrono_literals;

namespace {

// Runs the results service against a scripted server whose player holds 2 Mystery charges and
// whose cached balance is 500 coins. SetUp gives the charges before the refresh, so that they
// arrive with the player's data, and clears the request log last, so that a test sees its own
// requests. A game goes through beginGame, which fixes the boosts and starts their activation,
// then endGame; WaitIdle has to come before the server's answer or a report is checked. The
// outcome is read from the cache, the service's state and the events it raised.
class BoostsTest : public ResultsServiceTest {
protected:
    void SetUp() override {
        ResultsServiceTest::SetUp();
        mServer.World().Update(kPlayer, [](ZrFake::FakePlayer& p) { p.charges["Mystery"] = 2; });
        mServer.Script("action=get_configuration", ZrFake::JsonReply(200, Configuration().dump()));
        ASSERT_TRUE(RefreshAndWait(true));
        ASSERT_EQ(mService->getStatus(), FB_SYNCHRONIZED);
        mServer.ClearRequests();
    }
    // Counts from the last ClearRequests, so a test that plays several games has to clear the log
    // before each.
    int ReportsReceived() const {
        auto actions = mServer.ActionsReceived();
        return static_cast<int>(std::count(actions.begin(), actions.end(), "report_score"));
    }
};

TEST_F(BoostsTest, BuySellAndSlotRulesWithTheirTexts) {
    EXPECT_TRUE(mService->boostShoppeIsOpen());
    EXPECT_EQ(mService->getChargesForBoost(0), 2);   // from the server
    EXPECT_EQ(mService->getCoinBalance(), 500);
    EXPECT_FALSE(mService->canSellBoost(0));
    EXPECT_FALSE(mService->canBuyBoost(0));
    EXPECT_EQ(mService->boostBuyReason(0),
              L"You have charges remaining of this Boost.  Once you're out of charges, you can purchase it again to use "
              L"this Boost for 3 more games!");

    // Each of these costs 100 coins, 500 - 2 x 100 = 300. With Mystery, selected through its
    // charges, they fill the 3 slots, so boost 3 is refused for want of a slot although 300 coins
    // remain.
    EXPECT_TRUE(mService->buyBoost(1));
    EXPECT_TRUE(mService->buyBoost(2));
    EXPECT_EQ(mService->getCoinBalance(), 300);
    EXPECT_FALSE(mService->boostSlotAvailable());
    EXPECT_FALSE(mService->buyBoost(3));
    EXPECT_EQ(mService->boostBuyReason(3),
              L"You already have 3 Boosts selected.  A maximum of 3 Boosts can be selected at once.");
    EXPECT_TRUE(mService->canBuyBoost(6));   // a rare gem needs no slot

    EXPECT_TRUE(mService->sellBoost(2));
    // The first sale gave back the single purchase, 300 + 100 = 400; with nothing bought left to
    // return, the second fails and the balance stays.
    EXPECT_FALSE(mService->sellBoost(2));
    EXPECT_EQ(mService->getCoinBalance(), 400);
    mService->Cache().mCoinsSpentLocal = 0;   // selling never goes below nothing spent
    EXPECT_TRUE(mService->buyBoost(2));
    // Less is recorded as spent than the sale returns: 50 - 100 stops at 0 instead of leaving -50,
    // which would count as extra coins.
    mService->Cache().mCoinsSpentLocal = 50;
    EXPECT_TRUE(mService->sellBoost(2));
    EXPECT_EQ(mService->Cache().mCoinsSpentLocal, 0);

    // Boost 2 is sold, so a slot is free and the coins alone decide the refusal and its text.
    mService->Cache().mCoins = 50;
    EXPECT_FALSE(mService->canBuyBoost(3));
    EXPECT_EQ(mService->boostBuyReason(3), L"You don't have enough Coins.  Earn more Coins to purchase this Boost!");
}

TEST_F(BoostsTest, AGameEndedWhileItsBoostsArePendingIsRecordedOnceWhenValidated) {
    ZrFake::Reply slow = ZrFake::JsonReply(200, R"({"result":"success","coins":500,"charges":[{"Mystery":1}]})");
    // The delay leaves the activation unanswered while the game is begun and ended below.
    slow.delay = 300ms;
    mServer.Script("action=activate_boosts", slow);
    int mask = 0, count = 0;
    mService->beginGame(mask, count);
    // Bit i of the mask stands for the boost at index i, so Mystery alone gives 0x01.
    EXPECT_EQ(mask, 0x01);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(mService->boostValidation(), BOOSTS_PENDING);
    EXPECT_FALSE(mService->boostShoppeIsOpen());
    mService->endGame(2000, 30, true, nullptr);
    EXPECT_EQ(mService->Cache().mCoinsEarnedLocal, 0);   // held
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(LastAction("activate_boosts")->Field("boost_ids"), "Mystery");
    // The held game is recorded when the validation arrives, and its 30 coins go out in one
    // report.
    EXPECT_EQ(ReportsReceived(), 1);
    EXPECT_EQ(LastAction("report_score")->Field("coins"), "30");
    EXPECT_EQ(mService->boostValidation(), BOOSTS_LOCAL);
    EXPECT_FALSE(mService->Cache().mBoostedGame);
    EXPECT_EQ(mService->getBoostException(), 0);
    // The validated state has passed by the time the service is idle, back to BOOSTS_LOCAL, so it
    // is looked for among the events.
    EXPECT_EQ(std::count(mEvents.validations.begin(), mEvents.validations.end(), BOOSTS_VALIDATED), 1);
    // Another refresh finds no boosted game left to record, so the count of reports stays at 1.
    mService->refresh();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(ReportsReceived(), 1);
}

TEST_F(BoostsTest, DeclinedBoostsInvalidateTheGameAndRaiseTheNotice) {
    // The server holds no Detonate charges and the player, by now, too few
    // coins there to buy it: it declines.
    mServer.World().Update(kPlayer, [](ZrFake::FakePlayer& p) { p.coins = 50; });
    // The purchase is checked against the cached 500 coins, not the server's 50, so it succeeds
    // here and the disagreement appears at the activation.
    ASSERT_TRUE(mService->buyBoost(1));
    int mask = 0, count = 0;
    mService->beginGame(mask, count);
    EXPECT_EQ(mask, 0x03);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(LastAction("activate_boosts")->Field("boost_ids"), "Mystery,Detonate");
    // The decline has already arrived, so the game ends as invalid: its 30 coins are neither added
    // to the device's earnings nor reported.
    mService->endGame(2000, 30, true, nullptr);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(mService->Cache().mCurrentGame->mLifeCycle, GAME_INVALIDATED);
    EXPECT_EQ(mService->Cache().mCoinsEarnedLocal, 0);
    EXPECT_EQ(ReportsReceived(), 0);
    // A declined activation raises 2; one that fails without an answer raises 1, as the next test
    // expects.
    EXPECT_EQ(mService->getBoostException(), 2);
    EXPECT_EQ(mService->boostValidation(), BOOSTS_LOCAL);
}

// The activation's answer is lost: a critical failure logs the player out,
// during the game or after it ended waiting for the answer. The boosted game
// is still the player's (the server took its boosts): held for its next
// login, not paid to the account that logs in next, and paid once when the
// player is back, with its best and its medal.
TEST_F(BoostsTest, AGameWhoseActivationFailedIsHeldForItsAccountAndPaidAtItsNextLogin) {
    struct Case {
        bool endsFirst;
        int score;   // above the last case's: a new weekly best each time
    };
    // Both orders have to leave the same held report. The cases share one service and one server,
    // so the second starts from what the first left behind.
    for (const auto [endsFirst, score] : {Case{false, 2000}, Case{true, 3000}}) {
        SCOPED_TRACE(endsFirst ? "the game ends before the failure" : "the failure comes during the game");
        ASSERT_TRUE(mService->boostShoppeIsOpen());
        mServer.ClearRequests();
        const int criticalBefore = mEvents.critical;
        ZrFake::Reply lost = ZrFake::JsonReply(500, "{}");
        // Without a delay the failure is handled in the WaitIdle below, before endGame; with it,
        // the game ends while the activation is still pending.
        if (endsFirst) lost.delay = 300ms;
        mServer.Script("action=activate_boosts", lost);
        // These are copies of the server's players, taken before the game, so that later balances
        // are compared with this case's start and not with fixed numbers.
        const ZrFake::FakePlayer before = *mServer.World().Player(kPlayer);
        const ZrFake::FakePlayer otherBefore = *mServer.World().Player(1002);
        int mask = 0, count = 0;
        mService->beginGame(mask, count);
        ASSERT_EQ(mask, 0x01);
        if (endsFirst) mService->endGame(score, 30, true, nullptr);
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(mService->getBoostException(), 1);
        EXPECT_EQ(mEvents.critical, criticalBefore + 1);
        EXPECT_FALSE(mSocial->isSessionValid());
        EXPECT_FALSE(mService->Cache().mBoostedGame);
        // The account is already logged out here, yet the game still belongs to the player who
        // began it, so it goes to that player's held reports.
        if (!endsFirst) mService->endGame(score, 30, true, nullptr);
        const TurboCache& cache = mService->Cache();
        EXPECT_EQ(cache.mCoinsEarnedLocal, 0) << "nothing for the device";
        ASSERT_EQ(cache.mHeldReports.count(static_cast<int64_t>(kPlayer)), 1u);
        const TurboCache::HeldReport& held = cache.mHeldReports.find(static_cast<int64_t>(kPlayer))->second;
        EXPECT_EQ(held.coins, 30);
        EXPECT_EQ(held.xp, score);
        EXPECT_EQ(held.localScore, score);
        // Either score, 2000 or 3000, earns one medal of id 1.
        EXPECT_EQ(held.medals, (std::map<int32_t, int32_t>{{1, 1}}));

        // The other account logs in first: earnings wrongly left to the device would be reported
        // under it and show in its coins.
        LogInAs(1002);
        ASSERT_TRUE(RefreshAndWait(false));
        EXPECT_EQ(ReportsReceived(), 0) << "nothing goes under another account";
        EXPECT_EQ(mServer.World().Player(1002)->coins, otherBefore.coins);

        LogInAs(kPlayer);
        ASSERT_TRUE(RefreshAndWait(false));
        ASSERT_EQ(ReportsReceived(), 1);
        EXPECT_EQ(LastAction("report_score")->Field("new_score"), std::to_string(score));
        // The report lists medals not earned as well, with a count of 0.
        EXPECT_EQ(LastAction("report_score")->Field("medals"), "1:1,2:0");
        const ZrFake::FakePlayer after = *mServer.World().Player(kPlayer);
        EXPECT_EQ(after.coins, before.coins + 30);
        EXPECT_EQ(after.xp, before.xp + static_cast<uint64_t>(score));
        EXPECT_EQ(after.weeklyScore, score);
        ASSERT_EQ(after.medals.count(1), 1u);
        // The player may have no entry for this medal before the first case, so a missing one
        // counts as 0 and becomes 1.
        EXPECT_EQ(after.medals.at(1), before.medals.count(1) != 0 ? before.medals.at(1) + 1 : 1);
        EXPECT_TRUE(mService->Cache().mHeldReports.empty());
    }
}

TEST_F(BoostsTest, ActivationNamesUsedBoostsAndTheOwnedDozaZizOrVevarezOnly) {
    TurboCache& cache = mService->Cache();
    // A completed boosted game placed in the cache, with the validation set to pending below,
    // makes refresh send the activation without a game being played.
    cache.mBoostedGame = std::make_shared<TurboGameResult>();
    cache.mBoostedGame->mLifeCycle = GAME_COMPLETED;
    // Used boosts are named in index order and the owned gem follows: boosts 1 and 4 with gem 7
    // give Detonate, FreeMult, VevarezIriri. Gem 5 adds no name, and when nothing is named the
    // field is left out instead of being sent empty.
    struct Case {
        std::vector<int> used;
        int owned;
        const char* ids;   // null: no list
    } cases[] = {
        {{1, 4}, 7, "Detonate,FreeMult,VevarezIriri"},
        {{}, 5, nullptr},
        {{}, 6, "DozaZiz"},
    };
    for (const Case& c : cases) {
        // The cache lives through all the cases, so the uses marked by the last one are cleared
        // first.
        for (int i = 0; i < 8; ++i) cache.boostAtIndex(i)->mChargesUsedLocal = 0;
        for (int i : c.used) cache.boostAtIndex(i)->mChargesUsedLocal = 1;
        cache.mRGOwned = c.owned;
        mServer.ClearRequests();
        mService->setBoostValidation(BOOSTS_PENDING);
        mService->refresh();
        ASSERT_TRUE(WaitIdle());
        auto activation = LastAction("activate_boosts");
        ASSERT_TRUE(activation);
        if (c.ids == nullptr) {
            EXPECT_EQ(activation->fields.count("boost_ids"), 0u);
        } else {
            EXPECT_EQ(activation->Field("boost_ids"), c.ids);
        }
        // The next case gets a new completed game, so it does not depend on what this activation's
        // answer did to the old one.
        cache.mBoostedGame = std::make_shared<TurboGameResult>();
        cache.mBoostedGame->mLifeCycle = GAME_COMPLETED;
    }
}

} // namespace
