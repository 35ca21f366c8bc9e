#pragma once
// What the profile holds that its file does not, in the parts a player tells
// apart (high scores, statistics, options, and the play counters that no
// screen shows), for a save that fails to say what would be lost with it.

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
    // The lifetime statistics: the scores screen shows them and the rank
    // title they make.
    struct Statistics {
        std::vector<int> stats;
        bool operator==(const Statistics&) const = default;
    };
    // The games counted and the play time in ticks: kept, never shown.
    struct Counters {
        int gamesPlayed = 0;
        std::vector<int> playTicks;
        bool operator==(const Counters&) const = default;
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
    Counters counters;
};

ProfileParts PartsOf(const Profile& profile);

// The parts that differ, as a player names them: "the changes to your high
// scores and statistics"; the counters alone "the play counters no screen
// shows", beside others ", and the play counters no screen shows"; empty
// when none differs.
std::string ChangedPartsWords(const ProfileParts& now, const ProfileParts& kept);

} // namespace Nuzo
