#pragma once
// The request of a refresh cycle that reads the player's circle: the
// friends who play, from the social network.

#include "source/online/cache/TurboModel.h"
#include "source/online/ops/NetworkOperation.h"

#include <map>
#include <memory>
#include <optional>

namespace Nuzo {

class FetchUsers : public NetworkOperation {
public:
    // Started, or none without a social-network client.
    static std::unique_ptr<FetchUsers> fetchUsersWithListener(uint64_t playerId, NetworkOperationListener* listener,
                                                              const GameServerContext& context);
    using NetworkOperation::NetworkOperation;
    const char* className() const override { return "FetchUsers"; }
    void commitToCache(TurboCache& cache) override;

    // The query naming the player and the friends who play.
    static std::string QueryFor(uint64_t playerId);

protected:
    void socialRequestLoaded(const SocialResult& result) override;

private:
    std::optional<std::map<int64_t, std::shared_ptr<User>>> mUsers;
};

} // namespace Nuzo
