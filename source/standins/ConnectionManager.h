#pragma once
// The application's view of the connection, idle until the online service
// exists: never logged in, no network, nothing to do per step. It listens to
// the online service and remembers what it last heard.

#include "source/standins/FacebookListener.h"

namespace Nuzo {

class ZorORAre;

enum ENetworkState { NETWORK_STATE_NONE = 0, NETWORK_STATE_REACHABLE = 1 };

class ConnectionManager : public FacebookListener {
public:
    explicit ConnectionManager(ZorORAre*) {}

    bool IsLoggedIn() const { return false; }
    ENetworkState GetNetworkState() const { return NETWORK_STATE_NONE; }
    void RefreshData(bool) { ++mRefreshRequests; }
    void GotFocus() {}
    void Update() {}
    void Logout() {}

    void facebookConnected(bool connected) override { mConnected = connected; }
    void facebookStatus(FacebookStatus status) override { mStatus = status; }
    FacebookStatus LastStatus() const { return mStatus; }
    // How often a data refresh was asked for.
    int RefreshRequests() const { return mRefreshRequests; }

private:
    bool mConnected = false;
    FacebookStatus mStatus = FB_OFFLINE;
    int mRefreshRequests = 0;
};

} // namespace Nuzo
