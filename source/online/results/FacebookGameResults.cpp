// The one-minute game's life cycle in the online service: a game begins with
// its boosts and rare gem, ends with its result, and is recorded (capped
// offline earnings, the local best, medals) at once or once the server has
// ruled on its boosts; then the score report carries it to the server.
#include "source/online/service/FacebookImpl.h"

#include "NetText/NetText.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "source/online/OnlineLog.h"
#include "source/online/coins/ViralSharingManager.h"
#include "source/online/results/Ranks.h"
#include "source/online/results/ScoreRequests.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <vector>

namespace Nuzo {

namespace {

int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }

} // namespace

std::string GameStatsLine(int clientVersion, uint64_t userId, const std::string& boardText,
                          const std::string& platform, const std::string& sessionStamp, bool autoRenew) {
    std::string user = std::to_string(userId);
    return "tzv" + std::to_string(clientVersion) + "," + user + "," + boardText + "," + platform + "," + user + "-" +
           sessionStamp + "," + (autoRenew ? "autoboost_on" : "autoboost_off");
}

void FacebookImpl::beginGame(int& boostMask, int& boostCount) {
    OnlineLog("beginGame", "BEGIN GAME");
    boostMask = 0;
    boostCount = 0;
    auto game = std::make_shared<TurboGameResult>();
    game->mAccount = mCache->mLocalUser ? mCache->mLocalUser->mUID : 0;
    mCache->mCurrentGame = game;
    if (mResults.viral != nullptr) mResults.viral->ClearRareGemUsedInGame();
    if (!mResults.boostShoppeOpen) return;
    for (int i = 0; i < kBoostCount; ++i) {
        std::shared_ptr<Boost> boost = mCache->boostAtIndex(i);
        if (!boost || (boost->mCharges == 0 && boost->mChargesPurchasedLocal == 0)) continue;
        ++boost->mChargesUsedLocal;
        boostMask |= 1 << i;
        ++boostCount;
    }
    int gem = mCache->mRGOwned;
    if (mResults.viral != nullptr) mResults.viral->SetRareGemUsedInGame(gem);
    if (gem >= kBoostCount && gem < static_cast<int>(kBoostIdents.size())) boostMask |= 1 << gem;
    if (boostMask == 0) return;
    mCache->mBoostedGame = game;
    setBoostValidation(BOOSTS_PENDING);
    requestNetworkOperation(NETOP_ACTIVATE_BOOSTS);
}

void FacebookImpl::endGame(int score, int coins, bool completed, const char* statsLine) {
    OnlineLog("endGame", "END GAME");
    if (!mCache->mCurrentGame) {
        mCache->mCurrentGame = std::make_shared<TurboGameResult>();
        mCache->mCurrentGame->mAccount = mCache->mLocalUser ? mCache->mLocalUser->mUID : 0;
    }
    TurboGameResult& game = *mCache->mCurrentGame;
    std::shared_ptr<Tournament> tournament = mCache->getTournamentForTime(Now());
    game.mTournamentId = tournament ? tournament->mId : 0;
    game.mScore = score;
    game.mCoins = coins;
    if (statsLine != nullptr) {
        bool autoRenew = mResults.autoRenewBoosts && mResults.autoRenewBoosts();
        game.mStatsLine = GameStatsLine(mContext.clientVersion, mUserID, statsLine, mHardwarePlatform,
                                        mSessionStamp, autoRenew);
    }
    if (!completed) {
        game.mLifeCycle = GAME_ABANDONED;
        mCache->mRGLastOffered = 0;
        mCache->mRGOwned = 0;
        if (mResults.setRareGemType) mResults.setRareGemType(0);
    } else {
        game.mLifeCycle = GAME_COMPLETED;
        if (const std::shared_ptr<User>& local = mCache->mLocalUser) {
            std::optional<int32_t> medalId = mCache->getAchievementIdForScore(score);
            game.mMedal = medalId ? local->getMedalById(*medalId) : nullptr;
            game.mNewHigh = local->mScore < score;
            if (game.mNewHigh && game.mMedal) {
                std::optional<int32_t> oldId = mCache->getAchievementIdForScore(local->mLocalScore);
                game.mMedalIsFresh = !oldId || *medalId > *oldId;
            }
        }
        ++mCache->mRGDelayCounter;
    }
    if (game.mStatsLine) postGameStats(game.mLifeCycle == GAME_COMPLETED, *game.mStatsLine);
    if (mCache->mCurrentGame == mCache->mBoostedGame) {
        resolveBoostedGame();
    } else {
        recordGame(game);
    }
}

