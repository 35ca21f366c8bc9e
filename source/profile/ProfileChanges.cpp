/*
 * Copies the profile's fields into parts that can be compared, then words the difference between
 * two such copies. Profile::Save takes a copy of the live fields, compares it with the copy of
 * what the file holds, and passes the words to the file write before the outcome is known. After a
 * successful write the new copy becomes the one compared against.
 */
#include "source/profile/ProfileChanges.h"

#include "source/profile/Profile.h"

namespace Nuzo {

ProfileParts PartsOf(const Profile& p) {
    ProfileParts parts;
    // The tables are laid end to end, so place i of mode m lands at m * 5 + i.
    for (const auto& table : p.mScores) parts.scores.places.insert(parts.scores.places.end(), table, table + Profile::kNumPlaces);
    parts.scores.lastPositions.assign(p.mLastScorePos, p.mLastScorePos + Profile::kNumModes);
    parts.scores.lastMode = p.mLastMode;
    parts.scores.lastName = p.mLastName;
    parts.statistics.stats.assign(p.mStats, p.mStats + Profile::kNumStats);
    parts.counters.gamesPlayed = p.mGamesPlayed;
    parts.counters.playTicks = {p.mClassicPlayTicks, p.mTurboPlayTicks, p.mTurboPortraitTicks, p.mTurboLandscapeTicks};
    parts.options = {p.mHintFlags, p.mSfxVolume, p.mMusicVolume, p.mMusicOff, p.mAutoRenewBoosts};
    return parts;
}

std::string ChangedPartsWords(const ProfileParts& now, const ProfileParts& kept) {
    std::vector<std::string> names;
    if (!(now.scores == kept.scores)) names.emplace_back("high scores");
    if (!(now.statistics == kept.statistics)) names.emplace_back("statistics");
    if (!(now.options == kept.options)) names.emplace_back("options");
    const char* const counters = !(now.counters == kept.counters) ? "the play counters no screen shows" : nullptr;
    if (names.empty()) return counters != nullptr ? counters : "";
    std::string words = "the changes to your " + names.front();
    // Three changed parts read "high scores, statistics and options": the last name gets " and ",
    // the earlier ones a comma.
    for (size_t i = 1; i < names.size(); ++i) words += (i + 1 == names.size() ? " and " : ", ") + names[i];
    if (counters != nullptr) words += std::string(", and ") + counters;
    return words;
}

} // namespace Nuzo
