#include "platform/store/SandboxStore.h"

#include "platform/store/SandboxQueueFile.h"
#include "platform/store/SandboxReceipt.h"

#include <chrono>
#include <cmath>
#include <random>
#include <sstream>

namespace Nuzo {

namespace {

std::string GroupedDigits(int value) {
    std::string digits = std::to_string(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Unique across runs: a random run prefix and a counter.
std::string RunPrefix() {
    std::random_device device;
    std::ostringstream text;
    text << std::hex << device() << device();
    return text.str();
}

} // namespace

std::optional<StoreProduct> SandboxCoinProduct(const std::string& identifier) {
    std::optional<int> coins = CoinsOfProduct(identifier);
    if (!coins) return std::nullopt;
    StoreProduct product;
    product.identifier = identifier;
    product.localizedTitle = std::to_string(*coins) + " Coins";
    product.localizedDescription = GroupedDigits(*coins) + " Coins";
    product.price = std::ceil(*coins / 100.0) - 0.01;
    return product;
}

SandboxStore::SandboxStore(std::string queueFile) : mQueueFile(std::move(queueFile)) {}

void SandboxStore::ReadQueueOnce() {
    if (mQueueRead) return;
    mQueueRead = true;
    if (mQueueFile.empty()) return;
    RestoreQueue(ReadSandboxQueue(mQueueFile));
    ReportQueue();
}

void SandboxStore::AddTransactionObserver(StoreTransactionObserver* observer) {
    // The queue is read when the game starts listening, not when the store
    // is made: the program makes it before its log file is open, and the
    // line about a damaged queue file belongs in that file.
    ReadQueueOnce();
    QueuedStore::AddTransactionObserver(observer);
}

bool SandboxStore::AnswerProducts(const std::vector<std::string>& identifiers, StoreProductsResponse& response,
                                  std::string&) {
    for (const std::string& id : identifiers) {
        if (std::optional<StoreProduct> product = SandboxCoinProduct(id)) {
            response.products[id] = *product;
        } else {
            response.invalidIdentifiers.push_back(id);
        }
    }
    return true;
}

void SandboxStore::AddPayment(const std::string& productIdentifier) {
    // Writing the queue must never replace purchases not read yet.
    ReadQueueOnce();
    static const std::string prefix = RunPrefix();
    StoreTransaction t;
    t.identifier = "sandbox-" + prefix + "-" + std::to_string(mNextTransaction++);
    t.productIdentifier = productIdentifier;
    t.state = StoreTransactionState::Purchasing;
    Report(t);
    mCompleting.push_back(t.identifier);
}

void SandboxStore::Pump() {
    QueuedStore::Pump();
    std::vector<std::string> completing;
    completing.swap(mCompleting);
    for (const std::string& id : completing) {
        for (const StoreTransaction& queued : Queue()) {
            if (queued.identifier != id) continue;
            StoreTransaction t = queued;
            if (SandboxCoinProduct(t.productIdentifier)) {
                t.state = StoreTransactionState::Purchased;
                t.dateMs = NowMs();
                t.receipt = WriteSandboxReceipt({t.identifier, t.productIdentifier, t.dateMs});
            } else {
                t.state = StoreTransactionState::Failed;
                t.errorDescription = "The product is not available in this store.";
                t.failureReason = "Unknown product";
            }
            Report(t);
            break;
        }
    }
}

void SandboxStore::QueueChanged() {
    if (mQueueFile.empty()) return;
    // A failure is said by the write itself; the queue stays in memory and
    // the next change writes it whole.
    WriteSandboxQueue(mQueueFile, Queue());
}

} // namespace Nuzo
