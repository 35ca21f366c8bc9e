#pragma once
// The coin store as the application sees it, and the idle stand-in used
// until the store over in-app purchase exists: no products, no purchases,
// no events.

namespace Nuzo {

class ZorORAre;

class CoinStoreListener {
public:
    virtual ~CoinStoreListener() = default;
    virtual void coinStoreStatus(int) {}
    virtual void buyCoinResult(const int&) {}
};

class CoinStoreInterface {
public:
    virtual ~CoinStoreInterface() = default;
    virtual void AddCoinStoreListener(CoinStoreListener* listener) = 0;
    virtual void RemoveCoinStoreListener(CoinStoreListener* listener) = 0;
    virtual int GetTransactionCountInQueue() = 0;
    // The device allows purchases; the product list is ready. The idle store
    // has neither.
    virtual bool CanMakePurchase() { return false; }
    virtual bool CoinStoreAvailable() { return false; }
};

class IdleCoinStore : public CoinStoreInterface {
public:
    void AddCoinStoreListener(CoinStoreListener*) override {}
    void RemoveCoinStoreListener(CoinStoreListener*) override {}
    int GetTransactionCountInQueue() override { return 0; }
};

inline CoinStoreInterface* createCoinStoreInterface(ZorORAre*) { return new IdleCoinStore(); }

} // namespace Nuzo
