/*
 * Holds players, tokens, login codes and credited ids in maps behind one mutex, and hands callers
 * copies rather than references. A login code is issued, taken once and exchanged for a token,
 * which later requests turn back into a uid. Score reports pay only the difference between what
 * arrives and what their id has already credited, so repeats cost nothing. Save and Load carry
 * balances, tokens and credited ids between runs, while the players themselves come from the
 * constructor, which Load then fills in by uid.
 */
#include "tests/fakes/FakeOnlineWorld.h"

#include <algorithm>
#include <ctime>
#include <functional>
#include <limits>
#include <random>

namespace ZrFake {

FakeOnlineWorld::FakeOnlineWorld() {
    // Fields not passed here keep the FakePlayer defaults, so each of these players starts with
    // 500 coins. InstallSocialNetwork serves pictures for the same four uids; a player added here
    // needs a route there too.
    auto add = [this](uint64_t uid, const char* first, const char* last, bool plays, int score) {
        FakePlayer player;
        player.uid = uid;
        player.firstName = first;
        player.lastName = last;
        player.name = std::string(first) + " " + last;
        player.playsTheGame = plays;
        player.weeklyScore = score;
        mPlayers[uid] = player;
    };
    add(1001, "Robin", "Local", true, 0);
    add(1002, "Ada", "Gem", true, 12000);
    add(1003, "Bo", "Swap", true, 8000);
    add(1004, "Cy", "Idle", false, 0);
    // Friendship is stored one way: 1001 has three friends, but FriendsWhoPlay(1002) returns only
    // 1002.
    mFriends[1001] = {1002, 1003, 1004};
}

std::string FakeOnlineWorld::IssueToken(uint64_t uid) {
    std::lock_guard<std::mutex> lock(mMutex);
    // Tokens carry characters that must be escaped in a query.
    std::string token = "EAAlocal+" + std::to_string(uid) + "/" + std::to_string(mNextToken++) + "=&";
    // The counter makes each issued token distinct, even for the same player: the first two for
    // 1001 contain 1001/1 and 1001/2. Several tokens can therefore be valid for one player at
    // once.
    mTokens[token] = uid;
    return token;
}

void FakeOnlineWorld::RegisterToken(const std::string& token, uint64_t uid) {
    std::lock_guard<std::mutex> lock(mMutex);
    mTokens[token] = uid;
}

std::optional<uint64_t> FakeOnlineWorld::PlayerOfToken(const std::string& token) const {
    std::lock_guard<std::mutex> lock(mMutex);
    auto found = mTokens.find(token);
    if (found == mTokens.end()) return std::nullopt;
    return found->second;
}

void FakeOnlineWorld::RevokeToken(const std::string& token) {
    std::lock_guard<std::mutex> lock(mMutex);
    mTokens.erase(token);
}

std::string FakeOnlineWorld::IssueLoginCode(const FakeLoginCode& login) {
    std::random_device source;
    std::string code = "code-";
    // The draws use only local variables, so they are made before the lock is taken.
    for (int i = 0; i < 4; ++i) code += std::to_string(source());
    std::lock_guard<std::mutex> lock(mMutex);
    mLoginCodes[code] = login;
    return code;
}

std::optional<FakeLoginCode> FakeOnlineWorld::TakeLoginCode(const std::string& code) {
    std::lock_guard<std::mutex> lock(mMutex);
    auto found = mLoginCodes.find(code);
    if (found == mLoginCodes.end()) return std::nullopt;
    // Copied out first, because the erase below invalidates the iterator.
    FakeLoginCode login = found->second;
    mLoginCodes.erase(found);
    return login;
}

std::optional<FakePlayer> FakeOnlineWorld::Player(uint64_t uid) const {
    std::lock_guard<std::mutex> lock(mMutex);
    auto found = mPlayers.find(uid);
    if (found == mPlayers.end()) return std::nullopt;
    return found->second;
}

// The player heads the list whatever playsTheGame says; the flag filters friends only. For 1001
// the result is 1001, 1002, 1003, with 1004 left out. An unknown uid gives an empty list.
std::vector<FakePlayer> FakeOnlineWorld::FriendsWhoPlay(uint64_t uid) const {
    std::lock_guard<std::mutex> lock(mMutex);
    std::vector<FakePlayer> list;
    auto self = mPlayers.find(uid);
    if (self == mPlayers.end()) return list;
    list.push_back(self->second);
    auto friends = mFriends.find(uid);
    if (friends == mFriends.end()) return list;
    for (uint64_t other : friends->second) {
        auto player = mPlayers.find(other);
        if (player != mPlayers.end() && player->second.playsTheGame) list.push_back(player->second);
    }
    return list;
}

// The change runs with the world locked, so it must not call back into a method that locks:
// std::mutex is not recursive. For an unknown uid it is not called at all.
void FakeOnlineWorld::Update(uint64_t uid, const std::function<void(FakePlayer&)>& change) {
    std::lock_guard<std::mutex> lock(mMutex);
    auto found = mPlayers.find(uid);
    if (found != mPlayers.end()) change(found->second);
}

void AddMedals(int& count, int64_t more) {
    // The sum is made in 64 bits, then cut to the int range: 2147483647 plus 1 stays 2147483647.
    // Only the upper end is bounded; CreditReport passes positive amounts.
    count = static_cast<int>(std::min<int64_t>(int64_t{count} + more, std::numeric_limits<int>::max()));
}

namespace {

// Medal counts in the state file: an object keyed by the medal id's digits.
nlohmann::json MedalsToJson(const FakeMedalCounts& medals) {
    nlohmann::json counts = nlohmann::json::object();
    for (const auto& [id, count] : medals) counts[std::to_string(id)] = count;
    return counts;
}

FakeMedalCounts MedalsFromJson(const nlohmann::json& counts) {
    FakeMedalCounts medals;
    // A player saved without medals arrives here as null and gets an empty map.
    if (!counts.is_object()) return medals;
    for (const auto& [id, count] : counts.items()) {
        if (!count.is_number_integer()) continue;
        // std::stoi throws for a key that is no number or exceeds an int; that entry is skipped
        // and the rest still load.
        try {
            medals[std::stoi(id)] = count.get<int>();
        } catch (...) {
        }
    }
    return medals;
}

} // namespace

namespace {

// Wall-clock time, because lastSeen is saved and compared again in later runs.
int64_t SecondsNow() { return static_cast<int64_t>(std::time(nullptr)); }

// The ids the player's reports credited, with what each credited and when it
// last arrived.
nlohmann::json CreditedToJson(const std::map<std::string, FakeCredited>& reports) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, credited] : reports)
        list.push_back({{"id", id}, {"coins", credited.coins}, {"xp", credited.xp},
                        {"medals", MedalsToJson(credited.medals)}, {"score", credited.score},
                        {"lastSeen", credited.lastSeen}});
    return list;
}

