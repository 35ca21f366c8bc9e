#pragma once
// The online service: listeners and their events, the configured game
// server, the scheduler that runs a refresh as an ordered chain of requests
// (one at a time, by priority), the online status derived from all of it,
// and the online cache it loads and saves.

#include "source/online/ConnectionManager.h"
#include "source/online/FacebookInterface.h"
#include "source/online/cache/TurboCache.h"
#include "source/online/ops/NetworkOperation.h"
#include "source/online/social/SocialClient.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Nuzo {

class HttpTransport;

struct OnlineServiceSetup {
    HttpTransport* transport = nullptr;
    SocialClient* social = nullptr;          // none: never connected
    SessionPreferences* session = nullptr;   // none: the session is not kept
    ConnectionManager* connection = nullptr;
    std::string cachePath;                   // the "turbo_cache" file
    std::string server;
    std::string apiKey;
    std::string appId;                       // the social network's id of the game
    int clientVersion = 0;
    std::chrono::milliseconds timeout{10000};
};

class FacebookDelegate;

// The machine and its system for the statistics line: the machine name with
// every "," made ".", a comma, the system's name and its version
// ("x86_64,Linux6.1.0").
std::string getHardwarePlatform();

class FacebookImpl : public FacebookInterface, public NetworkOperationListener {
public:
    explicit FacebookImpl(OnlineServiceSetup setup);
    // Cancels what runs without telling anyone: the listeners may already
    // be gone.
    ~FacebookImpl() override;

    void configureServer(const std::string& server, const std::string& apiKey) override;
    std::string getCurrentServer() override { return mContext.server; }
    std::string getCurrentApiKey() override { return mApiKey; }
    void addListener(FacebookListener* listener) override;
    void removeListener(FacebookListener* listener) override;
    void addBoostListener(BoostListener* listener) override;
    void removeBoostListener(BoostListener* listener) override;
    bool resume() override { return isConnected(); }
    void login() override;
    void logout() override;
    void refresh() override;
    void refreshAll() override;
    void cancelRefresh() override;
    bool isConnected() const override;
    bool networkIsReachable() override { return mReachabilityStatus != 0; }
    void requestSessionHandshake() override { mDesireSessionHandshake = true; }
    bool desireSessionHandshake() override { return mDesireSessionHandshake; }
    bool needSessionHandshake() override { return mNeedSessionHandshake; }
    bool needClientUpdate() override { return mNeedClientUpdate; }
    BoostValidation boostValidation() override { return static_cast<BoostValidation>(mCache->mBoostValidation); }
    FacebookStatus getStatus() const override { return mStatus; }
    void save() override;
    std::wstring getClientUpdateMessage() override { return mClientUpdateMessage; }
    int getCoinBalance() override { return mCache->mCoins; }
    void setVersion(int version) override { mContext.clientVersion = version; }
    int getVersion() override { return mContext.clientVersion; }
    void updateStatus() override;
    bool HandleOpenURLRequest(const char* url) override;
    bool AttemptingLogin() override { return mAttemptingLogin; }
    void CancelLogin() override { fbDidNotLogin(true); }

    // The social-network client's reports (through the delegate object).
    void fbDidLogin();
    void fbDidNotLogin(bool cancelled);
    void fbDidLogout();
    void reLogin() { mAttemptingLogin = false; }
    void requestDidLoad(SocialRequestId request, const SocialResult& result);
    void requestDidFailWithError(SocialRequestId request, const SocialError& error);

    void networkOperationResult(NetworkOperation* operation, NetworkOperationResult result,
                                const NetworkError* error) override;

    void requestNetworkOperation(NetworkOperationCode code);
    void nextNetworkOperation();
    void SetFailedCriticalNetOp(const std::string& name);
    // The platform's reachability flags changed (Reachable 0x2, ...).
    void reachabilityChanged(unsigned flags);

    TurboCache& Cache() { return *mCache; }
    const std::string& HardwarePlatform() const { return mHardwarePlatform; }
    // The wall-clock seconds since 1970 when the service was made, in decimal.
    const std::string& SessionStamp() const { return mSessionStamp; }
    // What every request needs to reach the game server.
    const GameServerContext& ServerContext() const { return mContext; }
    uint64_t UserID() const { return mUserID; }
    void SetUserID(uint64_t uid) { mUserID = uid; }
    uint16_t RequestedOps() const { return mRequestedOps; }
    uint16_t OutstandingOps() const { return mOutstandingOps; }
    size_t OperationsInFlight() const { return mOperations.size(); }

private:
    void CacheCreds();
    void Authorize();
    void RequestLocalUser(bool byRestMethod);
    void LocalUserUnknown();
    std::unique_ptr<NetworkOperation> CreateOperation(NetworkOperationCode code);
    std::unique_ptr<NetworkOperation> FetchNextPicture();
    void HandleSuccess(NetworkOperation& operation);
    void HandleFailure(NetworkOperation& operation);
    void CancelAllOperations();
    template <typename Fn>
    void Fire(Fn deliver);
    template <typename Fn>
    void FireBoost(Fn deliver);

    FacebookStatus mStatus = FB_OFFLINE;
    std::vector<FacebookListener*> mListeners;
    std::vector<BoostListener*> mBoostListeners;
    std::unique_ptr<TurboCache> mCache;
    std::string mCachePath;
    bool mDesireSessionHandshake = false;
    bool mNeedSessionHandshake = true;
    bool mNeedClientUpdate = false;
    std::wstring mClientUpdateMessage;
    std::set<uint64_t> mScrapbookRequests;
    std::vector<std::shared_ptr<NetworkOperation>> mOperations;
    // Without a transport and a social network nothing watches the network:
    // the service stays unreachable.
    int mReachabilityStatus = 0;
    uint16_t mOutstandingOps = 0;
    uint16_t mRequestedOps = 0;
    bool mInResult = false;
    bool mRefreshCancelled = false;
    bool mDestroying = false;
    uint64_t mUserID = 0;
    std::string mApiKey;
    GameServerContext mContext;
    std::string mAppId;
    std::string mHardwarePlatform;
    std::string mSessionStamp;
    SocialClient* mSocial;
    SessionPreferences* mSessionPreferences;
    ConnectionManager* mConnection;
    std::unique_ptr<FacebookDelegate> mDelegate;
    bool mAttemptingLogin = false;
    // The user query of the login under way (0: none); a reply to any
    // other is stale.
    SocialRequestId mUserQuery = 0;
    // A refused stored token authorises again once per login attempt, so
    // a server that refuses every token cannot keep the login looping.
    bool mReauthorised = false;
};

template <typename Fn>
inline void FacebookImpl::Fire(Fn deliver) {
    if (mDestroying) return;
    // A copy: receivers register and unregister from inside their calls.
    std::vector<FacebookListener*> listeners = mListeners;
    for (FacebookListener* listener : listeners) deliver(*listener);
}

template <typename Fn>
inline void FacebookImpl::FireBoost(Fn deliver) {
    if (mDestroying) return;
    std::vector<BoostListener*> listeners = mBoostListeners;
    for (BoostListener* listener : listeners) deliver(*listener);
}

} // namespace Nuzo
