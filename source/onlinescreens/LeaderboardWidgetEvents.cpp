// The hub's answers: its buttons, the sheets and dialogs it opens, the play
// flow, and the online service's and coin store's events.

#include "source/onlinescreens/LeaderboardWidget.h"

#include <algorithm>

#include "NuzoAppFramework/widgets/ScrollWidget.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/interface/InterfaceStates.h"
#include "source/online/ConnectionManager.h"
#include "source/online/FacebookInterface.h"
#include "source/online/coins/CoinStoreInterface.h"
#include "source/online/coins/ViralSharingManager.h"
#include "source/onlinescreens/BoostBuyMenu.h"
#include "source/onlinescreens/CoinsCounter.h"
#include "source/onlinescreens/LeaderboardListWidget.h"
#include "source/onlinescreens/NoNetworkDialog.h"
#include "source/onlinescreens/OnlineSheets.h"
#include "source/onlinescreens/StatsWidget.h"
#include "source/onlinescreens/ThankYouScreen.h"
#include "source/onlinescreens/TurboNotificationWidget.h"
#include "source/interface/MakerAddresses.h"
#include "source/onlinescreens/NoServerWords.h"

namespace Nuzo {

namespace {

// The two answers of GetRareGemOffer that StartGame singles out; with any other value it uses the
// gem written to the out argument.
constexpr int kNoOffer = 0;
constexpr int kFailedOffer = 1;

const wchar_t* const kPostFailedText = L"We were unable to post to your wall. Please check your connection.";

} // namespace

void LeaderboardWidget::UpdateCoinEarned(const int& coins) {
    // The strip keeps the figure until StartGame sets it back to 0.
    if (mNotification != nullptr) mNotification->mCoinsEarned = coins;
}

// ---------------------------------------------------------------------------
// Buttons

void LeaderboardWidget::ButtonPress(int) { mGame->PlaySample(SOUND_CLICK); }

void LeaderboardWidget::ButtonDepress(int id) {
    // Drops taps while the hub is disabled, for example while the feed dialog opened by
    // BUTTON_MEDAL is up.
    if (mDisabled) return;
    FacebookInterface& service = *mGame->mFacebookInterface.get();
    ConnectionManager* connection = ZorORAre::GetConnectionManager();
    switch (id) {
    case BUTTON_PLAY:
        // The dialog comes up only while mNoNetworkShown is false. After that, or without a
        // connection manager, PLAY goes straight to StartGame.
        if (!mNoNetworkShown && connection != nullptr && connection->GetNetworkState() == NETWORK_UNREACHABLE)
            PresentNoNetworkDialog();
        else
            StartGame();
        return;
    case BUTTON_BACK: mGame->GotoInterfaceState(kStateMainMenu); return;
    case BUTTON_INFO: mGame->GotoInterfaceState(kStateTurboOptionsFromHub); return;
    case BUTTON_MEDAL:
        // The feed dialog's end enables the hub again.
        if (service.postLastMedal(false)) SetDisabled(true);
        else PresentOkSheet(SHEET_POST_FAILED, this, mGame, kPostFailedText);
        return;
    case BUTTON_REFRESH:
        if (connection != nullptr) connection->RefreshData(false);
        return;
    case BUTTON_COINS: PressCoinCounter(); return;
    case BUTTON_LOGIN:
        if (service.networkIsReachable()) mGame->GotoInterfaceState(kStateLogin);
        else
            PresentOkSheet(SHEET_LOGIN, this, mGame,
                           L"A network connection is not available.  A connection is required to log in to Facebook "
                           L"and share scores with friends on the leaderboard.");
        return;
    case BUTTON_LOGOUT:
        // Nothing is logged out yet: DialogButtonDepress does that when the answer is
        // kSheetButtonDanger.
        PresentQuestionSheet(SHEET_LOGOUT, this, mGame, L"Are you sure you want to\nlog out?", L"LOGOUT", L"CANCEL");
        return;
    default: return;
    }
}

void LeaderboardWidget::PresentNoNetworkDialog() {
    auto* dialog = new NoNetworkDialog(DIALOG_NO_NETWORK, this, mGame, true);
    if (NoGameServerSet(*mGame->mFacebookInterface))
        dialog->SetText(kNoServerDialogText);
    else
        dialog->SetText(L"No internet connection detected.  Some features are unavailable without internet "
                        L"connectivity.  Please check your connection.");
    dialog->Present();
    // Stays set so that PLAY does not ask again during the same outage. Update clears it when the
    // network is reachable, and DialogButtonDepress when the player cancels.
    mNoNetworkShown = true;
}

void LeaderboardWidget::PressCoinCounter() {
    FacebookInterface& service = *mGame->mFacebookInterface.get();
    CoinStoreInterface* store = mGame->mCoinStoreInterface.get();
    // The store pointer is tested before its methods are called, so a missing store counts as
    // closed. Being logged in is not enough: the data must be synchronized too.
    const bool open = service.networkIsReachable() && store != nullptr && store->CoinStoreAvailable() &&
                      store->CanMakePurchase() && service.isConnected() && service.getStatus() == FB_SYNCHRONIZED;
    if (!open) {
        RefuseCoinStore();
        return;
    }
    // Balance and products are requested before the state change, so both requests are made by the
    // time the store screen is entered.
    service.refreshCoinBalance();
    service.RefreshProducts();
    mGame->GotoInterfaceState(kStateCoinStoreFromHub);
}

void LeaderboardWidget::RefuseCoinStore() {
    FacebookInterface& service = *mGame->mFacebookInterface.get();
    CoinStoreInterface* store = mGame->mCoinStoreInterface.get();
    // The text left when no case below fits: the player is logged in, online and allowed to buy,
    // but the store is not available or the data is not synchronized.
    const wchar_t* text = L"Unable to retrieve information from the server. Please refresh and try again.";
    // The first reason that holds wins, so a player who is both logged out and offline is told to
    // log in.
    if (!service.isConnected()) text = L"Please log in to Facebook to access the Coin Store.";
    else if (!service.networkIsReachable())
        text = L"A network connection is not available.  A connection is required to purchase Coins.";
    else if (store == nullptr || !store->CanMakePurchase())
        text = L"You are not allowed to make purchases in iTunes on this device. Please check your device settings "
               L"and try again.";
    PresentOkSheet(SHEET_COIN_STORE, this, mGame, text);
}

// ---------------------------------------------------------------------------
// Play flow

void LeaderboardWidget::StartGame() {
    // The last game's earnings are over once a new one is asked for, whichever screen comes next.
    mNotification->mCoinsEarned = 0;
    FacebookInterface& service = *mGame->mFacebookInterface.get();
    // With the boost shop closed the game starts at once, without the rare gem and boost screens.
    if (!service.boostShoppeIsOpen()) {
        mGame->mGameMode = ZorORAre::kModeOneMinute;
        mGame->NewGame();
        return;
    }
    int gem = 0;
    ViralSharingManager* sharing = ZorORAre::GetViralSharingManager();
    // Fills gem when there is an offer. Without a sharing manager the result is kNoOffer, which
    // leads to the service's own rare gem check.
    const int offer = sharing != nullptr ? sharing->GetRareGemOffer(gem, true) : kNoOffer;
    if (offer == kNoOffer) {
        if (!service.RaregemHarvastable()) {
            mGame->GotoInterfaceState(kStateBoostMenu);
            return;
        }
        // Type 0 means that no gem is set; one already set is kept. Otherwise the gem last offered
        // comes back, and only without one are the dice rolled: last offered 3 gives 3, last
        // offered 0 gives a new roll.
        if (mGame->GetRareGemType() == 0) {
            const int lastOffered = service.GetRareGemLastOffered();
            mGame->SetRareGemType(lastOffered != 0 ? lastOffered : service.RareGemDiceRoll());
        }
        mGame->GotoInterfaceState(kStateHarvest);
        return;
    }
    // A failed offer leads to its own screen and leaves the rare gem type as it was.
    if (offer == kFailedOffer) {
        mGame->GotoInterfaceState(kStateNoShares);
        return;
    }
    // An offered gem replaces any type set before, unlike the dice roll above, which only fills an
    // empty one.
    mGame->SetRareGemType(gem);
    mGame->GotoInterfaceState(kStateHarvest);
}

// ---------------------------------------------------------------------------
// Dialogs

void LeaderboardWidget::DialogButtonPress(int, int) { mGame->PlaySample(SOUND_CLICK); }

// What button means depends on the dialog: a row index from the friends list, a result code from
// the others handled here.
void LeaderboardWidget::DialogButtonDepress(int dialog, int button) {
    if (mDisabled) return;
    FacebookInterface& service = *mGame->mFacebookInterface.get();
    switch (dialog) {
    case DIALOG_NO_NETWORK:
        // Connected and play offline both go on to the game with mNoNetworkShown still set; cancel
        // clears it, so the next PLAY asks again.
        if (button == NoNetworkDialog::RESULT_PLAY_OFFLINE || button == NoNetworkDialog::RESULT_CONNECTED) StartGame();
        else if (button == NoNetworkDialog::RESULT_CANCEL) mNoNetworkShown = false;
        return;
    case DIALOG_FRIENDS_LIST:
        if (service.isConnected() && service.getStatus() == FB_SYNCHRONIZED) {
            // The panel is filled for the tapped row before it is switched in, so it does not come
            // in with the player shown before.
            mStatsWidget->SetupForUser(button);
            SwitchSubframe(SUBFRAME_STATS);
        }
        return;
    case DIALOG_STATS:
        // The way back follows the status now, not the panel that was open before the statistics.
        if (button == kSheetButtonCancel)
            SwitchSubframe(service.getStatus() != FB_OFFLINE ? SUBFRAME_LEADERBOARD : SUBFRAME_OFFLINE);
        return;
    case SHEET_LOGOUT:
        // Any answer but the logout button leaves the player logged in and the boosts chosen.
        if (button != kSheetButtonDanger) return;
        if (ConnectionManager* connection = ZorORAre::GetConnectionManager()) connection->Logout();
        // The boosts chosen belong to the player who left.
        if (auto* boosts = dynamic_cast<CBoostBuyMenu*>(mGame->mInterfaceWidgets[ZorORAre::SLOT_BOOST_MENU]))
            boosts->ClearSelectedBoosts();
        return;
    default: return;
    }
}

// ---------------------------------------------------------------------------
// The online service and the coin store

void LeaderboardWidget::facebookStatus(FacebookStatus status) {
    // Looks at the panel requested, not the one shown, so a change still in motion is judged by
    // where it is going. With SUBFRAME_NONE requested, as after the hub is left, neither branch
    // applies and no panel is brought in.
    if (status == FB_OFFLINE && (mRequestedSubframe == SUBFRAME_LEADERBOARD || mRequestedSubframe == SUBFRAME_STATS))
        SwitchSubframe(SUBFRAME_OFFLINE);
    else if (status == FB_SYNCHRONIZED && mRequestedSubframe == SUBFRAME_OFFLINE)
        SwitchSubframe(SUBFRAME_LEADERBOARD);
    // Runs for each status, also those that leave the panel alone, so the strip's pages are set up
    // for the new one.
    SetupNotificationRotation(mGame->mCurrentState);
}

void LeaderboardWidget::facebookConnected(bool connected) {
    // Only a lost login sets up the pages again here; a new login by itself does not.
    if (!connected) SetupNotificationRotation(mGame->mCurrentState);
}

void LeaderboardWidget::facebookServerDataUpdate() { SetupNotificationRotation(mGame->mCurrentState); }

void LeaderboardWidget::facebookLeaderboardUpdate(int index) {
    // One friend's picture came: friends' pictures arrive while the hub is
    // in use, and its row draws the picture from the next frame on. The
    // rows stay, with a touch held on one of them.
    const size_t rows = static_cast<size_t>(std::max(mGame->mFacebookInterface->getLeaderboardSize(), 0));
    // A negative index, or a row count that no longer fits, falls through to a full rebuild: 10
    // rows against 11 entries, for instance. The clamp to 0 above keeps a negative size from
    // turning into a huge size_t.
    if (index >= 0 && mLeaderboardList->mRows.size() == rows) return;
    mLeaderboardList->RefreshList();
    // RefreshList changes the content's size, so the scroll widget must be told. Unlike
    // LayOutList, this does not scroll back to the player's row.
    mScrollWidget->ClientSizeChanged();
}

void LeaderboardWidget::facebookStreamDialogFinished(const bool& failed) {
    // Undoes the disabling by BUTTON_MEDAL. During entry or exit, or off screen, the event is
    // ignored, so that it cannot enable the hub too early.
    if (!ShownActive()) return;
    SetDisabled(false);
    if (failed) PresentOkSheet(SHEET_POST_FAILED, this, mGame, kPostFailedText);
}

void LeaderboardWidget::coinBalanceChanged(int balance) {
    // Shown at once, without the rolling digits.
    mCoinsCounter->SetCoinTotal(balance, true);
    FacebookInterface& service = *mGame->mFacebookInterface.get();
    if (service.LeveledUp() && service.getStatus() == FB_SYNCHRONIZED) {
        // Cleared before leaving, so the next balance change does not open the level-up screen
        // again. While the data is not synchronized the flag stays set, and a later balance change
        // can still act on it.
        service.ClearLeveledUp();
        mGame->GotoInterfaceState(kStateLevelUp);
    }
}

void LeaderboardWidget::coinStoreStatus(int status) {
    switch (status) {
    // Only a validated purchase leads to the thank-you screen; the three failures below keep the
    // player on the hub with a sheet.
    case COIN_STORE_PURCHASE_VALIDATED: mGame->GotoInterfaceState(kStateThankYou); return;
    case COIN_STORE_PURCHASE_FAILED:
        PresentOkSheet(SHEET_PURCHASE, this, mGame, L"Connection error.  Your account was not charged.\nPlease try again.");
        return;
    case COIN_STORE_VALIDATION_FAILED:
        PresentOkSheet(SHEET_PURCHASE, this, mGame,
                       L"A connection error has occurred. Please press the refresh button to try again.");
        return;
    case COIN_STORE_VALIDATION_DECLINED:
        PresentOkSheet(SHEET_PURCHASE, this, mGame, ValidationDeclinedText());
        return;
    default: return;
    }
}

// Hands the number of coins bought to the thank-you screen, which coinStoreStatus opens.
void LeaderboardWidget::buyCoinResult(const int& coins) { SetThankYouCoinsBought(*mGame, coins); }

} // namespace Nuzo
