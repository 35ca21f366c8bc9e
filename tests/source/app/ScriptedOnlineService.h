/*
 * Plays the online service for tests: its questions are answered from public fields that a test
 * writes directly, and requests for a handshake, a save or a product refresh only raise counters.
 * The two local limits and the fresh medal can also be lowered by the application through their
 * clear methods. Listeners hear the state once, when they register; a field changed later is seen
 * only by whoever asks again.
 */
#pragma once
// An offline online service whose answers a test sets, counting what the
// application asks of it: the routing and the focus handling read nothing
// but these flags.

#include "source/online/FacebookInterface.h"

#include <algorithm>
#include <vector>

namespace ZrTest {

class ScriptedOnlineService : public Nuzo::FacebookInterface {
public:
    void addListener(Nuzo::FacebookListener* listener) override {
        // A listener already on the list is neither stored nor called a second time.
        if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) return;
        listeners.push_back(listener);
        // The connection is reported as down whatever reachable says; the status passed on is the
        // field's value at this moment.
        listener->facebookConnected(false);
        listener->facebookStatus(status);
    }
    void removeListener(Nuzo::FacebookListener* listener) override { std::erase(listeners, listener); }
    bool networkIsReachable() override { return reachable; }
    void requestSessionHandshake() override { ++handshakeRequests; }
    bool desireSessionHandshake() override { return desireHandshake; }
    bool needSessionHandshake() override { return needHandshake; }
    bool needClientUpdate() override { return clientUpdate; }
    Nuzo::FacebookStatus getStatus() const override { return status; }
    bool hasCoinAward() override { return coinAward; }
    int getBoostException() override { return boostException; }
    bool hasFreshMedalException() override { return freshMedal; }
    void clearFreshMedalException() override { freshMedal = false; }
    bool coinsLocalLimitException() override { return coinLimit; }
    void clearCoinsLocalLimitException() override { coinLimit = false; }
    bool xpLocalLimitException() override { return xpLimit; }
    void clearXpLocalLimitException() override { xpLimit = false; }
    int getCoinBalance() override { return coins; }
    bool RefreshProducts() override {
        // Counted before the answer is given, so failed attempts show in the count too.
        ++productRefreshes;
        return productRefreshSucceeds;
    }
    void save() override { ++saves; }

    bool reachable = false, desireHandshake = false, needHandshake = false, clientUpdate = false;
    bool coinAward = false, freshMedal = false, coinLimit = false, xpLimit = false;
    bool productRefreshSucceeds = false;
    int boostException = 0;
    int coins = 0;
    Nuzo::FacebookStatus status = Nuzo::FB_OFFLINE;
    int handshakeRequests = 0, productRefreshes = 0, saves = 0;
    // Held as plain pointers and not owned: the service deletes none of them.
    std::vector<Nuzo::FacebookListener*> listeners;
};

} // namespace ZrTest
