/*
 * Runs a purchase from the tap on a buy button to its result, and covers the wait with a message
 * box. The mReady flag is the gate: a synchronised service report sets it, while starting a
 * purchase or ceasing to listen clears it. Store results arrive through coinStoreStatus and lead
 * to another screen or a sheet, whose button id then decides whether the player leaves. Update
 * animates the waiting text and counts idle ticks, which a press on a button other than back
 * resets.
 */
#include "source/onlinescreens/CoinStore.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/interface/ActionSheet.h"
#include "source/interface/PodSpecialButtons.h"
#include "source/online/FacebookInterface.h"
#include "source/online/coins/CoinStoreInterface.h"
#include "source/onlinescreens/BoostStoreErrorWidget.h"
#include "source/onlinescreens/CoinStoreShelf.h"
#include "source/onlinescreens/CoinsCounter.h"
#include "source/onlinescreens/ImageSize.h"
#include "source/onlinescreens/OnlineBackdrop.h"
#include "source/onlinescreens/OnlineSheets.h"
#include "source/onlinescreens/ThankYouScreen.h"
#include "source/interface/MakerAddresses.h"
#include "source/interface/InterfaceStates.h"

#include <cstdio>

namespace Nuzo {

namespace {

constexpr float kStoreBoxFadeSeconds = 0.6f;
constexpr int kBackdropShadeAlpha = 167;

const wchar_t* const kConnectionErrorText =
    L"A connection error has occurred. Please return to the leaderboard screen and press the refresh button to try "
    L"again.";
// Spaces pad the shorter texts, so all three have the same number of characters.
const wchar_t* const kDots[] = {L"Please wait\nContacting Server.  ", L"Please wait\nContacting Server.. ",
                                L"Please wait\nContacting Server..."};

// The id given to the OK button decides what closing the sheet does, since DialogButtonDepress
// looks at nothing else: kSheetButtonCancel leads to the hub, another id leaves the player in the
// store.
void PresentSheet(int sheetId, int buttonId, DialogListener* listener, DialogHost* app, const std::wstring& text) {
    auto* sheet = new ActionSheet(sheetId, listener, app, true);
    sheet->SetText(text);
    sheet->SetCancelButton(buttonId, L"OK");
    sheet->Present();
}

} // namespace

CoinStore::CoinStore(ZorORAre* app) : OnlineListeningScreen(app), mGame(app) {
    Image* back = IMAGE_BACK_BUTTON_UNSELECTED;
    mBackButton = new PodSpecialButton(kBackButtonId, 0, 0, back, IMAGE_BACK_BUTTON_SELECTED, nullptr, this, false,
                                       nullptr, true);
    mBackButton->Resize(0, 0, WidthOf(back), HeightOf(back));
    AddWidget(mBackButton);
    mCoinShelf = new CoinStoreShelf(app, this, this);
    AddWidget(mCoinShelf);
    mCoinsCounter = new CoinsCounter(-1, false, false, false, app->mFacebookInterface.get(), this);
    AddWidget(mCoinsCounter);
    mMessageBox = new BoostStoreErrorWidget();
    mMessageBox->SetVisible(false);
    mMessageBox->SetDisabled(true);
    // The box only tells: taps go through to the shelf, which refuses them
    // while a purchase runs. The screen's SetDisabled enables its children.
    mMessageBox->mTouchable = false;
    AddWidget(mMessageBox);
    // The counter follows every balance the service reports, shown or not.
    if (FacebookInterface* service = app->mFacebookInterface.get()) service->addBoostListener(this);
    ListenWhileShown(this, nullptr, this);
}

// Both kinds of listening end before the children are deleted, because the callbacks use the
// counter and the message box through plain pointers.
CoinStore::~CoinStore() {
    StopListening();
    if (FacebookInterface* service = mGame->mFacebookInterface.get()) service->removeBoostListener(this);
    mFade.Clear();
    RemoveAllWidgets(true, true);
}

// Reads the state the store is in now, so it has to be called before the screen changes. A state
// that is neither the hub's nor the boost menu's entry falls through to the harvest.
int CoinStore::ReturnState() const {
    if (mInterfaceState == kStateCoinStoreFromHub) return kStateHub;
    if (mInterfaceState == kStateCoinStoreFromBoosts) return kStateBoostMenu;
    return kStateHarvest;
}

// ---------------------------------------------------------------------------
// Life cycle and layout

void CoinStore::ListeningStarted() { mIdleTicks = 0; }

// A purchase needs a new synchronised report once listening has stopped, even if the service was
// synchronised before.
void CoinStore::ListeningStopped() { mReady = false; }

void CoinStore::SetDisabled(bool disabled) {
    InterfaceWidget::SetDisabled(disabled);
    mCoinShelf->SetDisabled(disabled);
    mCoinsCounter->SetDisabled(disabled);
}

void CoinStore::SetupForState(int state, int visible, int landscape) {
    InterfaceWidget::SetupForState(state, visible, landscape);
    const int W = mGame->mWidth, H = mGame->mHeight;
    Resize(0, 0, W, H);
    mBackButton->Move(0, landscape != 0 ? 277 : 436);
    mCoinShelf->SetupForState(state, visible, landscape);
    mCoinsCounter->SetupForState(state, visible, landscape);
    // Centres the box from its current size: on a screen 320 wide, a box 200 wide goes to x 160 -
    // 100 = 60.
    mMessageBox->Move(W / 2 - mMessageBox->mWidth / 2, H / 2 - mMessageBox->mHeight / 2);
}

void CoinStore::TransitionInToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionInToState(state, visible, landscape);
    // The slides end at 0.4 in portrait and 0.5 in landscape, both inside the 0.6 given to the
    // transaction timer below.
    const float end = landscape == 0 ? 0.4f : 0.5f;
    mBackButton->SlideIn(landscape == 0 ? TRANSITION_SUBTYPE_LEFT : TRANSITION_SUBTYPE_BOTTOM, 0.0f, end);
    mCoinsCounter->SlideIn(TRANSITION_SUBTYPE_TOP, 0.0f, end);
    mCoinShelf->SlideIn(TRANSITION_SUBTYPE_TOP, 0.0f, end);
    OnlineBackdrop::SetFadeKeys(mFade, true);
    BeginTransactionTimer(0.6f);
}

