#pragma once
// The online cache's file "turbo_cache" in the Documents folder.
//
// Saving replaces the whole file atomically (temporary file, sync, rename,
// mode 0600), so a crash or a full disk leaves the previous file; its text is
// measured first and made once, within what a start reads. It is read
// as every file of the program's own (Common/OwnFileReader.h): a file that
// cannot be read as a cache is moved aside, never deleted, because it may
// hold purchases not yet validated and coins earned offline; the service
// then starts from a fresh cache, or from the player's part of a file too
// large to read whole (TurboCacheSalvage.h).

#include "source/online/cache/TurboCache.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace Nuzo {

// The largest file read as a cache, and so the largest written: far above
// what the leaderboard's users and their pictures take (the pictures are
// kept within TurboCache::kMaxPictureBytesHeld); a larger file of an older
// build is read in part (TurboCacheSalvage.h).
inline constexpr size_t kMaxTurboCacheBytes = size_t{64} << 20;

struct LoadedTurboCache {
    std::unique_ptr<TurboCache> cache;   // never null
    std::string movedAsideTo;            // where a damaged file went; empty if none
    // The memory ran out before the file was read to its end: the file
    // stays at the path for the next start, and the cache refuses to be
    // saved over it (TurboCache::mFileKeptForNextStart).
    bool keptForNextStart = false;
};

// A file larger than maxBytes (a smaller figure only in tests) is read in
// part.
LoadedTurboCache LoadTurboCache(const std::string& path, size_t maxBytes = kMaxTurboCacheBytes);
// False when the file could not be written, or was not because it is kept
// for the next start; the old file is then intact.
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

// A count as the player reads it, in groups of three ("50,050").
std::string Grouped(int64_t value);

// The archive's bytes within maxBytes: whole when they fit, else without
// the friends' pictures, else with the player alone of the users (the
// earnings, held reports and purchases are in every form); none when not
// even that fits. Saves write them within kMaxTurboCacheBytes.
std::optional<std::string> TurboCacheArchiveWithin(TurboCache& cache, size_t maxBytes);

// The archive's bytes to a cache; none when they are not one. The tree is
// built within kMaxCacheTreeBytes (TurboCacheReader.h); what was left out
// for that goes to leftOut as one line, and keepFile says whether the
// file should be kept whole (CacheArchiveRead::keepFile). Throws
// std::bad_alloc when the memory left ends the read.
std::unique_ptr<TurboCache> ReadTurboCacheBytes(const std::string& bytes, std::string* leftOut = nullptr,
                                                bool* keepFile = nullptr);

} // namespace Nuzo
