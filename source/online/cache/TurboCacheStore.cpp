// The cache's side of the coin store: the product list and the purchases
// kept until the game server has validated them.
#include "source/online/cache/TurboCache.h"

#include "NuzoAppFramework/util/StringFormat.h"
#include "source/online/OnlineLog.h"

#include <algorithm>
#include <cstdlib>

namespace Nuzo {

namespace {

// The price text's number: the first character is the currency symbol.
double PriceValue(const std::optional<std::string>& price) {
    // A missing price, or a text under two characters, counts as 0, so such a product sorts ahead
    // of those with a positive price.
    if (!price || price->size() < 2) return 0;
    return std::strtod(price->c_str() + 1, nullptr);
}

} // namespace

void TurboCache::updateCoinProductIDs(const std::vector<int32_t>& amounts) {
    mCoinProducts.clear();
    if (amounts.size() > kMaxCoinProducts)
        OnlineWarn("updateCoinProductIDs", StrFormat("left out: %zu coin products past the first %zu, all the store lists",
                                                     amounts.size() - kMaxCoinProducts, kMaxCoinProducts));
    for (int32_t amount : amounts) {
        if (mCoinProducts.size() == kMaxCoinProducts) break;
        auto product = std::make_shared<CoinProduct>();
        // This exact text is the key updateCoinProductInfo looks for in the store's records; an
        // amount of 500 ends it in ".coins.500".
        product->mProductId = StrFormat("com.quokka.dududuziz2.coins.%d", amount);
        OnlineLog("updateCoinProductIDs", "Got Product: " + product->mProductId);
        mCoinProducts.push_back(product);
    }
}

void TurboCache::updateCoinProductInfo(const std::map<std::string, StoreProductRecord>& records) {
    // The predicate also does the filling in: a product with a record takes its title, description
    // and price from it, and one without a record is dropped.
    std::erase_if(mCoinProducts, [&](const std::shared_ptr<CoinProduct>& product) {
        auto found = records.find(product->mProductId);
        if (found == records.end()) {
            OnlineLog("updateCoinProductInfo",
                      "Cannot find product info based on current product IDs in cache. Product Id: " + product->mProductId);
            return true;
        }
        product->mProductTitle = found->second.localizedTitle;
        product->mProductDesc = found->second.localizedDescription;
        product->mPrice = found->second.currencySymbol + StrFormat("%.2f", found->second.price);
        return false;
    });
    // Counted after the erase: three products of which two have records compare as 2 and 2. A
    // difference here means a record no product matched, or an amount listed twice.
    if (mCoinProducts.size() != records.size()) {
        OnlineLog("updateCoinProductInfo",
                  StrFormat("The coin Information and coin IDs count are different!  Cahce Products: %d.  Param Products: %d",
                            static_cast<int>(mCoinProducts.size()), static_cast<int>(records.size())));
    }
    // Stable, so products of equal price keep the order in which their amounts were given.
    std::stable_sort(mCoinProducts.begin(), mCoinProducts.end(),
                     [](const auto& a, const auto& b) { return priceSort(*a, *b) < 0; });
}

int TurboCache::priceSort(const CoinProduct& a, const CoinProduct& b) {
    double left = PriceValue(a.mPrice);
    double right = PriceValue(b.mPrice);
    if (left < right) return -1;
    if (left > right) return 1;
    return 0;
}

bool TurboCache::saveNewTransactions(const StorePayment& payment) {
    for (const auto& saved : mSavedTransactions) {
        // One purchase, one transaction identifier: two purchases made in
        // the same second are still two.
        if (saved->mReceiptBlob == payment.transactionReceipt) return false;
        // Empty identifiers are not compared, or two purchases that both lack one would count as
        // the same.
        if (!payment.transactionIdentifier.empty() && saved->mOrderID == payment.transactionIdentifier) return false;
    }
    mSavedTransactions.push_back(
        Transaction::initWithParameter(mLocalUser->mUID, payment.transactionReceipt, payment.transactionIdentifier));
    return true;
}

bool TurboCache::resetSavedTransactionsState() {
    bool mustSend = false;
    for (auto& transaction : mSavedTransactions) {
        // A purchase saved under uid 0 goes to the local user now; those of another account are
        // left as they are.
        if (transaction->mUID == 0) transaction->mUID = mLocalUser->mUID;
        if (transaction->mUID != mLocalUser->mUID) continue;
        if (transaction->miProcessState == TRANSACTION_PROCESSED) continue;
        // Whatever state short of processed it was left in, it starts over as new; processed ones
        // wait for clearProcessedTransaction.
        transaction->miProcessState = TRANSACTION_NEW;
        mustSend = true;
    }
    return mustSend;
}

void TurboCache::clearProcessedTransaction() {
    // Once erased, a purchase is no longer known to saveNewTransactions, which would take the same
    // receipt as new.
    std::erase_if(mSavedTransactions, [](const auto& t) { return t->miProcessState == TRANSACTION_PROCESSED; });
}

} // namespace Nuzo
