// The budgeted reader of the online cache on arbitrary bytes, in both its
// scopes: it gives an object's tree or none and never crashes or throws,
// and the cache decoded from the tree writes back.
#include "source/online/cache/TurboCacheArchive.h"
#include "source/online/cache/TurboCacheReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const Nuzo::CacheReadScope scope : {Nuzo::CacheReadScope::kWhole, Nuzo::CacheReadScope::kPlayerAlone}) {
        Nuzo::CacheArchiveRead read = Nuzo::ReadCacheArchive(text, scope);
        if (!read.archive) continue;
        if (!read.archive->is_object()) std::abort();
        if (std::unique_ptr<Nuzo::TurboCache> cache = Nuzo::DecodeTurboCache(*read.archive))
            (void)Nuzo::EncodeTurboCache(*cache);
    }
    return 0;
}
