#pragma once
// The online cache to and from its archive (see CacheArchive.h for the
// container). The keys, their kinds and the defaults of missing keys are
// those the cache has always had, so an older file still loads.

#include "source/online/cache/TurboCache.h"

#include <cstddef>
#include <memory>

namespace Nuzo {

// The archive stores a reply's values some levels deeper than the reply
// held them: a feed variant's "actions" and "properties" stand at the fifth
// level of a configuration reply (the reply, its "feeds" list, a group, the
// variant, the value) and at the ninth of the archive (the archive, the
// cache, its "feedGroups" map, the map's entries, one entry, the group, its
// "variants", the variant, the value). No other value the cache keeps from
// a reply stands deeper in its archive than that.
inline constexpr size_t kArchiveLevelsOverReply = 4;
// So every archive written of what a reply within kMaxJsonDepth brought is
// nested at most this deep, and is read back: the reader allows that much.
inline constexpr size_t kMaxArchiveDepth = kMaxJsonDepth + kArchiveLevelsOverReply;

// Drops the processed purchases first, as every save does.
Json EncodeTurboCache(TurboCache& cache);
// None when the archive's root is not a cache.
std::unique_ptr<TurboCache> DecodeTurboCache(const Json& archive);

} // namespace Nuzo
