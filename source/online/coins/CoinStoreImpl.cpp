/*
 * Links the platform store's payment queue with the online service and the game's coin listeners.
 * MakePurchase puts a payment in the queue; the store later reports its progress to the
 * CoinPaymentObserver, which sorts the transactions by state and passes the outcome back through
 * NetworkOperationResult. A paid purchase is announced first, then checked for having been saved,
 * and only then finished in the store. The service is looked up at each use and may be missing, in
 * which case the product count is 0 and no purchase can start.
 */
#include "source/online/coins/CoinStoreImpl.h"

#include "NuzoAppFramework/util/StringConversion.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "source/online/FacebookInterface.h"
#include "source/online/OnlineLog.h"

#include <algorithm>
#include <cwctype>

namespace Nuzo {

// Reads the leading number of a product description: "12,500 Coins" is cut at the first blank to
// "12,500", loses its comma and gives 12500. Without a blank the whole text is taken. "Coins 500"
// gives 0, as does any text that doesn't start with a plain number.
int CoinAmountOfDescription(const std::wstring& description) {
    std::wstring number = description.substr(0, description.find(L' '));
    std::erase(number, L',');
    // std::stoi throws on empty or oversized input. Nine digits, at most 999999999, fit a 32-bit
    // int; a tenth might not, so longer numbers give 0. The test for empty is needed because
    // all_of is true for an empty range.
    if (number.empty() || number.size() > 9 || !std::all_of(number.begin(), number.end(), [](wchar_t c) {
            return std::iswdigit(static_cast<wint_t>(c)) != 0;
        }))
        return 0;
    return std::stoi(number);
}

CoinStoreImpl::CoinStoreImpl(PlatformStore& store, ServiceLookup service)
    : mStore(store), mService(std::move(service)), mPaymentObserver(std::make_unique<CoinPaymentObserver>(this)) {
    // The store gets a plain pointer to the observer, so registering waits until the member
    // exists. The destructor unregisters in its body, before the members are destroyed.
    LoadStore();
}

CoinStoreImpl::~CoinStoreImpl() { UnloadStore(); }

void CoinStoreImpl::AddCoinStoreListener(CoinStoreListener* listener) {
    // Adding a listener twice has no effect, so it hears each status once. The pointers are not
    // owned; a listener has to remove itself before it dies.
    if (std::find(mListeners.begin(), mListeners.end(), listener) == mListeners.end()) mListeners.push_back(listener);
}

void CoinStoreImpl::RemoveCoinStoreListener(CoinStoreListener* listener) { std::erase(mListeners, listener); }

void CoinStoreImpl::LoadStore() { mStore.AddTransactionObserver(mPaymentObserver.get()); }

void CoinStoreImpl::UnloadStore() { mStore.RemoveTransactionObserver(mPaymentObserver.get()); }

void CoinStoreImpl::MakePurchase(const int& index) {
    OnlineLog("MakePurchase", StrFormat("Transaction in queue prior to purchase: %d", mStore.TransactionCount()));
    FacebookInterface* service = Service();
    // An index outside the service's product list ends the call silently: no payment is queued and
    // no listener hears of it.
    if (service == nullptr || index < 0 || index >= service->GetCoinProductCount()) return;
    // Product identifiers are ASCII: the low 8 bits of each character.
    std::string product;
    for (wchar_t c : service->GetCoinProductID(index)) product += static_cast<char>(c & 0xFF);
    OnlineLog("MakePurchase", "Buying Product: " + product);
    // This only queues the payment. Its outcome arrives later, through updatedTransactions.
    mStore.AddPayment(product);
    OnlineLog("MakePurchase", StrFormat("Transaction in queue after purchase: %d", mStore.TransactionCount()));
}

void CoinStoreImpl::NetworkOperationResult(const CoinStoreStatus& status) {
    if (status == COIN_STORE_PURCHASED) {
        // The audit trail is started before the listeners hear of the purchase, and for no other
        // status.
        if (FacebookInterface* service = Service()) service->InitAuditTrail();
    }
    // A copy: listeners come and go from inside their calls.
    std::vector<CoinStoreListener*> listeners = mListeners;
    for (CoinStoreListener* listener : listeners) listener->coinStoreStatus(status);
}

void CoinStoreImpl::NotifyBuyingCoin() {
    if (FacebookInterface* service = Service()) service->NotifyBuyingCoin();
}

void CoinStoreImpl::NotifyBuyCoinCancel() {
    if (FacebookInterface* service = Service()) service->NotifyBuyCoinCancel();
}

int CoinStoreImpl::GetProductCount() {
    FacebookInterface* service = Service();
    return service != nullptr ? service->GetCoinProductCount() : 0;
}

bool CoinStoreImpl::GetProductInfo(const int& index, std::wstring& desc, std::wstring& price) {
    // The count is 0 without a service, so this range test also guards the unchecked Service()
    // calls below. On false, desc and price are left untouched.
    if (index < 0 || index >= GetProductCount()) return false;
    desc = Service()->GetCoinProductDesc(index);
    price = Service()->GetCoinProductPrice(index);
    return true;
}

int CoinStoreImpl::GetCoinAmount(const int& index) {
    // A result of 0 stands for a bad index as well as for a description without a leading number.
    if (index < 0 || index >= GetProductCount()) return 0;
    return CoinAmountOfDescription(Service()->GetCoinProductDesc(index));
}

void CoinStoreImpl::FireBuyCoinResult(const int& coins) {
    std::vector<CoinStoreListener*> listeners = mListeners;
    for (CoinStoreListener* listener : listeners) listener->buyCoinResult(coins);
}

void CoinPaymentObserver::updatedTransactions(const std::vector<StoreTransaction>& transactions) {
    for (const StoreTransaction& transaction : transactions) {
        switch (transaction.state) {
        case StoreTransactionState::Purchasing:
            mInterface->NotifyBuyingCoin();
            OnlineLog("updatedTransactions", "Transaction In progress!");
            break;
        case StoreTransactionState::Purchased:
            OnlineLog("updatedTransactions", "Transaction Success!");
            CompletePurchase(transaction);
            break;
        case StoreTransactionState::Failed:
            // A failure is reported twice: here to the service as the end of buying, then from
            // FailedPurchase to the listeners with the exact status.
            mInterface->NotifyBuyCoinCancel();
            OnlineLog("updatedTransactions", "Transaction Failed!");
            FailedPurchase(transaction);
            break;
        default:
            // A state not handled above ends the buying notice, but the transaction is not
            // finished and the listeners get no status.
            mInterface->NotifyBuyCoinCancel();
            OnlineLog("updatedTransactions",
                      StrFormat("Unrecognized transaction code: %d", static_cast<int>(transaction.state)));
            break;
        }
    }
}

void CoinPaymentObserver::CompletePurchase(const StoreTransaction& transaction) {
    OnlineLog("CompletePurchase", StrFormat("Date transaction: %lld", static_cast<long long>(transaction.dateMs)));
    // The set lives only as long as this observer. A repeat is finished again without a notice, so
    // one purchase doesn't start a second audit trail.
    if (mPurchasedTransactions.contains(transaction.identifier)) {
        // Saved and finished before; the store reported it once more.
        mInterface->Store().FinishTransaction(transaction);
        return;
    }
    // Set before the notification, which leads to InitAuditTrail, so that the receipt and
    // identifier are already in place when that runs.
    mTransaction = StorePayment{transaction.receipt, transaction.identifier};
    mInterface->NetworkOperationResult(COIN_STORE_PURCHASED);
    // The store delivers a finished purchase never again: only a receipt
    // that is safe on disk may end it.
    FacebookInterface* service = mInterface->Service();
    // The answer is wanted right after the notification, so the saving has to happen within that
    // call. If it didn't, the identifier isn't remembered, and a later report of the same purchase
    // goes through all the steps again.
    if (service == nullptr || !service->PurchaseSaved(transaction.identifier)) {
        OnlineWarn("CompletePurchase", "The purchase could not be saved; it stays in the store's queue.");
        return;
    }
    mPurchasedTransactions.insert(transaction.identifier);
    mInterface->Store().FinishTransaction(transaction);
}

void CoinPaymentObserver::FailedPurchase(const StoreTransaction& transaction) {
    // No receipt has to be kept for a failed payment, so it leaves the queue at once, whether the
    // player cancelled or an error occurred.
    mInterface->Store().FinishTransaction(transaction);
    if (transaction.errorCode == kStoreErrorPaymentCancelled) {
        OnlineLog("FailedPurchase", "Transaction Cancelled!");
        mInterface->NetworkOperationResult(COIN_STORE_PURCHASE_CANCELLED);
        return;
    }
    OnlineLog("FailedPurchase", StrFormat("Transaction Failed, Error Code: %d. Description: %s.  Reason: %s",
                                          transaction.errorCode, transaction.errorDescription.c_str(),
                                          transaction.failureReason.c_str()));
    mInterface->NetworkOperationResult(COIN_STORE_PURCHASE_FAILED);
}

} // namespace Nuzo