void FacebookImpl::recordGame(TurboGameResult& result) {
    OnlineLog("recordGame", "RECORD GAME");
    User& local = *mCache->mLocalUser;
    if (!GameIsOfAccount(result, local.mUID)) {
        // Begun under an account that has logged out since (a critical
        // failure during the game): the game is that account's, kept for its
        // next login here, never the next account's.
        mCache->holdGameFor(result.mAccount, result);
        rehupCurrentTournament();
        save();
        return;
    }
    if (result.mLifeCycle != GAME_INVALIDATED) {
        // Earnings whose id is made (and may be in the file, and in copies
        // of it) keep their sum: the game goes under a new id.
        mCache->sealPendingReport();
        mCache->addOfflineEarnings(result.mAccount, mCache->mCoinsEarnedLocal, mCache->mXpEarnedLocal, result.mCoins,
                                   result.mScore);
        // The account's game makes what is pending its account's.
        if (result.mAccount != 0) mCache->bindReportTo(result.mAccount);
        fireCoinBalanceChanged();
    }
    bool completed = result.mLifeCycle == GAME_COMPLETED;
    if (completed && result.mMedal) ++result.mMedal->mOfflineCount;
    int32_t currentTournament = mCache->currentTournamentId();
    if (completed && local.mLocalScore < result.mScore && result.mTournamentId == currentTournament) {
        local.mLocalScore = result.mScore;
        local.mLocalScoreTournamentId = result.mTournamentId;
        LeaderboardEntry* entry = mResults.leaderboard.At(mResults.leaderboard.Rank());
        if (entry != nullptr && result.mScore > local.mScore) {
            entry->mScore = result.mScore;
            sortLeaderboard();
        }
        if (result.mMedal && result.mMedalIsFresh) {
            mResults.freshMedalException = true;
            result.mMedal->mModifiedDate = static_cast<int32_t>(Now());
        }
    }
    rehupCurrentTournament();
    // The game goes to disk before its report can leave: a run ended at any
    // moment from here on leaves its earnings, with the id their report
    // carries, for the next start to send, and the server credits that id
    // once however often it arrives.
    mCache->makeReportId();
    save();
    if (canPostNow()) {
        mCache->mLevel = Nuzo::ConvertXPToRank(ClampedXp(local.mXP));
        requestNetworkOperation(NETOP_POST_SCORE);
    }
}

void FacebookImpl::resolveBoostedGame() {
    auto validation = static_cast<BoostValidation>(mCache->mBoostValidation);
    std::shared_ptr<TurboGameResult> boosted = mCache->mBoostedGame;
    if (!boosted) {
        if (validation == BOOSTS_ERRED) return;
        mCache->mBoostedGame.reset();
        setBoostValidation(BOOSTS_LOCAL);
        return;
    }
    if (boosted->mLifeCycle <= GAME_IN_PROGRESS) return;
    if (validation != BOOSTS_VALIDATED && validation != BOOSTS_DECLINED) return;
    if (validation == BOOSTS_DECLINED) boosted->mLifeCycle = GAME_INVALIDATED;
    mCache->mBoostedGame.reset();
    recordGame(*boosted);
    setBoostValidation(BOOSTS_LOCAL);
}

