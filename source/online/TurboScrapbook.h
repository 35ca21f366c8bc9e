#pragma once
// One leaderboard entry's scrapbook as the service hands it to the screens:
// its medal counts (entry i: medals of medal id i + 1), its weekly
// tournament scores (oldest tournament first) and its first name.

#include <cstddef>
#include <string>
#include <vector>

namespace Nuzo {

struct TurboScrapbook {
    // The statistics panel builds a card for each medal id and charts the
    // latest weekly scores: a scrapbook is handed out with the medals of the
    // first this many ids and this many of the latest scores.
    static constexpr size_t kMaxMedalIds = 100;
    static constexpr size_t kMaxScores = 100;

    std::vector<int> mMedalCounts;
    std::vector<int> mScores;
    std::wstring mFirstName;
};

} // namespace Nuzo
