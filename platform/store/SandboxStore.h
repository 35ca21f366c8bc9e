#pragma once
// The developer builds' store: it sells every coin product it is asked
// about, completes each purchase on this machine (purchasing, then
// purchased on the next step) and gives it a sandbox receipt the local game
// server accepts. Unfinished purchases are kept in a file
// (SandboxQueueFile.h) and reported again at the next start, as a real
// store does.

#include "source/online/coins/QueuedStore.h"

#include <optional>
#include <string>

namespace Nuzo {

class SandboxStore : public QueuedStore {
public:
    // queueFile: where unfinished purchases wait ("" keeps them in memory).
    explicit SandboxStore(std::string queueFile);

    bool StoreExists() const override { return true; }
    bool CanMakePayments() const override { return true; }
    // The first observer also reads the unfinished purchases of the file.
    void AddTransactionObserver(StoreTransactionObserver* observer) override;
    void AddPayment(const std::string& productIdentifier) override;
    void Pump() override;

protected:
    bool AnswerProducts(const std::vector<std::string>& identifiers, StoreProductsResponse& response,
                        std::string& failure) override;
    void QueueChanged() override;

private:
    void ReadQueueOnce();

    std::string mQueueFile;
    std::vector<std::string> mCompleting;   // transactions that turn purchased at the next step
    uint64_t mNextTransaction = 1;
    bool mQueueRead = false;
};

// The product the sandbox offers for a coin product identifier: "550 Coins"
// described as "550 Coins" ("2,500 Coins" for 2500) at a price ending in .99.
std::optional<StoreProduct> SandboxCoinProduct(const std::string& identifier);

} // namespace Nuzo
