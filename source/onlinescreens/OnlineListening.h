#pragma once
// A screen's registration with the online service (status and boost
// events) and the coin store, made while the screen is shown and active and
// removed otherwise. Removal comes first, so a screen is never on a list
// twice.

#include "source/interface/InterfaceWidget.h"

namespace Nuzo {

class BoostListener;
class CoinStoreListener;
class FacebookListener;
class ZorORAre;

// Registers (on) or removes (off) each listener given; a null one is left
// alone.
void ListenToOnlineEvents(ZorORAre& app, FacebookListener* events, BoostListener* boosts, CoinStoreListener* store,
                          bool on);

// An interface screen that hears the online service and the coin store only
// while it is fully shown: registered when a transaction ends with it shown
// and active (visibility 1), removed as soon as a transaction begins that
// leaves it otherwise.
class OnlineListeningScreen : public InterfaceWidget {
public:
    void InterfaceTransactionBegin(int state, int visible, int param) override;
    void InterfaceTransactionEnd(int state) override;

protected:
    explicit OnlineListeningScreen(ZorORAre* app);

    // The screen's listeners, named once from its constructor; null for an
    // event the screen hears its whole life or not at all.
    void ListenWhileShown(FacebookListener* events, BoostListener* boosts, CoinStoreListener* store);
    // Leaves every list at once; the screen's destructor calls it.
    void StopListening();
    // What the screen does besides, right after it started or stopped.
    virtual void ListeningStarted() {}
    virtual void ListeningStopped() {}

private:
    void Listen(bool on);

    ZorORAre& mListeningApp;
    FacebookListener* mEvents = nullptr;
    BoostListener* mBoosts = nullptr;
    CoinStoreListener* mStore = nullptr;
};

} // namespace Nuzo
