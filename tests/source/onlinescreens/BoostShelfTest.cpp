// The boost shelf's rules on the real menu: which boost can be chosen or
// taken back, what the register owes, the refusal texts, how a synchronised
// status reconciles the slots with the service's charges, and the buttons'
// count animation and fill.

#include "source/profile/Profile.h"
#include "tests/source/onlinescreens/BoostFixture.h"

namespace {

using Nuzo::BoostStoreShelf;
using Nuzo::PodBoostButton;

// Checks the shelf's rules by laying its slots by hand, setting the service's charges, or both,
// and then reading what the shelf makes of them. A SlotState describes one slot, and Lay writes it
// to the slot's sell button and to the buy button of the same boost. The rule queries can then be
// asked at once, while UpdateBoostStatus first compares the slots with the charges in mBoosts and
// the profile's auto-renew setting. Ready comes first in each shelf test, because Shelf() reaches
// into the running application. Counts advance only when a test calls Update.
struct SlotState {
    int boost = -1;
    int charge = 0;
    bool unpaid = true;
    bool pending = false;
};

class BoostShelfTest : public ZrTest::BoostFixture {
protected:
    // The shelf as the test describes it, at rest (no count running).
    void Lay(BoostStoreShelf& shelf, const std::vector<SlotState>& slots) {
        // The tables lay one row after another on the same shelf, so slots that a row doesn't name
        // must be emptied first.
        shelf.ClearSelectedBoosts();
        for (size_t i = 0; i < slots.size(); ++i) {
            Nuzo::PodBoostSellButton& slot = *shelf.mSellButtons[i];
            slot.mBoostId = slots[i].boost;
            slot.SetCharge(slots[i].charge, slots[i].pending, true);
            // Set again so that the id stands whatever SetCharge did to it: a slot gives up its
            // boost when its count reaches 0.
            slot.mBoostId = slots[i].boost;
            slot.mSellableFlag = slots[i].unpaid;
            // An empty slot's -1 has no buy button, and the cast would turn it into a huge index.
            if (slots[i].boost >= 0) shelf.mBuyButtons[static_cast<size_t>(slots[i].boost)]->SetCharge(slots[i].charge, true);
        }
    }
};

const std::wstring kSelected = L"You have selected this Boost already.";
const std::wstring kCharges = L"You have charges remaining of this Boost.  Once you're out of charges, you can purchase "
                              L"it again to use this Boost for 3 more games!";
const std::wstring kFull = L"You already have 3 Boosts selected.  A maximum of 3 Boosts can be selected at once.";
// The text that comes back when nothing stops the purchase: in the table below it goes with canBuy
// being true.
const std::wstring kOther = L"Not reading this";

// In these rows a slot is owed for when it is unpaid and holds the full 3 charges. Boosts 0, 2 and
// 3 cost 100, 300 and 400, so all three owe 800, and with the first two paid only 400 is left. An
// unpaid slot with 1 charge owes nothing and can't be sold either.
TEST_F(BoostShelfTest, RulesPerSlotState) {
    // Boost 1 (Detonate, 200 coins) is the one asked about.
    struct Row {
        const char* name;
        std::vector<SlotState> slots;
        bool canBuy, canSell;
        int owed;
        std::wstring reason;
    } rows[] = {
        {"empty shelf", {}, true, false, 0, kOther},
        {"chosen in this visit", {{1, 3, true, true}}, false, true, 200, kSelected},
        {"chosen again by auto-renew", {{1, 3, true, false}}, false, true, 200, kSelected},
        {"charges left, paid", {{1, 2, false, false}}, false, false, 0, kCharges},
        {"charges left, unpaid", {{1, 1, true, false}}, false, false, 0, L""},
        {"three others chosen", {{0, 3, true, true}, {2, 3, true, true}, {3, 3}}, false, false, 800, kFull},
        {"three others, two paid", {{0, 2, false}, {2, 1, false}, {3, 3}}, false, false, 400, kFull},
        {"other two chosen", {{0, 3}, {2, 3}}, true, false, 400, kOther},
    };
    Ready(1000);
    BoostStoreShelf& shelf = Shelf();
    for (const Row& row : rows) {
        Lay(shelf, row.slots);
        EXPECT_EQ(shelf.GetOccupiedSlots(), static_cast<int>(row.slots.size())) << row.name;
        EXPECT_EQ(shelf.canBuyBoost(1), row.canBuy) << row.name;
        EXPECT_EQ(shelf.canSellBoost(1), row.canSell) << row.name;
        EXPECT_EQ(shelf.GetOwedAmount(), row.owed) << row.name;
        EXPECT_EQ(shelf.boostBuyReason(1), row.reason) << row.name;
    }
}

TEST_F(BoostShelfTest, ALeavingBoostCountsAsOccupiedButCanBeChosenAgain) {
    Ready(1000);
    BoostStoreShelf& shelf = Shelf();
    shelf.ClearSelectedBoosts();
    shelf.NotifyBoostPurchased(1, true);
    // A full count takes 20 ticks, so 25 bring it to rest at 3.
    for (int tick = 0; tick < 25; ++tick) shelf.mSellButtons[0]->Update();
    shelf.NotifyBoostSold(1);
    // One tick starts the count down without ending it, which is the state the next three checks
    // are about.
    shelf.mSellButtons[0]->Update();
    EXPECT_EQ(shelf.GetOccupiedSlots(), 1) << "still drawn while its count runs down";
    EXPECT_TRUE(shelf.IsSellButtonAnimating(0));
    EXPECT_TRUE(shelf.canBuyBoost(1));
    for (int tick = 0; tick < 25; ++tick) shelf.mSellButtons[0]->Update();
    EXPECT_EQ(shelf.GetBoostIDFromSellButton(0), -1) << "the slot empties when the count reaches 0";
}

TEST_F(BoostShelfTest, SynchronisedStatusReconcilesTheSlotWithTheCharges) {
    struct Row {
        const char* name;
        int charges;
        bool autoRenew, pending, paidBefore;
        int slotTarget;
        bool unpaid;
        int buyTarget, owed;
    } rows[] = {
        {"charges left stay, paid", 2, false, false, false, 2, false, 2, 0},
        {"out of charges leaves", 0, false, false, true, 0, true, 0, 0},
        {"chosen this visit stays", 0, false, true, false, 3, true, 3, 200},
        {"auto-renew chooses it again", 0, true, false, true, 3, true, 3, 200},
        {"auto-renew keeps this visit's choice", 0, true, true, false, 3, true, 3, 200},
        {"bought meanwhile: paid", 3, true, true, false, 3, false, 3, 0},
    };
    Nuzo::ZorORAre& app = Ready(1000);
    BoostStoreShelf& shelf = Shelf();
    for (const Row& row : rows) {
        app.mProfile->mAutoRenewBoosts = row.autoRenew;
        // Charges left from the row before would otherwise count as paid boosts and claim slots of
        // their own.
        mBoosts->charges.fill(0);
        mBoosts->charges[1] = row.charges;
        // A boost chosen this visit starts at the full 3, an earlier one at 1, so the first row
        // also shows the slot moving from 1 to the service's 2.
        Lay(shelf, {{1, row.pending ? 3 : 1, !row.paidBefore, row.pending}});
        shelf.UpdateBoostStatus();
        const Nuzo::PodBoostSellButton& slot = *shelf.mSellButtons[0];
        // Holds even for the boost that is leaving: its target is 0, but no tick has run, so the
        // slot hasn't emptied yet.
        EXPECT_EQ(slot.mBoostId, 1) << row.name;
        EXPECT_EQ(slot.mTargetCharge, row.slotTarget) << row.name;
        EXPECT_EQ(slot.mSellableFlag, row.unpaid) << row.name;
        EXPECT_EQ(shelf.mBuyButtons[1]->mTargetCharge, row.buyTarget) << row.name;
        EXPECT_EQ(shelf.GetOwedAmount(), row.owed) << row.name;
    }
}

TEST_F(BoostShelfTest, PaidBoostsOutsideTheSlotsTakeEmptyOrUnpaidSlots) {
    Nuzo::ZorORAre& app = Ready(1000);
    app.mProfile->mAutoRenewBoosts = false;
    BoostStoreShelf& shelf = Shelf();
    // Two chosen this visit; boost 4 bought in an earlier visit with 2 left.
    Lay(shelf, {{0, 3, true, true}, {2, 3, true, true}});
    // Boosts 0 and 2 fill the first two slots without charges at the service, so boost 4 finds
    // only the third one empty.
    mBoosts->charges[4] = 2;
    shelf.UpdateBoostStatus();
    EXPECT_EQ(shelf.GetBoostIDFromSellButton(2), 4);
    EXPECT_FALSE(shelf.mSellButtons[2]->mSellableFlag) << "marked paid";
    // With every slot taken, an unpaid choice makes room for a paid boost;
    // three paid boosts leave a fourth one off the shelf.
    mBoosts->charges[3] = 1;
    // Slot 0 holds the unpaid boost 0 and gives way to boost 3, while boost 4 keeps its slot
    // because it is paid.
    shelf.UpdateBoostStatus();
    EXPECT_EQ(shelf.GetBoostIDFromSellButton(0), 3);
    Lay(shelf, {{0, 1, false}, {2, 1, false}, {4, 1, false}});
    // Every boost in a slot still has a charge and is paid, so boost 3 can push none of them out
    // despite its 2 charges.
    mBoosts->charges = {1, 0, 1, 2, 1, 0, 0, 0};
    shelf.UpdateBoostStatus();
    for (int slot = 0; slot < 3; ++slot) EXPECT_NE(shelf.GetBoostIDFromSellButton(slot), 3);
}

// FillRows needs no application, so this is a plain TEST. The rows are charge / recharge * height:
// 1.5 of 3 at height 48 gives 24, and 0.15 of 3 comes to 2.4 and gives 2. A recharge of 0 or less
// gives 0 rows instead of a division, and 5 of 3 stops at the full 48.
TEST(BoostButtonFill, RowsOfTheFillForTheCharge) {
    struct Row {
        float charge;
        int recharge, height, rows;
    } rows[] = {
        {1.5f, 3, 48, 24}, {3.0f, 3, 48, 48}, {0.15f, 3, 48, 2}, {0.0f, 3, 48, 0},
        // An unknown boost (no recharge yet) and a charge above it.
        {2.0f, 0, 48, 0},  {2.0f, -1, 48, 0}, {5.0f, 3, 48, 48},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PodBoostButton::FillRows(row.charge, row.recharge, row.height), row.rows)
            << row.charge << " of " << row.recharge;
}

TEST_F(BoostShelfTest, ABuyButtonCountsUpToSoldInTwentyTicks) {
    Ready(1000);
    Nuzo::PodBoostBuyButton& button = *Shelf().mBuyButtons[2];
    // Passing true sets the count at once, which gives the run a known start; false lets it run
    // tick by tick.
    button.SetCharge(0, true);
    button.SetCharge(3, false);
    int ticks = 0;
    // The limit of 100 makes a count that never ends fail the check below instead of hanging the
    // test.
    while (button.IsAnimating() && ticks < 100) {
        button.Update();
        ++ticks;
    }
    EXPECT_EQ(ticks, 20);
    EXPECT_EQ(button.mShownCharge, 3.0f);
    // A new target makes a running count jump to its end first.
    button.SetCharge(0, false);
    button.Update();
    button.SetCharge(1, false);
    // The run from 3 to 0 was one tick old when the target became 1, so the count shows the old
    // run's end, 0, and not a value on the way there.
    EXPECT_EQ(button.mShownCharge, 0.0f);
}

} // namespace
