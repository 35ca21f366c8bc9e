/*
 * Carries out the three requests of a coin purchase: the product list and the receipt check go to
 * the game server, the product details to the platform store. Each static factory creates its
 * request, starts it and gives the caller ownership; the two server requests come back as null if
 * they can't be started. Answers are first gathered in the request's own members and reach the
 * cache only through commitToCache. The receipt check also writes its verdict into the Transaction
 * it shares with its creator.
 */
#include "source/online/coins/CoinRequests.h"

#include "NuzoAppFramework/util/StringFormat.h"
#include "NetText/NetText.h"
#include "source/online/CoinFigures.h"
#include "source/online/OnlineLog.h"
#include "source/online/coins/CoinStoreInterface.h"

namespace Nuzo {

std::unique_ptr<FetchCoinProducts> FetchCoinProducts::fetchProducts(uint64_t playerId,
                                                                    NetworkOperationListener* listener,
                                                                    const GameServerContext& context) {
    std::optional<std::string> url = UrlForAction(context, "get_products", playerId);
    if (!url) return nullptr;
    auto request = std::make_unique<FetchCoinProducts>(NETOP_FETCH_COIN_PRODUCTS, NETOP_FORMAT_JSON, listener, context);
    // When the connection can't be started the request is destroyed here, and null is the caller's
    // sign that nothing is under way.
    if (!request->startConnectionToURL(*url)) return nullptr;
    OnlineLog("fetchProducts", "fetching coins products for store");
    return request;
}

void FetchCoinProducts::processJSONResponse(const Json& reply) {
    // Every object of "products" starts the list anew: the last one decides.
    JsonForEachObject(reply, "products", [this](const Json& product) {
        // Two products with the SKUs 1000 and 5000 in the first and 20000 in the second leave just
        // 20000. A last product without a usable SKU leaves the list empty.
        mCoinProducts.clear();
        JsonForEachObject(product, "coins", [this](const Json& coin) {
            // A coin without a readable "sku" is skipped; a default of 0 would put a product of no
            // coins on the list.
            if (std::optional<int32_t> sku = JsonIntIf(JsonMember(coin, "sku"))) mCoinProducts.push_back(*sku);
        });
    });
}

void FetchCoinProducts::commitToCache(TurboCache& cache) { cache.updateCoinProductIDs(mCoinProducts); }

FetchCoinInfos::FetchCoinInfos(NetworkOperationListener* listener, PlatformStore& store,
                               const GameServerContext& context)
    : NetworkOperation(NETOP_FETCH_COIN_INFOS, NETOP_FORMAT_CUSTOM, listener, context), mStore(store) {}

FetchCoinInfos::~FetchCoinInfos() {
    // Both store callbacks hold a plain pointer to this object, so an open request has to be
    // withdrawn before the object goes. An id of 0 means that none is open.
    if (mProductsRequest != 0) mStore.CancelProductRequest(mProductsRequest);
}

std::unique_ptr<FetchCoinInfos> FetchCoinInfos::fetchCoinInfos(NetworkOperationListener* listener,
                                                               PlatformStore& store,
                                                               const std::vector<std::string>& identifiers,
                                                               const GameServerContext& context) {
    auto request = std::make_unique<FetchCoinInfos>(listener, store, context);
    // The pointer stays good when the unique_ptr is moved to the caller, because the object itself
    // doesn't move.
    FetchCoinInfos* self = request.get();
    // The id is stored after RequestProducts returns, while the callbacks reset it to 0. This
    // relies on the store answering later, not from inside the call.
    request->mProductsRequest = store.RequestProducts(
        identifiers, [self](const StoreProductsResponse& response) { self->productsResponse(response); },
        [self](const std::string& reason) {
            // Reset before finishing, so that a cancel() or a destruction that follows doesn't
            // withdraw a request that has already ended.
            self->mProductsRequest = 0;
            OnlineLog("fetchCoinInfos", "The store's product request failed: " + reason);
            self->finishWithResult(NETOP_RESULT_FAILED, nullptr);
        });
    return request;
}

void FetchCoinInfos::productsResponse(const StoreProductsResponse& response) {
    mProductsRequest = 0;
    // One known product is enough for success: of three identifiers asked for, two known ones give
    // a map of two entries. The invalid ones are logged only when no product came back at all.
    if (response.products.empty()) {
        OnlineLog("productsRequest", "Something wrong with product price request!");
        for (const std::string& id : response.invalidIdentifiers) OnlineLog("productsRequest", "Invalid product id: " + id);
        finishWithResult(NETOP_RESULT_FAILED, nullptr);
        return;
    }
    mCoinInfos.clear();
    for (const auto& [id, product] : response.products) {
        OnlineLog("productsRequest", StrFormat("Product title: %s  description: %s  price: %.2f  id: %s",
                                                product.localizedTitle.c_str(), product.localizedDescription.c_str(),
                                                product.price, id.c_str()));
        mCoinInfos[id] = StoreProductRecord{product.localizedTitle, product.localizedDescription, product.price,
                                            product.currencySymbol};
    }
    finishWithResult(NETOP_RESULT_SUCCESS, nullptr);
}

void FetchCoinInfos::cancel() {
    // Does nothing once the store has answered, so a finished operation isn't finished a second
    // time as canceled.
    if (mProductsRequest == 0) return;
    mStore.CancelProductRequest(mProductsRequest);
    mProductsRequest = 0;
    finishWithResult(NETOP_RESULT_CANCELED, nullptr);
}

void FetchCoinInfos::commitToCache(TurboCache& cache) { cache.updateCoinProductInfo(mCoinInfos); }

CreateAuditTrail::CreateAuditTrail(NetworkOperationListener* listener, std::shared_ptr<Transaction> transaction,
                                   const GameServerContext& context)
    : NetworkOperation(NETOP_CREATE_AUDIT_TRAIL, NETOP_FORMAT_JSON, listener, context),
      mTransaction(std::move(transaction)) {}

std::unique_ptr<CreateAuditTrail> CreateAuditTrail::createAuditTrail(NetworkOperationListener* listener,
                                                                     std::shared_ptr<Transaction> transaction,
                                                                     const std::string& orderId, uint64_t playerId,
                                                                     const GameServerContext& context) {
    std::optional<std::string> url = UrlForAction(context, "validate_receipt", playerId);
    // A null transaction is refused here because its receipt is read just below and its state is
    // written when the reply comes.
    if (!url || !transaction) return nullptr;
    // Each value is percent-encoded on its own: the receipt's "+" must
    // reach the server as "+", not as a blank.
    AppendField(*url, "receipt", Base64Encode(transaction->mReceiptBlob));
    AppendField(*url, "order_id", orderId);
    // The move empties the local pointer, so the receipt has to be in the URL by now.
    auto request = std::make_unique<CreateAuditTrail>(listener, std::move(transaction), context);
    if (!request->startConnectionToURL(*url)) return nullptr;
    OnlineLog("createAuditTrail", *url);
    return request;
}

void CreateAuditTrail::processJSONResponse(const Json& reply) {
    std::optional<std::string> result = JsonTextIf(JsonMember(reply, "result"));
    // An absent or non-text "result" is an empty optional and equals neither word. In that case,
    // as with an unknown word, mStatus stays 0 and the transaction keeps its state.
    if (result == "success") {
        mTransaction->miProcessState = TRANSACTION_PROCESSED;
        mStatus = COIN_STORE_PURCHASE_VALIDATED;
        miCoinTotalAmount = JsonCoinFigure(JsonMember(reply, "coins"));
        miCoinBoughtAmount = JsonCoinFigure(JsonMember(reply, "coins_bought"));
    } else if (result == "declined") {
        int code = JsonIntIf(JsonMember(reply, "error_code")).value_or(0);
        // This one code marks the transaction processed, just as a success does; only mStatus
        // tells the two apart. Any other code, or a missing one read as 0, marks it failed.
        if (code == 104) {
            mTransaction->miProcessState = TRANSACTION_PROCESSED;
            mStatus = COIN_STORE_VALIDATION_DECLINED;
            OnlineLog("processJSONResponse", StrFormat("Audit Trail failed, reason hacking.  Error code: %d", code));
        } else {
            mTransaction->miProcessState = TRANSACTION_FAILED;
            mStatus = COIN_STORE_VALIDATION_FAILED;
            OnlineLog("processJSONResponse", StrFormat("Audit Trail general failure.  Error code: %d", code));
        }
    }
}

void CreateAuditTrail::commitToCache(TurboCache& cache) {
    // The total stays 0 unless a success reply supplied one, so a declined purchase doesn't
    // overwrite the cached coins with 0. A reported total of 0 leaves the cache as it is, too.
    if (miCoinTotalAmount != 0) cache.updateCoins(miCoinTotalAmount);
}

} // namespace Nuzo
