#pragma once
// The online cache's file "turbo_cache" in the Documents folder.
//
// Saving replaces the whole file atomically (temporary file, sync, rename,
// mode 0600), so a crash or a full disk leaves the previous file. It is read
// as every file of the program's own (Common/OwnFileReader.h): a file that
// cannot be read as a cache is moved aside, never deleted, because it may
// hold purchases not yet validated and coins earned offline; the service
// then starts from a fresh cache.

#include "source/online/cache/TurboCache.h"

#include <cstddef>
#include <memory>
#include <string>

namespace Nuzo {

// The largest file read as a cache: far above what the leaderboard's users
// and their pictures take; anything larger is no cache of this game.
inline constexpr size_t kMaxTurboCacheBytes = size_t{64} << 20;

struct LoadedTurboCache {
    std::unique_ptr<TurboCache> cache;   // never null
    std::string movedAsideTo;            // where a damaged file went; empty if none
};

LoadedTurboCache LoadTurboCache(const std::string& path);
// False when the file could not be written; the old file is then intact.
bool SaveTurboCache(TurboCache& cache, const std::string& path);

// The cache as it stands is what its file gives a start: loaded, and put
// through the service's start-up, which every start repeats. A save of the
// same cache that fails then loses nothing.
void TakeTurboCacheAsInFile(TurboCache& cache);

// What the cache holds that its file does not, as a player would miss it,
// for a save that fails to say what is lost: the coins and experience of
// one-minute games that neither the file nor the server has ("400 coins and
// 50,050 experience points earned in Turbo games and not yet on the
// server"); else the server's data it keeps.
std::string UnsavedTurboWords(const TurboCache& cache);

// The archive's bytes to a cache; none when they are not one.
std::unique_ptr<TurboCache> ReadTurboCacheBytes(const std::string& bytes);

} // namespace Nuzo
