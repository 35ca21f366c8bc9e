#pragma once
// A store whose every answer a test decides: the products it knows, whether
// product requests fail, and each transaction it reports. It records the
// payments asked for and the transactions finished, and can run a check at
// the moment a transaction is finished.

#include "source/online/coins/QueuedStore.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Nuzo {

class ScriptedStore : public QueuedStore {
public:
    bool StoreExists() const override { return true; }
    bool CanMakePayments() const override { return mCanMakePayments; }
    void AddPayment(const std::string& productIdentifier) override { mPayments.push_back(productIdentifier); }
    void FinishTransaction(const StoreTransaction& transaction) override;

    void SetCanMakePayments(bool can) { mCanMakePayments = can; }
    void AddProduct(const StoreProduct& product) { mProducts[product.identifier] = product; }
    // Every product request fails as a whole with this reason.
    void FailProductRequests(std::optional<std::string> reason) { mProductFailure = std::move(reason); }
    // Reported to the observers at the next Pump.
    void Deliver(const StoreTransaction& transaction) { Report(transaction); }
    void OnFinish(std::function<void(const StoreTransaction&)> check) { mOnFinish = std::move(check); }

    const std::vector<std::string>& Payments() const { return mPayments; }
    const std::vector<std::string>& Finished() const { return mFinished; }

protected:
    bool AnswerProducts(const std::vector<std::string>& identifiers, StoreProductsResponse& response,
                        std::string& failure) override;

private:
    bool mCanMakePayments = true;
    std::map<std::string, StoreProduct> mProducts;
    std::optional<std::string> mProductFailure;
    std::vector<std::string> mPayments;
    std::vector<std::string> mFinished;
    std::function<void(const StoreTransaction&)> mOnFinish;
};

// A purchased transaction with a sandbox receipt for the coin product.
StoreTransaction PurchasedSandboxTransaction(const std::string& identifier, const std::string& productIdentifier,
                                             int64_t dateMs);

} // namespace Nuzo
