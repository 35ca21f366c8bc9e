// The boost menu's answers: its buttons and the shelf's, PLAY's purchases,
// and the online service's and coin store's events.
#include "source/onlinescreens/BoostBuyMenu.h"

#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/interface/ActionSheet.h"
#include "source/interface/InterfaceStates.h"
#include "source/online/FacebookInterface.h"
#include "source/online/coins/CoinStoreInterface.h"
#include "source/onlinescreens/BoostStoreErrorWidget.h"
#include "source/onlinescreens/BoostStoreShelf.h"
#include "source/onlinescreens/CoinStoreGate.h"
#include "source/onlinescreens/CoinsCounter.h"
#include "source/interface/MakerAddresses.h"
#include "source/onlinescreens/ThankYouScreen.h"

namespace Nuzo {

namespace {

constexpr int kSheetOk = 1002;
constexpr int kSheetCancelOk = 1003;
constexpr int kSheetFailedOk = 1000;

constexpr float kBoostBoxFadeSeconds = 0.4f;
constexpr float kBoxStoreFadeSeconds = 0.6f;

const wchar_t* const kFirstWaitText = L"Please wait\nContacting Server.  ";

} // namespace

// ---------------------------------------------------------------------------
// Buttons

void CBoostBuyMenu::ButtonPress(int id) {
    // The shelf's buttons sound when they are released.
    if (id >= BUTTON_PLAY) mGame->PlaySample(SOUND_CLICK);
}

void CBoostBuyMenu::DialogButtonPress(int, int) { mGame->PlaySample(SOUND_CLICK); }

// Acts on the release of a button. The named buttons return from the switch; the rest are sorted
// by range, 0 to 4 for the buy buttons and 6 to 8 for the slots, so id 7 becomes PressSlot(1). A
// named id inside these ranges would win over the shelf.
void CBoostBuyMenu::ButtonDepress(int id) {
    if (mDisabled) return;
    switch (id) {
    case BUTTON_PLAY: PressPlay(); return;
    case BUTTON_BACK: mGame->GotoInterfaceState(kStateHub); return;
    case BUTTON_INFO: mGame->GotoInterfaceState(kStateTurboOptionsFromBoosts); return;
    case BUTTON_COINS:
        TryOpenCoinStore(*mGame, kStateCoinStoreFromBoosts, this,
                         L"Unable to retrieve information from the server. Please check your internet connection.");
        return;
    default: break;
    }
    if (id >= 0 && id < BoostStoreShelf::kBoostCount) PressBuyButton(id);
    else if (id >= BoostStoreShelf::kFirstSlotId && id < BoostStoreShelf::kFirstSlotId + BoostStoreShelf::kSlotCount)
        PressSlot(id - BoostStoreShelf::kFirstSlotId);
}

void CBoostBuyMenu::PresentSheet(int sheet, const std::wstring& text, int button, bool cancelStyle) {
    auto* actionSheet = new ActionSheet(sheet, this, mGame, true);
    actionSheet->SetText(text);
    if (cancelStyle) actionSheet->SetCancelButton(button, L"OK");
    else actionSheet->AddButton(button, L"OK");
    actionSheet->Present();
}

// Returns true only when another boost comes into focus. Tapping the same boost again returns
// early, so its running timer is not restarted.
bool CBoostBuyMenu::FocusDescription(int boost) {
    if (boost == mDescriptionIndex) return false;
    mDescriptionIndex = boost;
    mDescriptionTimer = kDescriptionTicks;
    ShowDescription(boost);
    return true;
}

void CBoostBuyMenu::RefuseBoost(int boost) {
    mGame->PlaySample(SOUND_BOOST_BAD_CLICK);
    PresentSheet(SHEET_BOOSTS, mBoostShelf->boostBuyReason(boost), kSheetOk, false);
}

// One button serves both ways: a boost that can be bought goes on the shelf, one that sits there
// at full charge is taken back, and the rest get a refusal. No purchase reaches the service here;
// the choice stays on the shelf until PLAY.
void CBoostBuyMenu::PressBuyButton(int boost) {
    if (!ShopReady()) return;
    const int price = mGame->mFacebookInterface->getPriceForBoost(boost);
    if (FocusDescription(boost)) mBoostShelf->mHighlightedBoost = boost;
    if (mBoostShelf->canBuyBoost(boost)) {
        mGame->PlaySample(SOUND_BOOST_BOUGHT);
        mBoostShelf->NotifyBoostPurchased(boost, true);
        // Choosing adds the price and taking back subtracts the same amount, so a boost of 3000
        // chosen and returned leaves the counter where it was.
        mCoinsCounter->AdjustCoinTotal(price);
    } else if (mBoostShelf->canSellBoost(boost)) {
        mGame->PlaySample(SOUND_BOOST_SOLD);
        mBoostShelf->NotifyBoostSold(boost);
        mCoinsCounter->AdjustCoinTotal(-price);
    } else if (!mBoostShelf->IsBuyButtonAnimating(boost)) {
        // Only for a button at rest: a tap while it still animates brings neither the bad-click
        // sound nor a sheet.
        RefuseBoost(boost);
    }
}

// A tap on a slot can take its boost back or be refused, but it never buys.
void CBoostBuyMenu::PressSlot(int slot) {
    if (!ShopReady()) return;
    const int boost = mBoostShelf->GetBoostIDFromSellButton(slot);
    // An empty slot, or a number outside 0 to 2, answers with a negative id and the tap does
    // nothing.
    if (boost < 0) return;
    const int price = mGame->mFacebookInterface->getPriceForBoost(boost);
    // The highlight stays: it catches up at the next rotation.
    FocusDescription(boost);
    if (mBoostShelf->canSellBoost(boost)) {
        mGame->PlaySample(SOUND_BOOST_SOLD);
        mBoostShelf->NotifyBoostSold(boost);
        mCoinsCounter->AdjustCoinTotal(-price);
    } else if (!mBoostShelf->IsSellButtonAnimating(slot)) {
        RefuseBoost(boost);
    }
}

// Buys the owed boosts one after another and then starts the game. A refused purchase ends the
// method before the start; when the shop is not ready, the whole block is skipped and the game
// starts with no purchase made.
void CBoostBuyMenu::PressPlay() {
    if (ShopReady()) {
        // Checked ahead of the loop, so a lack of coins stops PLAY before the first boost is
        // bought.
        if (!mCoinsCounter->canBuyBoost()) {
            PresentSheet(SHEET_BOOSTS,
                         L"Not enough Coins.  Please add more Coins via the Coin Store or remove unpaid Boosts.",
                         kSheetOk, false);
            return;
        }
        FacebookInterface& service = *mGame->mFacebookInterface.get();
        for (int slot = 0; slot < BoostStoreShelf::kSlotCount; ++slot) {
            // Only the boosts the register charges for: a boost with charges
            // left is paid, and the service refuses to sell it again.
            if (!mBoostShelf->IsSlotOwed(slot)) continue;
            const int boost = mBoostShelf->GetBoostIDFromSellButton(slot);
            if (service.buyBoost(boost)) continue;
            // What was bought so far now holds charges: the shelf and the
            // register show it, and the player decides again.
            PresentSheet(SHEET_BOOSTS, service.boostBuyReason(boost), kSheetOk, false);
            // Update first, total second: GetOwedAmount reads the slot flags that
            // UpdateBoostStatus rewrites. If the first of two boosts was bought and the second
            // refused, the first slot turns paid and the register shows the second price alone.
            mBoostShelf->UpdateBoostStatus();
            mCoinsCounter->SetRegisterTotal(mBoostShelf->GetOwedAmount());
            return;
        }
    }
    StartGame();
}

void CBoostBuyMenu::StartGame() {
    mCoinsCounter->SetRegisterTotal(0);
    mGame->mGameMode = ZorORAre::kModeOneMinute;
    mGame->NewGame();
}

// ---------------------------------------------------------------------------
// The online service and the coin store

void CBoostBuyMenu::facebookStatus(FacebookStatus status) {
    // Kept before it is overwritten, because the way the box disappears below depends on it: it
    // fades after an update and vanishes at once otherwise.
    const FacebookStatus previous = mFacebookStatus;
    mFacebookStatus = status;
    if (status == FB_SYNCHRONIZED) {
        mBoostShelf->UpdateBoostStatus();
        mCoinsCounter->SetRegisterTotal(mBoostShelf->GetOwedAmount());
        if (previous == FB_UPDATING) mMessageBox->FadeOut(0.0f, kBoostBoxFadeSeconds);
        else mMessageBox->SetVisible(false);
        mMessageBox->SetDisabled(true);
    } else if (status == FB_UPDATING) {
        mMessageBox->SetMessage(kFirstWaitText);
        mMessageBox->FadeIn(0.0f, kBoostBoxFadeSeconds);
    }
}

// The box is shared by the closed shop and a running update. An opening shop therefore leaves it
// alone during FB_UPDATING, where the wait text is still needed; facebookStatus takes it away on
// FB_SYNCHRONIZED.
void CBoostBuyMenu::boostShoppeOpened(bool open) {
    mShopOpen = open;
    if (!open) mMessageBox->FadeIn(0.0f, kBoostBoxFadeSeconds);
    else if (mFacebookStatus != FB_UPDATING) mMessageBox->FadeOut(0.0f, kBoostBoxFadeSeconds);
}

void CBoostBuyMenu::boostShoppeMessageChanged(const std::wstring& text) {
    // A text that arrives during an update is dropped here, not kept for later, so the wait text
    // stays in the box.
    if (mFacebookStatus != FB_UPDATING) mMessageBox->SetMessage(text);
}

void CBoostBuyMenu::coinBalanceChanged(int balance) { mCoinsCounter->SetCoinTotal(balance, false); }

void CBoostBuyMenu::coinStoreStatus(int status) {
    switch (status) {
    case COIN_STORE_PURCHASE_FAILED:
        PresentSheet(SHEET_PURCHASE,
                     L"Connection error.  Your account was not charged.\nPlease check your internet connection.",
                     kSheetFailedOk, true);
        break;
    case COIN_STORE_PURCHASE_VALIDATED: mGame->GotoInterfaceState(kStateThankYou); break;
    case COIN_STORE_VALIDATION_DECLINED:
        PresentSheet(SHEET_PURCHASE, ValidationDeclinedText(), kSheetCancelOk, true);
        break;
    case COIN_STORE_VALIDATION_FAILED:
        PresentSheet(SHEET_PURCHASE, L"A connection error has occurred. Please check your internet connection.",
                     kSheetCancelOk, true);
        break;
    default: break;
    }
    // Runs after each status, the ones the switch passes over included. The test keeps a box that
    // is already hidden or faded out from starting another fade.
    if (mMessageBox->mVisible && mMessageBox->mAlpha > 0.0f) mMessageBox->FadeOut(0.0f, kBoxStoreFadeSeconds);
}

void CBoostBuyMenu::buyCoinResult(const int& coins) { SetThankYouCoinsBought(*mGame, coins); }

} // namespace Nuzo
