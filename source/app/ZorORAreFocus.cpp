// The application's life cycle and input: a timed or one-minute game waits
// while the application is inactive, the online objects catch up with the
// time it was away (a login or feed page left unanswered in the browser
// ends), everything is saved when it goes to the background, a
// modal dialog pauses the board, four fingers make the developer gesture,
// and the interface orientation is kept for every screen transaction.

#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "Win32Fakery/Win32Clock.h"
#include "source/app/ZorORAre.h"
#include "source/board/Board.h"
#include "source/interface/InterfaceWidget.h"
#include "source/profile/Profile.h"
#include "source/online/coins/CoinStoreInterface.h"
#include "source/online/ConnectionManager.h"
#include "source/online/FacebookInterface.h"
#include "source/online/OnlinePlatform.h"
#include "source/online/social/SocialClient.h"

namespace Nuzo {

namespace {
constexpr int kGestureFingers = 4;

// A timed classic game and a one-minute game stand still while the
// application is not active.
bool PausesOnFocusLoss(const Board* board) {
    return board != nullptr && (board->mTimedMode || board->mPauseOnFocusLoss);
}
} // namespace

uint32_t ZorORAre::TickCount() const { return mTickSource ? mTickSource() : Win32Emulation::GetTickCount(); }

void ZorORAre::RefreshProducts() { mProductRefreshPending = !mFacebookInterface->RefreshProducts(); }

void ZorORAre::LostFocus() {
    NuzoAppBase::LostFocus();
    if (PausesOnFocusLoss(mBoard)) mBoard->Pause(true, true);
    mLostFocusTick = static_cast<int>(TickCount());
    // A feed dialog that the last return was to end waits on: the player
    // may be going back to its page.
    if (const OnlinePlatform* platform = GetOnlinePlatform(); platform != nullptr && platform->social != nullptr)
        platform->social->handleWillResignActive();
    QokLogger::Log(__LINE__, __FUNCTION__, "Lost focus!!!");
}

void ZorORAre::GotFocus() {
    // Unsigned difference: right across the tick count's wrap as well.
    const auto away = static_cast<int>(TickCount() - static_cast<uint32_t>(mLostFocusTick));
    QokLogger::Log(__LINE__, __FUNCTION__, StrFormat("GotFocus Back after %d ticks", away));
    if (mConnectionManager != nullptr) mConnectionManager->GotFocus();
    if (PausesOnFocusLoss(mBoard)) mBoard->Unpause(true);
    NuzoAppBase::GotFocus();
    if (mFacebookInterface != nullptr) {
        if (away > kProductRefreshAwayMs || mProductRefreshPending) RefreshProducts();
        if (away > kQueuedPurchaseAwayMs && mCoinStoreInterface != nullptr &&
            mCoinStoreInterface->GetTransactionCountInQueue() != 0) {
            QokLogger::Log(__LINE__, __FUNCTION__,
                           "Network refresh from lost focus due to pre-existing transaction in queue.");
            mConnectionManager->RefreshData(false);
        }
        if (mFacebookInterface->AttemptingLogin()) {
            QokLogger::Log(__LINE__, __FUNCTION__, "Attempting Login and Got Focus Back.");
            mConnectionManager->Logout();
            mFacebookInterface->CancelLogin();
        }
    }
    // A feed dialog shown in the browser and still unanswered: the player
    // came back without answering, so it ends shortly as cancelled (unless
    // the focus leaves again first) and the screen that waits for it
    // answers again.
    if (const OnlinePlatform* platform = GetOnlinePlatform();
        platform != nullptr && platform->social != nullptr && platform->social->handleDidBecomeActive())
        QokLogger::Log(__LINE__, __FUNCTION__, "Feed Dialog Open and Got Focus Back.");
    QokLogger::Log(__LINE__, __FUNCTION__, "Got focus Back!!!");
}

void ZorORAre::AppEnteredBackground() {
    // Only a game under way is worth resuming later.
    if (mBoard != nullptr && mBoard->IsInProgress()) mBoard->SaveGame();
    mFacebookInterface->requestSessionHandshake();
    mFacebookInterface->save();
    // A failed save is said by the save itself, once until one succeeds.
    if (mProfile != nullptr) mProfile->Save();
}

// Dialogs can open before the first game exists, so the board may be null.
void ZorORAre::ModalOpen() {
    if (mBoard != nullptr) mBoard->Pause(true, false);
}

void ZorORAre::ModalClose() {
    if (mBoard != nullptr) mBoard->Unpause(true);
}

void ZorORAre::TouchBegan(_Touch* touch) {
    if (++mTouchCount == kGestureFingers) {
        for (int slot = 0; slot < kNumScreenSlots; ++slot)
            if (mInterfaceWidgets[slot] != nullptr && gInterfaceStateParams[mCurrentState][slot] == INTERFACE_SHOWN)
                mInterfaceWidgets[slot]->TouchServerChangeGesture();
    }
    NuzoAppBase::TouchBegan(touch);
}

void ZorORAre::TouchEnded(_Touch* touch) {
    mTouchCount = 0;
    NuzoAppBase::TouchEnded(touch);
}

void ZorORAre::TouchesCanceled() {
    mTouchCount = 0;
    NuzoAppBase::TouchesCanceled();
}

void ZorORAre::InterfaceOrientationChanged(UI_ORIENTATION orientation) {
    // Upside down is the only orientation that takes several fingers at once,
    // so the developer gesture can be made only there.
    SetMultiTouchEnabled(orientation == UI_ORIENTATION_PORTRAIT_UPSIDE_DOWN);
    mIsLandscape = OrientationIsLandscape(orientation);
    NuzoAppBase::InterfaceOrientationChanged(orientation);
}

} // namespace Nuzo
