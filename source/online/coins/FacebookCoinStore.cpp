// The online service's side of buying coins: the store's product details,
// saving each purchase's receipt before the store forgets it, and sending
// the saved receipts to the game server for validation.
#include "source/online/service/FacebookImpl.h"

#include "source/online/OnlineLog.h"
#include "source/online/cache/TurboCacheFile.h"
#include "source/online/coins/CoinRequests.h"
#include "source/online/coins/CoinStoreImpl.h"

#include <algorithm>

namespace Nuzo {

bool FacebookImpl::RefreshProducts() {
    if (mStatus != FB_UPDATING && mStatus != FB_SYNCHRONIZED) return false;
    OnlineLog("RefreshProducts", "Products Refresh");
    requestNetworkOperation(NETOP_FETCH_COIN_INFOS);
    return true;
}

void FacebookImpl::ProcessSavedTransaction() { requestNetworkOperation(NETOP_CREATE_AUDIT_TRAIL); }

void FacebookImpl::InitAuditTrail() {
    if (mCoinStore == nullptr) return;
    const StorePayment& payment = mCoinStore->GetTransaction();
    mCache->saveNewTransactions(payment);
    // Written at once, not at the next save: the store is told to forget
    // the purchase only after this.
    if (SaveTurboCache(*mCache, mCachePath)) mSavedPurchases.insert(payment.transactionIdentifier);
    requestNetworkOperation(NETOP_CREATE_AUDIT_TRAIL);
}

std::unique_ptr<NetworkOperation> FacebookImpl::fetchCoinPrices() {
    // Without a store on this machine there is nothing to ask; the coin
    // store stays unavailable and the online mode goes on.
    if (mCoinStore == nullptr || !mCoinStore->Store().StoreExists()) return nullptr;
    std::vector<std::string> identifiers;
    for (const auto& product : mCache->mCoinProducts) {
        if (std::find(identifiers.begin(), identifiers.end(), product->mProductId) == identifiers.end())
            identifiers.push_back(product->mProductId);
    }
    return FetchCoinInfos::fetchCoinInfos(this, mCoinStore->Store(), identifiers, mContext);
}

std::unique_ptr<NetworkOperation> FacebookImpl::createAuditTrail() {
    mCache->clearProcessedTransaction();
    const int64_t self = mCache->mLocalUser->mUID;
    for (const auto& transaction : mCache->mSavedTransactions) {
        if (transaction->mUID == 0) transaction->mUID = self;
    }
    for (const auto& transaction : mCache->mSavedTransactions) {
        if (transaction->miProcessState != TRANSACTION_NEW || transaction->mUID != self) continue;
        auto request = CreateAuditTrail::createAuditTrail(this, transaction, transaction->mOrderID, mUserID, mContext);
        // Marked sent even when it did not start: a refresh sets it back.
        transaction->miProcessState = TRANSACTION_SENT;
        return request;
    }
    return nullptr;
}

void FacebookImpl::CoinStoreResult(int status) {
    if (mCoinStore != nullptr && !mDestroying) mCoinStore->NetworkOperationResult(status);
}

} // namespace Nuzo
