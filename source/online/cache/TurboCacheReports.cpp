// Score reports and the accounts they belong to. The server credits a report
// id once, however often it arrives, but only for the account it arrives
// under: sent again under another account it would be paid twice. So what an
// account earned (its games' coins, experience, best score of the week and
// medals, and whatever its report carried) is held for it when it leaves the
// device, and only what was earned while no one was logged in goes to the
// next account that logs in. An id names a fixed sum: copies of the file
// each send it, and the server pays it once; what comes after it goes under
// an id of its own.
#include "source/online/cache/TurboCache.h"

#include "source/online/OnlineLog.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <random>
#include <set>

namespace Nuzo {

namespace {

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

// Coins and experience that wait for the account besides its pending
// earnings: its held reports and the device's.
std::pair<int64_t, int64_t> HeldTotalsFor(const TurboCache::HeldReports& held, int64_t account) {
    int64_t coins = 0, xp = 0;
    for (const auto& [uid, report] : held) {
        if (uid != account && uid != 0) continue;
        coins += std::max(report.coins, 0);
        xp += std::clamp<int64_t>(report.xp, 0, INT32_MAX);
    }
    return {coins, xp};
}

// Whether the pending earnings carry anything an id would name: coins,
// experience or offline medals of the local user. An id alone names
// nothing, and is not worth holding.
bool PendingHasSum(const TurboCache& cache) {
    if (cache.mCoinsEarnedLocal > 0 || cache.mXpEarnedLocal > 0) return true;
    const User& local = *cache.mLocalUser;
    if (local.mUID != cache.mReportUid || !local.mScrapbookMedals) return false;
    return std::any_of(local.mScrapbookMedals->begin(), local.mScrapbookMedals->end(),
                       [](const auto& entry) { return entry.second && entry.second->mOfflineCount > 0; });
}

// The local user's offline medals, taken out of its scrapbook.
std::map<int32_t, int32_t> TakeOfflineMedals(User& local) {
    std::map<int32_t, int32_t> medals;
    if (!local.mScrapbookMedals) return medals;
    for (auto& [id, medal] : *local.mScrapbookMedals) {
        if (!medal || medal->mOfflineCount <= 0) continue;
        medals[id] = medal->mOfflineCount;
        medal->mOfflineCount = 0;
    }
    return medals;
}

// The held report that goes next for the account: its own, oldest first,
// then the device's; those the server refused at an earlier login after
// all of them, in the same order. One refused at this login waits for a
// later login.
template <typename Held>
auto NextHeldFor(Held& held, const std::set<std::string>& refusedThisLogin, int64_t uid) {
    for (const bool refused : {false, true}) {
        for (const int64_t account : {uid, int64_t{0}}) {
            auto [from, to] = held.equal_range(account);
            for (; from != to; ++from)
                if (from->second.refused == refused && !refusedThisLogin.contains(from->second.reportId)) return from;
        }
    }
    return held.end();
}

enum class BestShown { kMoved, kCopied };

// Holds the pending earnings, under their id (made now when they have none),
// for the account they belong to, with the local user's medals and
// unreported best when it is that account's. The best is moved when the
// account leaves, and copied when it stays: it goes with the account's next
// report too, and the server keeps a week's best whatever repeats it.
void HoldPending(TurboCache& cache, BestShown best) {
    const int64_t uid = cache.mReportUid;
    User& local = *cache.mLocalUser;
    const bool ownUser = local.mUID == uid;
    const bool bestPending = ownUser && local.mLocalScore > local.mScore;
    if (PendingHasSum(cache) || bestPending) {
        cache.makeReportId();
        TurboCache::HeldReport held{cache.mReportId, Within32(cache.mCoinsEarnedLocal),
                                    Within32(cache.mXpEarnedLocal), 0, 0, ownUser ? TakeOfflineMedals(local)
                                                                                  : std::map<int32_t, int32_t>{}};
        if (bestPending) {
            held.localScore = local.mLocalScore;
            held.localScoreTournamentId = local.mLocalScoreTournamentId;
        }
        cache.mHeldReports.emplace(uid, held);
        OnlineLog("holdPending", "report " + held.reportId + " kept for " + std::to_string(uid));
    }
    if (bestPending && best == BestShown::kMoved) local.mLocalScore = local.mScore;
    // What is earned from now on is the device's, until an account's game
    // or report takes it.
    cache.mReportId.clear();
    cache.mReportUid = 0;
    cache.mCoinsEarnedLocal = 0;
    cache.mXpEarnedLocal = 0;
}

} // namespace

void TurboCache::makeReportId() {
    if (!mReportId.empty()) return;
    mReportId = NewScoreReportId();
    mReportsOfThisLogin.insert(mReportId);
}

void TurboCache::bindReportTo(int64_t uid) { mReportUid = uid; }

void TurboCache::addOfflineEarnings(int64_t account, int32_t& coins, int64_t& xp, int32_t gameCoins, int32_t gameScore) {
    const auto [heldCoins, heldXp] = HeldTotalsFor(mHeldReports, account);
    int64_t coinTotal = heldCoins + std::max(coins, 0), xpTotal = heldXp + std::max<int64_t>(xp, 0);
    if (CutAndSaid<int64_t>(coinTotal, gameCoins, mCoinsLocalLimit, mCoinsPastLimitUnsaid)) mCoinsLocalLimitException = true;
    if (CutAndSaid<int64_t>(xpTotal, gameScore, mXpEarnedLocalLimit, mXpPastLimitUnsaid)) mXpLocalLimitException = true;
    coins = Within32(coinTotal - heldCoins);
    xp = xpTotal - heldXp;
}

std::pair<int64_t, int64_t> TurboCache::earningsWaitingFor(int64_t uid) const {
    const auto [coins, xp] = HeldTotalsFor(mHeldReports, uid);
    return {coins + std::max(mCoinsEarnedLocal, 0), xp + std::max<int64_t>(mXpEarnedLocal, 0)};
}

void TurboCache::noteLoginPastLimits(int64_t uid) {
    const auto [deviceCoins, deviceXp] = HeldTotalsFor(mHeldReports, 0);
    const auto [allCoins, allXp] = HeldTotalsFor(mHeldReports, uid);
    const int64_t coins = std::max(mCoinsEarnedLocal, 0), xp = std::max<int64_t>(mXpEarnedLocal, 0);
    mCoinsPastLimitUnsaid = mCoinsPastLimitUnsaid ||
                            (coins + deviceCoins < mCoinsLocalLimit && coins + allCoins >= mCoinsLocalLimit);
    mXpPastLimitUnsaid = mXpPastLimitUnsaid || (xp + deviceXp < mXpEarnedLocalLimit && xp + allXp >= mXpEarnedLocalLimit);
}

void TurboCache::holdAccountReport() {
    if (mReportUid != 0) HoldPending(*this, BestShown::kMoved);
}

void TurboCache::sealPendingReport() {
    // An id the file has not taken (its save failed) names no sum yet.
    if (mReportId.empty()) return;
    const bool inFile = mInFile.reportId == mReportId ||
                        std::any_of(mInFile.held.begin(), mInFile.held.end(),
                                    [&](const auto& entry) { return entry.second.reportId == mReportId; });
    if (inFile) HoldPending(*this, BestShown::kCopied);
}

bool TurboCache::hasHeldReportFor(int64_t uid) const {
    return NextHeldFor(mHeldReports, mRefusedThisLogin, uid) != mHeldReports.end();
}

bool TurboCache::takeHeldReportFor(int64_t uid) {
    const auto found = NextHeldFor(mHeldReports, mRefusedThisLogin, uid);
    if (found == mHeldReports.end()) return false;
    const HeldReport held = found->second;
    mHeldReports.erase(found);
    if (PendingHasSum(*this)) HoldPending(*this, BestShown::kCopied);
    mReportId = held.reportId;
    mReportUid = uid;
    mCoinsEarnedLocal = held.coins;
    mXpEarnedLocal = held.xp;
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
    OnlineLog("takeHeldReportFor", "report " + mReportId + " goes for " + std::to_string(uid));
    return true;
}

bool TurboCache::reportIsFromEarlierLogin(const std::string& reportId) const {
    return !reportId.empty() && !mReportsOfThisLogin.contains(reportId);
}

void TurboCache::holdRefusedReport(const std::string& reportId) {
    // Still pending (no game joined the earnings since it left): held again
    // as a logout holds it. Otherwise a game recorded while it was out has
    // held it already, as it was.
    if (mReportId == reportId && mReportUid != 0) HoldPending(*this, BestShown::kMoved);
    for (auto& [uid, held] : mHeldReports) {
        if (held.reportId != reportId) continue;
        held.refused = true;
        OnlineLog("holdRefusedReport", "report " + reportId + " kept for " + std::to_string(uid) + " for a later login");
    }
    mRefusedThisLogin.insert(reportId);
}

bool TurboCache::settleHeldReport(const std::string& reportId) {
    for (auto entry = mHeldReports.begin(); entry != mHeldReports.end(); ++entry) {
        if (entry->second.reportId != reportId) continue;
        mHeldReports.erase(entry);
        return true;
    }
    return false;
}

void TurboCache::holdGameFor(int64_t uid, const TurboGameResult& game) {
    HeldReport held;
    held.reportId = NewScoreReportId();
    if (game.mLifeCycle != GAME_INVALIDATED) addOfflineEarnings(uid, held.coins, held.xp, game.mCoins, game.mScore);
    if (game.mLifeCycle == GAME_COMPLETED) {
        // The game's medal was looked up in the scrapbook of the account
        // logged in when it ended, which may be no one's by then.
        std::optional<int32_t> medal = game.mMedal ? std::optional<int32_t>(game.mMedal->mId)
                                                   : getAchievementIdForScore(game.mScore);
        if (medal) held.medals[*medal] = 1;
        if (game.mTournamentId == currentTournamentId()) {
            held.localScore = game.mScore;
            held.localScoreTournamentId = game.mTournamentId;
        }
    }
    mHeldReports.emplace(uid, held);
    OnlineLog("holdGameFor", "a game of " + std::to_string(uid) + " kept in report " + held.reportId);
}

} // namespace Nuzo