FakeCredited CreditedFromJson(const nlohmann::json& entry, int64_t seen) {
    return {entry.value("coins", 0), entry.value("xp", uint64_t(0)), MedalsFromJson(entry.value("medals", nlohmann::json())),
            entry.value("score", 0), entry.value("lastSeen", seen)};
}

// A state file of the server that remembered only each player's last
// report names it "report": it is remembered from now on.
void LoadCredited(const nlohmann::json& player, std::map<std::string, FakeCredited>& reports) {
    // Entries without a lastSeen count as seen now, so they get the full memory instead of being
    // dropped as ancient by the pruning that follows.
    const int64_t now = SecondsNow();
    for (const auto& entry : player.value("reports", nlohmann::json::array())) {
        if (entry.is_object() && entry.value("id", std::string()) != "")
            reports[entry.value("id", std::string())] = CreditedFromJson(entry, now);
    }
    const nlohmann::json last = player.value("report", nlohmann::json::object());
    if (last.is_object() && last.value("id", std::string()) != "" && !reports.contains(last.value("id", std::string())))
        reports[last.value("id", std::string())] = CreditedFromJson(last, now);
}

void ForgetOldReports(std::map<std::string, FakeCredited>& reports, int64_t now) {
    // An id exactly kReportMemorySeconds old is still kept, the same limit CreditedToAnother
    // applies.
    std::erase_if(reports, [now](const auto& entry) { return now - entry.second.lastSeen > kReportMemorySeconds; });
}

} // namespace

nlohmann::json FakeOnlineWorld::Save() const {
    std::lock_guard<std::mutex> lock(mMutex);
    nlohmann::json players = nlohmann::json::array();
    for (const auto& [uid, p] : mPlayers) {
        players.push_back({{"uid", uid}, {"score", p.weeklyScore}, {"coins", p.coins}, {"xp", p.xp}, {"charges", p.charges},
                           {"medals", MedalsToJson(p.medals)}, {"reports", CreditedToJson(p.reports)}});
    }
    nlohmann::json tokens = nlohmann::json::object();
    for (const auto& [token, uid] : mTokens) tokens[token] = uid;
    // Login codes, friendships, the default player and reportsTaken are not written. The keys here
    // must match those Load reads.
    return {{"players", players}, {"tokens", tokens}, {"nextToken", mNextToken}, {"purchases", mCreditedPurchases}};
}

