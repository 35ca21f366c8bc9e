#pragma once
// One place of a top-5 high-score table. An empty place has an empty name
// and -1 for both numbers.

#include <string>

namespace Nuzo {

struct HighScoreEntry {
    std::wstring name;
    int score = -1;
    int extra = -1; // the level the game reached

    bool operator==(const HighScoreEntry&) const = default;
};

} // namespace Nuzo
