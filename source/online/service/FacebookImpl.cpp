// The online service's set-up, listeners, events and server configuration.
#include "source/online/service/FacebookImpl.h"

#include "source/online/service/FacebookDelegate.h"

#include "NuzoAppFramework/util/StringConversion.h"
#include "source/online/OnlineBuildConfig.h"
#include "source/online/OnlineLog.h"
#include "source/online/cache/TurboCacheFile.h"
#include "source/online/net/ReachabilityMonitor.h"

#include <algorithm>
#include <ctime>
#include <sys/utsname.h>

namespace Nuzo {

// Commas inside the machine name become dots, so the first comma in the result is the one that
// parts machine from system: "box3,1" gives "box3.1,". A failed uname still yields two halves.
std::string getHardwarePlatform() {
    struct utsname system {};
    if (uname(&system) != 0) return "unknown,unknown";
    std::string machine = system.machine;
    std::replace(machine.begin(), machine.end(), ',', '.');
    return machine + "," + system.sysname + system.release;
}

// The delegate gets *this before the body has run; its constructor only stores the reference, so
// nothing is called back yet.
FacebookImpl::FacebookImpl(OnlineServiceSetup setup)
    : mCachePath(std::move(setup.cachePath)), mApiKey(std::move(setup.apiKey)), mAppId(std::move(setup.appId)),
      mSocial(setup.social), mSessionPreferences(setup.session), mConnection(setup.connection),
      mDelegate(std::make_unique<FacebookDelegate>(*this)) {
    mContext.transport = setup.transport;
    mContext.social = setup.social;
    mContext.server = std::move(setup.server);
    mContext.clientVersion = setup.clientVersion;
    mContext.timeout = setup.timeout;
    // Runs when called, not here, so it returns the token and expiry the client holds at that
    // moment; without a client the credentials are empty.
    mContext.credentials = [this] {
        return mSocial ? SessionCredentials{mSocial->accessToken(), mSocial->expirationDate()} : SessionCredentials{};
    };
    // The cache has to be in place before the rest of the body: the next line and
    // TakeTurboCacheAsInFile dereference it unchecked.
    mCache = LoadTurboCache(mCachePath).cache;
    mUserID = static_cast<uint64_t>(mCache->mLocalUser->mUID);
    mSessionStamp = std::to_string(static_cast<int64_t>(std::time(nullptr)));
    mHardwarePlatform = getHardwarePlatform();
    mResults.viral = setup.viral;
    mCoinStore = setup.coinStore;
    mPlaySample = std::move(setup.playSample);
    mResults.checksumSecret = setup.checksumSecret.empty() ? ZR_SCORE_CHECKSUM_SECRET : std::move(setup.checksumSecret);
    mResults.autoRenewBoosts = std::move(setup.autoRenewBoosts);
    mResults.setRareGemType = std::move(setup.setRareGemType);
    InitResults();
    TakeTurboCacheAsInFile(*mCache);
    OnlineLog("FacebookImpl", "Facebook module initialized on " + mHardwarePlatform + ".");
    // Comes last because the watcher may report a first change inside this call, when the cache
    // and the results must already be set up.
    startReachabilityMonitoring(setup.reachability);
}

FacebookImpl::~FacebookImpl() {
    // Set before the cancels: they report at once, and this flag makes Fire and FireBoost return
    // without touching a listener.
    mDestroying = true;
    mRequestedOps = mOutstandingOps = 0;
    CancelAllOperations();
    // The query was started with mDelegate as its receiver, and that object dies with the service.
    if (mUserQuery != 0 && mSocial != nullptr) mSocial->cancelRequest(mUserQuery);
    if (mReachability != nullptr) mReachability->Stop();
    mReachability = nullptr;
    OnlineLog("~FacebookImpl", "Facebook module terminated.");
}

void FacebookImpl::configureServer(const std::string& server, const std::string& apiKey) {
    // Compared before the new values are stored. Only replacing a non-empty value counts: going
    // from "" to "a" is first-time set-up and logs nobody out, while "a" to "b" does.
    bool changed = (!mApiKey.empty() && mApiKey != apiKey) || (!mContext.server.empty() && mContext.server != server);
    // The network counts as reachable when the server in use can be reached.
    if (mReachability != nullptr && mContext.server != server) mReachability->WatchServer(server);
    mContext.server = server;
    mApiKey = apiKey;
    if (!changed) return;
    OnlineLog("configureServer", "SERVER: " + server);
    // The key is a credential: the log says only that it was set.
    OnlineLog("configureServer", "APIKEY: [hidden]");
    if (mConnection != nullptr) mConnection->Logout();
}

void FacebookImpl::addListener(FacebookListener* listener) {
    // A null or already registered listener is ignored, and a repeated add does not replay the
    // state below.
    if (listener == nullptr || std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end()) return;
    mListeners.push_back(listener);
    // Only the newcomer is told the current state, directly and not through Fire. Removing itself
    // during this first call does not stop the second.
    listener->facebookConnected(isConnected());
    listener->facebookStatus(mStatus);
}

// An event under way walks a copy of the list, so a listener removed meanwhile can still receive
// it and must live until that event ends.
void FacebookImpl::removeListener(FacebookListener* listener) { std::erase(mListeners, listener); }

void FacebookImpl::addBoostListener(BoostListener* listener) {
    if (listener == nullptr || std::find(mBoostListeners.begin(), mBoostListeners.end(), listener) != mBoostListeners.end())
        return;
    mBoostListeners.push_back(listener);
    listener->boostShoppeOpened(mResults.boostShoppeOpen);
    listener->boostShoppeMessageChanged(mResults.boostShoppeMessage);
    listener->boostValidationChanged(boostValidation());
    listener->boostMenuChanged();
    listener->coinBalanceChanged(getCoinBalance());
}

void FacebookImpl::removeBoostListener(BoostListener* listener) { std::erase(mBoostListeners, listener); }

bool FacebookImpl::isConnected() const { return mSocial != nullptr && mSocial->isSessionValid(); }

void FacebookImpl::save() {
    if (SaveTurboCache(*mCache, mCachePath)) OnlineLog("save", "turbo cache saved");
}

void FacebookImpl::CancelAllOperations() {
    // The pictures are fetched beside the chain, so the loop over mOperations would not reach
    // them.
    mResults.pictures.Cancel();
    // Each cancel reports at once and leaves the set: ask the set again
    // every time instead of walking it.
    while (!mOperations.empty()) {
        // This copy keeps the operation alive while cancel() runs, even if its report drops it
        // from mOperations.
        std::shared_ptr<NetworkOperation> operation = mOperations.front();
        operation->cancel();
        // Does nothing if the report already removed it; otherwise it guarantees that the loop
        // ends.
        std::erase(mOperations, operation);
    }
}

} // namespace Nuzo
