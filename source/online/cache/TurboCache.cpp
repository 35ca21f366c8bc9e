/*
 * Holds the known users by uid and merges incoming names, scores, pictures and scrapbooks into
 * them. The local user is one shared object that is also filed in the map, under 0 while offline
 * and under the account's uid after a login, so updates made by uid reach it too. Login refiles
 * that object; logout empties the map and resets it. Pictures and scrapbook data for a uid not in
 * the map are dropped.
 */
#include "source/online/cache/TurboCache.h"

#include "NuzoAppFramework/util/StringFormat.h"
#include "source/online/OnlineLog.h"

#include <algorithm>

namespace Nuzo {

TurboCache::TurboCache() : mLocalUser(std::make_shared<User>()) { initLocalUser(); }

void TurboCache::initLocalUser() {
    // Resets the object in place, so whoever shares it sees the offline player. An entry under the
    // former uid is not removed here; the callers do that.
    User& user = *mLocalUser;
    user.mUID = 0;
    user.mFirstName = "Offline";
    user.mLastName = "Player";
    user.mName = "Offline Player";
    user.mGender = "neutral";
    user.mPicSquare.reset();
    user.mImageData.reset();
    user.mImageSource.reset();
    user.mScore = 0;
    user.mLocalScore = 0;
    user.mXP = 0;
    user.mScrapbookMedals.reset();
    user.mScrapbookScores.reset();
    mUsers[user.mUID] = mLocalUser;
}

std::shared_ptr<User> TurboCache::getUserById(int64_t uid) const {
    auto found = mUsers.find(uid);
    return found == mUsers.end() ? nullptr : found->second;
}

std::vector<int64_t> TurboCache::allUserKeys() const {
    std::vector<int64_t> keys;
    for (const auto& [uid, user] : mUsers) keys.push_back(uid);
    return keys;
}

void TurboCache::updateUsers(const std::map<int64_t, std::shared_ptr<User>>& users) {
    for (const auto& [uid, incoming] : users) {
        if (!incoming) continue;
        std::shared_ptr<User> held = getUserById(uid);
        if (!held) {
            mUsers[uid] = incoming;
            continue;
        }
        // Only the identity is copied: the held object keeps its scores, medals and picture bytes.
        held->mName = incoming->mName;
        held->mFirstName = incoming->mFirstName;
        held->mLastName = incoming->mLastName;
        held->mPicSquare = incoming->mPicSquare;
    }
    // Users missing from the list go, except the local one: with 7 local and 8, 9 held, a list of
    // 8 and 10 leaves 7, 8 and 10.
    std::erase_if(mUsers, [&](const auto& entry) {
        return entry.first != mLocalUser->mUID && users.find(entry.first) == users.end();
    });
}

void TurboCache::updateUserScores(const std::map<int64_t, int32_t>& scores) {
    std::string report = "updateUserScores";
    int dropped = 0;
    // Walks a copy of the keys, because the loop erases from the map. A score for a uid not held
    // is ignored.
    for (int64_t uid : allUserKeys()) {
        std::shared_ptr<User> user = getUserById(uid);
        auto score = scores.find(uid);
        bool isLocal = user == mLocalUser;
        if (score == scores.end()) {
            if (!isLocal) {
                mUsers.erase(uid);
                ++dropped;
            }
            continue;
        }
        if (isLocal) {
            report += StrFormat("\n\tlocalUser %lld", static_cast<long long>(uid));
            report += score->second > user->mLocalScore
                          ? StrFormat("\n\tscore:%d > localScore:%d, update localScore", score->second, user->mLocalScore)
                          : StrFormat("\n\tscore:%d <= localScore:%d", score->second, user->mLocalScore);
            // A better local score survives an older answer: with 500 held and 300 received,
            // mLocalScore stays 500 while mScore becomes 300.
            user->mLocalScore = std::max(user->mLocalScore, score->second);
        } else {
            user->mLocalScore = score->second;
        }
        user->mScore = score->second;
    }
    report += StrFormat("\n\tdropped %d users", dropped);
    OnlineLog("updateUserScores", report);
}

void TurboCache::clearUserScores() {
    for (auto& [uid, user] : mUsers) {
        user->mScore = 0;
        user->mLocalScore = 0;
        user->mLocalScoreTournamentId = 0;
    }
}

void TurboCache::updateImageData(const Bytes& data, int64_t uid) {
    std::shared_ptr<User> user = getUserById(uid);
    if (!user) return;
    user->mImageData = data;
    // Records which picture the bytes belong to; updateUsers may change mPicSquare later without
    // touching this.
    user->mImageSource = user->mPicSquare;
}

size_t TurboCache::pictureBytesHeld() const {
    size_t held = 0;
    for (const auto& [uid, user] : mUsers) {
        if (user && user->mImageData) held += user->mImageData->size();
    }
    return held;
}

void TurboCache::updateScrapbookMedals(const MedalMap& medals, int64_t uid) {
    std::shared_ptr<User> user = getUserById(uid);
    if (!user) return;
    if (!user->mScrapbookMedals) {
        user->mScrapbookMedals = medals;
        return;
    }
    MedalMap& held = *user->mScrapbookMedals;
    for (const auto& [id, medal] : medals) {
        auto found = held.find(id);
        if (found != held.end() && found->second && medal) {
            // Updated in place, so a medal already held keeps its object. With 1 and 2 held and 2
            // and 3 received, 2 is updated, 3 added and 1 erased below.
            found->second->mCount = medal->mCount;
            found->second->mModifiedDate = medal->mModifiedDate;
        } else {
            held[id] = medal;
        }
    }
    std::erase_if(held, [&](const auto& entry) { return medals.find(entry.first) == medals.end(); });
}

void TurboCache::updateScrapbookXP(uint64_t xp, int64_t uid) {
    if (std::shared_ptr<User> user = getUserById(uid)) user->mXP = xp;
}

void TurboCache::updateScrapbookScores(const ScoreList& scores, int64_t uid) {
    std::shared_ptr<User> user = getUserById(uid);
    if (!user) return;
    ScoreList sorted = scores;
    // A null entry sorts as tournament 0, and entries with equal ids keep their order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return (a ? a->mTournamentId : 0) < (b ? b->mTournamentId : 0);
    });
    user->mScrapbookScores = std::move(sorted);
}

