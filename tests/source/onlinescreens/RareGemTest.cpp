// The rare gem screens in the running application: harvesting, abandoning
// and the way to the coin store from the harvest screen, the share screen's
// post (at once, or when the share id arrives late), the network sheet, and
// the boxes' layout for the three gems in both orientations, held by
// reference screenshots and probe pixels.

#include "source/interface/ActionSheet.h"
#include "source/interface/FancyTextWidget.h"
#include "source/interface/PodSpecialButtons.h"
#include "source/onlinescreens/CoinsCounter.h"
#include "source/standins/ViralSharingManager.h"
#include "tests/source/onlinescreens/BoostFixture.h"

#include <map>

namespace {

using Nuzo::RareGemHarvestDisplay;
using Nuzo::RareGemShareDisplay;
using Nuzo::RaregemDisplay;
using Nuzo::ZorORAre;

// The gem on offer lives in the application and the coins and calls in the boost service mBoosts,
// so the tests check both sides after each button. Ready() starts the application with a number of
// coins and comes first in each test.
class RareGemTest : public ZrTest::BoostFixture {
protected:
    // The screen holds its box by a more general type. The cast is right only because the harvest
    // slot's screen has a harvest box; Share() relies on the same for its own slot.
    RareGemHarvestDisplay& Harvest() {
        return *static_cast<RareGemHarvestDisplay*>(Screen<Nuzo::RaregemHarvest>(ZorORAre::SLOT_HARVEST).mDisplay);
    }
    RareGemShareDisplay& Share() {
        return *static_cast<RareGemShareDisplay*>(Screen<Nuzo::RaregemShare>(ZorORAre::SLOT_SHARE).mDisplay);
    }
    // The gem is set before the state is entered, so that the screen comes up with it.
    void OfferGem(int gem) {
        ZorORAre::Instance()->SetRareGemType(gem);
        Enter(Nuzo::kStateHarvest);
    }
    // The sharing manager is reached through a static call and not through the fixture, so an id
    // could outlast its test. The tests that set one put back NONE, which stands for no id.
    static void SetShareId(const std::string& rid) { ZorORAre::GetViralSharingManager()->SetRID(rid); }
};

// The gem is on record in two places: the service owns it for the coming game, and the application
// keeps its type for the share screen. With 5,000 coins the price of 2,000 is covered, so the
// harvest goes through without a question.
TEST_F(RareGemTest, HarvestingKeepsTheGemForTheNextGameAndLeadsToTheBoosts) {
    ZorORAre& app = Ready(5000);
    OfferGem(RaregemDisplay::kDozaZiz);
    RareGemHarvestDisplay& box = Harvest();
    EXPECT_EQ(box.mHarvestButton->mCoinAmount, 2000) << "priced like a boost";
    EXPECT_EQ(app.GetRareGemType(), RaregemDisplay::kDozaZiz);
    box.ButtonDepress(RareGemHarvestDisplay::BUTTON_HARVEST);
    // Checked before Settle, so the purchase has to happen at the press and not when the screen
    // has left.
    EXPECT_EQ(mBoosts->harvested, (std::vector<int>{6}));
    Settle();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateBoostMenu);
    EXPECT_EQ(app.GetRareGemType(), RaregemDisplay::kDozaZiz) << "kept for the share screen after the game";
    EXPECT_EQ(mBoosts->GetRareGemOwned(), 6);
}

// With 100 coins against a price of 2,000 the button opens a question instead of harvesting. NO,
// button 1001, has to leave both the screen and the gem as they were, so that the same box can be
// answered again with YES, button 1002.
TEST_F(RareGemTest, TooFewCoinsAsksToAddCoinsAndNoKeepsTheOffer) {
    ZorORAre& app = Ready(100);
    OfferGem(RaregemDisplay::kDarozidir);
    RareGemHarvestDisplay& box = Harvest();
    box.ButtonDepress(RareGemHarvestDisplay::BUTTON_HARVEST);
    Nuzo::ActionSheet* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->mMessage, L"Not enough Coins.  Add more Coins?");
    // The answer goes straight to the box under the id of its sheet, without a tap on the sheet.
    box.DialogButtonDepress(RareGemHarvestDisplay::kSheetNoCoins, 1001);
    Settle();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateHarvest);
    EXPECT_EQ(app.GetRareGemType(), RaregemDisplay::kDarozidir);
    // YES opens the coin store of the harvest screen.
    box.DialogButtonDepress(RareGemHarvestDisplay::kSheetNoCoins, 1002);
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateCoinStoreFromHarvest);
}

