// The game server's side of the local online server: the actions of the
// one-minute mode over one shared world.
#include "tests/fakes/FakeOnlineServer.h"

#include "NetText/NetText.h"
#include "platform/store/SandboxReceipt.h"
#include "source/online/ops/ScoreChecksum.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <iterator>
#include <sstream>

namespace ZrFake {

namespace {

using nlohmann::json;

constexpr int64_t kWeek = 7 * 24 * 3600;
// 1 January 1970 was a Thursday: tournaments start on Mondays, 00:00 UTC.
constexpr int64_t kFirstMonday = 4 * 24 * 3600;

Reply Error(const std::string& reason) { return JsonReply(200, json{{"result", "error"}, {"reason", reason}}.dump()); }

int64_t ParseInt(const std::string& text) {
    try {
        return std::stoll(text);
    } catch (...) {
        return 0;
    }
}

struct PriceListEntry {
    const char* id;
    int cost;
    int charges;   // games one purchase pays for; 1 for a rare gem
};

// What the server sells: the five boosts, then the three rare gems.
constexpr PriceListEntry kPriceList[] = {
    {"Mystery", 50, 3},    {"Detonate", 100, 3},  {"Scramble", 150, 3},     {"5Sec", 200, 3},
    {"FreeMult", 250, 3},  {"Darozidir", 100, 1}, {"DozaZiz", 150, 1},      {"VevarezIriri", 200, 1},
};
constexpr int kBoostCount = 5;
constexpr int kRareGemWeights[] = {5, 3, 2};

const PriceListEntry* PriceOf(const std::string& id) {
    for (const PriceListEntry& entry : kPriceList)
        if (id == entry.id) return &entry;
    return nullptr;
}

// One game's activation, all or nothing: each boost named spends a charge
// the player holds, or else is bought for its cost with the charges it
// brings, one of them spent at once. An unknown boost or too few coins
// declines the lot and leaves the player as it was.
bool ActivateBoosts(FakePlayer& player, const std::vector<std::string>& ids) {
    FakePlayer after = player;
    for (const std::string& id : ids) {
        const PriceListEntry* entry = PriceOf(id);
        if (entry == nullptr) return false;
        int& charges = after.charges[id];
        if (charges > 0) {
            --charges;
            continue;
        }
        if (after.coins < entry->cost) return false;
        after.coins -= entry->cost;
        charges = entry->charges - 1;
    }
    player = after;
    return true;
}

// The feed stories: the star medal's, and one per rare gem whose link
// carries the share id the score report gave back. Each text holds only the
// placeholders the game fills in it (the medal's caption and description
// none: they go out as they stand).
json RareGemFeeds() {
    json feeds = json::object();
    feeds["StarMedal"] = {
        {"link", "https://www.zororare.example/medal?u={*userData*}&r={*rand*}"},
        {"picture", "https://www.zororare.example/pictures/medal{*trophy*}.png"},
        {"name", "A Star Medal for {*score*} points"},
        {"caption", "Scored in one minute of ZorORAre."},
        {"description", "Can your friends beat it?"},
        {"tracking", ""},
    };
    for (int i = kBoostCount; i < static_cast<int>(std::size(kPriceList)); ++i) {
        const std::string gem = kPriceList[i].id;
        feeds["RareGem" + gem] = {
            {"link", "https://www.zororare.example/rare_gem?rid={*rid*}&r={*rand*}"},
            {"picture", "https://www.zororare.example/pictures/" + gem + ".png"},
            {"name", "A rare " + gem + " to share"},
            {"caption", "{*score*} points"},
            {"description", "Claim a crystal of it before your friends do."},
            {"tracking", ""},
        };
    }
    return feeds;
}

struct Medal {
    int id;
    const char* name;
    int minScore;
    int maxScore;   // 0: no upper bound
};
constexpr Medal kMedals[] = {{1, "Bronze", 50000, 99999}, {2, "Silver", 100000, 0}};

json Achievements() {
    json list = json::array();
    for (const Medal& medal : kMedals)
        list.push_back({{"id", medal.id}, {"name", medal.name},
                        {"definition", {{"score", {{"min", medal.minScore}, {"max", medal.maxScore}}}}}});
    return list;
}

// The player's record of every medal, as a scrapbook lists them: a game
// can only earn a medal the player's scrapbook holds. The count is what the
// score reports credited.
json ScrapbookMedals(const FakeMedalCounts& counts) {
    json list = json::array();
    for (const Medal& medal : kMedals) {
        auto held = counts.find(medal.id);
        list.push_back({{"id", medal.id}, {"user_data", held != counts.end() ? held->second : 0}, {"modified_date", 0}});
    }
    return list;
}

// A score report's "medals": "<id>:<count>" pairs joined by commas, the
// medals earned since the last report. Pairs that do not read, name no medal
// of the server's or carry a negative count are passed over.
FakeMedalCounts ReportedMedals(const std::string& field) {
    FakeMedalCounts medals;
    std::stringstream pairs(field);
    for (std::string pair; std::getline(pairs, pair, ',');) {
        const size_t colon = pair.find(':');
        if (colon == std::string::npos) continue;
        const int64_t id = ParseInt(pair.substr(0, colon));
        const int64_t count = ParseInt(pair.substr(colon + 1));
        const bool known = std::any_of(std::begin(kMedals), std::end(kMedals), [&](const Medal& m) { return m.id == id; });
        if (known && count > 0) AddMedals(medals[static_cast<int>(id)], count);
    }
    return medals;
}

// How many completed games the client waits between rare gems, the range
// it draws from: the configuration and every score answer give the same, so
// play keeps its pace whichever the client heard last.
json RareGemDelays() { return {{"min", 2}, {"max", 6}}; }

json Configuration() {
    int64_t now = static_cast<int64_t>(std::time(nullptr));
    int64_t start = now - ((now - kFirstMonday) % kWeek);
    json tournaments = json::array();
    for (int i = 0; i < 2; ++i) {
        int64_t begin = start + i * kWeek;
        tournaments.push_back({{"id", begin / kWeek}, {"start", begin}, {"end", begin + kWeek}});
    }
    json boosts = json::array(), rareGems = json::array();
    for (int i = 0; i < kBoostCount; ++i)
        boosts.push_back({{"id", kPriceList[i].id}, {"cost", kPriceList[i].cost}, {"charges", kPriceList[i].charges}});
    for (int i = kBoostCount; i < static_cast<int>(std::size(kPriceList)); ++i)
        rareGems.push_back({{"id", kPriceList[i].id}, {"cost", kPriceList[i].cost},
                            {"weight", kRareGemWeights[i - kBoostCount]}});
    return {
        {"result", "success"},
        {"tournaments", tournaments},
        {"boost_menu", boosts},
        {"rare_gems", rareGems},
        {"feeds", json::array({RareGemFeeds()})},
        {"achievements", Achievements()},
        {"news", json::array({{{"priority", 1}, {"message", "Welcome to the local tournament!"}}})},
        {"throttles", json::array({{{"stats_throttle", 0}}})},
        {"rare_gem_delays", RareGemDelays()},
        {"has_stored_rare_gem_offer", false},
    };
}

Reply Declined(int code) { return JsonReply(200, json{{"result", "declined"}, {"error_code", code}}.dump()); }

} // namespace

// Sandbox receipts only: each transaction credits its product's coins once;
// one seen before is declined as fraud (104), anything unreadable with 105.
Reply FakeOnlineServer::ValidateReceipt(uint64_t player, const std::string& receiptField) {
    std::optional<std::string> bytes = Nuzo::Base64Decode(receiptField);
    std::optional<Nuzo::SandboxReceipt> receipt = bytes ? Nuzo::ReadSandboxReceipt(*bytes) : std::nullopt;
    std::optional<int> coins = receipt ? Nuzo::CoinsOfProduct(receipt->productIdentifier) : std::nullopt;
    if (!coins) return Declined(105);
    if (!mWorld.CreditPurchase(player, receipt->transactionIdentifier, *coins)) return Declined(104);
    return JsonReply(200, json{{"result", "success"}, {"coins", mWorld.Player(player)->coins}, {"coins_bought", *coins}}.dump());
}

FakeOnlineServer::FakeOnlineServer(std::string checksumSecret) : mChecksumSecret(std::move(checksumSecret)) {
    InstallGameServer();
    InstallSocialNetwork();
    InstallMakerPages();
}

std::string FakeOnlineServer::RouteKey(const LoggedRequest& request) const {
    if (request.path == kGamePath) return "action=" + request.Field("action");
    return request.path;
}

void FakeOnlineServer::AnswerLate(const std::string& action, std::chrono::milliseconds delay) {
    std::lock_guard<std::mutex> lock(mLateMutex);
    mLateAnswers[action].push_back({delay, false});
}

void FakeOnlineServer::HoldAnswer(const std::string& action) {
    std::lock_guard<std::mutex> lock(mLateMutex);
    mLateAnswers[action].push_back({std::chrono::milliseconds(0), true});
}

Reply FakeOnlineServer::AnsweredAsTold(const std::string& action, Reply reply) {
    std::lock_guard<std::mutex> lock(mLateMutex);
    auto late = mLateAnswers.find(action);
    if (late != mLateAnswers.end() && !late->second.empty()) {
        reply.delay = late->second.front().delay;
        reply.heldUntilReleased = late->second.front().held;
        late->second.pop_front();
    }
    return reply;
}

std::vector<std::string> FakeOnlineServer::ActionsReceived() const {
    std::vector<std::string> actions;
    for (const LoggedRequest& request : Requests()) {
        if (request.path == kGamePath) actions.push_back(request.Field("action"));
    }
    return actions;
}

void FakeOnlineServer::InstallGameServer() {
    Route(kGamePath, [this](const LoggedRequest& request) { return GameAction(request); });
}

Reply FakeOnlineServer::GameAction(const LoggedRequest& request) {
    std::optional<uint64_t> player = mWorld.PlayerOfToken(request.Field("oauth_token"));
    if (!player) return Error("invalid session key");
    const std::string action = request.Field("action");
    uint64_t subject = static_cast<uint64_t>(ParseInt(request.Field("user_id")));
    if (action == "get_configuration") return JsonReply(200, Configuration().dump());
    if (action == "get_leaderboard") {
        json board = json::array();
        std::stringstream friends(request.Field("friends"));
        std::vector<uint64_t> ids = {*player};
        for (std::string id; std::getline(friends, id, ',');) ids.push_back(static_cast<uint64_t>(ParseInt(id)));
        for (uint64_t id : ids) {
            if (auto who = mWorld.Player(id)) board.push_back({{"user_id", id}, {"player_score", who->weeklyScore}});
        }
        return JsonReply(200, json{{"result", "success"}, {"leaderboard", board}}.dump());
    }
    if (action == "get_scrapbook") {
        std::optional<FakePlayer> who = mWorld.Player(subject);
        json scores = json::array();
        if (who) {
            for (int score : who->pastScores) scores.push_back({{"score", score}});
        }
        json book = {{"scores", scores}, {"achievements", ScrapbookMedals(who ? who->medals : FakeMedalCounts())},
                     {"xp", who ? who->xp : 0}};
        return JsonReply(200, json{{"result", "success"}, {"scrapbook", book}}.dump());
    }
    if (action == "report_score") {
        std::string expected = Nuzo::ScoreChecksum(request.Field("new_score"), request.Field("coins"), mChecksumSecret,
                                                   request.Field("vevarez_id"), *player);
        if (request.Field("checksum") != expected) return Error("bad checksum");
        int score = static_cast<int>(ParseInt(request.Field("new_score")));
        const FakeReport report{request.Field("report_id"), static_cast<int>(ParseInt(request.Field("coins"))),
                                static_cast<uint64_t>(std::max<int64_t>(0, ParseInt(request.Field("xp")) + score)),
                                ReportedMedals(request.Field("medals"))};
        const bool high = mWorld.CreditReport(*player, score, report);
        FakePlayer now = *mWorld.Player(*player);
        // The player's totals after this report: the weekly best, coins and
        // experience (what the client's rank is read from).
        json reply = {{"result", "success"}, {"score", now.weeklyScore}, {"high_score", high ? 1 : 0},
                      {"coins", now.coins}, {"xp", now.xp}, {"rare_gem_delays", RareGemDelays()}};
        // A game played with a rare gem opens its share: the reply names it.
        const std::string gem = request.Field("create_rare_gem");
        if (const PriceListEntry* entry = PriceOf(gem); entry != nullptr && entry >= kPriceList + kBoostCount)
            reply["rid"] = "rg-" + std::to_string(*player) + "-" + std::to_string(++mSharesCreated);
        return AnsweredAsTold(action, JsonReply(200, reply.dump()));
    }
    if (action == "activate_boosts") {
        std::stringstream ids(request.Field("boost_ids"));
        std::vector<std::string> boosts;
        for (std::string id; std::getline(ids, id, ',');) boosts.push_back(id);
        bool declined = false;
        mWorld.Update(*player, [&](FakePlayer& p) { declined = !ActivateBoosts(p, boosts); });
        FakePlayer now = *mWorld.Player(*player);
        json charges = json::array();
        for (const auto& [id, count] : now.charges) charges.push_back({{id, count}});
        return JsonReply(200, json{{"result", declined ? "declined" : "success"}, {"coins", now.coins},
                                   {"charges", charges}}.dump());
    }
    if (action == "get_coins") return JsonReply(200, json{{"result", "success"}, {"coins", mWorld.Player(*player)->coins}}.dump());
    if (action == "get_products") {
        json coins = json::array({{{"sku", 100}}, {{"sku", 550}}, {{"sku", 1200}}});
        return JsonReply(200, json{{"result", "success"}, {"products", json::array({{{"coins", coins}}})}}.dump());
    }
    if (action == "get_stored_rare_gem_offer") {
        return JsonReply(200, json{{"action", "none"}, {"rare_gem", nullptr}, {"user_id", subject}, {"success", false}}.dump());
    }
    if (action == "validate_receipt") return ValidateReceipt(*player, request.Field("receipt"));
    return Error("unknown action");
}

} // namespace ZrFake
