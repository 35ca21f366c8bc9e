// Buying coins in the running application with the developer builds'
// sandbox store and the local game server: a tap on a product, the
// sandbox's receipt validated by the server, the thank-you screen with the
// coins the server credited and the counters at its new balance; a receipt
// the server declines shows the declined text and credits nothing.

#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "platform/store/SandboxStore.h"
#include "source/interface/ActionSheet.h"
#include "source/interface/PodCoinBuyButton.h"
#include "source/online/FacebookInterface.h"
#include "source/onlinescreens/BoostBuyMenu.h"
#include "source/onlinescreens/CoinProductList.h"
#include "source/onlinescreens/CoinStore.h"
#include "source/onlinescreens/CoinStoreShelf.h"
#include "source/onlinescreens/CoinsCounter.h"
#include "source/onlinescreens/ThankYouScreen.h"
#include "source/profile/Profile.h"
#include "tests/source/online/LocalServersFixture.h"

#include <algorithm>
#include <set>

namespace {

using Nuzo::ZorORAre;

constexpr int kStateStoreFromHub = 28;
constexpr int kStateStoreFromBoostMenu = 29;
constexpr int kStateThankYou = 38;
constexpr int kStateBoostMenu = 34;

class CoinStoreServerTest : public ZrTest::LocalServersFixture {
protected:
    void SetUp() override {
        LocalServersFixture::SetUp();
        mPlatform.store = &mSandbox;
    }
    // Logged in and synchronised, in the coin store entered from `from`
    // (the hub, or the boost menu reached through it), its products on the
    // shelf and the store ready to buy.
    bool InStore(int from) {
        ZorORAre& app = Launched();
        if (!RunUntilLoaded(app)) return false;
        for (int hint : {8, 10, 11, 12}) app.mProfile->DisableHint(hint);
        if (!LogIn()) return false;
        Enter(ZorORAre::kStateHub);
        if (from == kStateStoreFromBoostMenu) Enter(kStateBoostMenu);
        Enter(from);
        return FramesUntil([&] { return Store().mReady && !Store().mCoinShelf->mProductList->mRows.empty(); });
    }
    void Enter(int state) {
        ZorORAre::Instance()->GotoInterfaceState(state);
        for (int frame = 0; frame < 60; ++frame) Frame();
    }
    static Nuzo::CoinStore& Store() {
        return dynamic_cast<Nuzo::CoinStore&>(*ZorORAre::Instance()->mInterfaceWidgets[ZorORAre::SLOT_COIN_STORE]);
    }
    int ServerCoins() { return mServer.World().Player(mServer.World().DefaultPlayer())->coins; }
    // Taps the buy button of the shelf's row.
    void Buy(int row) {
        Store().ButtonDepress(Store().mCoinShelf->mProductList->mRows[static_cast<size_t>(row)]->mBuyButton->mId);
    }
    static Nuzo::ActionSheet* OpenSheet() {
        return dynamic_cast<Nuzo::ActionSheet*>(ZorORAre::Instance()->GetWidgetManager()->mBaseModalWidget);
    }

    Nuzo::SandboxStore mSandbox{""};
};

TEST_F(CoinStoreServerTest, AValidatedPurchaseThanksWithTheServersCoinsAndItsBalance) {
    ASSERT_TRUE(InStore(kStateStoreFromBoostMenu));
    ZorORAre& app = *ZorORAre::Instance();
    const int before = ServerCoins();
    ASSERT_EQ(app.mFacebookInterface->getCoinBalance(), before);

    Buy(1);
    ASSERT_TRUE(FramesUntil([&] { return app.mCurrentState == kStateThankYou; }));
    const int bought = ServerCoins() - before;
    EXPECT_GT(bought, 0) << "the server credited the receipt";
    auto& thanks = dynamic_cast<Nuzo::ThankYouScreen&>(*app.mInterfaceWidgets[ZorORAre::SLOT_THANK_YOU]);
    EXPECT_EQ(thanks.mControl->mCoinsBought, bought);
    ASSERT_TRUE(FramesUntil([&] { return app.mFacebookInterface->getCoinBalance() == ServerCoins(); }));
    EXPECT_EQ(Store().mCoinsCounter->mCoinTotal, ServerCoins());

    // On towards the next game: the boost menu's counter rolls from the
    // balance it showed before to the server's.
    auto& menu = dynamic_cast<Nuzo::CBoostBuyMenu&>(*app.mInterfaceWidgets[ZorORAre::SLOT_BOOST_MENU]);
    thanks.ButtonDepress(Nuzo::ThankYouScreen::kContinueButtonId);
    std::set<int> shown;
    ASSERT_TRUE(FramesUntil([&] {
        shown.insert(menu.mCoinsCounter->mDisplayedCoins);
        return app.mCurrentState == kStateBoostMenu && menu.mCoinsCounter->mDisplayedCoins == ServerCoins();
    }));
    EXPECT_EQ(menu.mCoinsCounter->mCoinTotal, ServerCoins());
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](int coins) {
        return coins > before && coins < ServerCoins();
    })) << "rolled, not jumped";
}

TEST_F(CoinStoreServerTest, ADeclinedReceiptShowsTheDeclinedTextAndCreditsNothing) {
    ASSERT_TRUE(InStore(kStateStoreFromHub));
    ZorORAre& app = *ZorORAre::Instance();
    const int before = ServerCoins();
    mServer.Script("action=validate_receipt", ZrFake::JsonReply(200, R"({"result":"declined","error_code":104})"));

    Buy(0);
    ASSERT_TRUE(FramesUntil([&] { return OpenSheet() != nullptr; }));
    EXPECT_EQ(OpenSheet()->mDialogId, Nuzo::CoinStore::kSheetPurchase);
    EXPECT_EQ(OpenSheet()->mMessage,
              L"We are unable to validate your Coin purchase. Please contact Quokka customer service at "
              L"www.zororare.example.");
    EXPECT_EQ(app.mCurrentState, kStateStoreFromHub);
    EXPECT_EQ(ServerCoins(), before);
    EXPECT_EQ(app.mFacebookInterface->getCoinBalance(), before);
}

} // namespace
