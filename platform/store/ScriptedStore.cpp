/*
 * Answers product requests from the scripted products or the scripted failure, records finished
 * transactions, and builds purchased transactions that a test can deliver.
 */
#include "platform/store/ScriptedStore.h"

#include "platform/store/SandboxReceipt.h"

namespace Nuzo {

void ScriptedStore::FinishTransaction(const StoreTransaction& transaction) {
    // The check runs first, so during it Finished() does not yet list this transaction and the
    // base class has not handled it.
    if (mOnFinish) mOnFinish(transaction);
    mFinished.push_back(transaction.identifier);
    QueuedStore::FinishTransaction(transaction);
}

bool ScriptedStore::AnswerProducts(const std::vector<std::string>& identifiers, StoreProductsResponse& response,
                                   std::string& failure) {
    // A scripted failure comes before any lookup, so the response stays untouched even for known
    // products.
    if (mProductFailure) {
        failure = *mProductFailure;
        return false;
    }
    for (const std::string& id : identifiers) {
        auto found = mProducts.find(id);
        if (found != mProducts.end()) {
            response.products[id] = found->second;
        } else {
            response.invalidIdentifiers.push_back(id);
        }
    }
    return true;
}

StoreTransaction PurchasedSandboxTransaction(const std::string& identifier, const std::string& productIdentifier,
                                             int64_t dateMs) {
    StoreTransaction t;
    t.identifier = identifier;
    t.productIdentifier = productIdentifier;
    t.state = StoreTransactionState::Purchased;
    t.dateMs = dateMs;
    // The receipt repeats the transaction's own identifier, product and date, so the two agree.
    t.receipt = WriteSandboxReceipt({identifier, productIdentifier, dateMs});
    return t;
}

} // namespace Nuzo
