/*
 * Checks the service and the store in one pass, then either refreshes their data and switches
 * state or picks one message for a sheet.
 */
#include "source/onlinescreens/CoinStoreGate.h"

#include "source/app/ZorORAre.h"
#include "source/online/FacebookInterface.h"
#include "source/online/coins/CoinStoreInterface.h"
#include "source/onlinescreens/OnlineSheets.h"

namespace Nuzo {

bool TryOpenCoinStore(ZorORAre& app, int storeState, DialogListener* listener, const wchar_t* otherwise) {
    // The service is dereferenced without a test, so it must exist; the store may be null, which
    // counts as neither available nor able to sell.
    FacebookInterface& service = *app.mFacebookInterface.get();
    CoinStoreInterface* store = app.mCoinStoreInterface.get();
    const bool reachable = service.networkIsReachable();
    const bool canPurchase = store != nullptr && store->CanMakePurchase();
    const bool available = store != nullptr && store->CoinStoreAvailable();
    const bool connected = service.isConnected();
    if (reachable && available && canPurchase && connected && service.getStatus() == FB_SYNCHRONIZED) {
        service.refreshCoinBalance();
        service.RefreshProducts();
        app.GotoInterfaceState(storeState);
        return true;
    }
    const wchar_t* text = otherwise;
    // The order decides which message wins when several tests fail: login, then network, then
    // permission. A null store gives the permission text, since canPurchase is then false.
    if (!connected) text = L"Please log in to Facebook to access the Coin Store.";
    else if (!reachable) text = L"A network connection is not available.  A connection is required to purchase Coins.";
    else if (!canPurchase)
        text = L"You are not allowed to make purchases in iTunes on this device. Please check your device settings "
               L"and try again.";
    PresentOkSheet(kSheetCoinStore, listener, &app, text);
    return false;
}

} // namespace Nuzo