std::unique_ptr<NetworkOperation> FacebookImpl::syncScoreData() {
    const std::shared_ptr<User>& local = mCache->mLocalUser;
    if (!local) {
        OnlineLog("syncScoreData", "NO SYNC SCORE : USER NULL");
        mOutstandingOps &= static_cast<uint16_t>(~OpBit(NETOP_POST_SCORE));
        return nullptr;
    }
    // A report bound to another account is never sent under this one.
    if (mCache->mReportUid != 0 && mCache->mReportUid != local->mUID) mCache->holdAccountReport();
    // A report held for this account, or the device's, goes before what is
    // pending, under its own id and with its own sum.
    mCache->takeHeldReportFor(local->mUID);
    bool medalsOffline = false;
    std::string medals;
    if (local->mScrapbookMedals) {
        for (const auto& [id, medal] : *local->mScrapbookMedals) {
            if (!medal || medal->mOfflineCount <= 0) continue;
            medalsOffline = true;
            medals += " medal " + std::to_string(id) + "x" + std::to_string(medal->mOfflineCount);
        }
    }
    std::string summary = "score " + std::to_string(local->mScore) + ", local score " + std::to_string(local->mLocalScore) +
                          medals + ", coins " + std::to_string(mCache->mCoinsEarnedLocal) + ", xp " +
                          std::to_string(mCache->mXpEarnedLocal);
    bool needed = local->mLocalScore > local->mScore || medalsOffline || mCache->mCoinsEarnedLocal > 0 ||
                  mCache->mXpEarnedLocal > 0;
    if (needed) {
        // Earnings kept from an older file, or left by a game recorded while
        // the last report was out, get their id here; on disk before the
        // report carries it, as a game's own (recordGame), and so are a
        // report held for this account and joined again at its login, and
        // the account it leaves under: from then on the earnings are that
        // account's alone (TurboCache::holdAccountReport). A held report
        // settled since the file was written leaves it now too: kept there,
        // the next start would send it again and count it as waiting.
        const TurboCache::InFile& file = mCache->mInFile;
        const bool fileHoldsIt = !mCache->mReportId.empty() && file.reportId == mCache->mReportId &&
                                 file.coins == mCache->mCoinsEarnedLocal && file.xp == mCache->mXpEarnedLocal &&
                                 file.held == mCache->mHeldReports;
        if (!fileHoldsIt || mCache->mReportUid != local->mUID) {
            mCache->makeReportId();
            mCache->bindReportTo(local->mUID);
            save();
        }
        int gem = mResults.viral != nullptr ? mResults.viral->GetRareGemUsedInGame() : 0;
        auto request = PostScore::syncScoreData(*mCache, gem, mResults.checksumSecret, mResults.viral, this, mContext);
        if (request) {
            OnlineLog("syncScoreData", "SYNC SCORE REPORT: " + summary);
            return request;
        }
    }
    OnlineLog("syncScoreData", summary);
    OnlineLog("syncScoreData", "NO SYNC SCORE : USER OK");
    mOutstandingOps &= static_cast<uint16_t>(~OpBit(NETOP_POST_SCORE));
    return nullptr;
}

void FacebookImpl::postGameStats(bool completed, const std::string& line) {
    if (!mCache->mStatsEnable) return;
    auto found = mCache->mStatsURL.find(completed ? "game_completed" : "game_aborted");
    if (found == mCache->mStatsURL.end()) return;
    // The line stands in a query: encoded, so the board's text can never
    // add fields or change the address.
    std::string url = found->second;
    std::string value = PercentEncode(line);
    static const std::string kPlaceholder = "{*gameStats*}";
    for (size_t at = url.find(kPlaceholder); at != std::string::npos; at = url.find(kPlaceholder, at + value.size())) {
        url.replace(at, kPlaceholder.size(), value);
    }
    auto request = PostStats::postStats(url, this, mContext);
    if (!request) return;
    OnlineLog("postGameStats", "POSTSTATS NETOP");
    mOperations.push_back(std::shared_ptr<NetworkOperation>(std::move(request)));
}

int FacebookImpl::getLastScore() {
    const auto& game = mCache->mCurrentGame;
    return game && game->mLifeCycle == GAME_COMPLETED ? game->mScore : 0;
}

bool FacebookImpl::lastScoreWasNewHigh() { return mCache->mCurrentGame && mCache->mCurrentGame->mNewHigh; }

} // namespace Nuzo
