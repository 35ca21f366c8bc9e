#pragma once
// The store of a build for a machine without one: nothing is sold, product
// requests fail and a payment fails at once, so the game says the store is
// unavailable.

#include "source/online/coins/QueuedStore.h"

namespace Nuzo {

class UnavailableStore : public QueuedStore {
public:
    bool StoreExists() const override { return false; }
    bool CanMakePayments() const override { return false; }
    void AddPayment(const std::string& productIdentifier) override {
        StoreTransaction t;
        t.identifier = "unavailable-" + std::to_string(++mRefused);
        t.productIdentifier = productIdentifier;
        t.state = StoreTransactionState::Failed;
        t.errorDescription = "The store is unavailable.";
        t.failureReason = "No store on this machine";
        Report(t);
    }

protected:
    bool AnswerProducts(const std::vector<std::string>&, StoreProductsResponse&, std::string& failure) override {
        failure = "The store is unavailable.";
        return false;
    }

private:
    int mRefused = 0;
};

} // namespace Nuzo
