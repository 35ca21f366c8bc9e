#pragma once
// What the online service keeps beside the cache for the game results:
// the leaderboard, the boost shop's state and its notices, and the values
// the statistics line carries.

#include "source/online/results/FriendPictureLoop.h"
#include "source/online/results/Leaderboard.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Nuzo {

class ViralSharingManager;

// The boost and rare-gem numbers are positions in this list.
inline const std::vector<std::string> kBoostIdents = {"Mystery",   "Detonate",     "Scramble", "5Sec",
                                                      "FreeMult", "Darozidir", "DozaZiz",  "VevarezIriri"};
inline constexpr int kBoostCount = 5;     // numbers 0 to 4 are boosts
inline constexpr int kMaxActiveBoosts = 3;

enum BoostException { BOOST_EXCEPTION_NONE = 0, BOOST_EXCEPTION_ERRED = 1, BOOST_EXCEPTION_DECLINED = 2 };

struct OnlineResultsState {
    Leaderboard leaderboard;
    bool boostShoppeOpen = false;
    std::wstring boostShoppeMessage;
    int boostException = BOOST_EXCEPTION_NONE;
    bool freshMedalException = false;
    bool leveledUp = false;
    // Users whose picture failed in this refresh: the loop goes past them.
    std::set<int64_t> pictureFailures;
    FriendPictureLoop pictures;
    ViralSharingManager* viral = nullptr;
    std::string checksumSecret;
    std::function<bool()> autoRenewBoosts;
    std::function<void(int)> setRareGemType;
};

// The statistics line of one game: "tzv<version>,<user>,<board text>,
// <platform>,<user>-<session stamp>,autoboost_on|off".
std::string GameStatsLine(int clientVersion, uint64_t userId, const std::string& boardText,
                          const std::string& platform, const std::string& sessionStamp, bool autoRenew);

} // namespace Nuzo
