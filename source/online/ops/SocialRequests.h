#pragma once
// The requests of a refresh cycle that read the player's circle: the
// friends who play, from the social network, and a friend's picture.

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

class FetchPicture : public NetworkOperation {
public:
    // Started, or none when the user has no picture URL or the transport
    // refused it.
    static std::unique_ptr<FetchPicture> fetchPictureForUser(const User& user, NetworkOperationListener* listener,
                                                             const GameServerContext& context);
    using NetworkOperation::NetworkOperation;
    const char* className() const override { return "FetchPicture"; }
    uint64_t userId() const { return mUserId; }
    void commitToCache(TurboCache& cache) override;

protected:
    // The reply is the picture's bytes, not JSON.
    void connectionFinished() override;

private:
    uint64_t mUserId = 0;
    std::optional<Bytes> mImageData;
};

} // namespace Nuzo