void CoinStore::TransitionOutToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionOutToState(state, visible, landscape);
    mBackButton->FadeOut(0.0f, 0.5f);
    mCoinsCounter->FadeOut(0.0f, 0.5f);
    mCoinShelf->FadeOut(0.0f, 0.5f);
    OnlineBackdrop::SetFadeKeys(mFade, false);
    BeginTransactionTimer(0.5f);
    // The box is hidden at once instead of fading with the others, so a wait message does not
    // linger over the next screen.
    mMessageBox->SetVisible(false);
}

// ---------------------------------------------------------------------------
// Update and drawing

void CoinStore::Update() {
    InterfaceWidget::Update();
    // The test reads the timer before lowering it. After a reset to 50, the values 50 down to 1
    // pass without a change and 0 triggers the next text, so the text changes every 51 updates.
    // The first update triggers at once and moves the phase from 0 to 1, which shows two dots.
    if (mDotsTimer-- <= 0) {
        mDotsTimer = kDotsTicks;
        mDotsPhase = (mDotsPhase + 1) % 3;
        mMessageBox->SetMessage(kDots[mDotsPhase]);
    }
    // The increment stands first in the condition, so idle time is counted even while the other
    // tests fail. If the limit is reached during a transition, the screen leaves on the first
    // update after it that meets them all. At 100 ticks a second, 60000 ticks are ten minutes.
    if (mIdleTicks++ >= kIdleTicks && mInterfaceVisible == 1 && !mTransactionInProgress &&
        mGame->mTransactionCount == 0) {
        // Reset before leaving, or the next update could ask for the same state change again.
        mIdleTicks = 0;
        mGame->GotoInterfaceState(ReturnState());
    }
}

void CoinStore::Draw(Graphics* g) {
    if (mInterfaceVisible == 0) return;
    OnlineBackdrop::DrawDimmed(g, *mGame, OnlineBackdrop::FadeAt(mFade, TransactionTick()), kBackdropShadeAlpha);
}

// ---------------------------------------------------------------------------
// Buttons and sheets

void CoinStore::ButtonPress(int) { mGame->PlaySample(SOUND_CLICK); }

void CoinStore::DialogButtonPress(int, int) { mGame->PlaySample(SOUND_CLICK); }

