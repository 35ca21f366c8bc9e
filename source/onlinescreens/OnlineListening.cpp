/*
 * Keeps up to three listeners registered with two services in step with a screen's transactions. A
 * screen stores its listeners through ListenWhileShown; the begin and end hooks then pass them by
 * way of Listen to one free function that both registers and removes. A missing service or a null
 * listener is skipped.
 */
#include "source/onlinescreens/OnlineListening.h"

#include "source/app/ZorORAre.h"
#include "source/online/FacebookInterface.h"
#include "source/online/coins/CoinStoreInterface.h"

namespace Nuzo {

void ListenToOnlineEvents(ZorORAre& app, FacebookListener* events, BoostListener* boosts, CoinStoreListener* store,
                          bool on) {
    FacebookInterface* service = app.mFacebookInterface.get();
    CoinStoreInterface* coinStore = app.mCoinStoreInterface.get();
    if (service != nullptr) {
        if (boosts != nullptr) service->removeBoostListener(boosts);
        if (events != nullptr) service->removeListener(events);
    }
    if (coinStore != nullptr && store != nullptr) coinStore->RemoveCoinStoreListener(store);
    if (!on) return;
    if (service != nullptr) {
        if (boosts != nullptr) service->addBoostListener(boosts);
        if (events != nullptr) service->addListener(events);
    }
    if (coinStore != nullptr && store != nullptr) coinStore->AddCoinStoreListener(store);
}

OnlineListeningScreen::OnlineListeningScreen(ZorORAre* app) : InterfaceWidget(app), mListeningApp(*app) {}

void OnlineListeningScreen::ListenWhileShown(FacebookListener* events, BoostListener* boosts,
                                             CoinStoreListener* store) {
    mEvents = events;
    mBoosts = boosts;
    mStore = store;
}

void OnlineListeningScreen::Listen(bool on) { ListenToOnlineEvents(mListeningApp, mEvents, mBoosts, mStore, on); }

// Does not call ListeningStopped, unlike a transaction that hides the screen.
void OnlineListeningScreen::StopListening() { Listen(false); }

void OnlineListeningScreen::InterfaceTransactionBegin(int state, int visible, int param) {
    InterfaceWidget::InterfaceTransactionBegin(state, visible, param);
    // Any value but 1 stops listening, even if the screen was not listening, so ListeningStopped
    // must tolerate repeated calls.
    if (visible == 1) return;
    Listen(false);
    ListeningStopped();
}

void OnlineListeningScreen::InterfaceTransactionEnd(int state) {
    InterfaceWidget::InterfaceTransactionEnd(state);
    // This hook gets no visibility argument, so the member is read, after the base class has run.
    if (mInterfaceVisible != 1) return;
    Listen(true);
    ListeningStarted();
}

} // namespace Nuzo
