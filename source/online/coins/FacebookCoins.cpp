// Coins in the online service: the balance's refresh, the server's coin
// award, the coin products the store offers, and the purchase's busy state.
#include "source/online/service/FacebookImpl.h"

#include "NuzoAppFramework/util/StringConversion.h"
#include "source/online/OnlineLog.h"

namespace Nuzo {

namespace {

// An absent text turns into an empty one, so callers of the product getters get the same empty
// string for a missing detail as for an index outside the list.
std::wstring Wide(const std::optional<std::string>& text) { return text ? StringToWString(*text) : std::wstring(); }

} // namespace

void FacebookImpl::refreshCoinBalance() {
    // In any other state the request is dropped, not kept for later, and the caller is not told.
    if (mStatus != FB_UPDATING && mStatus != FB_SYNCHRONIZED) return;
    OnlineLog("refreshCoinBalance", "coin balance Refresh");
    requestNetworkOperation(NETOP_FETCH_COIN_TOTAL);
}

// An award of 0 coins counts as none here, although its message can still be read until
// clearCoinAward().
bool FacebookImpl::hasCoinAward() { return mCache->mCoinAward && mCache->mCoinAward->mCoins != 0; }

int FacebookImpl::getCoinAward() { return mCache->mCoinAward ? mCache->mCoinAward->mCoins : 0; }

std::wstring FacebookImpl::getCoinAwardMessage() {
    return mCache->mCoinAward ? StringToWString(mCache->mCoinAward->mMessage) : std::wstring();
}

void FacebookImpl::clearCoinAward() { mCache->mCoinAward.reset(); }

// The earlier status is not kept, so NotifyBuyCoinCancel() has to leave the busy state through
// updateStatus(). A balance or product refresh is still accepted meanwhile, since both allow
// FB_UPDATING.
void FacebookImpl::NotifyBuyingCoin() {
    // The screens show the busy state while the store works.
    mStatus = FB_UPDATING;
    Fire([](FacebookListener& l) { l.facebookStatus(FB_UPDATING); });
}

void FacebookImpl::NotifyBuyCoinCancel() { updateStatus(); }

int FacebookImpl::GetCoinProductCount() { return static_cast<int>(mCache->mCoinProducts.size()); }

// With 3 products the indexes 0 to 2 are valid; -1 is refused before the cast, which would make it
// a huge position. The cache's list keeps ownership, so use the pointer at once and do not store
// it.
const CoinProduct* FacebookImpl::CoinProductAt(int index) const {
    if (index < 0 || index >= static_cast<int>(mCache->mCoinProducts.size())) return nullptr;
    return mCache->mCoinProducts[static_cast<size_t>(index)].get();
}

std::wstring FacebookImpl::GetCoinProductID(int index) {
    const CoinProduct* product = CoinProductAt(index);
    return product != nullptr ? StringToWString(product->mProductId) : std::wstring();
}

std::wstring FacebookImpl::GetCoinProductTitle(int index) {
    const CoinProduct* product = CoinProductAt(index);
    return product != nullptr ? Wide(product->mProductTitle) : std::wstring();
}

std::wstring FacebookImpl::GetCoinProductDesc(int index) {
    const CoinProduct* product = CoinProductAt(index);
    return product != nullptr ? Wide(product->mProductDesc) : std::wstring();
}

std::wstring FacebookImpl::GetCoinProductPrice(int index) {
    const CoinProduct* product = CoinProductAt(index);
    return product != nullptr ? Wide(product->mPrice) : std::wstring();
}

} // namespace Nuzo
