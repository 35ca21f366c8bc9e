#pragma once
// A coin store with no products, no purchases and no events, for tests that
// need a store and nothing of it (or override the little they need).
#include "source/online/coins/CoinStoreInterface.h"

namespace Nuzo {

class IdleCoinStore : public CoinStoreInterface {
public:
    void AddCoinStoreListener(CoinStoreListener*) override {}
    void RemoveCoinStoreListener(CoinStoreListener*) override {}
    int GetTransactionCountInQueue() override { return 0; }
};

} // namespace Nuzo
