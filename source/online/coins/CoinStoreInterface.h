#pragma once
// The coin store as the application and its screens see it: the coin
// products on sale, buying one, and the listeners that hear how a purchase
// went. The store itself (CoinStoreImpl) sits between the platform store and
// the online service, which validates receipts with the game server.

#include <memory>
#include <string>

namespace Nuzo {

class ZorORAre;

// What a listener hears through coinStoreStatus.
using CoinStoreStatus = int;
enum : CoinStoreStatus {
    COIN_STORE_VALIDATION_UNKNOWN = 0,   // the receipt reply was neither success nor declined
    COIN_STORE_PRODUCTS_LOADED = 1,
    COIN_STORE_PRODUCT_LIST_FAILED = 2,
    COIN_STORE_PRODUCT_INFO_FAILED = 3,
    COIN_STORE_PURCHASE_VALIDATED = 4,
    COIN_STORE_VALIDATION_FAILED = 5,
    COIN_STORE_VALIDATION_DECLINED = 6,
    COIN_STORE_PURCHASED = 8,            // the receipt is being validated
    COIN_STORE_PURCHASE_FAILED = 9,
    COIN_STORE_PURCHASE_CANCELLED = 10,
};

class CoinStoreListener {
public:
    virtual ~CoinStoreListener() = default;
    virtual void coinStoreStatus(CoinStoreStatus) {}
    virtual void buyCoinResult(const int& /*coins*/) {}
};

class CoinStoreInterface {
public:
    // The application's store: over the platform store the program
    // installed, or one that says the store is unavailable.
    static std::unique_ptr<CoinStoreInterface> createCoinStoreInterface(ZorORAre* app);

    virtual ~CoinStoreInterface() = default;
    // Registers once; removing an unknown listener does nothing.
    virtual void AddCoinStoreListener(CoinStoreListener* listener) = 0;
    virtual void RemoveCoinStoreListener(CoinStoreListener* listener) = 0;
    // Starts and stops hearing the platform store's transactions.
    virtual void LoadStore() {}
    virtual void UnloadStore() {}
    // The platform allows payments.
    virtual bool CanMakePurchase() { return false; }
    // Buys one unit of the product at that index of the product list.
    virtual void MakePurchase(const int& /*index*/) {}
    // A store event or a result of the purchase path, passed to every
    // listener (a purchase first saves its receipt for validation).
    virtual void NetworkOperationResult(const CoinStoreStatus& /*status*/) {}
    virtual void NotifyBuyingCoin() {}
    virtual void NotifyBuyCoinCancel() {}
    // The store may be shown: the platform has a store and the online
    // service is in a state to validate purchases.
    virtual bool CoinStoreAvailable() { return false; }
    virtual int GetProductCount() { return 0; }
    // Description and price of a product; false (both left as they were)
    // for an index outside the list.
    virtual bool GetProductInfo(const int& /*index*/, std::wstring& /*desc*/, std::wstring& /*price*/) { return false; }
    // The coins of a product: the number its description begins with
    // ("2,500 Coins" gives 2500); 0 when it begins with none.
    virtual int GetCoinAmount(const int& /*index*/) { return 0; }
    virtual int GetTransactionCountInQueue() = 0;
    virtual void FireBuyCoinResult(const int& /*coins*/) {}
    virtual void SetCoinStoreAvailability(const bool& /*available*/) {}
};

} // namespace Nuzo
