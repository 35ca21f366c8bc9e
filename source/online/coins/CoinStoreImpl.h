#pragma once
// The application's coin store over the platform store: it sells the coin
// products the online service lists, hears the store's transactions
// (CoinPaymentObserver) and hands each purchase's receipt to the online
// service, which saves it and has the game server validate it.

#include "source/online/coins/PlatformStore.h"
#include "source/online/cache/TurboCache.h"
#include "source/online/coins/CoinStoreInterface.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace Nuzo {

class FacebookInterface;
class CoinStoreImpl;

// Handles each transaction the platform store reports. A purchase is
// finished in the store's queue only once its receipt is saved on disk, so
// a crash in between leaves it for the store to report again; a
// transaction identifier reported twice is handled once.
class CoinPaymentObserver : public StoreTransactionObserver {
public:
    explicit CoinPaymentObserver(CoinStoreImpl* store) : mInterface(store) {}
    void updatedTransactions(const std::vector<StoreTransaction>& transactions) override;
    const StorePayment& Transaction() const { return mTransaction; }

private:
    void CompletePurchase(const StoreTransaction& transaction);
    void FailedPurchase(const StoreTransaction& transaction);

    CoinStoreImpl* mInterface;
    StorePayment mTransaction;
    std::set<std::string> mPurchasedTransactions;
};

class CoinStoreImpl : public CoinStoreInterface {
public:
    // The service is looked up on each use: the application makes the
    // store before its online service.
    using ServiceLookup = std::function<FacebookInterface*()>;

    CoinStoreImpl(PlatformStore& store, ServiceLookup service);
    ~CoinStoreImpl() override;

    void AddCoinStoreListener(CoinStoreListener* listener) override;
    void RemoveCoinStoreListener(CoinStoreListener* listener) override;
    void LoadStore() override;
    void UnloadStore() override;
    bool CanMakePurchase() override { return mStore.CanMakePayments(); }
    void MakePurchase(const int& index) override;
    void NetworkOperationResult(const CoinStoreStatus& status) override;
    void NotifyBuyingCoin() override;
    void NotifyBuyCoinCancel() override;
    bool CoinStoreAvailable() override { return mAvailable && mStore.StoreExists(); }
    int GetProductCount() override;
    bool GetProductInfo(const int& index, std::wstring& desc, std::wstring& price) override;
    int GetCoinAmount(const int& index) override;
    int GetTransactionCountInQueue() override { return mStore.TransactionCount(); }
    void FireBuyCoinResult(const int& coins) override;
    void SetCoinStoreAvailability(const bool& available) override { mAvailable = available; }

    // The purchase being saved; the online service reads it to save the
    // receipt.
    const StorePayment& GetTransaction() const { return mPaymentObserver->Transaction(); }
    PlatformStore& Store() { return mStore; }
    FacebookInterface* Service() const { return mService ? mService() : nullptr; }

private:
    bool mAvailable = false;
    std::vector<CoinStoreListener*> mListeners;
    PlatformStore& mStore;
    ServiceLookup mService;
    std::unique_ptr<CoinPaymentObserver> mPaymentObserver;
};

// The coins a product description begins with: the text before its first
// blank, without ",", read as a decimal number; 0 when that is no number.
int CoinAmountOfDescription(const std::wstring& description);

} // namespace Nuzo
