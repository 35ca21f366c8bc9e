// Score reports and the accounts they belong to. The server credits a report
// id once, however often it arrives, but only for the account it arrives
// under: sent again under another account it would be paid twice. So what an
// account earned (its games' coins, experience, best score of the week and
// medals, and whatever its report carried) is held for it when it leaves the
// device, and only what was earned while no one was logged in goes to the
// next account that logs in.
#include "source/online/cache/TurboCache.h"

#include "source/online/OnlineLog.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>
#include <random>

namespace Nuzo {

namespace {

int64_t SecondsSince1970() { return static_cast<int64_t>(std::time(nullptr)); }

// Adds amount to total up to limit. A total already at or above the limit
// takes nothing and is never lowered. True when the amount was cut.
template <typename T>
bool AddBelowLimit(T& total, int64_t amount, T limit) {
    if (amount <= 0) return false;
    if (total >= limit) return true;
    if (static_cast<int64_t>(total) + amount < static_cast<int64_t>(limit)) {
        total = static_cast<T>(total + amount);
        return false;
    }
    total = limit;
    return true;
}

// The cap's notice for a game's amount: raised when the game takes the total
// to the cap, or when it is the first game cut since a join passed the cap.
template <typename T>
bool CutAndSaid(T& total, int64_t amount, T limit, bool& pastLimitUnsaid) {
    const bool wasBelow = total < limit;
    if (!AddBelowLimit(total, amount, limit)) return false;
    if (!wasBelow && !pastLimitUnsaid) return false;
    pastLimitUnsaid = false;
    return true;
}

// Pending coins and experience are archived in 32 bits.
int32_t Within32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX)); }

// 16 random hexadecimal digits.
std::string NewScoreReportId() {
    std::random_device random;
    const uint64_t bits = (uint64_t{random()} << 32) | random();
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
    return text;
}

} // namespace

void TurboCache::makeReportId() {
    if (!mReportId.empty()) return;
    mReportId = NewScoreReportId();
    mReportSince = SecondsSince1970();
}

void TurboCache::bindReportTo(int64_t uid) {
    if (mReportUid == uid) return;
    mReportUid = uid;
    mReportSince = SecondsSince1970();
}

void TurboCache::addOfflineEarnings(int32_t& coins, int64_t& xp, int32_t gameCoins, int32_t gameScore) {
    if (CutAndSaid(coins, gameCoins, mCoinsLocalLimit, mCoinsPastLimitUnsaid)) mCoinsLocalLimitException = true;
    if (CutAndSaid<int64_t>(xp, gameScore, mXpEarnedLocalLimit, mXpPastLimitUnsaid)) mXpLocalLimitException = true;
}

void TurboCache::holdAccountReport() {
    const int64_t uid = mReportUid;
    if (uid == 0) return;
    User& local = *mLocalUser;
    const bool ownUser = local.mUID == uid;
    std::map<int32_t, int32_t> medals;
    if (ownUser && local.mScrapbookMedals) {
        for (auto& [id, medal] : *local.mScrapbookMedals) {
            if (!medal || medal->mOfflineCount <= 0) continue;
            medals[id] = medal->mOfflineCount;
            medal->mOfflineCount = 0;
        }
    }
    const bool bestPending = ownUser && local.mLocalScore > local.mScore;
    const bool pending = mCoinsEarnedLocal > 0 || mXpEarnedLocal > 0 || !mReportId.empty() || bestPending || !medals.empty();
    if (pending) {
        // Only the account's own login restores its held report, which leaves
        // it unheld while the account is logged in: there is none to keep
        // here, unless a file said otherwise; its amounts then join it.
        auto [entry, fresh] = mHeldReports.try_emplace(uid);
        HeldReport& held = entry->second;
        if (fresh) {
            makeReportId();
            held.reportId = mReportId;
            held.heldSince = mReportSince;
        }
        held.coins = Within32(int64_t{held.coins} + mCoinsEarnedLocal);
        held.xp = Within32(std::max<int64_t>(held.xp, 0) + std::clamp<int64_t>(mXpEarnedLocal, 0, INT32_MAX));
        if (bestPending && local.mLocalScore > held.localScore) {
            held.localScore = local.mLocalScore;
            held.localScoreTournamentId = local.mLocalScoreTournamentId;
        }
        for (const auto& [id, count] : medals) held.medals[id] = CoinSum(int64_t{held.medals[id]} + count);
        OnlineLog("holdAccountReport", "report " + held.reportId + " kept for " + std::to_string(uid));
    }
    if (bestPending) local.mLocalScore = local.mScore;
    // What is earned from now on is the device's, until an account's game
    // or report takes it.
    mReportId.clear();
    mReportUid = 0;
    mCoinsEarnedLocal = 0;
    mXpEarnedLocal = 0;
}

