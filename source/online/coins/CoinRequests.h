#pragma once
// The game server's list of coin products on sale.

#include "source/online/ops/NetworkOperation.h"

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

} // namespace Nuzo