void TurboCache::loginWithUserId(int64_t uid) {
    if (mReportUid != uid) holdAccountReport();
    mReportsOfThisLogin.clear();
    mRefusedThisLogin.clear();
    auto filed = mUsers.find(mLocalUser->mUID);
    // Takes the object out from under its old uid, so it is never filed twice; the check spares an
    // entry that holds another user.
    if (filed != mUsers.end() && filed->second == mLocalUser) mUsers.erase(filed);
    // What the offline player did carries over to the account; another
    // account's scores, experience and medals are not this one's.
    if (mLocalUser->mUID != 0 && mLocalUser->mUID != uid) {
        initLocalUser();
        // The reset has just filed the object under 0. Going from account 41 to 52, that entry
        // must go too, leaving only 52.
        mUsers.erase(mLocalUser->mUID);
    }
    mLocalUser->mUID = uid;
    mUsers[uid] = mLocalUser;
    noteLoginPastLimits(uid);
}

void TurboCache::logout() {
    // Comes first, while the local user still carries the account's uid; the reset below sets it
    // to 0.
    holdAccountReport();
    mReportsOfThisLogin.clear();
    mRefusedThisLogin.clear();
    // A boosted game that ended waiting for the server's ruling on its boosts
    // is its account's, as a game recorded is; one still being played stays
    // the current game, and is recorded for its account when it ends.
    if (mBoostedGame && mBoostedGame->mAccount != 0 && mBoostedGame->mLifeCycle > GAME_IN_PROGRESS)
        holdGameFor(mBoostedGame->mAccount, *mBoostedGame);
    // Must precede the reset, which files the local user again; clearing afterwards would leave
    // the map without it.
    mUsers.clear();
    initLocalUser();
    // The boosts stay in the list; only the account's charges and weights are zeroed.
    for (auto& boost : mBoosts) {
        boost->mCharges = 0;
        boost->mChargesPurchasedLocal = 0;
        boost->mChargesUsedLocal = 0;
        boost->mWeight = 0;
    }
    mCoins = 0;
    mCoinsSpentLocal = 0;
    mBoostedGame.reset();
    if (mCurrentGame && mCurrentGame->mLifeCycle != GAME_IN_PROGRESS) mCurrentGame.reset();
    mBoostValidation = BOOSTS_LOCAL;
    mStatsEnable = false;
    mRGChanceMin = mRGChanceMax = mRGWeight = mRGDelayThreshold = mRGDelayCounter = 0;
}

} // namespace Nuzo
