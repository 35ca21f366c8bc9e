// Buying coins in the running application with the developer builds'
// sandbox store and the local game server: a tap on a product, the
// sandbox's receipt validated by the server, the thank-you screen with the
// coins the server credited and the counters at its new balance, also when
// the player went back to the boost menu before the purchase completed; a
// receipt the server declines shows the declined text and credits nothing.

#include "platform/store/SandboxStore.h"
#include "source/interface/MakerAddresses.h"
#include "source/interface/PodCoinBuyButton.h"
#include "source/onlinescreens/BoostBuyMenu.h"
#include "source/onlinescreens/CoinProductList.h"
#include "source/onlinescreens/CoinStore.h"
#include "source/onlinescreens/CoinStoreShelf.h"
#include "source/onlinescreens/CoinsCounter.h"
#include "source/onlinescreens/ThankYouScreen.h"
#include "tests/source/interface/GoldenPng.h"
#include "tests/source/onlinescreens/ServersScreenFixture.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

using Nuzo::ZorORAre;


class CoinStoreServerTest : public ZrTest::ServersScreenFixture {
protected:
    void SetUp() override {
        ServersScreenFixture::SetUp();
        mPlatform.store = &mSandbox;
    }
    // Logged in and synchronised, in the coin store entered from `from`
    // (the hub, or the boost menu reached through it), its products on the
    // shelf and the store ready to buy.
    bool InStore(int from) {
        if (!Online()) return false;
        Enter(Nuzo::kStateHub);
        if (from == Nuzo::kStateCoinStoreFromBoosts) Enter(Nuzo::kStateBoostMenu);
        Enter(from);
        return FramesUntil([&] { return Store().mReady && !Store().mCoinShelf->mProductList->mRows.empty(); });
    }
    static Nuzo::CoinStore& Store() { return Screen<Nuzo::CoinStore>(ZorORAre::SLOT_COIN_STORE); }
    int ServerCoins() { return mServer.World().Player(mServer.World().DefaultPlayer())->coins; }
    // Taps the buy button of the shelf's row.
    void Buy(int row) {
        Store().ButtonDepress(Store().mCoinShelf->mProductList->mRows[static_cast<size_t>(row)]->mBuyButton->mId);
    }

    Nuzo::SandboxStore mSandbox{""};
};

TEST_F(CoinStoreServerTest, AValidatedPurchaseThanksWithTheServersCoinsAndItsBalance) {
    ASSERT_TRUE(InStore(Nuzo::kStateCoinStoreFromBoosts));
    ZorORAre& app = *ZorORAre::Instance();
    const int before = ServerCoins();
    ASSERT_EQ(app.mFacebookInterface->getCoinBalance(), before);

    Buy(1);
    ASSERT_TRUE(FramesUntil([&] { return app.mCurrentState == Nuzo::kStateThankYou; }));
    const int bought = ServerCoins() - before;
    EXPECT_GT(bought, 0) << "the server credited the receipt";
    auto& thanks = Screen<Nuzo::ThankYouScreen>(ZorORAre::SLOT_THANK_YOU);
    EXPECT_EQ(thanks.mControl->mCoinsBought, bought);
    ASSERT_TRUE(FramesUntil([&] { return app.mFacebookInterface->getCoinBalance() == ServerCoins(); }));
    EXPECT_EQ(Store().mCoinsCounter->mCoinTotal, ServerCoins());

    // On towards the next game: the boost menu's counter rolls from the
    // balance it showed before to the server's.
    auto& menu = Screen<Nuzo::CBoostBuyMenu>(ZorORAre::SLOT_BOOST_MENU);
    thanks.ButtonDepress(Nuzo::ThankYouScreen::kContinueButtonId);
    std::set<int> shown;
    ASSERT_TRUE(FramesUntil([&] {
        shown.insert(menu.mCoinsCounter->mDisplayedCoins);
        return app.mCurrentState == Nuzo::kStateBoostMenu && menu.mCoinsCounter->mDisplayedCoins == ServerCoins();
    }));
    EXPECT_EQ(menu.mCoinsCounter->mCoinTotal, ServerCoins());
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](int coins) {
        return coins > before && coins < ServerCoins();
    })) << "rolled, not jumped";
}

TEST_F(CoinStoreServerTest, APurchaseCompletedBackInTheBoostMenuThanksWithTheServersCoins) {
    ASSERT_TRUE(InStore(Nuzo::kStateCoinStoreFromBoosts));
    ZorORAre& app = *ZorORAre::Instance();
    const int before = ServerCoins();

    // The store keeps the purchase to itself a while (as a store does while
    // the player confirms it), and the player goes back to the boost menu.
    Buy(0);
    mPlatform.store = nullptr;
    Store().ButtonDepress(Nuzo::CoinStore::kBackButtonId);
    for (int frame = 0; frame < 90; ++frame) Frame();
    ASSERT_EQ(app.mCurrentState, Nuzo::kStateBoostMenu);
    EXPECT_EQ(ServerCoins(), before) << "nothing bought yet";

    // The purchase completes; the server validates it while the boost menu
    // hears the store.
    mPlatform.store = &mSandbox;
    ASSERT_TRUE(FramesUntil([&] { return app.mCurrentState == Nuzo::kStateThankYou; }));
    const int bought = ServerCoins() - before;
    EXPECT_GT(bought, 0) << "the server credited the receipt";
    auto& thanks = Screen<Nuzo::ThankYouScreen>(ZorORAre::SLOT_THANK_YOU);
    EXPECT_EQ(thanks.mControl->mCoinsBought, bought);

    // The player sees the coins bought: the sunburst from a known angle.
    Nuzo::ThankYouScreenControl::fRot = 0.0f;
    for (int frame = 0; frame < 30; ++frame) Frame();
    const std::string golden = (std::filesystem::path(ZR_ONLINE_GOLDEN_DIR) / "thank_you_from_boost_menu.png").string();
    EXPECT_EQ(ZrTest::GoldenPng::Check(GameAppFixture::mPlatform->View().ReadFrame(), golden, 24), "");
}

TEST_F(CoinStoreServerTest, ADeclinedReceiptShowsTheDeclinedTextAndCreditsNothing) {
    ASSERT_TRUE(InStore(Nuzo::kStateCoinStoreFromHub));
    ZorORAre& app = *ZorORAre::Instance();
    const int before = ServerCoins();
    mServer.Script("action=validate_receipt", ZrFake::JsonReply(200, R"({"result":"declined","error_code":104})"));

    Buy(0);
    ASSERT_TRUE(FramesUntil([&] { return OpenSheet() != nullptr; }));
    EXPECT_EQ(OpenSheet()->mDialogId, Nuzo::CoinStore::kSheetPurchase);
    const std::string support = Nuzo::kSupportAddress;
    EXPECT_EQ(OpenSheet()->mMessage, L"We are unable to validate your Coin purchase. Please contact Quokka customer "
                                     L"service at " + std::wstring(support.begin(), support.end()) + L".");
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateCoinStoreFromHub);
    EXPECT_EQ(ServerCoins(), before);
    EXPECT_EQ(app.mFacebookInterface->getCoinBalance(), before);
}

} // namespace
