#pragma once
// The requests of the coin purchase path: the game server's list of coin
// products on sale, the platform store's information about them, and the
// game server's validation of a purchase's receipt.

#include "source/online/coins/PlatformStore.h"
#include "source/online/cache/TurboCache.h"
#include "source/online/ops/NetworkOperation.h"

#include <map>
#include <memory>
#include <vector>

namespace Nuzo {

class FetchCoinProducts : public NetworkOperation {
public:
    static std::unique_ptr<FetchCoinProducts> fetchProducts(uint64_t playerId, NetworkOperationListener* listener,
                                                            const GameServerContext& context);
    using NetworkOperation::NetworkOperation;
    const char* className() const override { return "FetchCoinProducts"; }
    void processJSONResponse(const Json& reply) override;
    void commitToCache(TurboCache& cache) override;

private:
    std::vector<int32_t> mCoinProducts;   // the SKUs: coins per product
};

// Asks the platform store about the products; succeeds when it knows at
// least one. A store request that fails as a whole fails the operation too.
class FetchCoinInfos : public NetworkOperation {
public:
    static std::unique_ptr<FetchCoinInfos> fetchCoinInfos(NetworkOperationListener* listener, PlatformStore& store,
                                                          const std::vector<std::string>& identifiers,
                                                          const GameServerContext& context);
    FetchCoinInfos(NetworkOperationListener* listener, PlatformStore& store, const GameServerContext& context);
    ~FetchCoinInfos() override;
    const char* className() const override { return "FetchCoinInfos"; }
    void cancel() override;
    void commitToCache(TurboCache& cache) override;

private:
    void productsResponse(const StoreProductsResponse& response);

    std::map<std::string, StoreProductRecord> mCoinInfos;
    PlatformStore& mStore;
    PlatformStore::ProductRequestId mProductsRequest = 0;
};

class CreateAuditTrail : public NetworkOperation {
public:
    static std::unique_ptr<CreateAuditTrail> createAuditTrail(NetworkOperationListener* listener,
                                                              std::shared_ptr<Transaction> transaction,
                                                              const std::string& orderId, uint64_t playerId,
                                                              const GameServerContext& context);
    CreateAuditTrail(NetworkOperationListener* listener, std::shared_ptr<Transaction> transaction,
                     const GameServerContext& context);
    const char* className() const override { return "CreateAuditTrail"; }
    void processJSONResponse(const Json& reply) override;
    void commitToCache(TurboCache& cache) override;

    int status() const { return mStatus; }
    int coinBoughtAmount() const { return miCoinBoughtAmount; }
    int coinTotalAmount() const { return miCoinTotalAmount; }

private:
    std::shared_ptr<Transaction> mTransaction;
    int32_t miCoinTotalAmount = 0;
    int32_t miCoinBoughtAmount = 0;
    int32_t mStatus = 0;
};

} // namespace Nuzo
