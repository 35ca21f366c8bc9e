// The boost menu in the running application: choosing boosts through the
// shelf's buttons, PLAY's purchases and the game it starts, the refusals,
// the service's status and shop events, and its look in both orientations.

#include "AtlasResources/AtlasImageGlobals.h"
#include "source/interface/ActionSheet.h"
#include "source/onlinescreens/BoostStoreErrorWidget.h"
#include "source/onlinescreens/CoinsCounter.h"
#include "source/onlinescreens/TurboNotificationWidget.h"
#include "tests/source/onlinescreens/BoostFixture.h"

#include <cstdlib>
#include <initializer_list>
#include <string>

namespace {

using Nuzo::CBoostBuyMenu;
using Nuzo::Image;
using Nuzo::ZorORAre;

class BoostMenuTest : public ZrTest::BoostFixture {
protected:
    // Shown from the hub (whose backdrop it shares) and listening, the
    // shelf empty.
    CBoostBuyMenu& Open(int coins) {
        Ready(coins);
        Enter(Nuzo::kStateHub);
        Enter(Nuzo::kStateBoostMenu);
        CBoostBuyMenu& menu = Menu();
        EXPECT_TRUE(mService->Hears(&menu));
        EXPECT_TRUE(menu.mShopOpen);
        return menu;
    }
    std::wstring SheetText() {
        Nuzo::ActionSheet* sheet = OpenSheet();
        return sheet != nullptr ? sheet->mMessage : L"(no sheet)";
    }
};

const std::wstring kNotEnough =
    L"Not enough Coins.  Please add more Coins via the Coin Store or remove unpaid Boosts.";

TEST_F(BoostMenuTest, PlayBuysTheChosenBoostsInSlotOrderAndStartsTheGame) {
    CBoostBuyMenu& menu = Open(1000);
    ZorORAre& app = *ZorORAre::Instance();
    // Through touches: Scramble (x 137) then Mystery (x 17) on the shelf.
    Tap(137 + 30, 166 + 30);
    Tap(17 + 30, 166 + 30);
    EXPECT_EQ(Shelf().GetBoostIDFromSellButton(0), 2);
    EXPECT_EQ(Shelf().GetBoostIDFromSellButton(1), 0);
    EXPECT_EQ(menu.mCoinsCounter->mRegisterTotal, 400);
    for (int frame = 0; frame < 30; ++frame) Frame();
    menu.ButtonDepress(CBoostBuyMenu::BUTTON_PLAY);
    EXPECT_EQ(mBoosts->bought, (std::vector<int>{2, 0}));
    EXPECT_EQ(mBoosts->coins, 600) << "the service took the coins";
    EXPECT_EQ(app.mGameMode, ZorORAre::kModeOneMinute);
    Settle();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStatePlaying);
    EXPECT_EQ(menu.mCoinsCounter->mRegisterTotal, 0);
}

TEST_F(BoostMenuTest, PlayRefusesWithTooFewCoinsEvenWhileTheRegisterRolls) {
    struct Row {
        const char* name;
        int coins;
        bool settle;
    } rows[] = {
        {"register settled above the balance", 150, true},
        // 100 + 300 chosen in one step: the register still shows less than
        // the 350 coins while it rolls, but the target is 400.
        {"register still rolling", 350, false},
    };
    CBoostBuyMenu& menu = Open(0);
    for (const Row& row : rows) {
        menu.ClearSelectedBoosts();
        mBoosts->coins = row.coins;
        menu.ButtonDepress(0);
        menu.ButtonDepress(2);
        if (row.settle)
            for (int frame = 0; frame < 30; ++frame) Frame();
        else
            EXPECT_LT(menu.mCoinsCounter->mDisplayedRegister, row.coins) << row.name;
        menu.ButtonDepress(CBoostBuyMenu::BUTTON_PLAY);
        EXPECT_TRUE(mBoosts->bought.empty()) << row.name;
        EXPECT_EQ(SheetText(), kNotEnough) << row.name;
        Settle();
        EXPECT_EQ(ZorORAre::Instance()->mCurrentState, Nuzo::kStateBoostMenu) << row.name;
        if (Nuzo::ActionSheet* sheet = OpenSheet()) sheet->Dismiss();
        for (int frame = 0; frame < 30; ++frame) Frame();
    }
}

TEST_F(BoostMenuTest, AFailedPurchaseShowsItsSheetAndStartsNoGame) {
    CBoostBuyMenu& menu = Open(1000);
    menu.ButtonDepress(0);
    menu.ButtonDepress(1);
    for (int frame = 0; frame < 30; ++frame) Frame();
    mBoosts->refused = 1;
    menu.ButtonDepress(CBoostBuyMenu::BUTTON_PLAY);
    EXPECT_EQ(mBoosts->bought, (std::vector<int>{0, 1}));
    EXPECT_EQ(SheetText(), L"The Boost server said no.");
    Settle();
    EXPECT_EQ(ZorORAre::Instance()->mCurrentState, Nuzo::kStateBoostMenu) << "no game started";
    // What was bought holds charges now: only the refused boost is owed.
    EXPECT_FALSE(Shelf().mSellButtons[0]->mSellableFlag);
    EXPECT_EQ(menu.mCoinsCounter->mRegisterTotal, 200);
}

} // namespace

