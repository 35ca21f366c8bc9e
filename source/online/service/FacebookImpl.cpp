// The online service's set-up, listeners, events, server configuration and
// logout.
#include "source/online/service/FacebookImpl.h"

#include "NuzoAppFramework/util/StringConversion.h"
#include "source/online/OnlineBuildConfig.h"
#include "source/online/OnlineLog.h"
#include "source/online/cache/TurboCacheFile.h"

#include <algorithm>

namespace Nuzo {

FacebookImpl::FacebookImpl(OnlineServiceSetup setup)
    : mCachePath(std::move(setup.cachePath)), mApiKey(std::move(setup.apiKey)), mSocial(setup.social),
      mConnection(setup.connection) {
    mContext.transport = setup.transport;
    mContext.server = std::move(setup.server);
    mContext.clientVersion = setup.clientVersion;
    mContext.timeout = setup.timeout;
    mContext.credentials = [this] { return mSocial ? mSocial->credentials() : SessionCredentials{}; };
    mCache = LoadTurboCache(mCachePath).cache;
    mUserID = static_cast<uint64_t>(mCache->mLocalUser->mUID);
    mResults.viral = setup.viral;
    mResults.checksumSecret = setup.checksumSecret.empty() ? ZR_SCORE_CHECKSUM_SECRET : std::move(setup.checksumSecret);
    mResults.autoRenewBoosts = std::move(setup.autoRenewBoosts);
    mResults.setRareGemType = std::move(setup.setRareGemType);
    InitResults();
    OnlineLog("FacebookImpl", "Facebook module initialized on Linux.");
}

FacebookImpl::~FacebookImpl() {
    mDestroying = true;
    mRequestedOps = mOutstandingOps = 0;
    CancelAllOperations();
    OnlineLog("~FacebookImpl", "Facebook module terminated.");
}

void FacebookImpl::configureServer(const std::string& server, const std::string& apiKey) {
    bool changed = (!mApiKey.empty() && mApiKey != apiKey) || (!mContext.server.empty() && mContext.server != server);
    mContext.server = server;
    mApiKey = apiKey;
    if (!changed) return;
    OnlineLog("configureServer", "SERVER: " + server);
    OnlineLog("configureServer", "APIKEY: " + apiKey);
    if (mConnection != nullptr) mConnection->Logout();
}

void FacebookImpl::addListener(FacebookListener* listener) {
    if (listener == nullptr || std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end()) return;
    mListeners.push_back(listener);
    listener->facebookConnected(isConnected());
    listener->facebookStatus(mStatus);
}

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

void FacebookImpl::logout() {
    OnlineLog("logout", "FacebookImpl::logout()");
    if (mSocial != nullptr) mSocial->logout();
    mRequestedOps = mOutstandingOps = 0;
    CancelAllOperations();
    mRequestedOps = mOutstandingOps = 0;
    OnlineLog("logout", "DID LOGOUT");
    mNeedSessionHandshake = true;
    mNeedClientUpdate = false;
    mCache->logout();
    save();
    Fire([](FacebookListener& l) { l.facebookConnected(false); });
    FireBoost([](BoostListener& l) { l.boostMenuChanged(); });
    FireBoost([this](BoostListener& l) { l.coinBalanceChanged(getCoinBalance()); });
    FireBoost([this](BoostListener& l) { l.boostValidationChanged(boostValidation()); });
    commitUsersToLeaderboard();   // tells the listeners facebookLeaderboardUpdate(-1)
    updateStatus();
}

void FacebookImpl::CancelAllOperations() {
    // Each cancel reports at once and leaves the set: ask the set again
    // every time instead of walking it.
    while (!mOperations.empty()) {
        std::shared_ptr<NetworkOperation> operation = mOperations.front();
        operation->cancel();
        std::erase(mOperations, operation);
    }
}

} // namespace Nuzo
