#pragma once
// The state behind the local game server and social network: players,
// who is friends with whom, issued session tokens, weekly scores, coins,
// experience, boost charges and star medals. Both servers read and change one world, so
// a token the social network issues is one the game server accepts.
// Guarded by its own lock: the servers answer on their worker threads.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ZrFake {

// Star medal counts by medal id.
using FakeMedalCounts = std::map<int, int>;
// Adds to a medal count, which stops at the largest int.
void AddMedals(int& count, int64_t more);

// A score report's id and the earnings it carries (the experience with the
// score counted in, the star medals earned since the last report).
struct FakeReport {
    std::string id;
    int coins = 0;
    uint64_t xp = 0;
    FakeMedalCounts medals;
};

// What the server has credited under one report id: the most each of its
// sendings carried, and when it last arrived (seconds since 1970).
struct FakeCredited {
    int coins = 0;
    uint64_t xp = 0;
    FakeMedalCounts medals;
    int score = 0;
    int64_t lastSeen = 0;
};

// How long the server remembers a report id after it last arrived: two
// years. A device sends an id again while its answer has not come (a lost
// answer, a restored copy of its file), most often within minutes. By age,
// not by count: a player reports a game at a time, and a count any player
// could use up in weeks on another device would forget ids a copy of a home
// still carries.
inline constexpr int64_t kReportMemorySeconds = int64_t{2} * 365 * 24 * 3600;

struct FakePlayer {
    uint64_t uid = 0;
    std::string name, firstName, lastName, sex = "female";
    bool playsTheGame = true;
    int weeklyScore = 0;
    int coins = 500;
    uint64_t xp = 0;
    std::map<std::string, int> charges;   // boost id -> charges
    std::vector<int> pastScores;           // the scrapbook's weekly scores, oldest first
    FakeMedalCounts medals;                // star medals credited by the score reports
    std::map<std::string, FakeCredited> reports;   // every report id credited, within the memory
    int reportsTaken = 0;                  // score reports the server has taken, repeats too
};

// What a login page that answers with a one-time code remembers until the
// code is exchanged for a token.
struct FakeLoginCode {
    uint64_t uid = 0;
    std::string clientId, redirectUri;
    std::string challenge; // the proof key's S256 challenge
};

class FakeOnlineWorld {
public:
    // Two friends who play and one who does not, around player 1001.
    FakeOnlineWorld();

    // A new session token for the player, prefixed as the social network's
    // tokens are; valid until logout.
    std::string IssueToken(uint64_t uid);
    // Accepts a token a test chose.
    void RegisterToken(const std::string& token, uint64_t uid);
    std::optional<uint64_t> PlayerOfToken(const std::string& token) const;
    void RevokeToken(const std::string& token);

    // A new one-time login code (kept for this run only, never saved).
    std::string IssueLoginCode(const FakeLoginCode& login);
    // What the code was issued for; each code is taken once, whatever the
    // exchange then decides.
    std::optional<FakeLoginCode> TakeLoginCode(const std::string& code);

    std::optional<FakePlayer> Player(uint64_t uid) const;
    std::vector<FakePlayer> FriendsWhoPlay(uint64_t uid) const;   // the player first
    void Update(uint64_t uid, const std::function<void(FakePlayer&)>& change);

    // Credits the coins of a store purchase to the player once per
    // transaction: false (nothing credited) for a transaction seen before.
    bool CreditPurchase(uint64_t uid, const std::string& transactionId, int coins);
    // Credits a score report's earnings, star medals and weekly score; true
    // when the score is the player's weekly best (a report sent again whose
    // first sending set the best is answered as that one was). A report under
    // an id already credited to the player (sent again after its answer was
    // lost, whatever came between) adds only what it carries beyond what
    // that id has credited, the earnings and medals of games played since;
    // a report without an id is credited whole. An id credited to another
    // player pays nothing: answered as a report already credited. Ids not
    // seen for kReportMemorySeconds are forgotten.
    bool CreditReport(uint64_t uid, int score, const FakeReport& report);

    uint64_t DefaultPlayer() const { return mDefaultPlayer; }
    void SetDefaultPlayer(uint64_t uid) { mDefaultPlayer = uid; }

    // The world as JSON, for the developer server's state file.
    nlohmann::json Save() const;
    void Load(const nlohmann::json& state);

private:
    // Whether the id was credited to a player other than uid, within the
    // memory. Called with the world locked.
    bool CreditedToAnother(uint64_t uid, const std::string& reportId, int64_t now) const;

    mutable std::mutex mMutex;
    std::map<uint64_t, FakePlayer> mPlayers;
    std::map<uint64_t, std::set<uint64_t>> mFriends;
    std::map<std::string, uint64_t> mTokens;
    std::map<std::string, FakeLoginCode> mLoginCodes;
    uint64_t mDefaultPlayer = 1001;
    uint64_t mNextToken = 1;
    std::set<std::string> mCreditedPurchases;
};

} // namespace ZrFake