namespace {

// With each rare gem harvested, choosing three boosts fills the slots under
// the gem's picture and leaves the picture as it was, upright and turned.
TEST_F(BoostMenuTest, TheChosenBoostsLeaveTheRareGemsPictureClear) {
    CBoostBuyMenu& menu = Open(5000);
    ASSERT_NE(Nuzo::IMAGE_BOOST_SCREEN_BACKPLATE, nullptr);
    struct Gem {
        int type;
        Image* picture;
        int y;
    };
    for (const bool landscape : {false, true}) {
        Turn(landscape);
        for (const Gem& gem : {Gem{5, Nuzo::IMAGE_BOOST_SCREEN_DAROZIDIR, 22}, Gem{6, Nuzo::IMAGE_BOOST_SCREEN_DOZAZIZ, 18},
                               Gem{7, Nuzo::IMAGE_BOOST_SCREEN_IRIRI, 18}}) {
            SCOPED_TRACE(std::string(landscape ? "turned" : "upright") + ", rare gem " + std::to_string(gem.type));
            ASSERT_NE(gem.picture, nullptr);
            mBoosts->owned = gem.type;
            const Nuzo::CapturedFrame alone = Capture();
            for (int boost : {0, 1, 2}) menu.ButtonDepress(boost);
            for (int frame = 0; frame < 60; ++frame) Frame();
            ASSERT_EQ(Shelf().GetOccupiedSlots(), 3);
            const Nuzo::CapturedFrame withBoosts = Capture();
            const int x0 = Shelf().mX + Nuzo::IMAGE_BOOST_SCREEN_BACKPLATE->GetWidth() / 2 - gem.picture->GetWidth() / 2;
            const int y0 = Shelf().mY + gem.y;
            int covered = 0;
            for (int y = y0; y < y0 + gem.picture->GetHeight(); ++y)
                for (int x = x0; x < x0 + gem.picture->GetWidth(); ++x)
                    for (int channel = 0; channel < 3; ++channel)
                        covered += std::abs(alone.PixelAt(x, y)[channel] - withBoosts.PixelAt(x, y)[channel]) > 24;
            EXPECT_EQ(covered, 0);
            for (int boost : {0, 1, 2}) menu.ButtonDepress(boost);
            for (int frame = 0; frame < 60; ++frame) Frame();
            ASSERT_EQ(Shelf().GetOccupiedSlots(), 0);
        }
    }
}

TEST_F(BoostMenuTest, TheMenuAsThePlayerSeesItInBothOrientations) {
    CBoostBuyMenu& menu = Open(2500);
    // Five-seconds bought earlier with two games left, Detonate chosen now.
    mBoosts->charges[3] = 2;
    mBoosts->Announce(Nuzo::FB_SYNCHRONIZED);
    menu.ButtonDepress(1);
    for (int frame = 0; frame < 60; ++frame) Frame();
    EXPECT_EQ(Shelf().GetBoostIDFromSellButton(0), 3);
    EXPECT_EQ(Shelf().GetBoostIDFromSellButton(1), 1);
    const Nuzo::CapturedFrame portrait = Capture();
    EXPECT_EQ(Golden(portrait, "boost_menu_portrait.png"), "");
    auto brightness = [](const uint8_t* p) { return p[0] + p[1] + p[2]; };
    // Two filled slots and an empty third one on the darkened shelf.
    EXPECT_GT(brightness(portrait.PixelAt(71 + 24, 61 + 40)), 150) << "first slot";
    EXPECT_GT(brightness(portrait.PixelAt(134 + 24, 61 + 40)), 150) << "second slot";
    // With a rare gem harvested the shelf names it; the menu turns along.
    mBoosts->owned = 5;
    Turn(true);
    const Nuzo::CapturedFrame landscape = Capture();
    EXPECT_EQ(Golden(landscape, "boost_menu_landscape.png"), "");
    // The shelf's panel, the description strip and the message box end
    // within the 320 points of the turned screen.
    for (const Nuzo::Widget* part : std::initializer_list<const Nuzo::Widget*>{
             menu.mBoostShelf, menu.mDescriptionStrip, menu.mMessageBox}) {
        EXPECT_GE(part->mY, 0);
        EXPECT_LE(part->mY + part->mHeight, 320) << part->mY << " + " << part->mHeight;
    }
    Turn(false);
}

} // namespace
