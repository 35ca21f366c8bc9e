#pragma once
// The stories the player posts to the social network's feed: a variant of
// a feed group from the server configuration, its placeholders filled, and
// the feed dialog's parameter list made from it.

#include "source/online/cache/TurboModel.h"

#include <string>
#include <utility>
#include <vector>

namespace Nuzo {

// Key and value pairs in the order the feed dialog takes them.
using FeedDialogParams = std::vector<std::pair<std::string, std::string>>;

// The medal's lower score bound in thousands, truncated: "250k".
std::string FeedTrophy(int scoreMin);
// "NoReplay", then "AppAction" or "UserAction", then the trophy.
std::string FeedUserData(bool appOffered, int scoreMin);
// A new random token: 32 upper-case hexadecimal digits.
std::string FeedRandomToken();
// The score with its digits grouped by thousands ("1,234,567").
std::string FeedFormattedScore(int score);
std::string ReplacePlaceholder(std::string text, const std::string& placeholder, const std::string& value);

struct MedalFeedValues {
    std::string apiKey;
    std::string score;      // formatted
    std::string trophy;
    std::string userData;
    std::string token;
};

struct RareGemFeedValues {
    std::string apiKey;
    std::string score;      // formatted
    std::string shareId;
    std::string token;
};

// The variant's texts with the story's placeholders filled (only a variant
// with a name is filled; the others go out as they are), and the tracking
// URL filled the same way.
struct FeedStory {
    FeedDialogParams params;
    std::string tracking;
};

FeedStory MedalFeedStory(const FeedVariant& variant, const MedalFeedValues& values);
FeedStory RareGemFeedStory(const FeedVariant& variant, const RareGemFeedValues& values);

// The feed name of a rare gem's story (5, 6 or 7); empty for any other.
std::string RareGemFeedName(int gem);

} // namespace Nuzo
