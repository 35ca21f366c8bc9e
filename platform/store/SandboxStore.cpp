#include "platform/store/SandboxStore.h"

#include "Common/AtomicFile.h"
#include "platform/store/SandboxReceipt.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <fstream>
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

nlohmann::json QueueToJson(const std::vector<StoreTransaction>& queue) {
    nlohmann::json list = nlohmann::json::array();
    for (const StoreTransaction& t : queue) {
        if (t.state != StoreTransactionState::Purchased) continue;
        list.push_back({{"id", t.identifier}, {"product", t.productIdentifier}, {"receipt", t.receipt}, {"date", t.dateMs}});
    }
    return list;
}

std::vector<StoreTransaction> QueueFromFile(const std::string& path) {
    std::vector<StoreTransaction> queue;
    std::ifstream in(path, std::ios::binary);
    if (!in) return queue;
    std::stringstream bytes;
    bytes << in.rdbuf();
    nlohmann::json list = nlohmann::json::parse(bytes.str(), nullptr, false);
    if (!list.is_array()) return queue;
    for (const nlohmann::json& entry : list) {
        if (!entry.is_object()) continue;
        StoreTransaction t;
        t.state = StoreTransactionState::Purchased;
        t.identifier = entry.value("id", "");
        t.productIdentifier = entry.value("product", "");
        t.receipt = entry.value("receipt", "");
        t.dateMs = entry.value("date", int64_t{0});
        if (!t.identifier.empty() && ReadSandboxReceipt(t.receipt)) queue.push_back(std::move(t));
    }
    return queue;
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

SandboxStore::SandboxStore(std::string queueFile) : mQueueFile(std::move(queueFile)) {
    if (mQueueFile.empty()) return;
    RestoreQueue(QueueFromFile(mQueueFile));
    ReportQueue();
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
    const std::string bytes = QueueToJson(Queue()).dump();
    NuzoCommon::WriteFileAtomically(mQueueFile, bytes.data(), bytes.size());
}

} // namespace Nuzo
