#pragma once
// The requests that report what the player did and read what the server
// decided: the score report, the boost activation, the coin total and the
// rare-gem offer the server stored for the player.

#include "source/online/cache/TurboModel.h"
#include "source/online/ops/NetworkOperation.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Nuzo {

class ViralSharingManager;

using ChargeMap = std::map<std::string, int32_t>;
using BoostMap = std::map<std::string, std::shared_ptr<Boost>>;

// What a score report sends, worked out from the cache.
struct ScoreReport {
    int32_t newScore = 0;
    int32_t coins = 0;
    int64_t xp = 0;
};

// Whether a game is the account's: begun under it, or under no one (played
// offline, for the account that reports it). Both the recording of a game
// and the score report ask here.
bool GameIsOfAccount(const TurboGameResult& game, int64_t uid);

// The new score counts the current game only when it was completed in the
// current tournament, and under this account or no one's: an abandoned,
// invalidated or last week's game is not this week's score, nor is another
// account's game.
ScoreReport ScoreReportOf(const TurboCache& cache);

class PostScore : public NetworkOperation {
public:
    // The report for the cache's local user; none without a session.
    // rareGemUsed is the rare gem of the last game (5 to 7 name it).
    static std::unique_ptr<PostScore> syncScoreData(const TurboCache& cache, int rareGemUsed, const std::string& secret,
                                                    ViralSharingManager* viral, NetworkOperationListener* listener,
                                                    const GameServerContext& context);
    using NetworkOperation::NetworkOperation;
    const char* className() const override { return "PostScore"; }
    void processJSONResponse(const Json& reply) override;
    void commitToCache(TurboCache& cache) override;
    // The id of the report it carries.
    const std::string& sentReportId() const { return mSentReportId; }

private:
    ViralSharingManager* mViral = nullptr;
    // What the report carries, taken from the cache as it starts: the
    // answer settles that much, and a game recorded while the report is out
    // stays for the next one.
    int32_t mSentCoins = 0;
    int64_t mSentXp = 0;
    int32_t mSentLocalScore = 0;
    std::map<int32_t, int32_t> mSentMedals;
    std::string mSentReportId;
    int32_t mServerScore = 0;
    bool mbIsHighScore = false;
    // Experience and rare-gem chances are the server's to say: a reply
    // without them sets 0.
    uint64_t mServerXP = 0;
    std::optional<int32_t> mServerCoins;
    std::optional<ChargeMap> mServerCharges;
    std::optional<BoostMap> mRareGems;
    int32_t mRGChanceMin = 0;
    int32_t mRGChanceMax = 0;
};

class ActivateBoosts : public NetworkOperation {
public:
    // boostIds: the comma-separated ids of a boosted game, or none.
    static std::unique_ptr<ActivateBoosts> activateBoosts(const std::optional<std::string>& boostIds, uint64_t playerId,
                                                          NetworkOperationListener* listener,
                                                          const GameServerContext& context);
    using NetworkOperation::NetworkOperation;
    const char* className() const override { return "ActivateBoosts"; }
    bool declined() const { return mDeclined; }
    void processJSONResponse(const Json& reply) override;
    void commitToCache(TurboCache& cache) override;

private:
    std::optional<std::string> mBoostsParamString;
    std::optional<int32_t> mCoins;
    std::optional<ChargeMap> mCharges;
    bool mDeclined = false;
    std::optional<std::string> mVevarezWinner;
    std::optional<std::map<std::string, std::string>> mVevarezPayoutTable;
};

class FetchCoinTotal : public NetworkOperation {
public:
    static std::unique_ptr<FetchCoinTotal> fetchCoinTotal(uint64_t playerId, NetworkOperationListener* listener,
                                                          const GameServerContext& context);
    using NetworkOperation::NetworkOperation;
    const char* className() const override { return "FetchCoinTotal"; }
    void processJSONResponse(const Json& reply) override;
    void commitToCache(TurboCache& cache) override;

private:
    std::optional<int32_t> mCoinTotal;
};

class FetchStoredRareGemOffer : public NetworkOperation {
public:
    static std::unique_ptr<FetchStoredRareGemOffer> fetchStoredRareGemOffer(NetworkOperationListener* listener,
                                                                            bool ignoreResponse, uint64_t userId,
                                                                            ViralSharingManager* viral,
                                                                            const GameServerContext& context);
    using NetworkOperation::NetworkOperation;
    const char* className() const override { return "FetchStoredRareGemOffer"; }
    void processJSONResponse(const Json& reply) override;

private:
    bool mbIgnoringResponse = false;
    ViralSharingManager* mViral = nullptr;
};

// A fire-and-forget GET of the end-of-game statistics URL: the reply is not
// read and every end counts as a success. Only http and https URLs go out.
class PostStats : public NetworkOperation {
public:
    static std::unique_ptr<PostStats> postStats(const std::string& url, NetworkOperationListener* listener,
                                                const GameServerContext& context);
    PostStats(NetworkOperationListener* listener, const GameServerContext& context)
        : PostStats(NETOP_POST_STATS, listener, context) {}
    const char* className() const override { return "PostStats"; }

protected:
    PostStats(NetworkOperationCode code, NetworkOperationListener* listener, const GameServerContext& context);
    void connectionFinished() override;
    void connectionFailed(const NetworkError& error) override;
    // The request with its GET of the URL started; null when the URL is not
    // http or https or the connection does not start.
    template <typename Post> static std::unique_ptr<Post> Started(std::unique_ptr<Post> post, const std::string& url);
};

// The analytics tracking URL of a feed post, posted as the statistics are.
class PostKontagentStats : public PostStats {
public:
    static std::unique_ptr<PostKontagentStats>
    postKontagentStats(const std::string& url, NetworkOperationListener* listener, const GameServerContext& context);
    PostKontagentStats(NetworkOperationListener* listener, const GameServerContext& context)
        : PostStats(NETOP_POST_KONTAGENT_STATS, listener, context) {}
    const char* className() const override { return "PostKontagentStats"; }
};

// Whether a URL from the server may be requested at all: http or https.
bool IsWebUrl(const std::string& url);

} // namespace Nuzo
