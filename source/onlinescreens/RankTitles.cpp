/*
 * Maps a rank to its title through a fixed table and to its badge by arithmetic on atlas ids. The
 * two lookups count differently: RankTitle takes the service's rank from 0, the badge functions
 * take the shown rank, which is one higher. Both clamp their input, so an out-of-range rank gives
 * the nearest end of the table or badge row.
 */
#include "source/onlinescreens/RankTitles.h"

#include "AtlasResources/AtlasResources.h"

#include <algorithm>

namespace Nuzo {

// The index is the rank, so inserting or dropping a title shifts all later ones. The bound is
// fixed: too many titles fail to compile, but too few compile and leave empty strings at the end.
// Static initialisers in other source files must not read the table, as the order of
// initialisation between files is not fixed.
const std::wstring LEVEL_DESCRIPTION[MAX_LEVEL + 1] = {
    // 0-9
    L"Novice", L"Apprentice", L"Trainee", L"Beginner", L"Amateur", L"Jr. Appraiser", L"Appraiser", L"Gem Polisher",
    L"Gem Scraper", L"Gem Grinder",
    // 10-19
    L"Jewel Thief", L"Jewel Scavenger", L"Gem Scrounger", L"Jr. Gemfinder", L"Gemfinder", L"Sr. Gemfinder",
    L"Jr. Jewelkeep", L"Jewelkeep", L"Master Jewelkeep", L"Gemhunter Lv 1",
    // 20-29
    L"Gemhunter Lv 2", L"Gemhunter Lv 3", L"Gemhunter Lv 4", L"Gemhunter Lv 5", L"Gemcrafter Lv 1",
    L"Gemcrafter Lv 2", L"Gemcrafter Lv 3", L"Gemcrafter Lv 4", L"Gemcrafter Lv 5", L"Jr. Gemstalker",
    // 30-39
    L"Gemstalker", L"Sr. Gemstalker", L"Topaz Hunter", L"Onyx Hunter", L"Amethyst Hunter", L"Ruby Hunter",
    L"Emerald Hunter", L"Opal Hunter", L"Sapphire Hunter", L"Diamond Hunter",
    // 40-49
    L"Topaz Blaster", L"Onyx Blaster", L"Amethyst Blaster", L"Ruby Blaster", L"Emerald Blaster", L"Opal Blaster",
    L"Sapphire Blaster", L"Diamond Blaster", L"Topaz Hoarder", L"Onyx Hoarder",
    // 50-59
    L"Amethyst Hoarder", L"Ruby Hoarder", L"Emerald Hoarder", L"Opal Hoarder", L"Sapphire Hoarder",
    L"Diamond Hoarder", L"Topaz Master", L"Onyx Master", L"Amethyst Master", L"Ruby Master",
    // 60-69
    L"Emerald Master", L"Opal Master", L"Sapphire Master", L"Diamond Master", L"Lapidary Lv 1", L"Lapidary Lv 2",
    L"Lapidary Lv 3", L"Lapidary Lv 4", L"Lapidary Lv 5", L"Master Lapidary",
    // 70-79
    L"Supreme Lapidary", L"Ruby Wizard", L"Emerald Wizard", L"Opal Wizard", L"Sapphire Wizard", L"Diamond Wizard",
    L"Jeweled Wizard", L"Jeweled Mage", L"Jeweled Archmage", L"Jewelcrafter",
    // 80-89
    L"Jewelforger", L"Bronze Turboer", L"Silver Turboer", L"Gold Turboer", L"Platinum Turboer", L"Bronze Master",
    L"Silver Master", L"Gold Master", L"Platinum Master", L"Jr. Lumivexer",
    // 90-99
    L"Lumivexer", L"Sr. Lumivexer", L"Master Lumivexer", L"Mega Lumivexer", L"Hyper Lumivexer", L"Ultra Lumivexer",
    L"Prime Lumivexer", L"Ultimate Lumivexer", L"Videzidur Regent", L"Videzidur Demigod",
    // 100-109
    L"Supreme Lumivexer", L"Jewelmagus Lv 1", L"Jewelmagus Lv 2", L"Jewelmagus Lv 3", L"Jewelmagus Lv 4",
    L"Jewelmagus Lv 5", L"Jewelmagus Lv 6", L"Jewelmagus Lv 7", L"Jewelmagus Lv 8", L"Jewelmagus Lv 9",
    // 110-119
    L"Elder Jewelmagus", L"Jewelknight Lv 1", L"Jewelknight Lv 2", L"Jewelknight Lv 3", L"Jewelknight Lv 4",
    L"Jewelknight Lv 5", L"Jewelknight Lv 6", L"Jewelknight Lv 7", L"Jewelknight Lv 8", L"Jewelknight Lv 9",
    // 120-129
    L"Elder Jewelknight", L"Lumivexian Lv 1", L"Lumivexian Lv 2", L"Lumivexian Lv 3", L"Lumivexian Lv 4",
    L"Lumivexian Lv 5", L"Lumivexian Lv 6", L"Lumivexian Lv 7", L"Lumivexian Lv 8", L"Lumivexian Lv 9",
    // 130-139
    L"Elder Lumivexian", L"Topaz Regent", L"Onyx Regent", L"Amethyst Regent", L"Ruby Regent", L"Emerald Regent",
    L"Opal Regent", L"Sapphire Regent", L"Diamond Regent", L"Silver Regent",
    // 140-149
    L"Gold Regent", L"Platinum Regent", L"Topaz Avatar", L"Onyx Avatar", L"Amethyst Avatar", L"Ruby Avatar",
    L"Emerald Avatar", L"Opal Avatar", L"Sapphire Avatar", L"Silver Avatar",
    // 150-159
    L"Golden Avatar", L"Platinum Avatar", L"Topaz Paragon", L"Onyx Paragon", L"Amethyst Paragon", L"Ruby Paragon",
    L"Emerald Paragon", L"Opal Paragon", L"Sapphire Paragon", L"Diamond Paragon",
    // 160-169
    L"Silver Paragon", L"Golden Paragon", L"Platinum Paragon", L"Topaz Ultimate", L"Onyx Ultimate",
    L"Amethyst Ultimate", L"Ruby Ultimate", L"Emerald Ultimate", L"Opal Ultimate", L"Sapphire Ultimate",
    // 170-179
    L"Topaz Infinity", L"Onyx Infinity", L"Amethyst Infinity", L"Ruby Infinity", L"Emerald Infinity",
    L"Opal Infinity", L"Sapphire Infinity", L"Diamond Infinity", L"Silver Infinity", L"Golden Infinity",
    // 180-181
    L"Platinum Infinity", L"Videzidur Infinity",
};

namespace {

// The badges must have consecutive atlas ids, here 10291 to 10300, because the id is computed by
// addition.
constexpr int kFirstRankBadge = 10291;
constexpr int kRankBadges = 10;

} // namespace

// Returns a reference into the table, so nothing is copied and it stays valid while the program
// runs. A rank of 250 is clamped to 181 and gives the last title.
const std::wstring& RankTitle(int rank) { return LEVEL_DESCRIPTION[std::clamp(rank, 0, MAX_LEVEL)]; }

// Integer division picks the group of ten: shown rank 9 gives 10291, 10 gives 10292, and 95 gives
// 10300. The highest shown rank, 182, divides to 18 and is clamped to 9, so it shares 10300.
int RankBadgeId(int shownRank) { return kFirstRankBadge + std::clamp(shownRank / 10, 0, kRankBadges - 1); }

// Expects the shown rank, not the service's; passing rank 9 instead of 10 would pick the badge one
// group too low.
Image* RankBadge(int shownRank) { return GetImageInAtlasById(RankBadgeId(shownRank)); }

} // namespace Nuzo
