#pragma once
// What can be read of an online cache file too large to read whole, or
// too costly for the memory left: the file is streamed, and of its users
// only the player is kept, so it costs no more than the player's own data
// and the server's configuration. The player's earnings, held reports,
// purchases awaiting validation and boosts come back; the friends and their
// pictures come again from the servers.

#include "source/online/cache/TurboCache.h"

#include <cstddef>
#include <memory>
#include <string>

namespace Nuzo {

// The largest file read in part: anything larger is no cache of this game.
inline constexpr size_t kMaxSalvagedTurboCacheBytes = size_t{1} << 30;

struct SalvagedTurboCache {
    // What was read of the player's part; none when the path is no regular
    // file of at most that size, its text is not a cache, or nothing of it
    // was read before the memory ran out.
    std::unique_ptr<TurboCache> cache;
    // The memory left ended the read: the file may hold more of the player's
    // part than was read, so it is no proof the file is not a cache.
    bool shortOfMemory = false;
};

SalvagedTurboCache SalvageTurboCache(const std::string& path);

} // namespace Nuzo
