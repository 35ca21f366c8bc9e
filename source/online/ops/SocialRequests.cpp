/*
 * Asks the social network for the player and the friends who use the app, and turns the answer
 * into User objects keyed by id. They wait in mUsers until commitToCache hands them to the cache.
 */
#include "source/online/ops/SocialRequests.h"

#include "source/online/OnlineLog.h"
#include "source/online/cache/TurboCache.h"

namespace Nuzo {

std::string FetchUsers::QueryFor(uint64_t playerId) {
    std::string id = std::to_string(playerId);
    return "SELECT uid,name,first_name,last_name,pic_square,sex FROM user WHERE is_app_user=1 AND ( uid=" + id +
           " OR uid IN (SELECT uid2 FROM friend WHERE uid1=" + id + ") )";
}

std::unique_ptr<FetchUsers> FetchUsers::fetchUsersWithListener(uint64_t playerId, NetworkOperationListener* listener,
                                                               const GameServerContext& context) {
    auto request = std::make_unique<FetchUsers>(NETOP_FETCH_USERS, NETOP_FORMAT_CUSTOM, listener, context);
    // A failed start destroys the request here, and the caller sees only the null pointer.
    if (!request->startRequest("fql.query", {{"query", QueryFor(playerId)}}, "POST", false)) return nullptr;
    return request;
}

void FetchUsers::socialRequestLoaded(const SocialResult& result) {
    if (result.json && result.json->is_array()) {
        for (const Json& record : *result.json) {
            std::shared_ptr<User> user = User::initWithAttributes(record);
            if (!user || user->mUID == 0) continue;
            // Created with the first usable record, so a reply without one leaves mUsers unset and
            // commitToCache leaves the cache alone.
            if (!mUsers) mUsers.emplace();
            (*mUsers)[user->mUID] = user;
        }
    }
    finishWithResult(NETOP_RESULT_SUCCESS, nullptr);
}

void FetchUsers::commitToCache(TurboCache& cache) {
    if (mUsers) cache.updateUsers(*mUsers);
}

} // namespace Nuzo
