#pragma once
// One leaderboard entry's scrapbook as the service hands it to the screens:
// its medal counts (entry i: medals of medal id i + 1), its weekly
// tournament scores (oldest tournament first) and its first name.

#include <string>
#include <vector>

namespace Nuzo {

struct TurboScrapbook {
    std::vector<int> mMedalCounts;
    std::vector<int> mScores;
    std::wstring mFirstName;
};

} // namespace Nuzo
