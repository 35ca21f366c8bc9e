/*
 * Keeps three separate states, for network, data and Facebook login, plus a set of error bits, and
 * drives the online service from them. Requests such as RefreshData just set flags; Update polls
 * the network and starts the synchronisation once the player is logged in, the network is
 * reachable and none is running. The service answers through the facebook... callbacks, possibly
 * from inside a call made here, so states are generally set before the service is called.
 */
#include "source/online/ConnectionManager.h"

#include "NuzoAppFramework/util/StringConversion.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "source/online/FacebookInterface.h"
#include "source/online/OnlineLog.h"

namespace Nuzo {

namespace {

void LogAction(const char* what) { OnlineLog("ConnectionManager", StrFormat("CONNECTIONMANAGER : %s", what)); }

} // namespace

void ConnectionManager::Update() {
    if (mService == nullptr) return;
    SetNetworkState(mService->networkIsReachable() ? NETWORK_REACHABLE : NETWORK_UNREACHABLE);
    // The session ended under a logged-in player: the status event that
    // follows moves this object.
    if (mFacebookState == FACEBOOK_LOGGED_IN && !mService->isConnected()) mService->updateStatus();
    // One synchronisation runs at a time. A request that cannot start yet keeps its flag and is
    // tried again on the next Update.
    if (mSyncRequested && mDataState != DATA_SYNCING && mNetworkState == NETWORK_REACHABLE &&
        mFacebookState == FACEBOOK_LOGGED_IN) {
        SyncData();
    }
}

void ConnectionManager::GotFocus() {
    // Logged before polling, so the log shows the states held up to now beside what the service
    // reports at this moment.
    LogNetworkState();
    if (mService == nullptr) return;
    SetNetworkState(mService->networkIsReachable() ? NETWORK_REACHABLE : NETWORK_UNREACHABLE);
    mService->updateStatus();
}

void ConnectionManager::SyncData() {
    // A new attempt drops the network errors of the last one; the other error bits stay.
    ClearError(CONNECTION_ERROR_NET_ERROR);
    ClearError(CONNECTION_ERROR_NO_NETWORK);
    if (mNetworkState == NETWORK_UNREACHABLE) {
        SetError(CONNECTION_ERROR_NO_NETWORK);
        return;
    }
    SetDataState(DATA_SYNCING);
    if (mService == nullptr) return;
    // A full refresh stays due until a synchronisation carries it out: RefreshData(true) followed
    // by RefreshData(false) still refreshes everything, and an attempt without network leaves the
    // flag set.
    if (mRefreshAll) {
        OnlineLog("SyncData", "REFRESHING ALL");
        mService->refreshAll();
        mRefreshAll = false;
    } else {
        mService->refresh();
    }
}

void ConnectionManager::Login(bool sync) {
    if (mNetworkState == NETWORK_UNREACHABLE) {
        SetError(CONNECTION_ERROR_NO_NETWORK);
        return;
    }
    // A second call while a login is under way is ignored, along with its sync argument.
    if (mFacebookState != FACEBOOK_LOGGED_OUT) return;
    LogAction("Login");
    // The state moves before the service is asked: a service that fails (or
    // succeeds) within its login call reports that to this object at once,
    // and that report must have the last word, not the logging-in state.
    SetFacebookState(FACEBOOK_LOGGING_IN);
    // Set before login() because a failure reported inside that call goes through Logout, where
    // SetDataState drops the request again.
    if (sync) mSyncRequested = true;
    if (mService != nullptr) mService->login();
}

void ConnectionManager::Logout() {
    SetDataState(DATA_IDLE);
    LogAction("Logout");
    // The service's logout may send events to this object before it returns.
    if (mService != nullptr) mService->logout();
    SetFacebookState(FACEBOOK_LOGGED_OUT);
    // The state was made idle at the top, so this holds only if an event such as FB_UPDATING came
    // in during the service's logout.
    if (mDataState == DATA_SYNCING) {
        SetDataState(DATA_IDLE);
        if (mService != nullptr) mService->cancelRefresh();
    }
}

void ConnectionManager::RefreshData(bool all) {
    ++mRefreshRequests;
    mSyncRequested = true;
    if (all) mRefreshAll = true;
}

void ConnectionManager::CancelDataSync() {
    if (mDataState != DATA_SYNCING) return;
    // The state is idle before the service is told, so an event sent from cancelRefresh finds it
    // settled. A refresh requested during the cancelled synchronisation is kept, and Update will
    // start it.
    SetDataState(DATA_IDLE);
    if (mService != nullptr) mService->cancelRefresh();
}

void ConnectionManager::SetError(EConnectionError error) {
    OnlineLog("SetError", StrFormat("SetError : %d", static_cast<int>(error)));
    // The error's value is its bit number: error 3 sets the bit worth 8. Errors add up until each
    // is cleared.
    mErrors |= 1u << error;
}

void ConnectionManager::ClearError(EConnectionError error) {
    OnlineLog("ClearError", StrFormat("ClearError %d", static_cast<int>(error)));
    mErrors &= ~(1u << error);
}

bool ConnectionManager::HasError(EConnectionError error) const {
    auto bit = static_cast<unsigned>(error);
    // Shifting a 32-bit value by 32 or more is undefined, so such numbers count as not set. A
    // negative value becomes a huge unsigned one and is turned away too.
    return bit < 32 && (mErrors & (1u << bit)) != 0;
}

void ConnectionManager::LogNetworkState() {
    OnlineLog("LogNetworkState", "----------------");
    OnlineLog("LogNetworkState", StrFormat("N=%d", static_cast<int>(mNetworkState)));
    OnlineLog("LogNetworkState", StrFormat("D=%d", static_cast<int>(mDataState)));
    OnlineLog("LogNetworkState", StrFormat("F=%d", static_cast<int>(mFacebookState)));
    OnlineLog("LogNetworkState", "---");
    if (mService == nullptr) return;
    OnlineLog("LogNetworkState", StrFormat("FBN=%d", mService->networkIsReachable() ? 1 : 0));
    OnlineLog("LogNetworkState", StrFormat("FBS=%d", static_cast<int>(mService->getStatus())));
}

void ConnectionManager::SetDataState(EDataState state) {
    OnlineLog("SetDataState", StrFormat("Data State change : %d->%d", static_cast<int>(mDataState), static_cast<int>(state)));
    // A refresh asked for during a synchronisation survives it; one asked for
    // before a synchronisation starts is used up by it.
    if (mDataState != DATA_SYNCING) mSyncRequested = false;
    mDataState = state;
}

void ConnectionManager::SetFacebookState(EFacebookState state) {
    OnlineLog("SetFacebookState",
              StrFormat("Facebook State change : %d->%d", static_cast<int>(mFacebookState), static_cast<int>(state)));
    mFacebookState = state;
}

void ConnectionManager::SetNetworkState(ENetworkState state) {
    // Update calls this on every tick, so only real changes are logged.
    if (state != mNetworkState) {
        OnlineLog("SetNetworkState",
                  StrFormat("Network State Changed : %d->%d", static_cast<int>(mNetworkState), static_cast<int>(state)));
    }
    mNetworkState = state;
}

void ConnectionManager::facebookStatus(FacebookStatus status) {
    switch (status) {
    case FB_OFFLINE:
        if (mService != nullptr && mService->needClientUpdate()) SetError(CONNECTION_ERROR_CLIENT_UPDATE);
        LogAction("FACEBOOK_OFFLINE");
        SetFacebookState(FACEBOOK_LOGGED_OUT);
        break;
    case FB_UPDATING:
        LogAction("FB_UPDATING");
        // The service can report a synchronisation that SyncData did not start; marking it keeps
        // Update from starting a second one.
        SetDataState(DATA_SYNCING);
        break;
    case FB_NET_ERROR:
        LogAction("FB_NET_ERROR");
        // The bit outlasts the return to idle and stays until SyncData begins another attempt.
        SetError(CONNECTION_ERROR_NET_ERROR);
        SetDataState(DATA_IDLE);
        break;
    case FB_NO_INTERNET:
        LogAction("FB_NO_INTERNET");
        // This holds until Update or GotFocus next polls the service, whose answer replaces it.
        SetNetworkState(NETWORK_UNREACHABLE);
        break;
    case FB_SYNCHRONIZED:
        LogAction("FB_SYNCHRONIZED");
        SetDataState(DATA_SYNCHRONIZED);
        break;
    }
}

void ConnectionManager::facebookConnected(bool connected) {
    SetFacebookState(connected ? FACEBOOK_LOGGED_IN : FACEBOOK_LOGGED_OUT);
}

void ConnectionManager::LoginFailed(EConnectionError error) {
    // A full logout, not just a change of state, so the service ends its side as well.
    Logout();
    if (mDataState == DATA_SYNCING) {
        SetDataState(DATA_IDLE);
        if (mService != nullptr) mService->cancelRefresh();
    }
    SetError(error);
}

void ConnectionManager::facebookLoginCanceled() { LoginFailed(CONNECTION_ERROR_LOGIN_CANCELED); }

void ConnectionManager::facebookLoginError() { LoginFailed(CONNECTION_ERROR_LOGIN_FAILED); }

void ConnectionManager::facebookError(const std::wstring& text) {
    // Logged only: no state changes and no error bit is set.
    OnlineLog("facebookError", "FACEBOOK_ERROR : " + WStringToString(text));
}

} // namespace Nuzo
