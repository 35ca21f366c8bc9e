// The boost menu against the local servers: after a real login and
// synchronisation, two boosts chosen on the shelf and PLAY make the online
// service buy them, a game begun then carries their bits, and the game
// server activates them, charging their price; boosts the server's balance
// no longer covers start nothing.

#include "source/onlinescreens/BoostBuyMenu.h"
#include "source/onlinescreens/CoinStore.h"
#include "source/onlinescreens/CoinsCounter.h"
#include "source/onlinescreens/RareGemScreens.h"
#include "source/turbo/CBoardLmx3.h"
#include "tests/source/onlinescreens/ServersScreenFixture.h"

namespace {

using Nuzo::ZorORAre;

class BoostServerTest : public ZrTest::ServersScreenFixture {};

TEST_F(BoostServerTest, TwoChosenBoostsAreBoughtAndStartTheGame) {
    ASSERT_TRUE(Online());
    ZorORAre& app = *ZorORAre::Instance();
    Nuzo::FacebookInterface& service = *app.mFacebookInterface.get();
    const int balance = service.getCoinBalance();
    ASSERT_GE(balance, 200);

    Enter(Nuzo::kStateBoostMenu);
    auto& menu = Screen<Nuzo::CBoostBuyMenu>(ZorORAre::SLOT_BOOST_MENU);
    ASSERT_TRUE(menu.mShopOpen);
    EXPECT_EQ(menu.mCoinsCounter->mCoinTotal, balance) << "the counter holds the service's balance";
    menu.ButtonDepress(0); // Mystery
    menu.ButtonDepress(2); // Scramble
    const int owed = service.getPriceForBoost(0) + service.getPriceForBoost(2);
    EXPECT_EQ(menu.mCoinsCounter->mRegisterTotal, owed);
    for (int frame = 0; frame < 30; ++frame) Frame();
    menu.ButtonDepress(Nuzo::CBoostBuyMenu::BUTTON_PLAY);
    EXPECT_EQ(service.getCoinBalance(), balance - owed) << "bought through the service";

    // The one-minute board begins its game through the application's online
    // service: the two boosts' bits, one charge of each spent.
    Nuzo::CBoardLmx3* board = nullptr;
    ASSERT_TRUE(FramesUntil([&] { return (board = dynamic_cast<Nuzo::CBoardLmx3*>(app.mBoard)) != nullptr; }));
    EXPECT_EQ(board->mBoostsRequested, (1u << 0) | (1u << 2));
    EXPECT_EQ(service.getChargesForBoost(0), service.getRechargeForBoost(0) - 1);
    auto activation = [&]() -> std::string {
        for (const ZrFake::LoggedRequest& request : mServer.Requests())
            // The synchronisation's own activation names no boost.
            if (request.Field("action") == "activate_boosts" && !request.Field("boost_ids").empty())
                return request.Field("boost_ids");
        return "";
    };
    ASSERT_TRUE(FramesUntil([&] { return !activation().empty(); }));
    EXPECT_EQ(activation(), "Mystery,Scramble");

    // The server charges for the two boosts it held no charges of, keeps the
    // rest of each purchase as charges, and its balance becomes the
    // player's: the coin counter rolls to it.
    ASSERT_TRUE(FramesUntil([&] { return service.boostValidation() != Nuzo::BOOSTS_PENDING; }));
    const ZrFake::FakePlayer player = *mServer.World().Player(mServer.World().DefaultPlayer());
    EXPECT_EQ(player.coins, balance - owed);
    EXPECT_EQ(player.charges.at("Mystery"), service.getRechargeForBoost(0) - 1);
    EXPECT_EQ(service.getCoinBalance(), player.coins);
    Nuzo::CoinsCounter& counter = *Screen<Nuzo::CoinStore>(ZorORAre::SLOT_COIN_STORE).mCoinsCounter;
    ASSERT_TRUE(FramesUntil([&] { return counter.mDisplayedCoins == player.coins; }));
    EXPECT_EQ(counter.mCoinTotal, player.coins);
}

TEST_F(BoostServerTest, BoostsTheServersBalanceNoLongerCoversStartNoGame) {
    ASSERT_TRUE(Online());
    ZorORAre& app = *ZorORAre::Instance();
    Nuzo::FacebookInterface& service = *app.mFacebookInterface.get();
    Enter(Nuzo::kStateBoostMenu);
    auto& menu = Screen<Nuzo::CBoostBuyMenu>(ZorORAre::SLOT_BOOST_MENU);
    menu.ButtonDepress(0); // Mystery
    menu.ButtonDepress(2); // Scramble
    for (int frame = 0; frame < 30; ++frame) Frame();
    // Coins spent elsewhere meanwhile: the next synchronisation brings the
    // server's smaller balance.
    const int left = service.getPriceForBoost(0);
    mServer.World().Update(mServer.World().DefaultPlayer(), [&](ZrFake::FakePlayer& p) { p.coins = left; });
    service.refresh();
    ASSERT_TRUE(FramesUntil([&] {
        return service.getCoinBalance() == left && menu.mShopOpen && menu.mFacebookStatus == Nuzo::FB_SYNCHRONIZED;
    }));
    mServer.ClearRequests();

    menu.ButtonDepress(Nuzo::CBoostBuyMenu::BUTTON_PLAY);
    Nuzo::ActionSheet* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->mMessage, L"Not enough Coins.  Please add more Coins via the Coin Store or remove unpaid Boosts.");
    for (int frame = 0; frame < 60; ++frame) Frame();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateBoostMenu) << "no game started";
    EXPECT_EQ(dynamic_cast<Nuzo::CBoardLmx3*>(app.mBoard), nullptr);
    EXPECT_EQ(service.getCoinBalance(), left) << "nothing bought";
    for (const std::string& action : mServer.ActionsReceived()) EXPECT_NE(action, "activate_boosts");
}

TEST_F(BoostServerTest, AHarvestedGemJoinsTheNextGamesMask) {
    ASSERT_TRUE(Online());
    ZorORAre& app = *ZorORAre::Instance();
    Nuzo::FacebookInterface& service = *app.mFacebookInterface.get();
    const int balance = service.getCoinBalance();
    app.SetRareGemType(5);
    Enter(Nuzo::kStateHarvest);
    auto& harvest = Screen<Nuzo::RaregemHarvest>(ZorORAre::SLOT_HARVEST);
    harvest.mDisplay->ButtonDepress(Nuzo::RareGemHarvestDisplay::BUTTON_HARVEST);
    EXPECT_EQ(service.GetRareGemOwned(), 5);
    EXPECT_EQ(service.getCoinBalance(), balance - service.getPriceForBoost(5));
    for (int frame = 0; frame < 60; ++frame) Frame();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateBoostMenu) << "on to the boosts";
    EXPECT_EQ(app.GetRareGemType(), 5) << "kept for the share screen";
    int mask = 0, count = 0;
    service.beginGame(mask, count);
    EXPECT_NE(mask & (1 << 5), 0) << "the Darozidir's bit";
}

} // namespace
