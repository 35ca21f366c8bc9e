#pragma once
// The application's view of the online connection: whether the network is
// reachable, whether the player is logged out, logging in or logged in, and
// whether data is idle, being synchronised or synchronised, with the error
// bits the online screens show and clear. Every update step it decides
// whether a synchronisation asked for may start, and asks the online
// service to refresh.

#include "source/online/FacebookListener.h"

#include <cstdint>

namespace Nuzo {

class FacebookInterface;
class ZorORAre;

enum ENetworkState { NETWORK_UNREACHABLE = 0, NETWORK_REACHABLE = 1 };
enum EFacebookState { FACEBOOK_LOGGED_OUT = 0, FACEBOOK_LOGGING_IN = 1, FACEBOOK_LOGGED_IN = 2 };
enum EDataState { DATA_IDLE = 0, DATA_SYNCING = 1, DATA_SYNCHRONIZED = 2 };
// A fixed type: error numbers come from callers as bit positions, and any
// position must be a valid value for HasError to refuse.
enum EConnectionError : int {
    CONNECTION_ERROR_NO_NETWORK = 0,
    CONNECTION_ERROR_LOGIN_CANCELED = 2,
    CONNECTION_ERROR_LOGIN_FAILED = 3,
    CONNECTION_ERROR_NET_ERROR = 5,
    CONNECTION_ERROR_CLIENT_UPDATE = 6,
};

class ConnectionManager : public FacebookListener {
public:
    explicit ConnectionManager(ZorORAre* app) : mApp(app) {}

    // The service it drives; the application sets it once the service
    // exists (the manager is made first).
    void SetService(FacebookInterface* service) { mService = service; }

    void Update();
    void GotFocus();
    void Login(bool sync);
    void Logout();
    void RefreshData(bool all);
    void SyncData();
    void CancelDataSync();

    void SetError(EConnectionError error);
    void ClearError(EConnectionError error);
    bool HasError(EConnectionError error) const;

    ENetworkState GetNetworkState() const { return mNetworkState; }
    EFacebookState GetFacebookState() const { return mFacebookState; }
    EDataState GetDataState() const { return mDataState; }
    bool IsLoggedIn() const { return mFacebookState == FACEBOOK_LOGGED_IN; }
    void LogNetworkState();

    void SetDataState(EDataState state);
    void SetFacebookState(EFacebookState state);
    void SetNetworkState(ENetworkState state);

    // How often a data refresh was asked for (the application's tests read it).
    int RefreshRequests() const { return mRefreshRequests; }

    void facebookStatus(FacebookStatus status) override;
    void facebookConnected(bool connected) override;
    void facebookLoginCanceled() override;
    void facebookLoginError() override;
    void facebookError(const std::wstring& text) override;
    void CriticalConnectionError() override { SetError(CONNECTION_ERROR_NET_ERROR); }

private:
    void LoginFailed(EConnectionError error);

    ENetworkState mNetworkState = NETWORK_UNREACHABLE;
    EFacebookState mFacebookState = FACEBOOK_LOGGED_OUT;
    EDataState mDataState = DATA_IDLE;
    bool mSyncRequested = false;
    bool mRefreshAll = false;
    uint32_t mErrors = 0;
    ZorORAre* mApp;
    FacebookInterface* mService = nullptr;
    int mRefreshRequests = 0;
};

} // namespace Nuzo
