#pragma once
// What every store backend shares: observers, the payment queue of
// unfinished transactions, and reports held until Pump() so they arrive on
// the main thread outside the call that caused them. A backend decides what
// a product request answers and what a payment turns into.

#include "source/online/coins/PlatformStore.h"

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace Nuzo {

class QueuedStore : public PlatformStore {
public:
    ProductRequestId RequestProducts(const std::vector<std::string>& identifiers, ProductsHandler done,
                                     ProductsFailure failed) override;
    void CancelProductRequest(ProductRequestId request) override;
    void AddTransactionObserver(StoreTransactionObserver* observer) override;
    void RemoveTransactionObserver(StoreTransactionObserver* observer) override;
    void FinishTransaction(const StoreTransaction& transaction) override;
    int TransactionCount() const override { return static_cast<int>(mQueue.size()); }
    void Pump() override;

    const std::vector<StoreTransaction>& Queue() const { return mQueue; }

protected:
    // Puts the transaction in the queue (or updates the queued one with its
    // identifier) and reports it at the next Pump.
    void Report(const StoreTransaction& transaction);
    // Reports every queued transaction again, as a store does at start.
    void ReportQueue();
    // The backend's answer to a product request, made at the next Pump:
    // false (with a reason) fails the request as a whole.
    virtual bool AnswerProducts(const std::vector<std::string>& identifiers, StoreProductsResponse& response,
                                std::string& failure) = 0;
    // The queue changed (a backend that keeps it on disk writes it).
    virtual void QueueChanged() {}
    void RestoreQueue(std::vector<StoreTransaction> queue) { mQueue = std::move(queue); }

private:
    struct ProductRequest {
        std::vector<std::string> identifiers;
        ProductsHandler done;
        ProductsFailure failed;
    };
    std::vector<StoreTransactionObserver*> mObservers;
    std::vector<StoreTransaction> mQueue;
    std::vector<StoreTransaction> mReports;
    std::map<ProductRequestId, ProductRequest> mProductRequests;
    ProductRequestId mNextRequest = 1;
};

} // namespace Nuzo