// Abandoning costs nothing, so the few coins do not matter. The offer is gone at once, before the
// screen has changed; then the way leads to the boosts just as after a harvest.
TEST_F(RareGemTest, AbandonDropsTheOffer) {
    ZorORAre& app = Ready(100);
    OfferGem(RaregemDisplay::kVevarezIriri);
    Harvest().ButtonDepress(RareGemHarvestDisplay::BUTTON_ABANDON);
    EXPECT_EQ(mBoosts->destroyed, 1);
    EXPECT_EQ(app.GetRareGemType(), 0);
    Settle();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateBoostMenu);
}

TEST_F(RareGemTest, ButtonsWaitUntilTheBoxHasEntered) {
    ZorORAre& app = Ready(5000);
    app.SetRareGemType(RaregemDisplay::kDarozidir);
    // The state is requested but not given time to settle, unlike with Enter(), so the press meets
    // a box still on its way in. The 5,000 coins rule out a lack of money as the reason that
    // nothing is harvested.
    app.GotoInterfaceState(Nuzo::kStateHarvest);
    Harvest().ButtonDepress(RareGemHarvestDisplay::BUTTON_HARVEST);
    EXPECT_TRUE(mBoosts->harvested.empty());
}

// SHARE without an id posts nothing and puts up a waiting sheet. The id brings no call to the box;
// the next frame finds it, posts once, and clears the sheet, the owned gem and the offered type
// together.
TEST_F(RareGemTest, ShareWaitsForTheShareIdThenPosts) {
    ZorORAre& app = Ready(5000);
    mBoosts->owned = 5;
    app.SetRareGemType(RaregemDisplay::kDarozidir);
    // Set before the screen is entered, so that an id left from elsewhere cannot make it post at
    // once.
    SetShareId("NONE");
    Enter(Nuzo::kStateShareRareGem);
    RareGemShareDisplay& box = Share();
    EXPECT_EQ(box.mGemType, RaregemDisplay::kDarozidir);
    box.ButtonDepress(RareGemShareDisplay::BUTTON_SHARE);
    ASSERT_NE(box.mPostSheet, nullptr);
    EXPECT_EQ(OpenSheet()->mMessage, L"Creating Post...");
    SheetUp();
    EXPECT_EQ(mBoosts->posts, 0);
    SetShareId("r-42");
    Frame();
    EXPECT_EQ(mBoosts->posts, 1);
    EXPECT_EQ(box.mPostSheet, nullptr);
    EXPECT_EQ(mBoosts->GetRareGemOwned(), 0);
    EXPECT_EQ(app.GetRareGemType(), 0);
    Settle();
    EXPECT_NE(app.mCurrentState, Nuzo::kStateShareRareGem);
    SetShareId("NONE");
}

// An open post sheet is what makes the screen wait for an id. Once the network error has closed
// it, a late id must not post, because the player no longer has a share under way.
TEST_F(RareGemTest, AShareIdArrivingAfterThePostSheetClosedActsOnNothing) {
    ZorORAre& app = Ready(5000);
    app.SetRareGemType(RaregemDisplay::kVevarezIriri);
    SetShareId("NONE");
    Enter(Nuzo::kStateShareRareGem);
    RareGemShareDisplay& box = Share();
    box.ButtonDepress(RareGemShareDisplay::BUTTON_SHARE);
    SheetUp();
    // The network fails: its sheet closes the post sheet, which reports -1.
    mBoosts->Announce(Nuzo::FB_NET_ERROR);
    // Long enough for one sheet to close and the next to open.
    for (int frame = 0; frame < 40; ++frame) Frame();
    EXPECT_EQ(box.mPostSheet, nullptr) << "the closed sheet is forgotten";
    ASSERT_NE(OpenSheet(), nullptr);
    EXPECT_EQ(OpenSheet()->mMessage, L"Network connection error.  Please try again later.");
    SetShareId("r-43");
    // In the test above one frame was enough to post, so five without a post show that the id is
    // ignored.
    for (int frame = 0; frame < 5; ++frame) Frame();
    EXPECT_EQ(mBoosts->posts, 0);
    // Back online: the network sheet closes by itself and the screen stays.
    mBoosts->Announce(Nuzo::FB_SYNCHRONIZED);
    for (int frame = 0; frame < 40; ++frame) Frame();
    EXPECT_EQ(OpenSheet(), nullptr);
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateShareRareGem);
    // The pointer is cleared along with the sheet, so that it does not outlive what it points to.
    EXPECT_EQ(Screen<Nuzo::RaregemShare>(ZorORAre::SLOT_SHARE).mNetworkSheet, nullptr);
    SetShareId("NONE");
}

