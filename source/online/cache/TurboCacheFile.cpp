#include "source/online/cache/TurboCacheFile.h"

#include "Common/OwnFileReader.h"
#include "NuzoAppFramework/log/SaveFailureNotice.h"
#include "source/online/OnlineLog.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "source/online/cache/TurboCacheArchive.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace Nuzo {

namespace {

void LogCacheWarning(const std::string& line) { OnlineWarn("LoadTurboCache", line); }

std::string ArchiveBytes(TurboCache& cache) {
    return EncodeTurboCache(cache).dump(-1, ' ', false, Json::error_handler_t::replace);
}

TurboCache::InFile InFileOf(const TurboCache& cache, const std::string& bytes) {
    return {std::hash<std::string>{}(bytes), cache.mCoinsEarnedLocal, cache.mXpEarnedLocal, cache.mReportId,
            cache.mHeldReports};
}

// What the bytes hold that the file does not, as a player would miss it.
std::string UnsavedWords(const TurboCache& cache, const std::string& bytes) {
    if (std::hash<std::string>{}(bytes) == cache.mInFile.digest) return {};
    return UnsavedTurboWords(cache);
}

std::string Grouped(int64_t value) {
    const std::wstring digits = CommaSeperate(static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX)));
    return std::string(digits.begin(), digits.end());
}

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
    if (loaded.cache) {
        const TurboCache& cache = *loaded.cache;
        loaded.cache->mInFile = {std::nullopt, cache.mCoinsEarnedLocal, cache.mXpEarnedLocal, cache.mReportId,
                                 cache.mHeldReports};
    } else {
        loaded.cache = std::make_unique<TurboCache>();
    }
    return loaded;
}

void TakeTurboCacheAsInFile(TurboCache& cache) { cache.mInFile.digest = std::hash<std::string>{}(ArchiveBytes(cache)); }

bool SaveTurboCache(TurboCache& cache, const std::string& path) {
    const std::string bytes = ArchiveBytes(cache);
    // A failure is said by the write itself, once for a run of failures,
    // and with what it loses when it is the last.
    if (!SaveOwnFile(path, bytes.data(), bytes.size(), 0600, UnsavedWords(cache, bytes))) return false;
    cache.mInFile = InFileOf(cache, bytes);
    return true;
}

std::string UnsavedTurboWords(const TurboCache& cache) {
    int64_t coins = cache.mCoinsEarnedLocal;
    int64_t xp = cache.mXpEarnedLocal;
    // Earnings under the same report id are the file's too, and the next
    // start reports them. Under another id the file's were answered: the
    // server has them, and these are all new.
    // So are those of a report the file keeps for an account that has
    // logged in again, which these earnings joined.
    const TurboCache::InFile& file = cache.mInFile;
    if (file.reportId == cache.mReportId) {
        coins -= file.coins;
        xp -= file.xp;
    } else if (auto held = file.held.find(cache.mReportUid);
               held != file.held.end() && held->second.reportId == cache.mReportId) {
        coins -= held->second.coins;
        xp -= held->second.xp;
    }
    std::string words;
    if (coins > 0) words = Grouped(coins) + (coins == 1 ? " coin" : " coins");
    if (xp > 0) words += (words.empty() ? "" : " and ") + Grouped(xp) + (xp == 1 ? " experience point" : " experience points");
    if (words.empty()) return "the Turbo leaderboard and boosts as last received, which the server sends again";
    return words + " earned in Turbo games and not yet on the server";
}

} // namespace Nuzo
