// The way into the online mode and out of a finished one-minute game, and
// the answers to the sheets the application opens itself.

#include "NuzoAppFramework/util/StringFormat.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/board/Board.h"
#include "source/profile/Profile.h"
#include "source/online/ConnectionManager.h"
#include "source/online/FacebookInterface.h"
#include "source/onlinescreens/RareGemScreens.h"
#include "source/interface/InterfaceStates.h"

namespace Nuzo {

namespace {

// The online mode's four first-time pages: the profile hint that keeps each
// one coming back until seen, and the state that shows it.
struct TutorialPage {
    int hint;
    int state;
};
// The order here is the order in which unseen pages come up. The two numbers in a pair are
// independent: hint 8 opens state 8, but hint 10 opens state 9.
constexpr TutorialPage kTutorialPages[] = {{8, 8}, {10, 9}, {11, 10}, {12, 11}};


} // namespace

// The tests run in a fixed order and the first that applies picks the destination and returns, so
// each call settles one obstacle and the next call meets the one after it. Without a profile the
// tutorial pages are skipped.
void ZorORAre::GotoLeaderboard() {
    for (const TutorialPage& page : kTutorialPages) {
        if (mProfile != nullptr && mProfile->WantsHint(page.hint)) {
            GotoInterfaceState(page.state);
            return;
        }
    }
    FacebookInterface& service = *mFacebookInterface;
    if (service.needClientUpdate()) {
        // The flag is read before it is set, so the first call shows the update page and later
        // ones go to the hub. Either way the login and coin award tests below are not reached.
        GotoInterfaceState(mClientUpdateMessageShown ? kStateHub : kStateClientUpdate);
        mClientUpdateMessageShown = true;
        return;
    }
    // Coming from the login screen itself, this test is passed over, so the player moves on to the
    // award or the hub instead of being held at login.
    if (service.needSessionHandshake() && mCurrentState != kStateLogin) {
        if (service.networkIsReachable()) GotoInterfaceState(kStateLogin);
        else PresentNoNetworkSheet();
        return;
    }
    if (service.hasCoinAward()) {
        GotoInterfaceState(kStateCoinAward);
        return;
    }
    // A session that is merely desired doesn't hold the player back: the refresh is started,
    // unless one is already updating, and the hub opens regardless.
    if (service.desireSessionHandshake() && service.getStatus() != FB_UPDATING) mConnectionManager->RefreshData(false);
    GotoInterfaceState(kStateHub);
}

// Shows one pending notice after a game, the earliest in this chain. Only the branch taken clears
// its flag, so a medal outranked by a boost exception stays pending for a later call. The two
// local limits need no connection.
void ZorORAre::GotoLeaderboardOverGame() {
    FacebookInterface& service = *mFacebookInterface;
    const bool online = mConnectionManager->IsLoggedIn() && mConnectionManager->GetNetworkState() == NETWORK_REACHABLE;
    int state = kStateHubAfterGame;
    if (service.getBoostException() != 0) {
        state = kStateBoostValidation;
    } else if (online && service.hasFreshMedalException()) {
        service.clearFreshMedalException();
        state = kStateMedal;
    } else if (online && GetRareGemType() != 0) {
        state = kStateShareRareGem;
    } else if (service.coinsLocalLimitException()) {
        service.clearCoinsLocalLimitException();
        state = kStateCoinLimit;
    } else if (service.xpLocalLimitException()) {
        service.clearXpLocalLimitException();
        state = kStateXpLimit;
    }
    GotoInterfaceState(state);
}

void ZorORAre::DialogButtonPress(int, int) { PlaySample(SOUND_CLICK); }

void ZorORAre::DialogButtonDepress(int dialog, int button) {
    switch (dialog) {
    case kSheetSavedGame: AnswerGameToContinue(button); return;
    case kSheetResetScores:
        if (button == kButtonDanger && mProfile != nullptr) mProfile->ResetHighScores();
        return;
    case kSheetNoNetwork:
        // PLAY OFFLINE goes straight to the hub. Going through GotoLeaderboard again would meet
        // the same handshake test and could bring this sheet back.
        if (button == kButtonDanger) GotoInterfaceState(kStateHub);
        return;
    default: return;
    }
}

int ZorORAre::GetCoinCount() { return mFacebookInterface->getCoinBalance(); }

// The harvest screen's box keeps the gem of the current offer.
int ZorORAre::GetRareGemType() {
    // An empty slot and a screen of another type both make the cast null and give 0, which
    // GotoLeaderboardOverGame takes as no gem to share.
    auto* harvest = dynamic_cast<RaregemHarvest*>(mInterfaceWidgets[SLOT_HARVEST]);
    return harvest != nullptr ? harvest->mDisplay->mGemType : 0;
}

void ZorORAre::SetRareGemType(const int& type) {
    if (auto* harvest = dynamic_cast<RaregemHarvest*>(mInterfaceWidgets[SLOT_HARVEST])) harvest->mDisplay->SetGemType(type);
}

} // namespace Nuzo
