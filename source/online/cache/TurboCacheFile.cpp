#include "source/online/cache/TurboCacheFile.h"

#include "Common/FileBackup.h"
#include "Common/OwnFileReader.h"
#include "NuzoAppFramework/log/SaveFailureNotice.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "source/online/OnlineLog.h"
#include "source/online/cache/TurboCacheArchive.h"
#include "source/online/cache/TurboCacheReader.h"
#include "source/online/cache/TurboCacheSalvage.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <new>
#include <optional>

namespace Nuzo {

namespace {

void LogCacheWarning(const std::string& line) { OnlineWarn("LoadTurboCache", line); }

const char* ScopeWords(ArchiveScope scope) {
    return scope == ArchiveScope::kWithoutPictures ? "without the friends' pictures"
                                                   : "without the friends and their pictures";
}

std::optional<std::string> ArchiveBytes(TurboCache& cache) { return TurboCacheArchiveWithin(cache, kMaxTurboCacheBytes); }

TurboCache::InFile InFileOf(const TurboCache& cache, const std::string& bytes) {
    return {std::hash<std::string>{}(bytes), cache.mCoinsEarnedLocal, cache.mXpEarnedLocal, cache.mReportId,
            cache.mHeldReports};
}

// What the bytes hold that the file does not, as a player would miss it.
std::string UnsavedWords(const TurboCache& cache, const std::string& bytes) {
    if (std::hash<std::string>{}(bytes) == cache.mInFile.digest) return {};
    return UnsavedTurboWords(cache);
}

} // namespace

std::string Grouped(int64_t value) {
    const std::wstring digits = CommaSeperate(static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX)));
    return std::string(digits.begin(), digits.end());
}

// Measured before it is made, so that the text is held once.
std::optional<std::string> TurboCacheArchiveWithin(TurboCache& cache, size_t maxBytes) {
    for (ArchiveScope scope : {ArchiveScope::kWhole, ArchiveScope::kWithoutPictures, ArchiveScope::kPlayerAlone}) {
        CountingArchiveSink measured;
        WriteTurboCacheArchive(cache, scope, measured);
        if (measured.Bytes() > maxBytes) continue;
        if (scope != ArchiveScope::kWhole)
            OnlineWarn("SaveTurboCache", StrFormat("the online cache is written %s, which are fetched again: whole, "
                                                   "it would pass the %zu bytes a start reads",
                                                   ScopeWords(scope), maxBytes));
        StringArchiveSink text;
        text.Reserve(measured.Bytes());
        WriteTurboCacheArchive(cache, scope, text);
        return std::move(text.Text());
    }
    return std::nullopt;
}

std::unique_ptr<TurboCache> ReadTurboCacheBytes(const std::string& bytes, std::string* leftOut,
                                                bool* keepFile) {
    CacheArchiveRead read = ReadCacheArchive(bytes, CacheReadScope::kWhole);
    if (leftOut != nullptr) *leftOut = read.leftOut;
    if (keepFile != nullptr) *keepFile = read.keepFile;
    if (read.outOfMemory) throw std::bad_alloc();
    if (!read.archive) return nullptr;
    return DecodeTurboCache(*read.archive);
}

