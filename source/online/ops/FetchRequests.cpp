/*
 * Three requests to the game server: friends' scores, a player's scrapbook and the game
 * configuration. A static function builds each request, starts it and returns it to the caller, or
 * null if it could not start. The reply is then handled in two steps: processJSONResponse reads it
 * into the request's own members, and commitToCache copies those to the shared cache, so it must
 * run second. Most members are optional and stay empty when the reply has no usable entry for
 * them, which leaves that part of the cache as it was.
 */
#include "source/online/ops/FetchRequests.h"

#include "source/online/CoinFigures.h"
#include "source/online/OnlineLog.h"
#include "source/online/cache/TurboCache.h"

#include <tuple>

namespace Nuzo {

namespace {

// A request that did not start is destroyed here and the caller gets null. Callers store the start
// result in a variable first, because starting and moving the pointer within one call would have
// no fixed order.
template <typename Request>
std::unique_ptr<Request> Started(std::unique_ptr<Request> request, bool started) {
    return started ? std::move(request) : nullptr;
}

} // namespace

std::unique_ptr<FetchScores> FetchScores::fetchScoresForUsers(const std::vector<int64_t>& userIds, uint64_t playerId,
                                                              NetworkOperationListener* listener,
                                                              const GameServerContext& context) {
    std::string friends;
    for (int64_t id : userIds) {
        // The player's own id is left out of the friends list: ids 5, 7 and 9 with player 7 give
        // "5,9".
        if (static_cast<uint64_t>(id) == playerId) continue;
        friends += (friends.empty() ? "" : ",") + std::to_string(id);
    }
    RequestFields fields;
    // With no friends the field is omitted, but the request is still sent for the player alone.
    if (!friends.empty()) fields.emplace_back("friends", friends);
    auto request = std::make_unique<FetchScores>(NETOP_FETCH_SCORES, NETOP_FORMAT_JSON, listener, context);
    bool started = request->startPostWithAction("get_leaderboard", playerId, fields);
    return Started(std::move(request), started);
}

void FetchScores::processJSONResponse(const Json& reply) {
    JsonForEachObject(reply, "leaderboard", [this](const Json& entry) {
        // The map is created by the first entry, so a reply without a leaderboard leaves it empty
        // and commitToCache skips the update. If a user appears twice, the later score stays.
        if (!mScores) mScores.emplace();
        (*mScores)[JsonInt64(JsonMember(entry, "user_id"))] = JsonInt(JsonMember(entry, "player_score"));
    });
}

void FetchScores::commitToCache(TurboCache& cache) {
    if (mScores) cache.updateUserScores(*mScores);
}

std::unique_ptr<FetchScrapbook> FetchScrapbook::fetchScrapbookForUser(uint64_t userId,
                                                                      NetworkOperationListener* listener,
                                                                      const GameServerContext& context) {
    std::optional<std::string> url = UrlForAction(context, "get_scrapbook", userId);
    // Without a URL no request is created at all.
    if (!url) return nullptr;
    auto request = std::make_unique<FetchScrapbook>(NETOP_FETCH_SCRAPBOOK, NETOP_FORMAT_JSON, listener, context);
    // Set before the start because commitToCache files the results under this user.
    request->mUserId = userId;
    bool started = request->startConnectionToURL(*url);
    return Started(std::move(request), started);
}

void FetchScrapbook::processJSONResponse(const Json& reply) {
    // A later score is added to the list, while a later medal with the same id replaces the
    // earlier one in the map below.
    JsonForEachObject(reply, "scrapbook.scores", [this](const Json& item) {
        if (!mScores) mScores.emplace();
        mScores->push_back(ScrapbookScore::initWithJSON(item));
    });
    JsonForEachObject(reply, "scrapbook.achievements", [this](const Json& item) {
        if (!mMedals) mMedals.emplace();
        auto medal = ScrapbookMedal::initWithJSON(item);
        (*mMedals)[medal->mId] = medal;
    });
    // The XP is not optional: a reply without it, or with an unusable one, reads as 0.
    mXP = JsonUInt64(JsonPath(reply, "scrapbook.xp"));
}

void FetchScrapbook::commitToCache(TurboCache& cache) {
    auto uid = static_cast<int64_t>(mUserId);
    if (mScores) cache.updateScrapbookScores(*mScores, uid);
    if (mMedals) cache.updateScrapbookMedals(*mMedals, uid);
    // Written on every commit, so the 0 of a missing XP also reaches the cache.
    cache.updateScrapbookXP(mXP, uid);
}

std::unique_ptr<FetchConfig> FetchConfig::fetchConfigWithListener(uint64_t playerId, NetworkOperationListener* listener,
                                                                  const GameServerContext& context) {
    std::optional<std::string> url = UrlForAction(context, "get_configuration", playerId);
    if (!url) return nullptr;
    auto request = std::make_unique<FetchConfig>(NETOP_FETCH_CONFIG, NETOP_FORMAT_JSON, listener, context);
    bool started = request->startConnectionToURL(*url);
    return Started(std::move(request), started);
}

// None means the reply has no delays object; an object that lacks "min" or "max" still gives a
// pair, with that figure read from a null value.
std::optional<std::pair<int32_t, int32_t>> ReadRareGemDelays(const Json& reply) {
    const Json* delays = JsonMember(reply, "rare_gem_delays");
    if (!JsonIsObject(delays)) return std::nullopt;
    return std::pair{JsonCoinFigure(JsonMember(*delays, "min")), JsonCoinFigure(JsonMember(*delays, "max"))};
}

// Reads each section of the configuration on its own, so a missing or malformed one does not keep
// the others from being taken.
void FetchConfig::processJSONResponse(const Json& reply) {
    JsonForEachObject(reply, "tournaments", [this](const Json& item) {
        if (!mTournaments) mTournaments.emplace();
        mTournaments->push_back(Tournament::initWithJSON(item));
    });
    JsonForEachObject(reply, "feeds", [this](const Json& item) {
        if (!mFeeds) mFeeds.emplace();
        // Every key of an item is a feed name, so one item may hold several groups; a name that
        // comes again replaces the earlier group.
        for (const auto& [name, value] : item.items()) (*mFeeds)[name] = FeedGroup::initWithName(name, value);
    });
    JsonForEachObject(reply, "achievements", [this](const Json& item) {
        if (!mAchievements) mAchievements.emplace();
        auto achievement = Achievement::initWithJSON(item);
        (*mAchievements)[achievement->mId] = achievement;
    });
    // The rare gems come after the boost menu, so one replaces a menu entry
    // of the same id.
    for (const char* key : {"boost_menu", "rare_gems"}) {
        JsonForEachObject(reply, key, [this](const Json& item) {
            if (!mBoosts) mBoosts.emplace();
            auto boost = Boost::initWithJSON(item);
            (*mBoosts)[boost->mId] = boost;
        });
    }
    JsonForEachObject(reply, "news", [this](const Json& item) {
        if (!mNews) mNews.emplace();
        mNews->push_back(News::initWithJSON(item));
    });
    // The coin bonus is a single object, not an array, so it is read directly.
    if (const Json* bonus = JsonMember(reply, "coin_bonus"); JsonIsObject(bonus)) mCoinAward = CoinAward::initWithJSON(*bonus);
    JsonForEachObject(reply, "throttles", [this](const Json& item) {
        // Only the key has to be present: a null or unreadable value reads as 0, which later turns
        // the statistics off. With several throttles the last one counts.
        if (const Json* throttle = JsonMember(item, "stats_throttle")) mStatsThrottle = JsonInt(throttle);
    });
    JsonForEachObject(reply, "stats_urls", [this](const Json& item) {
        std::optional<std::string> id = JsonTextIf(JsonMember(item, "id"));
        std::optional<std::string> url = JsonTextIf(JsonMember(item, "url"));
        // An entry counts only when both id and URL are strings; otherwise it is skipped and the
        // rest are still read.
        if (!id || !url) return;
        if (!mStats) mStats.emplace();
        (*mStats)[*id] = *url;
    });
    // A reply without the delays object gives 0 and 0, which commitToCache passes on.
    std::tie(mRGChanceMin, mRGChanceMax) = ReadRareGemDelays(reply).value_or(std::pair{0, 0});
    // Only a true boolean value is accepted; a number or a text leaves the member as it was.
    if (const Json* offer = JsonMember(reply, "has_stored_rare_gem_offer"); offer && offer->is_boolean()) {
        mbHasStoredRareGemOffer = offer->get<bool>();
    }
}

// Copies the sections that arrived and logs their names, so the log line shows what a reply
// changed.
void FetchConfig::commitToCache(TurboCache& cache) {
    std::string summary = "FetchConfig updated:";
    // The comma operator keeps both the update and the summary text under the one if; a semicolon
    // in its place would add the text every time.
    if (mTournaments) cache.updateTournaments(*mTournaments), summary += " tournaments";
    if (mFeeds) cache.updateFeeds(*mFeeds), summary += " feeds";
    if (mAchievements) cache.updateAchievements(*mAchievements), summary += " achievements";
    if (mBoosts) cache.updateBoostMenu(*mBoosts, false), summary += " boosts";
    if (mNews) cache.updateNews(*mNews), summary += " news";
    if (mCoinAward) cache.mCoinAward = mCoinAward, summary += " coin award";
    // The throttle is reduced to a switch: any value above 0 enables the statistics, 0 or less
    // disables them.
    if (mStatsThrottle) cache.mStatsEnable = *mStatsThrottle > 0, summary += " throttle";
    // The whole map is replaced, so URLs from an earlier configuration do not remain beside the
    // new ones.
    if (mStats) cache.mStatsURL = *mStats, summary += " stats URLs";
    // The delays are the server's to say, always: a reply without them sets 0
    // and 0.
    cache.updateRareGemChances(mRGChanceMin, mRGChanceMax);
    summary += " rare-gem delays";
    OnlineLog("commitToCache", summary);
}

} // namespace Nuzo