void TurboCache::holdGameFor(int64_t uid, const TurboGameResult& game) {
    auto [entry, fresh] = mHeldReports.try_emplace(uid);
    HeldReport& held = entry->second;
    if (fresh) {
        held.reportId = NewScoreReportId();
        held.heldSince = SecondsSince1970();
    }
    if (game.mLifeCycle != GAME_INVALIDATED) addOfflineEarnings(held.coins, held.xp, game.mCoins, game.mScore);
    if (game.mLifeCycle == GAME_COMPLETED) {
        // The game's medal was looked up in the scrapbook of the account
        // logged in when it ended, which may be no one's by then.
        std::optional<int32_t> medal = game.mMedal ? std::optional<int32_t>(game.mMedal->mId)
                                                   : getAchievementIdForScore(game.mScore);
        if (medal) held.medals[*medal] = CoinSum(int64_t{held.medals[*medal]} + 1);
        if (game.mTournamentId == currentTournamentId() && game.mScore > held.localScore) {
            held.localScore = game.mScore;
            held.localScoreTournamentId = game.mTournamentId;
        }
    }
    OnlineLog("holdGameFor", "a game of " + std::to_string(uid) + " kept in report " + held.reportId);
}

void TurboCache::restoreHeldReport(int64_t uid) {
    auto found = mHeldReports.find(uid);
    if (found == mHeldReports.end()) return;
    const HeldReport held = found->second;
    mHeldReports.erase(found);
    // The device's earnings join the held report under its id: the server
    // credits what an id carries beyond what it has already credited for it,
    // so the account is paid for the held report once and for the device's
    // earnings once. The device's own id never left (a report that did
    // would be bound to an account), so nothing is owed under it.
    mJoinedReport = {held.reportId, mReportId};
    const bool coinsBelow = mCoinsEarnedLocal < mCoinsLocalLimit, xpBelow = mXpEarnedLocal < mXpEarnedLocalLimit;
    mReportId = held.reportId;
    mReportSince = held.heldSince;
    mReportUid = uid;
    mCoinsEarnedLocal = Within32(int64_t{std::max(mCoinsEarnedLocal, 0)} + std::max(held.coins, 0));
    mXpEarnedLocal =
        Within32(std::clamp<int64_t>(mXpEarnedLocal, 0, INT32_MAX) + std::clamp<int64_t>(held.xp, 0, INT32_MAX));
    mCoinsPastLimitUnsaid = mCoinsPastLimitUnsaid || (coinsBelow && mCoinsEarnedLocal >= mCoinsLocalLimit);
    mXpPastLimitUnsaid = mXpPastLimitUnsaid || (xpBelow && mXpEarnedLocal >= mXpEarnedLocalLimit);
    User& local = *mLocalUser;
    // A best of a week that has ended is no score of this one.
    if (held.localScoreTournamentId == currentTournamentId() && held.localScore > local.mLocalScore) {
        local.mLocalScore = held.localScore;
        local.mLocalScoreTournamentId = held.localScoreTournamentId;
    }
    for (const auto& [id, count] : held.medals) {
        if (!local.mScrapbookMedals) local.mScrapbookMedals.emplace();
        std::shared_ptr<ScrapbookMedal>& medal = (*local.mScrapbookMedals)[id];
        if (!medal) {
            medal = std::make_shared<ScrapbookMedal>();
            medal->mId = id;
        }
        medal->mOfflineCount = CoinSum(int64_t{medal->mOfflineCount} + count);
    }
    OnlineLog("restoreHeldReport", "report " + mReportId + " goes again for " + std::to_string(uid));
}

std::vector<std::pair<int64_t, TurboCache::HeldReport>> TurboCache::expireHeldReports(int64_t now) {
    // A report pending for an account is as old as the account's claim on it.
    if (mReportUid != 0 && !mReportId.empty() && now - mReportSince > kHeldReportSeconds) holdAccountReport();
    std::vector<std::pair<int64_t, HeldReport>> expired;
    std::erase_if(mHeldReports, [&](const auto& entry) {
        if (now - entry.second.heldSince <= kHeldReportSeconds) return false;
        expired.push_back(entry);
        return true;
    });
    return expired;
}

} // namespace Nuzo
