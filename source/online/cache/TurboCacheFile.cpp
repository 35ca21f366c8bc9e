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
    // Each pending report, and each held for an account, counts what the
    // file lacks under its id. Under an id the file does not know, the
    // file's were answered (the server has them) and these are all new;
    // earnings the file keeps under the device's id that a login joined to
    // the account's held report are the file's too.
    const TurboCache::InFile& file = cache.mInFile;
    int64_t coins = 0, xp = 0;
    auto count = [&](const std::string& id, int64_t ownCoins, int64_t ownXp) {
        if (file.reportId == id || (cache.mJoinedReport.first == id && file.reportId == cache.mJoinedReport.second)) {
            ownCoins -= file.coins;
            ownXp -= file.xp;
        }
        for (const auto& [uid, held] : file.held) {
            if (held.reportId != id) continue;
            ownCoins -= held.coins;
            ownXp -= held.xp;
        }
        coins += std::max<int64_t>(ownCoins, 0);
        xp += std::max<int64_t>(ownXp, 0);
    };
    count(cache.mReportId, cache.mCoinsEarnedLocal, cache.mXpEarnedLocal);
    for (const auto& [uid, held] : cache.mHeldReports) count(held.reportId, held.coins, held.xp);
    std::string words;
    if (coins > 0) words = Grouped(coins) + (coins == 1 ? " coin" : " coins");
    if (xp > 0) words += (words.empty() ? "" : " and ") + Grouped(xp) + (xp == 1 ? " experience point" : " experience points");
    if (words.empty()) return "the Turbo leaderboard and boosts as last received, which the server sends again";
    return words + " earned in Turbo games and not yet on the server";
}

} // namespace Nuzo