void CoinStore::ButtonDepress(int id) {
    if (mDisabled) return;
    // Back is handled before the purchase tests, so it works while a purchase is running too.
    if (id == kBackButtonId) {
        mGame->GotoInterfaceState(ReturnState());
        return;
    }
    mIdleTicks = 0;
    CoinStoreInterface* store = mGame->mCoinStoreInterface.get();
    const bool available = store != nullptr && store->CoinStoreAvailable();
    // Turns the button id back into a product index, the reverse of what PopulateShelf does. With
    // six products, ids 2 to 7 become 0 to 5; id 1 becomes -1 and is rejected by the range test
    // below.
    const int product = id - CoinStoreShelf::kFirstProductButton;
    const bool isProduct = product >= 0 && product < mCoinShelf->GetTotalProducts();
    if (isProduct && mReady && available) {
        // Cleared before the purchase starts, so a second tap is refused until the service reports
        // itself synchronised again.
        mReady = false;
        mMessageBox->SetMessage(L"Please wait\nContacting Server...");
        mMessageBox->FadeIn(0.0f, kStoreBoxFadeSeconds);
        store->MakePurchase(product);
        return;
    }
    std::printf("%s\n", mReady ? "BUY FAILED!!! Button ID is incorrect in Coin store widget!"
                               : "BUY FAILED!!! Already buying coins or network updating is in place!");
    // Only an unavailable store brings up a sheet. A tap that comes too early while the store is
    // available is logged and otherwise ignored.
    if (!available) PresentConnectionSheet();
}

void CoinStore::DialogButtonDepress(int, int button) {
    // Leads to the hub whichever way the store was entered, unlike the back button, which uses
    // ReturnState.
    if (button == kSheetButtonCancel) mGame->GotoInterfaceState(kStateHub);
}

void CoinStore::PresentConnectionSheet() {
    PresentSheet(kSheetConnection, kSheetButtonCancel, this, mGame, kConnectionErrorText);
}

// ---------------------------------------------------------------------------
// The coin store's and the service's events

void CoinStore::coinStoreStatus(int status) {
    switch (status) {
    case COIN_STORE_PURCHASE_VALIDATED:
        // Only the entry from the harvest has its own thank-you state; the hub and the boost menu
        // share the other.
        mGame->GotoInterfaceState(mInterfaceState == kStateCoinStoreFromHarvest ? kStateThankYouForHarvest : kStateThankYou);
        break;
    case COIN_STORE_VALIDATION_FAILED:
        PresentSheet(kSheetPurchase, kSheetButtonCancel, this, mGame, kConnectionErrorText);
        break;
    case COIN_STORE_VALIDATION_DECLINED:
        PresentSheet(kSheetPurchase, kSheetButtonCancel, this, mGame, ValidationDeclinedText());
        break;
    case COIN_STORE_PURCHASE_FAILED:
        // Nothing was charged: OK leaves the player in the store.
        PresentSheet(kSheetPurchase, kSheetButtonDanger, this, mGame,
                     L"Connection error.  Your account was not charged.\nPlease try again.");
        break;
    default: break;
    }
    // Runs for every status, including those the switch ignores, so any report from the store ends
    // the wait message. The alpha test avoids starting a fade on a box that is already invisible.
    if (mMessageBox->mAlpha > 0.0f) mMessageBox->FadeOut(0.0f, kStoreBoxFadeSeconds);
}

void CoinStore::facebookStatus(FacebookStatus status) {
    if (status == FB_UPDATING) {
        mMessageBox->FadeIn(0.0f, kStoreBoxFadeSeconds);
    } else if (status == FB_SYNCHRONIZED) {
        // The box is closed only if the previous report was FB_UPDATING. A repeated synchronised
        // report therefore leaves a box raised by a purchase alone.
        if (mFacebookStatus == FB_UPDATING) mMessageBox->FadeOut(0.0f, kStoreBoxFadeSeconds);
        mReady = true;
    } else {
        PresentConnectionSheet();
    }
    // Stored last, because the test above needs the previous status.
    mFacebookStatus = status;
}

// The immediate flag makes the figure jump to the new balance without rolling.
void CoinStore::coinBalanceChanged(int balance) { mCoinsCounter->SetCoinTotal(balance, true); }

void CoinStore::buyCoinResult(const int& coins) { SetThankYouCoinsBought(*mGame, coins); }

} // namespace Nuzo
