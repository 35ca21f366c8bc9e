#pragma once
// The coin store lives with the online service; this idle store (no
// products, no purchases, no events) serves tests that need a store and
// nothing of it.
#include "source/online/coins/CoinStoreInterface.h"

namespace Nuzo {

class IdleCoinStore : public CoinStoreInterface {
public:
    void AddCoinStoreListener(CoinStoreListener*) override {}
    void RemoveCoinStoreListener(CoinStoreListener*) override {}
    int GetTransactionCountInQueue() override { return 0; }
};

} // namespace Nuzo
