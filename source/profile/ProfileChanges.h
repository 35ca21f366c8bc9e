#pragma once
// What the profile holds that its file does not, in the parts a player tells
// apart (high scores, statistics, options), for a save that fails to say
// what would be lost with it.

#include "source/profile/HighScoreEntry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Nuzo {

class Profile;

// The profile's fields by the part of it a player knows them as.
struct ProfileParts {
    struct Scores {
        std::vector<HighScoreEntry> places;
        std::vector<int> lastPositions;
        int lastMode = -1;
        std::wstring lastName;
        bool operator==(const Scores&) const = default;
    };
    struct Statistics {
        std::vector<int> stats;
        int gamesPlayed = 0;
        std::vector<int> playTicks;
        bool operator==(const Statistics&) const = default;
    };
    struct Options {
        uint32_t hintFlags = 0;
        double sfxVolume = 0;
        double musicVolume = 0;
        int musicOff = 0;
        bool autoRenewBoosts = false;
        bool operator==(const Options&) const = default;
    };

    Scores scores;
    Statistics statistics;
    Options options;
};

ProfileParts PartsOf(const Profile& profile);

// The parts that differ, as a player names them: "the changes to your high
// scores and statistics"; empty when none does.
std::string ChangedPartsWords(const ProfileParts& now, const ProfileParts& kept);

} // namespace Nuzo
