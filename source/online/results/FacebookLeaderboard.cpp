// The weekly leaderboard, scrapbooks, ranks, medals and news as the online
// service hands them to the hub, and the tournament check that follows the
// clock from week to week.
#include "source/online/service/FacebookImpl.h"

#include "AtlasResources/AtlasResources.h"
#include "NuzoAppFramework/util/StringConversion.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "source/online/OnlineLog.h"
#include "source/online/TurboScrapbook.h"
#include "source/online/results/FriendPicture.h"
#include "source/online/results/MedalImages.h"
#include "source/online/results/Ranks.h"

#include <algorithm>
#include <ctime>

namespace Nuzo {

int FacebookImpl::getTournamentStart() {
    return mCache->mCurrentTournament ? mCache->mCurrentTournament->mStart : 0;
}

std::wstring FacebookImpl::getLeaderboardName(int index) {
    LeaderboardEntry* entry = mResults.leaderboard.At(index);
    return entry != nullptr ? entry->mName : std::wstring();
}

int FacebookImpl::getLeaderboardScore(int index) {
    LeaderboardEntry* entry = mResults.leaderboard.At(index);
    return entry != nullptr ? entry->mScore : 0;
}

// A user missing from the cache still gets a texture made earlier, since Picture looks among those
// it holds before it looks at the bytes. The pointer belongs to that store and dies when the
// picture is forgotten, cleared or pushed out by newer ones, so callers should ask again rather
// than keep it.
Image* FacebookImpl::getLeaderboardPicture(int index) {
    LeaderboardEntry* entry = mResults.leaderboard.At(index);
    if (entry == nullptr) return nullptr;
    std::shared_ptr<User> user = mCache->getUserById(static_cast<int64_t>(entry->mUID));
    // The bytes by reference: the rows ask for their picture at every frame.
    if (!user) return mResults.leaderboard.Pictures().Picture(entry->mUID, std::nullopt);
    return mResults.leaderboard.Pictures().Picture(entry->mUID, user->mImageData);
}

// The network operation is asked for by kind alone; whose scrapbook is wanted stands in
// mScrapbookRequests, so the uid goes in first.
void FacebookImpl::updateScrapbook(int index) {
    LeaderboardEntry* entry = mResults.leaderboard.At(index);
    if (entry == nullptr) return;
    mScrapbookRequests.insert(entry->mUID);
    requestNetworkOperation(NETOP_FETCH_SCRAPBOOK);
}

// Copies what the cache holds now and fetches nothing; updateScrapbook asks for newer data. On
// false the caller's scrapbook is left untouched.
bool FacebookImpl::getScrapbook(int index, TurboScrapbook& scrapbook) {
    LeaderboardEntry* entry = mResults.leaderboard.At(index);
    if (entry == nullptr) return false;
    std::shared_ptr<User> user = mCache->getUserById(static_cast<int64_t>(entry->mUID));
    if (!user) return false;
    size_t medalCount = user->mScrapbookMedals ? user->mScrapbookMedals->size() : 0;
    medalCount = std::min(medalCount, TurboScrapbook::kMaxMedalIds);
    scrapbook.mMedalCounts.assign(medalCount, 0);
    for (size_t k = 0; k < medalCount; ++k) {
        // Medal ids count from 1 and slots from 0, so slot 0 holds the count of medal 1. An id
        // without a medal keeps the 0 from assign.
        std::shared_ptr<ScrapbookMedal> medal = user->getMedalById(static_cast<int32_t>(k + 1));
        if (medal) scrapbook.mMedalCounts[k] = medal->localCount();
    }
    scrapbook.mScores.clear();
    if (user->mScrapbookScores) {
        const ScoreList& scores = *user->mScrapbookScores;
        // Only the last kMaxScores are kept: with 5 more than that, skipped is 5 and the copy
        // starts at index 5. The min keeps the unsigned subtraction from wrapping when there are
        // fewer.
        const size_t skipped = scores.size() - std::min(scores.size(), TurboScrapbook::kMaxScores);
        for (size_t i = skipped; i < scores.size(); ++i) scrapbook.mScores.push_back(scores[i] ? scores[i]->mAmount : 0);
    }
    scrapbook.mFirstName = StringToWString(user->mFirstName);
    return true;
}

Image* FacebookImpl::getImageForMedal(int index) { return GetImageInAtlasById(MedalImageId(index)); }

Image* FacebookImpl::getImageForMedalGold(int index) { return GetImageInAtlasById(GoldMedalImageId(index)); }

int FacebookImpl::getLastMedal() {
    const auto& game = mCache->mCurrentGame;
    return game && game->mMedal ? game->mMedal->mId : 0;
}

bool FacebookImpl::lastMedalWasFresh() {
    const auto& game = mCache->mCurrentGame;
    return game && game->mMedal && game->mMedalIsFresh;
}

// Not a plain read: each call that finds news also cycles it, so asking twice may give two texts.
// The text is copied out before cycleNews can change which item is on top.
std::wstring FacebookImpl::getNewsText() {
    if (!mCache->mTopNews) return L"Nothing to see here.";
    std::wstring text = StringToWString(mCache->mTopNews->mText);
    mCache->cycleNews();
    return text;
}

std::wstring FacebookImpl::getSyncTimeAsString() {
    if (!mCache->mSyncTime) return L"-";
    auto seconds = static_cast<std::time_t>(*mCache->mSyncTime);
    std::tm local{};
    char text[64];
    // strftime gives 0 when the text does not fit the buffer, whose content is then unspecified,
    // so that case shows the dash too.
    if (localtime_r(&seconds, &local) == nullptr || std::strftime(text, sizeof text, "%x %H:%M", &local) == 0) return L"-";
    return StringToWString(text);
}

// -1 stands for a row or user that is not there, which keeps it apart from a real 0. GetUserRank
// relies on it and passes it on unconverted.
long long FacebookImpl::GetUserXP(int index) {
    LeaderboardEntry* entry = mResults.leaderboard.At(index);
    std::shared_ptr<User> user = entry != nullptr ? mCache->getUserById(static_cast<int64_t>(entry->mUID)) : nullptr;
    return user ? ClampedXp(user->mXP) : -1;
}

int FacebookImpl::GetUserRank(int index) {
    long long xp = GetUserXP(index);
    return xp == -1 ? -1 : Nuzo::ConvertXPToRank(xp);
}

int FacebookImpl::ConvertXPToRank(long xp) { return Nuzo::ConvertXPToRank(xp); }
long long FacebookImpl::GetRankXp(int rank) { return Nuzo::GetRankXp(rank); }
long long FacebookImpl::GetRankXpToNextRank(int rank) { return Nuzo::GetRankXpToNextRank(rank); }

// Rebuilds the rows from the cache. Offline, only the local user gets one. Clearing the pictures
// ends every texture pointer handed out before; they are made again from the cached bytes when
// next asked for.
void FacebookImpl::commitUsersToLeaderboard() {
    std::vector<LeaderboardEntry>& entries = mResults.leaderboard.Entries();
    entries.clear();
    mResults.leaderboard.Pictures().Clear();
    for (const auto& [uid, user] : mCache->mUsers) {
        if (!user || (user != mCache->mLocalUser && mStatus == FB_OFFLINE)) continue;
        LeaderboardEntry entry;
        entry.mUID = static_cast<uint64_t>(user->mUID);
        entry.mName = StringToWString(user->mName);
        entry.mScore = user->mLocalScore;
        entries.push_back(std::move(entry));
    }
    sortLeaderboard();
}

// Index -1 tells listeners that the whole board may have moved, while commitPictureToLeaderboard
// names a single row. Anything that changes a row's score must come through here, or the order and
// the local rank go stale.
void FacebookImpl::sortLeaderboard() {
    mResults.leaderboard.Sort(mCache->mLocalUser);
    Fire([](FacebookListener& l) { l.facebookLeaderboardUpdate(-1); });
}

// The new bytes must be in the cache already. The held texture is dropped because Picture would
// otherwise go on returning the old one; the next request for the row makes the new one.
void FacebookImpl::commitPictureToLeaderboard(int64_t uid) {
    std::shared_ptr<User> user = mCache->getUserById(uid);
    if (!user) return;
    int index = mResults.leaderboard.IndexOf(static_cast<uint64_t>(uid));
    if (index < 0) return;
    mResults.leaderboard.Pictures().Forget(static_cast<uint64_t>(uid));
    Fire([index](FacebookListener& l) { l.facebookLeaderboardUpdate(index); });
}

// Must run before the first fetchNextPicture, as the loop does nothing without its next step. The
// steps hold this object's pointer, so the loop must not outlive it.
void FacebookImpl::InitPictures() {
    mResults.pictures.SetSteps({[this](NetworkOperationListener* listener) { return NextPictureRequest(listener); },
                                [this](NetworkOperation& request, NetworkOperationResult result) {
                                    PictureArrived(request, result);
                                },
                                [this] { save(); }});
}

// The scheduler's turn for pictures sets them coming and goes on: they
// arrive beside the chain, and the cache is saved when the last one has.
std::unique_ptr<NetworkOperation> FacebookImpl::fetchNextPicture() {
    mResults.pictures.Run();
    // No request goes back to the scheduler, so it has nothing to wait for; the loop owns the one
    // under way.
    return nullptr;
}

// Each call walks the users from the start and returns the first request that starts. It comes to
// an end because a fetched picture matches its address and a failed user is in pictureFailures, so
// both are passed over next time. Null makes the loop run its ended step, which saves.
std::unique_ptr<NetworkOperation> FacebookImpl::NextPictureRequest(NetworkOperationListener* listener) {
    if (!isConnected()) return nullptr;
    // Room for one more picture of the largest size, or none is fetched.
    const bool room = mCache->pictureBytesHeld() + kMaxPictureBytes <= TurboCache::kMaxPictureBytesHeld;
    int leftOut = 0;
    for (const auto& [uid, user] : mCache->mUsers) {
        if (!user || mResults.pictureFailures.count(uid) != 0) continue;
        // A picture counts as present only if it came from the user's current address; a changed
        // address has it fetched again.
        if (user->mImageData && user->mImageSource == user->mPicSquare) continue;
        // A user without an address has nothing to show: the bytes and the address they came from
        // go together.
        if (!user->mPicSquare) {
            user->mImageData.reset();
            user->mImageSource.reset();
            continue;
        }
        // The size is unknown before the download, so the largest is assumed: with 200 KiB left
        // and 256 KiB possible, none is asked for. The walk goes on, to count the rest and clear
        // pictures without an address.
        if (!room) {
            ++leftOut;
            continue;
        }
        if (auto request = FetchPicture::fetchPictureForUser(*user, listener, mContext)) return request;
        // A request that could not start would be tried again at every walk, so its user is marked
        // like a failed download.
        mResults.pictureFailures.insert(uid);
    }
    if (leftOut > 0) {
        OnlineWarn("NextPictureRequest", StrFormat("left out: %d friends' pictures, as those held take the %d MiB "
                                                   "kept for pictures",
                                                   leftOut, static_cast<int>(TurboCache::kMaxPictureBytesHeld >> 20)));
    }
    return nullptr;
}

void FacebookImpl::PictureArrived(NetworkOperation& request, NetworkOperationResult result) {
    // The cast holds because NextPictureRequest gives the loop nothing but FetchPicture requests.
    const int64_t uid = static_cast<FetchPicture&>(request).userId();
    if (result == NETOP_RESULT_SUCCESS) {
        // The cache comes first: the row's texture is made from the bytes found there.
        request.commitToCache(*mCache);
        commitPictureToLeaderboard(uid);
        return;
    }
    // One friend's bad picture must not hold up the others': that user waits
    // for the next refresh and the loop goes on.
    OnlineWarn("PictureArrived", "NET_OP_FAILED : FetchPicture");
    mResults.pictureFailures.insert(uid);
}

// Cheap to call often: while the tournament is unchanged it returns before saving. Ids are
// compared as well as pointers, since the same tournament may be held in another object.
void FacebookImpl::rehupCurrentTournament() {
    std::shared_ptr<Tournament> now = mCache->getTournamentForTime(static_cast<int64_t>(std::time(nullptr)));
    const std::shared_ptr<Tournament>& current = mCache->mCurrentTournament;
    if (now == current || (now && current && now->mId == current->mId)) return;
    if (!now) {
        OnlineLog("rehupCurrentTournament", "no tournament available for current time.  logging out.");
        mCache->mCurrentTournament.reset();
        if (mConnection != nullptr) mConnection->Logout();
    } else {
        OnlineLog("rehupCurrentTournament", "new tournament " + std::to_string(now->mId));
        // Scores belong to one tournament, so the old ones are cleared before the new one becomes
        // current.
        mCache->clearUserScores();
        mCache->mCurrentTournament = now;
        // Only a flag is raised here; no request is started.
        mDesireSessionHandshake = true;
    }
    save();
}

} // namespace Nuzo
