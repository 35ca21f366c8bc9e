#pragma once
// The receipt a sandbox purchase carries: a small JSON text naming the
// store, the transaction, the product and the date. The local game server
// reads it to credit the coins of the product once per transaction.

#include <cstdint>
#include <optional>
#include <string>

namespace Nuzo {

struct SandboxReceipt {
    std::string transactionIdentifier;
    std::string productIdentifier;
    int64_t purchaseDateMs = 0;
};

std::string WriteSandboxReceipt(const SandboxReceipt& receipt);
// None for anything that is not a well-formed sandbox receipt.
std::optional<SandboxReceipt> ReadSandboxReceipt(const std::string& bytes);

// The coins of a coin product identifier ("com.quokka.dududuziz2.coins.550"
// gives 550); none for any other identifier.
std::optional<int> CoinsOfProduct(const std::string& productIdentifier);

} // namespace Nuzo
