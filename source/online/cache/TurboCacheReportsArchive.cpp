// The score reports' keys of the online cache's archive.
#include "source/online/cache/CacheArchive.h"
#include "source/online/cache/TurboCacheReports.h"

namespace Nuzo {

namespace {

Json HeldMedals(const std::map<int32_t, int32_t>& medals) {
    Json entries = Json::array();
    for (const auto& [id, count] : medals) entries.push_back({id, count});
    return Json{{"$map", entries}};
}

std::map<int32_t, int32_t> HeldMedalsOf(const Json* value) {
    std::map<int32_t, int32_t> medals;
    for (auto [id, count] : ArchiveReader::MapEntries(value)) {
        const int32_t held = CoinFigure(JsonInt64(count));
        if (held > 0) medals[JsonInt(id)] = held;
    }
    return medals;
}

// A game written before games named their account was most likely played
// under the account logged in when the file was written.
void GiveAccountTo(const Json* archived, const std::shared_ptr<TurboGameResult>& game, int64_t account) {
    if (game && JsonIsObject(archived) && !JsonMember(*archived, "$ref") && !ArchivedHas(*archived, "account"))
        game->mAccount = account;
}

} // namespace

void EncodeReportAccounts(Json& root, const TurboCache& cache) {
    root["reportId"] = cache.mReportId;
    root["reportUid"] = cache.mReportUid;
    Json held = Json::array();
    for (const auto& [uid, report] : cache.mHeldReports)
        held.push_back({{"uid", uid}, {"reportId", report.reportId}, {"coins", report.coins}, {"xp", report.xp},
                        {"localScore", report.localScore}, {"localScoreTournamentId", report.localScoreTournamentId},
                        {"medals", HeldMedals(report.medals)}, {"refused", report.refused}});
    root["heldReports"] = held;
}

// Files from before reports were bound to accounts name no account for a
// pending report: it can only have left under the account logged in when the
// file was written, so it is bound to that one; pending while no one was
// logged in, it stays with the device, as it always did. The times older
// files kept ("reportSince", "heldSince") are not read: nothing waiting is
// given up for its age. Held reports of the device (uid 0) are earlier
// pending earnings that a later game did not join.
void DecodeReportAccounts(const Json& root, TurboCache& cache) {
    cache.mReportId = ArchivedText(root, "reportId").value_or("");
    if (ArchivedHas(root, "reportUid")) cache.mReportUid = ArchivedInt64(root, "reportUid");
    else if (!cache.mReportId.empty()) cache.mReportUid = cache.mLocalUser->mUID;
    if (cache.mReportId.empty()) cache.mReportUid = 0;
    GiveAccountTo(JsonMember(root, "currentGame"), cache.mCurrentGame, cache.mLocalUser->mUID);
    GiveAccountTo(JsonMember(root, "boostedGame"), cache.mBoostedGame, cache.mLocalUser->mUID);
    const Json* held = JsonMember(root, "heldReports");
    if (!JsonIsArray(held)) return;
    for (const Json& item : *held) {
        std::optional<std::string> id = ArchivedText(item, "reportId");
        const int64_t uid = ArchivedInt64(item, "uid");
        if (!id || id->empty()) continue;
        cache.mHeldReports.emplace(uid, TurboCache::HeldReport{*id, ArchivedInt(item, "coins"), ArchivedInt64(item, "xp"),
                                                               ArchivedInt(item, "localScore"),
                                                               ArchivedInt(item, "localScoreTournamentId"),
                                                               HeldMedalsOf(JsonMember(item, "medals")),
                                                               ArchivedBool(item, "refused")});
    }
}

} // namespace Nuzo