void FakeOnlineWorld::Load(const nlohmann::json& state) {
    std::lock_guard<std::mutex> lock(mMutex);
    // Text that failed to parse arrives as a discarded value, which is not an object, and leaves
    // the world as constructed.
    if (!state.is_object()) return;
    const nlohmann::json players = state.value("players", nlohmann::json::array());
    for (const auto& p : players) {
        if (!p.is_object()) continue;
        auto found = mPlayers.find(p.value("uid", uint64_t(0)));
        if (found == mPlayers.end()) continue;
        // A missing number becomes 0, not the constructor's value: a player saved without coins
        // has 0, not 500.
        found->second.weeklyScore = p.value("score", 0);
        found->second.coins = p.value("coins", 0);
        found->second.xp = p.value("xp", uint64_t(0));
        found->second.charges = p.value("charges", std::map<std::string, int>());
        found->second.medals = MedalsFromJson(p.value("medals", nlohmann::json()));
        LoadCredited(p, found->second.reports);
        ForgetOldReports(found->second.reports, SecondsNow());
    }
    const nlohmann::json tokens = state.value("tokens", nlohmann::json::object());
    for (const auto& [token, uid] : tokens.items()) {
        if (uid.is_number_unsigned()) mTokens[token] = uid.get<uint64_t>();
    }
    // Restoring the counter keeps new tokens from repeating the numbers of the loaded ones.
    mNextToken = state.value("nextToken", mNextToken);
    for (const auto& id : state.value("purchases", nlohmann::json::array())) {
        if (id.is_string()) mCreditedPurchases.insert(id.get<std::string>());
    }
}

namespace {

// A world may start with a balance at either end of an int (the game's
// bounds are tested so): credits stop there instead of wrapping.
void CreditCoins(int& coins, int64_t amount) {
    coins = static_cast<int>(std::clamp<int64_t>(int64_t{coins} + amount, std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max()));
}

} // namespace

bool FakeOnlineWorld::CreditPurchase(uint64_t uid, const std::string& transactionId, int coins) {
    std::lock_guard<std::mutex> lock(mMutex);
    auto player = mPlayers.find(uid);
    // The player is checked first, so a purchase for an unknown uid does not use up its
    // transaction id. The ids are shared by the whole world: one credited to a player is refused
    // for every other.
    if (player == mPlayers.end() || !mCreditedPurchases.insert(transactionId).second) return false;
    CreditCoins(player->second.coins, coins);
    return true;
}

// Takes no lock, since CreditReport already holds it. The age is tested here because another
// player's old ids are pruned only when that player reports or is loaded.
bool FakeOnlineWorld::CreditedToAnother(uint64_t uid, const std::string& reportId, int64_t now) const {
    for (const auto& [other, player] : mPlayers) {
        if (other == uid) continue;
        auto found = player.reports.find(reportId);
        if (found != player.reports.end() && now - found->second.lastSeen <= kReportMemorySeconds) return true;
    }
    return false;
}

bool FakeOnlineWorld::CreditReport(uint64_t uid, int score, const FakeReport& report) {
    std::lock_guard<std::mutex> lock(mMutex);
    auto found = mPlayers.find(uid);
    if (found == mPlayers.end()) return false;
    FakePlayer& player = found->second;
    ++player.reportsTaken;
    const int64_t now = SecondsNow();
    // Pruned before the lookup below, so an id past its memory is credited as new.
    ForgetOldReports(player.reports, now);
    // An id names one game's earnings, of one account: a copy of a device's
    // file sending it under another account is answered as a report already
    // credited, and pays nothing.
    if (!report.id.empty() && CreditedToAnother(uid, report.id, now)) return false;
    // Stands in as an all-zero record for a report without an id, so the whole report counts as
    // new and nothing is remembered.
    FakeCredited unrecorded;
    FakeCredited& credited = report.id.empty() ? unrecorded : player.reports[report.id];
    // If an id credited 100 coins and comes again with 130, 30 are paid; with 80, nothing is paid
    // and nothing is taken back.
    CreditCoins(player.coins, std::max<int64_t>(0, int64_t{report.coins} - credited.coins));
    // Compared before subtracting, since the unsigned difference would wrap to a huge number.
    player.xp += report.xp > credited.xp ? report.xp - credited.xp : 0;
    for (const auto& [id, count] : report.medals) {
        // A reference into the record: a medal not seen under this id starts at 0, and raising it
        // below is what stops a repeat from paying again.
        int& before = credited.medals[id];
        if (count > before) AddMedals(player.medals[id], int64_t{count} - before);
        before = std::max(before, count);
    }
    credited.coins = std::max(report.coins, credited.coins);
    credited.xp = std::max(report.xp, credited.xp);
    credited.lastSeen = now;
    // Must be worked out before credited.score is raised, or a first report that merely ties the
    // weekly score would pass as the one that set it. Example: a report lifts the best from 300 to
    // 500; sent again with 500, it is not above the best, but this makes the answer true again.
    const bool setTheBestBefore = credited.score > 0 && credited.score == player.weeklyScore && score >= credited.score;
    credited.score = std::max(credited.score, score);
    if (score > player.weeklyScore) {
        player.weeklyScore = score;
        return true;
    }
    return setTheBestBefore;
}

} // namespace ZrFake
