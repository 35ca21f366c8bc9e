#include "source/online/cache/TurboCacheFile.h"

#include "Common/OwnFileReader.h"
#include "NuzoAppFramework/log/SaveFailureNotice.h"
#include "source/online/OnlineLog.h"
#include "source/online/cache/TurboCacheArchive.h"

namespace Nuzo {

namespace {

void LogCacheWarning(const std::string& line) { OnlineWarn("LoadTurboCache", line); }

} // namespace

std::unique_ptr<TurboCache> ReadTurboCacheBytes(const std::string& bytes) {
    std::optional<Json> archive = ParseJson(bytes, kMaxArchiveDepth);
    if (!archive) return nullptr;
    return DecodeTurboCache(*archive);
}

LoadedTurboCache LoadTurboCache(const std::string& path) {
    LoadedTurboCache loaded;
    const NuzoCommon::OwnFileRead file =
        NuzoCommon::ReadOwnFile(path, kMaxTurboCacheBytes, "the online cache starts fresh", LogCacheWarning);
    loaded.movedAsideTo = file.movedAsideTo;
    if (file.Read()) {
        loaded.cache = ReadTurboCacheBytes(file.bytes);
        if (!loaded.cache)
            loaded.movedAsideTo =
                NuzoCommon::KeepDamagedFileAside(path, "is not an online cache; it starts fresh", LogCacheWarning);
    }
    if (!loaded.cache) loaded.cache = std::make_unique<TurboCache>();
    return loaded;
}

bool SaveTurboCache(TurboCache& cache, const std::string& path) {
    std::string bytes = EncodeTurboCache(cache).dump(-1, ' ', false, Json::error_handler_t::replace);
    // A failure is said by the write itself, once for a run of failures.
    return SaveOwnFile(path, bytes.data(), bytes.size(), 0600);
}

} // namespace Nuzo
