#pragma once
// A screen's registration with the online service (status and boost
// events) and the coin store, made while the screen is shown and active and
// removed otherwise. Removal comes first, so a screen is never on a list
// twice.

namespace Nuzo {

class BoostListener;
class CoinStoreListener;
class FacebookListener;
class ZorORAre;

void ListenToOnlineEvents(ZorORAre& app, FacebookListener* events, BoostListener* boosts, CoinStoreListener* store,
                          bool on);

} // namespace Nuzo
