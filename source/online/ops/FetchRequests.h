#pragma once
// The game-server requests of a refresh cycle that read the weekly scores,
// a scrapbook and the server configuration into the cache.

#include "source/online/cache/TurboModel.h"
#include "source/online/ops/NetworkOperation.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Nuzo {

// A reply's "rare_gem_delays" as (min, max); none when it carries none.
std::optional<std::pair<int32_t, int32_t>> ReadRareGemDelays(const Json& reply);

class FetchScores : public NetworkOperation {
public:
    // Started, or none without a session; the player's own id is left out
    // of the friends sent.
    static std::unique_ptr<FetchScores> fetchScoresForUsers(const std::vector<int64_t>& userIds, uint64_t playerId,
                                                            NetworkOperationListener* listener,
                                                            const GameServerContext& context);
    using NetworkOperation::NetworkOperation;
    const char* className() const override { return "FetchScores"; }
    void processJSONResponse(const Json& reply) override;
    void commitToCache(TurboCache& cache) override;

private:
    std::optional<std::map<int64_t, int32_t>> mScores;
};

class FetchScrapbook : public NetworkOperation {
public:
    static std::unique_ptr<FetchScrapbook> fetchScrapbookForUser(uint64_t userId, NetworkOperationListener* listener,
                                                                 const GameServerContext& context);
    using NetworkOperation::NetworkOperation;
    const char* className() const override { return "FetchScrapbook"; }
    uint64_t userId() const { return mUserId; }
    void processJSONResponse(const Json& reply) override;
    void commitToCache(TurboCache& cache) override;

private:
    uint64_t mUserId = 0;
    std::optional<MedalMap> mMedals;
    std::optional<ScoreList> mScores;
    uint64_t mXP = 0;
};

class FetchConfig : public NetworkOperation {
public:
    static std::unique_ptr<FetchConfig> fetchConfigWithListener(uint64_t playerId, NetworkOperationListener* listener,
                                                                const GameServerContext& context);
    using NetworkOperation::NetworkOperation;
    const char* className() const override { return "FetchConfig"; }
    bool HasStoredRareGemOffer() const { return mbHasStoredRareGemOffer; }
    void processJSONResponse(const Json& reply) override;
    void commitToCache(TurboCache& cache) override;

private:
    std::optional<std::vector<std::shared_ptr<Tournament>>> mTournaments;
    std::optional<std::map<std::string, std::shared_ptr<FeedGroup>>> mFeeds;
    std::optional<std::map<int32_t, std::shared_ptr<Achievement>>> mAchievements;
    std::optional<std::map<std::string, std::shared_ptr<Boost>>> mBoosts;
    std::optional<std::map<std::string, std::string>> mStats;
    std::optional<std::vector<std::shared_ptr<News>>> mNews;
    std::shared_ptr<CoinAward> mCoinAward;
    std::optional<int32_t> mStatsThrottle;
    int32_t mRGChanceMin = 0;   // 0 and 0 when the reply has no delays
    int32_t mRGChanceMax = 0;
    bool mbHasStoredRareGemOffer = false;
};

} // namespace Nuzo
