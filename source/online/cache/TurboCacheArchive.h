#pragma once
// The online cache to and from its archive (see CacheArchive.h for the
// container). The keys, their kinds and the defaults of missing keys are
// those the cache has always had, so an older file still loads.

#include "source/online/cache/TurboCache.h"

#include <memory>

namespace Nuzo {

// Drops the processed purchases first, as every save does.
Json EncodeTurboCache(TurboCache& cache);
// None when the archive's root is not a cache.
std::unique_ptr<TurboCache> DecodeTurboCache(const Json& archive);

} // namespace Nuzo
