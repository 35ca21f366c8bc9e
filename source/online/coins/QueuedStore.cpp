/*
 * Holds product requests and transaction reports until Pump() delivers them, product answers
 * first. Report() enters a transaction twice: in the queue, where it stays until
 * FinishTransaction(), and in the pending reports, which the next Pump() empties. Finishing one
 * therefore does not withdraw a report already pending, and ReportQueue() can announce an
 * unfinished one again.
 */
#include "source/online/coins/QueuedStore.h"

#include <algorithm>

namespace Nuzo {

PlatformStore::ProductRequestId QueuedStore::RequestProducts(const std::vector<std::string>& identifiers,
                                                             ProductsHandler done, ProductsFailure failed) {
    ProductRequestId id = mNextRequest++;
    mProductRequests[id] = ProductRequest{identifiers, std::move(done), std::move(failed)};
    return id;
}

void QueuedStore::CancelProductRequest(ProductRequestId request) { mProductRequests.erase(request); }

void QueuedStore::AddTransactionObserver(StoreTransactionObserver* observer) {
    if (std::find(mObservers.begin(), mObservers.end(), observer) == mObservers.end()) mObservers.push_back(observer);
}

void QueuedStore::RemoveTransactionObserver(StoreTransactionObserver* observer) { std::erase(mObservers, observer); }

void QueuedStore::FinishTransaction(const StoreTransaction& transaction) {
    // Only the identifier is compared, so the copy an observer received is enough. Finishing twice
    // removes nothing the second time and skips QueueChanged().
    auto removed = std::erase_if(mQueue, [&](const StoreTransaction& t) { return t.identifier == transaction.identifier; });
    if (removed != 0) QueueChanged();
}

void QueuedStore::Report(const StoreTransaction& transaction) {
    auto queued = std::find_if(mQueue.begin(), mQueue.end(),
                               [&](const StoreTransaction& t) { return t.identifier == transaction.identifier; });
    // The queue holds one entry per identifier: Purchasing followed by Purchased leaves one entry,
    // but two reports in their order.
    if (queued != mQueue.end()) {
        *queued = transaction;
    } else {
        mQueue.push_back(transaction);
    }
    QueueChanged();
    mReports.push_back(transaction);
}

void QueuedStore::ReportQueue() { mReports.insert(mReports.end(), mQueue.begin(), mQueue.end()); }

void QueuedStore::Pump() {
    // Handlers may start new requests or payments: work on what is due now.
    std::map<ProductRequestId, ProductRequest> requests;
    // The swap empties the member, so a request made by a handler waits for the next Pump() and
    // cannot disturb this loop.
    requests.swap(mProductRequests);
    for (auto& [id, request] : requests) {
        StoreProductsResponse response;
        std::string failure;
        if (AnswerProducts(request.identifiers, response, failure)) {
            request.done(response);
        } else {
            request.failed(failure);
        }
    }
    if (mReports.empty()) return;
    std::vector<StoreTransaction> reports;
    reports.swap(mReports);
    // Observers may come or go during the calls, hence the copy. The check against the live list
    // skips one that an earlier observer removed, whose pointer may no longer be valid.
    std::vector<StoreTransactionObserver*> observers = mObservers;
    for (StoreTransactionObserver* observer : observers) {
        if (std::find(mObservers.begin(), mObservers.end(), observer) != mObservers.end())
            observer->updatedTransactions(reports);
    }
}

} // namespace Nuzo