namespace {

// The player's part of the file, read at where (the path itself, or where
// the file was moved aside). A read that the memory ended is no proof that
// the file is not a cache: the file goes back where the next start reads
// it, which may find more memory, and this run writes nothing over it.
std::unique_ptr<TurboCache> ReadInPart(const std::string& path, const std::string& where, LoadedTurboCache& loaded) {
    SalvagedTurboCache part = SalvageTurboCache(where);
    if (!part.shortOfMemory) {
        if (part.cache && where != path)
            LogCacheWarning("the player's part of the online cache was read from " + where +
                            "; the friends and their pictures come again from the servers");
        return std::move(part.cache);
    }
    loaded.keptForNextStart = true;
    if (where == path || NuzoCommon::PutBackFromBackup(where, path)) {
        loaded.movedAsideTo.clear();
        LogCacheWarning(path + " found no memory to be read to its end; it stays for the next start to read, and "
                               "this run writes no online cache over it");
    } else {
        LogCacheWarning(path + " found no memory to be read to its end and could not be put back; it stays as " +
                        where + ", and this run writes no online cache at " + path);
    }
    return std::move(part.cache);
}

// The whole file; none (and the file kept aside) when it is not a cache. A
// file too large for a start, or one that finds no memory to be read
// whole, is read in part: the player's own data survives whatever the rest
// has grown to.
std::unique_ptr<TurboCache> ReadCacheFile(const std::string& path, size_t maxBytes, LoadedTurboCache& loaded) {
    try {
        const NuzoCommon::OwnFileRead file = NuzoCommon::ReadOwnFile(
            path, maxBytes, "the online cache starts with what can still be read of it", LogCacheWarning);
        loaded.movedAsideTo = file.movedAsideTo;
        if (file.status == NuzoCommon::FileReadStatus::kTooLarge && !file.movedAsideTo.empty())
            return ReadInPart(path, file.movedAsideTo, loaded);
        if (!file.Read()) return nullptr;
        std::string leftOut;
        bool keepFile = false;
        if (std::unique_ptr<TurboCache> cache = ReadTurboCacheBytes(file.bytes, &leftOut, &keepFile)) {
            // What the read left out that the servers do not send again is
            // kept in the file, whole beside the one the next save writes.
            if (keepFile)
                loaded.movedAsideTo = NuzoCommon::KeepDamagedFileAside(path, "was read in part: " + leftOut, LogCacheWarning);
            else if (!leftOut.empty())
                LogCacheWarning(path + ", read in part: " + leftOut);
            return cache;
        }
        // Damaged text: what precedes the damage may hold the player's part.
        loaded.movedAsideTo = NuzoCommon::KeepDamagedFileAside(
            path, "is not an online cache whole; what can be read of the player's part is kept", LogCacheWarning);
        return loaded.movedAsideTo.empty() ? nullptr : ReadInPart(path, loaded.movedAsideTo, loaded);
    } catch (const std::bad_alloc&) {
        // Read in part below, once what the whole read took is free again.
    } catch (const Json::exception& error) {
        LogCacheWarning(path + " could not be read whole: " + error.what());
    }
    if (std::unique_ptr<TurboCache> part = ReadInPart(path, path, loaded)) {
        if (!loaded.keptForNextStart)
            LogCacheWarning(path + " found no memory to be read whole; the player's part of it was read");
        return part;
    }
    if (loaded.keptForNextStart) return nullptr;
    loaded.movedAsideTo =
        NuzoCommon::KeepDamagedFileAside(path, "is not an online cache; the online cache starts fresh", LogCacheWarning);
    return nullptr;
}

} // namespace

LoadedTurboCache LoadTurboCache(const std::string& path, size_t maxBytes) {
    LoadedTurboCache loaded;
    loaded.cache = ReadCacheFile(path, maxBytes, loaded);
    // A file moved aside leaves its place to the next save: the file holds
    // none of the cache then.
    if (loaded.cache && loaded.movedAsideTo.empty()) {
        const TurboCache& cache = *loaded.cache;
        loaded.cache->mInFile = {std::nullopt, cache.mCoinsEarnedLocal, cache.mXpEarnedLocal, cache.mReportId,
                                 cache.mHeldReports};
    } else if (!loaded.cache) {
        loaded.cache = std::make_unique<TurboCache>();
    }
    loaded.cache->mFileKeptForNextStart = loaded.keptForNextStart;
    return loaded;
}

void TakeTurboCacheAsInFile(TurboCache& cache) {
    try {
        std::optional<std::string> bytes = ArchiveBytes(cache);
        cache.mInFile.digest = bytes ? std::optional<size_t>(std::hash<std::string>{}(*bytes)) : std::nullopt;
    } catch (const std::bad_alloc&) {
        cache.mInFile.digest.reset();
    }
}

bool SaveTurboCache(TurboCache& cache, const std::string& path) {
    // A failure is said by the write itself, once for a run of failures,
    // and with what it loses when it is the last; a save whose bytes cannot
    // be made, or that would replace a file kept for the next start, is
    // said the same way.
    if (cache.mFileKeptForNextStart) {
        SayUnsavedFile(path, "the file there found no memory to be read and is kept for the next start",
                       UnsavedTurboWords(cache));
        return false;
    }
    try {
        const std::optional<std::string> bytes = ArchiveBytes(cache);
        if (!bytes) {
            SayUnsavedFile(path, std::strerror(EFBIG), UnsavedTurboWords(cache));
            return false;
        }
        if (!SaveOwnFile(path, bytes->data(), bytes->size(), 0600, UnsavedWords(cache, *bytes))) return false;
        cache.mInFile = InFileOf(cache, *bytes);
        return true;
    } catch (const std::bad_alloc&) {
        SayUnsavedFile(path, std::strerror(ENOMEM), UnsavedTurboWords(cache));
        return false;
    }
}

std::string UnsavedTurboWords(const TurboCache& cache) {
    // Each pending report, and each held for an account, counts what the
    // file lacks under its id. Under an id the file does not know, the
    // file's were answered (the server has them) and these are all new.
    const TurboCache::InFile& file = cache.mInFile;
    int64_t coins = 0, xp = 0;
    auto count = [&](const std::string& id, int64_t ownCoins, int64_t ownXp) {
        if (file.reportId == id) {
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
