#include "source/onlinescreens/OnlineListening.h"

#include "source/app/ZorORAre.h"
#include "source/online/FacebookInterface.h"
#include "source/standins/CoinStoreInterface.h"

namespace Nuzo {

void ListenToOnlineEvents(ZorORAre& app, FacebookListener* events, BoostListener* boosts, CoinStoreListener* store,
                          bool on) {
    FacebookInterface* service = app.mFacebookInterface.get();
    CoinStoreInterface* coinStore = app.mCoinStoreInterface.get();
    if (service != nullptr) {
        service->removeBoostListener(boosts);
        service->removeListener(events);
    }
    if (coinStore != nullptr) coinStore->RemoveCoinStoreListener(store);
    if (!on) return;
    if (service != nullptr) {
        service->addBoostListener(boosts);
        service->addListener(events);
    }
    if (coinStore != nullptr) coinStore->AddCoinStoreListener(store);
}

} // namespace Nuzo
