#pragma once
// The online cache's archive text to its tree, within a fixed memory
// budget whatever the text holds. The tree is built as the parser meets the
// text (TurboCacheLayout.h says where what stands): members of the root
// the cache does not read are passed over without being built, and a part
// that would take the tree past its budget, or nest past kMaxArchiveDepth,
// is left out (an entry of the users' map alone, else the whole member).
// A file within kMaxTurboCacheBytes of many small values would otherwise
// take tens of times its size.

#include "source/online/json/JsonRead.h"

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace Nuzo {

// What the tree of one read may take, counted generously for each value
// built (its node, its member's key and its text); the server's data
// (TurboCacheLayout.h) at most kMaxServerDataTreeBytes of it, so that the
// player's part always has room.
inline constexpr size_t kMaxCacheTreeBytes = size_t{64} << 20;
inline constexpr size_t kMaxServerDataTreeBytes = size_t{48} << 20;

enum class CacheReadScope {
    kWhole,       // every user the budget holds; damaged text is no cache
    kPlayerAlone, // the player alone of the users; what precedes damage is kept
};

struct CacheArchiveRead {
    // None when the text is not a cache's archive (a document that is no
    // object, or, in the whole scope, text that is not JSON).
    std::optional<Json> archive;
    // What was left out, as one line for the log; empty when nothing was.
    std::string leftOut;
    // What was left out calls for the file to be kept whole: nesting past
    // the depth, which no writer gives, or some of the player's part
    // (TurboCacheLayout.h) past the budget. The server's data left out for
    // the budget comes again.
    bool keepFile = false;
    // The memory left ended the read (the whole scope then gives none).
    bool outOfMemory = false;
};

CacheArchiveRead ReadCacheArchive(std::string_view text, CacheReadScope scope);
CacheArchiveRead ReadCacheArchive(std::FILE* file, CacheReadScope scope);

} // namespace Nuzo
