#pragma once
// How the online cache's archive is laid out, for the writer, the reader
// and the salvage alike:
//
//   {"root": {"$class": "TurboCache",
//             "localUser": <the player, in full>,
//             <the cache's other members>...,
//             "users": {"$map": [[uid, <user or reference>], ...]}}}
//
// A model object is {"$class": name, "$id": number, fields...} where it is
// first written and {"$ref": number} after that; a map is
// {"$map": [[key, value], ...]}, a date {"$date": seconds} and a byte block
// {"$bytes": Base64}. The player comes before the users, so a reader that
// keeps one user alone knows which one while the map streams past.
//
// The player's part is every member but the server's data below: the
// earnings, held reports, purchases, boosts, games and settings. The
// server's data comes again at the next synchronisation, so a read short
// of room leaves it out first.

#include <array>
#include <set>
#include <string>
#include <string_view>

namespace Nuzo::CacheLayout {

inline constexpr const char* kRoot = "root";
inline constexpr const char* kCacheClass = "TurboCache";
inline constexpr const char* kClass = "$class";
inline constexpr const char* kId = "$id";
inline constexpr const char* kRef = "$ref";
inline constexpr const char* kMap = "$map";
inline constexpr const char* kDate = "$date";
inline constexpr const char* kBytes = "$bytes";

inline constexpr const char* kLocalUser = "localUser";
inline constexpr const char* kUsers = "users";

// The root's members that hold the server's data.
inline constexpr std::array<std::string_view, 9> kServerMembers = {
    kUsers, "tournaments", "currentTournament", "feedGroups", "achievements", "statsURL", "news",
    "vevarezPayoutTable", "syncTime"};

// The levels of the tree where the layout places things: the document is
// level 0, "root" level 1, the cache's members level 2; an entry of the
// users' map ([uid, user]) stands at level 4, inside "users" and "$map".
inline constexpr size_t kMemberLevel = 2;
inline constexpr size_t kUserEntryLevel = 4;

// Every member of the root the reader reads: those the writer writes (so a
// member added to the writer is read without a second list), and those
// only older builds wrote.
const std::set<std::string, std::less<>>& ReadMembers();

bool IsServerMember(std::string_view member);

} // namespace Nuzo::CacheLayout
