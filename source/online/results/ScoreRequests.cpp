/*
 * Builds the game-result GET requests, reads their JSON replies and applies the server's figures
 * to the cache. A factory such as syncScoreData gets its URL from UrlForAction, adds its fields
 * and starts the connection, giving null when there is no URL or the start fails.
 * processJSONResponse keeps the parsed figures in the request, and commitToCache later moves them
 * into the TurboCache, so parsing has to come first. PostScore also remembers what it sent, which
 * lets its commit leave newer earnings pending. The rare-gem offer has no commit here and goes to
 * the ViralSharingManager while parsing; the statistics posts read no reply.
 */
#include "source/online/results/ScoreRequests.h"

#include "source/online/CoinFigures.h"
#include "source/online/OnlineLog.h"
#include "source/online/cache/TurboCache.h"
#include "source/online/coins/ViralSharingManager.h"
#include "source/online/ops/FetchRequests.h"
#include "source/online/ops/ScoreChecksum.h"

#include <algorithm>
#include <climits>
#include <tuple>

namespace Nuzo {

namespace {

template <typename Request>
std::unique_ptr<Request> StartedGet(std::unique_ptr<Request> request, const std::optional<std::string>& url) {
    // The connection starts here, so callers finish the URL and fill in the request's fields
    // first. On null the request is destroyed with this parameter.
    if (!url || !request->startConnectionToURL(*url)) return nullptr;
    return request;
}

// "charges": objects whose every key is a boost id and value its charges.
std::optional<ChargeMap> ReadCharges(const Json& reply) {
    std::optional<ChargeMap> charges;
    // No array means no map, and the commit then leaves the charges alone. An empty array gives an
    // empty map, which the commit still passes on.
    if (!JsonIsArray(JsonMember(reply, "charges"))) return charges;
    charges.emplace();
    JsonForEachObject(reply, "charges", [&](const Json& item) {
        // One object may carry several ids: {"Mystery": 2, "5Sec": 1} makes two entries. An id
        // that comes twice keeps its last count.
        for (const auto& [id, count] : item.items()) (*charges)[id] = JsonCoinFigure(&count);
    });
    return charges;
}

} // namespace

// Account 0 marks a game begun under no one, so it matches whichever uid is asked about.
bool GameIsOfAccount(const TurboGameResult& game, int64_t uid) { return game.mAccount == 0 || game.mAccount == uid; }

// Needs a local user, which is read without a check. The cache is only read: the pending sums stay
// until the answer is committed.
ScoreReport ScoreReportOf(const TurboCache& cache) {
    ScoreReport report;
    const User& local = *cache.mLocalUser;
    const TurboGameResult* game = cache.mCurrentGame.get();
    bool gameCounts = game != nullptr && game->mLifeCycle == GAME_COMPLETED &&
                      game->mTournamentId == cache.currentTournamentId() &&
                      GameIsOfAccount(*game, local.mUID);
    if (gameCounts) {
        // A better local score still waiting is not lost to a weaker game: with a game of 90000
        // and a local score of 120000, 120000 is sent.
        report.newScore = std::max(game->mScore, local.mLocalScore);
    } else {
        // Without a game that counts, the local score goes only when it beats the known score; an
        // equal one sends 0.
        report.newScore = local.mLocalScore > local.mScore ? local.mLocalScore : 0;
    }
    report.coins = cache.mCoinsEarnedLocal;
    // The score is taken out of the experience sent: 130000 earned with a new score of 120000
    // sends 10000. The request keeps the full 130000 in mSentXp, so the commit settles the whole
    // sum.
    report.xp = cache.mXpEarnedLocal - report.newScore;
    return report;
}

std::unique_ptr<PostScore> PostScore::syncScoreData(const TurboCache& cache, int rareGemUsed, const std::string& secret,
                                                    ViralSharingManager* viral, NetworkOperationListener* listener,
                                                    const GameServerContext& context) {
    auto player = static_cast<uint64_t>(cache.mLocalUser->mUID);
    std::optional<std::string> url = UrlForAction(context, "report_score", player);
    if (!url) return nullptr;
    ScoreReport report = ScoreReportOf(cache);
    std::string newScore = std::to_string(report.newScore);
    std::string coins = std::to_string(report.coins);
    std::string winner = cache.mVevarezWinner.value_or("");
    AppendField(*url, "new_score", newScore);
    AppendField(*url, "coins", coins);
    // The checksum is made from the same score and coin texts that go into the URL, so a change to
    // their format must reach both places. A winner of "0" enters the checksum although its own
    // field is left out below.
    AppendField(*url, "checksum", ScoreChecksum(newScore, coins, secret, winner, player));
    AppendField(*url, "xp", std::to_string(report.xp));
    if (cache.mVevarezWinner && winner != "0") AppendField(*url, "vevarez_id", winner);
    // A number that names no gem gives an empty name, and the field is then left out.
    std::string gem = ViralSharingManager::GemNameOfNumber(rareGemUsed);
    if (!gem.empty()) AppendField(*url, "create_rare_gem", gem);
    auto request = std::make_unique<PostScore>(NETOP_POST_SCORE, NETOP_FORMAT_JSON, listener, context);
    if (cache.mLocalUser->mScrapbookMedals && !cache.mLocalUser->mScrapbookMedals->empty()) {
        std::string medals;
        for (const auto& [id, medal] : *cache.mLocalUser->mScrapbookMedals) {
            if (!medals.empty()) medals += ',';
            const int32_t offline = medal ? medal->mOfflineCount : 0;
            // Medals go as id:count pairs, such as "3:1,7:0". Ids with nothing new are listed too,
            // and a null medal counts as 0.
            medals += std::to_string(id) + ":" + std::to_string(offline);
            request->mSentMedals[id] = offline;
        }
        AppendField(*url, "medals", medals);
    }
    if (!cache.mReportId.empty()) AppendField(*url, "report_id", cache.mReportId);
    // These values are copied before the connection starts, because the cache can change while the
    // report is out and the commit compares against them.
    request->mSentReportId = cache.mReportId;
    request->mViral = viral;
    request->mSentCoins = report.coins;
    request->mSentXp = cache.mXpEarnedLocal;
    request->mSentLocalScore = cache.mLocalUser->mLocalScore;
    return StartedGet(std::move(request), url);
}

void PostScore::processJSONResponse(const Json& reply) {
    mServerScore = JsonInt(JsonMember(reply, "score"));
    // The rid is handed on while parsing, so it does not wait for the commit.
    if (std::optional<std::string> rid = JsonTextIf(JsonMember(reply, "rid")); rid && mViral != nullptr) mViral->SetRID(*rid);
    mServerCoins = JsonCoinFigureIf(JsonMember(reply, "coins"));
    mServerXP = JsonUInt64If(JsonMember(reply, "xp")).value_or(0);
    // A missing "high_score" compares unequal to 1 and counts as no high score; the commit then
    // ignores mServerScore.
    mbIsHighScore = JsonIntIf(JsonMember(reply, "high_score")) == 1;
    mServerCharges = ReadCharges(reply);
    JsonForEachObject(reply, "rare_gems", [this](const Json& item) {
        // The map is made at the first gem object, so a reply without one leaves the boost menu as
        // it is.
        if (!mRareGems) mRareGems.emplace();
        auto gem = Boost::initWithJSON(item);
        (*mRareGems)[gem->mId] = gem;
    });
    std::tie(mRGChanceMin, mRGChanceMax) = ReadRareGemDelays(reply).value_or(std::pair{0, 0});
}

void PostScore::commitToCache(TurboCache& cache) {
    // Without a local user nothing of the reply is applied, not even the coin balance.
    if (!cache.mLocalUser) return;
    User& local = *cache.mLocalUser;
    local.mXP = mServerXP;
    // What the report carried is the server's now. A game recorded while it
    // was out is not in it: its earnings, the better local score it set and
    // its medals wait for the next report, under a new id. A local score the
    // report found (its own game's, or the server's from a refresh) is done.
    if (local.mLocalScore == mSentLocalScore) local.mLocalScore = 0;
    if (mbIsHighScore) local.mScore = mServerScore;
    cache.clearPayoutWinner();
    // A game recorded while the report was out held the report as it was
    // (its id names that sum): the answer settles the held report, and the
    // game's earnings wait for their own. Otherwise it settles what it
    // carried of the pending earnings.
    const bool settledHeld = mSentReportId != cache.mReportId && cache.settleHeldReport(mSentReportId);
    if (local.mScrapbookMedals) {
        for (auto& [id, medal] : *local.mScrapbookMedals) {
            auto sent = mSentMedals.find(id);
            if (!medal || sent == mSentMedals.end()) continue;
            // Pending medals settle by no more than is still pending: 3 sent with 5 pending now
            // adds 3 to the count and leaves 2. For a held report the sent number is added in
            // full, and the pending count, which belongs to newer games, is not touched.
            const int32_t settled = std::clamp(sent->second, 0, settledHeld ? INT32_MAX : std::max(medal->mOfflineCount, 0));
            // The addition is done in 64 bits, so it cannot overflow before CoinSum takes the
            // result.
            medal->mCount = CoinSum(int64_t{medal->mCount} + settled);
            if (!settledHeld) medal->mOfflineCount -= settled;
        }
    }
    if (mServerCoins) cache.updateCoins(*mServerCoins);
    if (!settledHeld) {
        // Only what was sent is taken off: with 300 sent and 500 pending now, 200 waits for the
        // next report. The floor of 0 covers a pending sum that has shrunk meanwhile.
        cache.mCoinsEarnedLocal = std::max(cache.mCoinsEarnedLocal - mSentCoins, 0);
        cache.mXpEarnedLocal = std::max<int64_t>(cache.mXpEarnedLocal - mSentXp, 0);
        // The id named the settled sum, so it is cleared before bindReportTo below ties any
        // remainder to this account.
        cache.mReportId.clear();
        cache.mReportUid = 0;
    }
    // What a game recorded while the report was out left is this account's.
    if (cache.mCoinsEarnedLocal > 0 || cache.mXpEarnedLocal > 0) cache.bindReportTo(local.mUID);
    if (mServerCharges) cache.updateBoostCharges(*mServerCharges);
    if (mRareGems) cache.updateBoostMenu(*mRareGems, true);
    cache.updateRareGemChances(mRGChanceMin, mRGChanceMax);
    OnlineLog("commitToCache", "PostScore: score " + std::to_string(local.mScore) + ", xp " + std::to_string(local.mXP) +
                                   ", coins " + std::to_string(cache.mCoins));
}

// Without boost ids the request still goes out, just without the field. The ids are also kept in
// the request, since the commit clears local spending only for a request that carried them.
std::unique_ptr<ActivateBoosts> ActivateBoosts::activateBoosts(const std::optional<std::string>& boostIds,
                                                               uint64_t playerId, NetworkOperationListener* listener,
                                                               const GameServerContext& context) {
    std::optional<std::string> url = UrlForAction(context, "activate_boosts", playerId);
    if (url && boostIds) AppendField(*url, "boost_ids", *boostIds);
    auto request = std::make_unique<ActivateBoosts>(NETOP_ACTIVATE_BOOSTS, NETOP_FORMAT_JSON, listener, context);
    request->mBoostsParamString = boostIds;
    return StartedGet(std::move(request), url);
}

void ActivateBoosts::processJSONResponse(const Json& reply) {
    std::string result = JsonText(JsonMember(reply, "result"));
    mDeclined = result == "declined";
    // Both answers may bring the server's balance and charges. With any other result they stay
    // unset, and the commit keeps the cached ones.
    if (result == "success" || result == "declined") {
        mCoins = JsonCoinFigureIf(JsonMember(reply, "coins"));
        mCharges = ReadCharges(reply);
    }
    if (JsonIsArray(JsonMember(reply, "payout_table"))) {
        mVevarezPayoutTable.emplace();
        std::string feathers = "The feathers are:\n";
        JsonForEachObject(reply, "payout_table", [&](const Json& item) {
            std::optional<std::string> id = JsonTextIf(JsonMember(item, "id"));
            std::optional<std::string> payout = JsonTextIf(JsonMember(item, "payout"));
            // An entry lacking either text is skipped, and the rest of the table is still used.
            if (!id || !payout) return;
            (*mVevarezPayoutTable)[*id] = *payout;
            feathers += "Feather " + *id + " has amount of " + *payout + ".\n\n";
        });
        OnlineLog("ActivateBoosts", feathers);
    }
    if (const Json* winner = JsonMember(reply, "winner"); winner != nullptr && !winner->is_null()) {
        // A string is taken without its quotes and any other value as its JSON text, so "12" and
        // 12 both become 12. A null winner counts as none.
        mVevarezWinner = winner->is_string() ? winner->get<std::string>() : winner->dump();
        OnlineLog("ActivateBoosts", "Winner is " + *mVevarezWinner + "\n\n");
    }
}

void ActivateBoosts::commitToCache(TurboCache& cache) {
    if (mCoins) cache.updateCoins(*mCoins);
    if (mCharges) cache.updateBoostCharges(*mCharges);
    // The server has ruled on the purchases and uses made locally, so their counts are cleared for
    // a declined game as well as an accepted one.
    if (mBoostsParamString) {
        for (auto& boost : cache.mBoosts) boost->mChargesPurchasedLocal = boost->mChargesUsedLocal = 0;
        cache.mCoinsSpentLocal = 0;
    }
    // The winner reaches the cache only together with a payout table.
    if (mVevarezPayoutTable) cache.updateVevarezFeathers(*mVevarezPayoutTable, mVevarezWinner);
    OnlineLog("commitToCache", std::string("ActivateBoosts: ") + (mDeclined ? "declined" : "accepted") + ", coins " +
                                   std::to_string(cache.mCoins));
}

std::unique_ptr<FetchCoinTotal> FetchCoinTotal::fetchCoinTotal(uint64_t playerId, NetworkOperationListener* listener,
                                                               const GameServerContext& context) {
    auto request = std::make_unique<FetchCoinTotal>(NETOP_FETCH_COIN_TOTAL, NETOP_FORMAT_JSON, listener, context);
    // The request comes back null when it did not start, so the log line below speaks only of a
    // fetch under way.
    request = StartedGet(std::move(request), UrlForAction(context, "get_coins", playerId));
    if (request) OnlineLog("fetchCoinTotal", "Fetching coins total.");
    return request;
}

void FetchCoinTotal::processJSONResponse(const Json& reply) { mCoinTotal = JsonCoinFigureIf(JsonMember(reply, "coins")); }

void FetchCoinTotal::commitToCache(TurboCache& cache) {
    // A reply without "coins" keeps the balance known.
    if (mCoinTotal) cache.updateCoins(*mCoinTotal);
}

std::unique_ptr<FetchStoredRareGemOffer> FetchStoredRareGemOffer::fetchStoredRareGemOffer(
    NetworkOperationListener* listener, bool ignoreResponse, uint64_t userId, ViralSharingManager* viral,
    const GameServerContext& context) {
    auto request = std::make_unique<FetchStoredRareGemOffer>(NETOP_FETCH_STORED_RARE_GEM_OFFER, NETOP_FORMAT_JSON,
                                                             listener, context);
    // The scheduler's no-reply code sets this: the GET goes out as usual, but its answer is
    // dropped unread.
    request->mbIgnoringResponse = ignoreResponse;
    request->mViral = viral;
    request = StartedGet(std::move(request), UrlForAction(context, "get_stored_rare_gem_offer", userId));
    if (request) OnlineLog("fetchStoredRareGemOffer", "Fetching Rare Gem Offer.");
    return request;
}

void FetchStoredRareGemOffer::processJSONResponse(const Json& reply) {
    if (mbIgnoringResponse) return;
    const Json* action = JsonMember(reply, "action");
    const Json* gem = JsonMember(reply, "rare_gem");
    const Json* user = JsonMember(reply, "user_id");
    const Json* success = JsonMember(reply, "success");
    // All four members must be present, though the gem itself may be null, which is read as "NONE"
    // below.
    if (action == nullptr || gem == nullptr || user == nullptr || success == nullptr) {
        OnlineWarn("FetchStoredRareGemOffer", "FetchStoredRareGemOffer JSON ERROR");
        return;
    }
    if (JsonText(action) != "rare_gem" || mViral == nullptr) return;
    std::string name = gem->is_null() ? "NONE" : JsonText(gem, "NONE");
    mViral->SetRareGemOffer(JsonUInt64(user, ViralSharingManager::kNoUser), name, JsonBool(success), false);
}

bool IsWebUrl(const std::string& url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            // std::tolower is undefined for negative values, which a plain char can hold for bytes
            // above 127.
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

PostStats::PostStats(NetworkOperationCode code, NetworkOperationListener* listener, const GameServerContext& context)
    : NetworkOperation(code, NETOP_FORMAT_CUSTOM, listener, context) {}

// Keeps the caller's request type, so both kinds of statistics post share the check. The scheme is
// tested before the connection starts, so a refused address causes no traffic.
template <typename Post> std::unique_ptr<Post> PostStats::Started(std::unique_ptr<Post> post, const std::string& url) {
    if (!IsWebUrl(url)) {
        OnlineWarn("postStats", "statistics address is not http or https, not requested");
        return nullptr;
    }
    return StartedGet(std::move(post), std::optional<std::string>(url));
}

std::unique_ptr<PostStats> PostStats::postStats(const std::string& url, NetworkOperationListener* listener,
                                                const GameServerContext& context) {
    return Started(std::make_unique<PostStats>(listener, context), url);
}

std::unique_ptr<PostKontagentStats> PostKontagentStats::postKontagentStats(const std::string& url,
                                                                           NetworkOperationListener* listener,
                                                                           const GameServerContext& context) {
    auto request = Started(std::make_unique<PostKontagentStats>(listener, context), url);
    if (request) OnlineLog("postKontagentStats", "Posting stats to Kontagent: " + url);
    return request;
}

void PostStats::connectionFinished() { finishWithResult(NETOP_RESULT_SUCCESS, nullptr); }

// The error is logged, but the listener is told of a success, so lost statistics do not count as a
// failed request.
void PostStats::connectionFailed(const NetworkError& error) {
    logConnectionReport(&error);
    finishWithResult(NETOP_RESULT_SUCCESS, nullptr);
}

} // namespace Nuzo
