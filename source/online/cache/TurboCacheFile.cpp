#include "source/online/cache/TurboCacheFile.h"

#include "Common/AtomicFile.h"
#include "source/online/OnlineLog.h"
#include "source/online/cache/TurboCacheArchive.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Nuzo {

namespace {

// A name beside the file that no earlier damaged file holds.
std::string AsideName(const std::string& path) {
    std::string base = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string name = base;
    std::error_code error;
    for (int n = 1; std::filesystem::exists(name, error); ++n) name = base + "-" + std::to_string(n);
    return name;
}

} // namespace

std::unique_ptr<TurboCache> ReadTurboCacheBytes(const std::string& bytes) {
    std::optional<Json> archive = ParseJson(bytes);
    if (!archive) return nullptr;
    return DecodeTurboCache(*archive);
}

LoadedTurboCache LoadTurboCache(const std::string& path) {
    LoadedTurboCache loaded;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        loaded.cache = std::make_unique<TurboCache>();
        return loaded;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (in) loaded.cache = ReadTurboCacheBytes(bytes.str());
    if (loaded.cache) return loaded;
    loaded.cache = std::make_unique<TurboCache>();
    std::string aside = AsideName(path);
    if (std::rename(path.c_str(), aside.c_str()) == 0) {
        loaded.movedAsideTo = aside;
        OnlineWarn("LoadTurboCache", "turbo cache damaged; kept as " + aside + ", starting fresh");
    } else {
        OnlineWarn("LoadTurboCache", "turbo cache damaged and could not be moved aside; starting fresh");
    }
    return loaded;
}

bool SaveTurboCache(TurboCache& cache, const std::string& path) {
    std::string bytes = EncodeTurboCache(cache).dump(-1, ' ', false, Json::error_handler_t::replace);
    bool saved = NuzoCommon::WriteFileAtomically(path, bytes.data(), bytes.size(), 0600);
    if (!saved) OnlineWarn("SaveTurboCache", "turbo cache could not be written to " + path);
    return saved;
}

} // namespace Nuzo
