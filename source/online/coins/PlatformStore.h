#pragma once
// The platform's in-app purchase store as the game uses it: product
// information by identifier, a payment queue that sells one unit of a
// product at a time, and the transactions it reports. Every report arrives
// on the main thread, from Pump(), never from inside the call that caused
// it. A purchased transaction stays in the queue, and is reported again on
// the next start, until the game finishes it.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Nuzo {

struct StoreProduct {
    std::string identifier;
    std::string localizedTitle;
    std::string localizedDescription;
    double price = 0;
    std::string currencySymbol = "$";
};

struct StoreProductsResponse {
    std::map<std::string, StoreProduct> products;   // by identifier
    std::vector<std::string> invalidIdentifiers;
};

enum class StoreTransactionState { Purchasing, Purchased, Failed, Restored };

struct StoreTransaction {
    std::string identifier;   // unique per purchase; the receipt's key
    std::string productIdentifier;
    StoreTransactionState state = StoreTransactionState::Purchasing;
    std::string receipt;      // purchased only: the bytes the game server validates
    int64_t dateMs = 0;       // purchased only
    // Failed only; code 2 means the player cancelled.
    int errorCode = 0;
    std::string errorDescription;
    std::string failureReason;
};

constexpr int kStoreErrorPaymentCancelled = 2;

class StoreTransactionObserver {
public:
    virtual ~StoreTransactionObserver() = default;
    virtual void updatedTransactions(const std::vector<StoreTransaction>& transactions) = 0;
};

class PlatformStore {
public:
    using ProductsHandler = std::function<void(const StoreProductsResponse&)>;
    using ProductsFailure = std::function<void(const std::string& reason)>;
    using ProductRequestId = uint64_t;

    virtual ~PlatformStore() = default;

    // The machine has a store at all; without one nothing can be sold.
    virtual bool StoreExists() const = 0;
    virtual bool CanMakePayments() const = 0;

    // Exactly one of the two handlers runs later, unless the request is
    // cancelled first.
    virtual ProductRequestId RequestProducts(const std::vector<std::string>& identifiers, ProductsHandler done,
                                             ProductsFailure failed) = 0;
    virtual void CancelProductRequest(ProductRequestId request) = 0;

    virtual void AddTransactionObserver(StoreTransactionObserver* observer) = 0;
    virtual void RemoveTransactionObserver(StoreTransactionObserver* observer) = 0;
    virtual void AddPayment(const std::string& productIdentifier) = 0;
    // Removes the transaction from the queue for good.
    virtual void FinishTransaction(const StoreTransaction& transaction) = 0;
    // Transactions waiting in the queue (unfinished).
    virtual int TransactionCount() const = 0;

    // Delivers what is due; the application calls it every update step.
    virtual void Pump() = 0;
};

} // namespace Nuzo
