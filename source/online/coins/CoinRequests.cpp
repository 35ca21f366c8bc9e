#include "source/online/coins/CoinRequests.h"

#include "source/online/OnlineLog.h"
#include "source/online/cache/TurboCache.h"

namespace Nuzo {

std::unique_ptr<FetchCoinProducts> FetchCoinProducts::fetchProducts(uint64_t playerId,
                                                                    NetworkOperationListener* listener,
                                                                    const GameServerContext& context) {
    std::optional<std::string> url = UrlForAction(context, "get_products", playerId);
    if (!url) return nullptr;
    auto request = std::make_unique<FetchCoinProducts>(NETOP_FETCH_COIN_PRODUCTS, NETOP_FORMAT_JSON, listener, context);
    if (!request->startConnectionToURL(*url)) return nullptr;
    OnlineLog("fetchProducts", "fetching coins products for store");
    return request;
}

void FetchCoinProducts::processJSONResponse(const Json& reply) {
    // Every object of "products" starts the list anew: the last one decides.
    JsonForEachObject(reply, "products", [this](const Json& product) {
        mCoinProducts.clear();
        JsonForEachObject(product, "coins", [this](const Json& coin) {
            if (std::optional<int32_t> sku = JsonIntIf(JsonMember(coin, "sku"))) mCoinProducts.push_back(*sku);
        });
    });
}

void FetchCoinProducts::commitToCache(TurboCache& cache) { cache.updateCoinProductIDs(mCoinProducts); }

} // namespace Nuzo
