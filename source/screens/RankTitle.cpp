// The player's rank title: a prefix from the gems collected over all games
// and a suffix from four more lifetime statistics.

#include "source/screens/ScoresWidget.h"
#include "source/profile/Profile.h"

namespace Nuzo {

namespace {

// Indexed by the number of gem thresholds reached, 0 to 9, so there must be one name more than
// there are thresholds.
const wchar_t* const PREFIX_NAMES[] = {L"New",    L"Junior", L"Apprentice", L"Journeyman", L"Senior",
                                       L"Expert", L"Pro",    L"Master",     L"Superior",   L"Legendary"};
// The four suffix tables hold 5 + 3 + 3 + 4 = 15 thresholds, which gives indices 0 to 15 for these
// 16 names. A new threshold needs a new name, or the index runs past the end.
const wchar_t* const SUFFIX_NAMES[] = {L"Gemwasher", L"Appraiser", L"Digger",    L"Searcher",  L"Collector",
                                       L"Geologist", L"Gemologist", L"Jeweler",  L"Polisher",  L"Bezelier",
                                       L"Etcher",    L"Engraver",   L"Gemcarver", L"Lapidary", L"Glyptographer",
                                       L"Jewelcrafter"};

// Indices into the statistics array, which must therefore reach at least index 12.
constexpr int kStatRankBonus = 8;
constexpr int kStatClassicLevel = 9;
constexpr int kStatActionLevel = 10;
constexpr int kStatEndlessLevel = 12;

// How many of the thresholds, largest first, the value reaches.
template <size_t N>
int StepsReached(int value, const int (&thresholds)[N]) {
    // Each threshold is compared on its own, so their order does not change the count, and a value
    // equal to a threshold reaches it.
    int steps = 0;
    for (int threshold : thresholds)
        if (value >= threshold) ++steps;
    return steps;
}

} // namespace

std::wstring ScoresWidget::RankTitle(const int* stats) {
    static constexpr int kPrefixGems[] = {500, 1000, 2500, 5000, 10000, 25000, 50000, 100000, 250000};
    static constexpr int kBonus[] = {1, 20, 40, 70, 80};
    static constexpr int kEndless[] = {10, 50, 100};
    static constexpr int kClassic[] = {5, 10, 20};
    static constexpr int kAction[] = {3, 6, 9, 12};
    // 3000 gems reach three thresholds: "Journeyman". A bonus of 20 (2 steps), endless level 10
    // (1), classic level 5 (1) and action level 2 (0) add up to 4: "Collector".
    const int prefix = StepsReached(stats[Profile::kStatGemsCollected], kPrefixGems);
    const int suffix = StepsReached(stats[kStatRankBonus], kBonus) + StepsReached(stats[kStatEndlessLevel], kEndless) +
                       StepsReached(stats[kStatClassicLevel], kClassic) +
                       StepsReached(stats[kStatActionLevel], kAction);
    return std::wstring(PREFIX_NAMES[prefix]) + L" " + SUFFIX_NAMES[suffix];
}

} // namespace Nuzo
