/*
 * Turns a purchase into JSON receipt text and back, and takes the coin amount out of a product
 * identifier. Reading checks the shape of the receipt but not that the product is a coin product;
 * CoinsOfProduct decides that separately.
 */
#include "platform/store/SandboxReceipt.h"

#include "source/online/json/JsonRead.h"

#include <charconv>

namespace Nuzo {

namespace {
constexpr const char* kStoreName = "sandbox";
constexpr std::string_view kCoinProductPrefix = "com.quokka.dududuziz2.coins.";
constexpr size_t kMaxReceipt = 4096;
} // namespace

std::string WriteSandboxReceipt(const SandboxReceipt& receipt) {
    // An identifier with invalid UTF-8 gets replacement characters; the default error handler
    // would throw instead.
    return nlohmann::json{{"store", kStoreName},
                          {"transaction_id", receipt.transactionIdentifier},
                          {"product_id", receipt.productIdentifier},
                          {"purchase_date_ms", receipt.purchaseDateMs}}
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<SandboxReceipt> ReadSandboxReceipt(const std::string& bytes) {
    if (bytes.size() > kMaxReceipt) return std::nullopt;
    const std::optional<Json> parsed = ParseJson(bytes);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const Json& value = *parsed;
    // The pointer leads into parsed, so it is valid only while parsed lives; a missing key and a
    // non-string value both give null.
    auto text = [&](const char* key) -> const std::string* {
        auto found = value.find(key);
        return found != value.end() && found->is_string() ? found->get_ptr<const std::string*>() : nullptr;
    };
    const std::string* store = text("store");
    const std::string* transaction = text("transaction_id");
    const std::string* product = text("product_id");
    auto date = value.find("purchase_date_ms");
    if (store == nullptr || *store != kStoreName || transaction == nullptr || transaction->empty() ||
        product == nullptr || date == value.end() || !date->is_number_integer())
        return std::nullopt;
    return SandboxReceipt{*transaction, *product, date->get<int64_t>()};
}

std::optional<int> CoinsOfProduct(const std::string& productIdentifier) {
    std::string_view id = productIdentifier;
    if (!id.starts_with(kCoinProductPrefix)) return std::nullopt;
    id.remove_prefix(kCoinProductPrefix.size());
    int coins = 0;
    auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), coins);
    // The number must fill the whole rest: "550" gives 550, "550x" stops before the end, an empty
    // rest or one too large for int sets error, and "0" or "-5" fails the last test.
    if (error != std::errc() || end != id.data() + id.size() || coins <= 0) return std::nullopt;
    return coins;
}

} // namespace Nuzo
