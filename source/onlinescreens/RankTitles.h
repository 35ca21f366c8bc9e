#pragma once
// The one-minute mode's experience ranks as the screens show them: the title
// of each rank, the badge of a shown rank and the rank arithmetic's fill of
// the experience bar. The online service counts ranks from 0; screens show
// rank + 1.

#include <string>

namespace Nuzo {

class Image;

inline constexpr int MAX_LEVEL = 181;

// The 182 titles, rank 0 first, stored as written (never generated: the
// series are irregular).
extern const std::wstring LEVEL_DESCRIPTION[MAX_LEVEL + 1];

// The title of a rank, the rank clamped to 0..MAX_LEVEL (-1, no experience
// known, reads as the first title).
const std::wstring& RankTitle(int rank);

// The atlas number of the badge of a shown rank (rank + 1): one badge for
// each ten shown ranks, the tenth badge from 90 on; a shown rank below 0
// takes the first.
int RankBadgeId(int shownRank);
Image* RankBadge(int shownRank);

} // namespace Nuzo
