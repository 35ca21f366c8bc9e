#pragma once
// One leaderboard row as the friends list and the offline view draw it: the
// row background, the rank number, the player's picture in its frame, the
// name (cut to 21 characters) and the weekly score.

#include "NuzoAppFramework/geometry/Color.h"
#include "NuzoAppFramework/geometry/Point.h"

#include <string>

namespace Nuzo {

class FacebookInterface;
class Graphics;
class Image;

inline constexpr size_t kLeaderboardNameLimit = 21;

// The name cut after 21 characters with "..." appended when it is longer.
std::wstring LeaderboardRowName(const std::wstring& name);
// "NO SCORE THIS WEEK" for a score below 1, else the score with separators.
std::wstring LeaderboardRowScore(int score);

struct LeaderboardRowLook {
    Image* background = nullptr;
    std::wstring rank;
    Color textColor;
    TPoint<int> picturePos;  // the frame's bottom-right corner is 50 pixels right and down
};

// Background, picture and texts of the service's row `row` (the row's own
// coordinates); the arrow is the list's own.
void DrawLeaderboardRow(Graphics* g, FacebookInterface& service, int row, const LeaderboardRowLook& look);

} // namespace Nuzo
