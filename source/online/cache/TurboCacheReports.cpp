// Score reports that left under an account and whose answer never came.
// The server credits a report id once, however often it arrives, but only
// for the account it arrives under: sent again under another account it
// would be paid twice. Earnings that never left under an account (played
// while no one was logged in) stay with the device and go to the next
// account that logs in.
#include "source/online/cache/TurboCache.h"

#include "source/online/OnlineLog.h"

#include <algorithm>
#include <climits>

namespace Nuzo {

void TurboCache::holdSentReport() {
    if (mReportId.empty() || mReportUid == 0) return;
    // Only the account's own login restores its held report, which leaves
    // it unheld while the account is logged in: there is none to keep here.
    mHeldReports[mReportUid] = {mReportId, mCoinsEarnedLocal, mXpEarnedLocal};
    OnlineLog("holdSentReport", "report " + mReportId + " kept for " + std::to_string(mReportUid));
    // What is earned from now on is the device's.
    mReportId.clear();
    mReportUid = 0;
    mCoinsEarnedLocal = 0;
    mXpEarnedLocal = 0;
}

void TurboCache::restoreHeldReport(int64_t uid) {
    auto held = mHeldReports.find(uid);
    if (held == mHeldReports.end()) return;
    // The device's earnings join the held report under its id: the server
    // credits what an id carries beyond what it has already credited for it,
    // so the account is paid for the held report once and for the device's
    // earnings once. The device's own id never left (a report that did
    // would be bound to an account), so nothing is owed under it.
    mReportId = held->second.reportId;
    mReportUid = uid;
    mCoinsEarnedLocal = static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{mCoinsEarnedLocal} + held->second.coins, 0, INT32_MAX));
    // Experience is archived in 32 bits.
    mXpEarnedLocal = std::min<int64_t>(
        std::clamp<int64_t>(mXpEarnedLocal, 0, INT32_MAX) + std::clamp<int64_t>(held->second.xp, 0, INT32_MAX), INT32_MAX);
    OnlineLog("restoreHeldReport", "report " + mReportId + " goes again for " + std::to_string(uid));
    mHeldReports.erase(held);
}

} // namespace Nuzo