TEST_F(RareGemTest, NoSharesOkayLeadsToTheBoosts) {
    ZorORAre& app = Ready(0);
    Enter(Nuzo::kStateNoShares);
    auto& screen = Screen<Nuzo::RareGemsNoShares>(ZorORAre::SLOT_NO_SHARES);
    screen.mDisplay->ButtonDepress(0);
    Settle();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateBoostMenu);
}

// The harvest box for each gem in both orientations: the layout's relations
// and the picture a player sees.
TEST_F(RareGemTest, HarvestLayoutForEachGemInBothOrientations) {
    struct Shot {
        int gem;
        bool landscape;
        const char* file;
    } shots[] = {
        {5, false, "harvest_darozidir_portrait.png"}, {6, false, "harvest_dozaziz_portrait.png"},
        {7, false, "harvest_iriri_portrait.png"},     {5, true, "harvest_darozidir_landscape.png"},
        {6, true, "harvest_dozaziz_landscape.png"},   {7, true, "harvest_iriri_landscape.png"},
    };
    Ready(12345);
    struct Layout {
        int textY, harvestY, offerY;
    };
    std::map<std::pair<int, bool>, Layout> layouts;
    for (const Shot& shot : shots) {
        // The turn comes before the offer, so that the box is laid out for the orientation it is
        // shown in.
        Turn(shot.landscape);
        OfferGem(shot.gem);
        for (int frame = 0; frame < 30; ++frame) Frame();
        RareGemHarvestDisplay& box = Harvest();
        layouts[{shot.gem, shot.landscape}] = {box.mText->mY, box.mHarvestButton->mY, box.mOfferY};
        const Nuzo::CapturedFrame frame = Capture();
        EXPECT_EQ(Golden(frame, shot.file), "") << shot.file;
        EXPECT_EQ(frame.width, shot.landscape ? 480 : 320) << shot.file << ": upright, as the player sees it";
        auto pixel = [&](int x, int y) { return frame.PixelAt(x, y); };
        // The blue panel at a corner, the gem's picture at its place.
        const uint8_t* panel = pixel(box.mWidth / 2, box.mHeight - 8);
        // Blue has to exceed red by more than 30, which allows for shading in the panel.
        EXPECT_GT(panel[2], panel[0] + 30) << shot.file << ": blue panel";
        // Upright the picture is centred; turned it stands in the left part, at 132 for a box 480
        // wide.
        const int offerX = shot.landscape ? static_cast<int>(0.25 * box.mWidth + 12) : box.mWidth / 2;
        const uint8_t* offer = pixel(offerX, box.mOfferY + 80);
        // The picture may have blue in it; the check fails only if blue leads both red and green
        // by more than 30, as on bare panel.
        EXPECT_FALSE(offer[2] > offer[0] + 30 && offer[2] > offer[1] + 30) << shot.file << ": the picture, not the panel";
        // Leaves the harvest screen so that the next gem enters it afresh.
        Enter(Nuzo::kStateBoostMenu);
    }
    Turn(false);
    const Layout &iriri = layouts[{7, false}], &dozaziz = layouts[{6, false}];
    EXPECT_EQ(dozaziz.harvestY - iriri.harvestY, 15) << "the Vevarez Iriri's buttons stand 15 pixels higher";
    EXPECT_GT(iriri.textY - iriri.offerY, dozaziz.textY - dozaziz.offerY) << "its text 10 pixels lower";
    // The text is measured from the offer's top in each box, so a shift of the whole offer drops
    // out. If the text stands 100 below it for one gem, it stands 110 below for the other.
    EXPECT_EQ((iriri.textY - iriri.offerY) - (dozaziz.textY - dozaziz.offerY), 10);
}

} // namespace
