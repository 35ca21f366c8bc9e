// Feed posts of the online service: the star-medal story after a game and
// the rare-gem story, each a variant of its feed group filled in, shown in
// the social network's feed dialog, and reported to the analytics service.
#include "source/online/service/FacebookImpl.h"

#include "Resources/Resources.h"
#include "source/online/OnlineLog.h"
#include "source/online/service/FacebookDelegate.h"
#include "source/online/coins/ViralSharingManager.h"
#include "source/online/feed/FeedPost.h"
#include "source/online/results/ScoreRequests.h"

namespace Nuzo {

// Posts the medal of the current game; with no game or no medal it returns false without a sound.
// The flag is stored first because postMedalFormFeed reads it from mFeedPostFlag when it builds
// the user data.
bool FacebookImpl::postLastMedal(bool appOffered) {
    mFeedPostFlag = appOffered;
    std::shared_ptr<TurboGameResult> result = mCache->mCurrentGame;
    if (!result || !result->mMedal) return false;
    bool posted = postMedalFormFeed(result->mMedal.get(), result->mScore);
    // The medal loses its fresh mark even when the post returned false.
    result->mMedalIsFresh = false;
    return posted;
}

bool FacebookImpl::postMedalFormFeed(ScrapbookMedal* medal, int score) {
    if (!isConnected() || !networkIsReachable()) {
        PlayFeedSound(SOUND_BAD);
        return false;
    }
    // A null medal or an unknown achievement leaves a lower bound of 0, so the trophy becomes "0k"
    // and the post still goes on.
    std::shared_ptr<Achievement> achievement = medal != nullptr ? mCache->getAchievementById(medal->mId) : nullptr;
    const int scoreMin = achievement ? achievement->mScoreMin : 0;
    std::shared_ptr<FeedVariant> variant = mCache->getNextFeedVariantById("StarMedal");
    if (!variant) {
        OnlineLog("postMedalFormFeed", "No feed variant for StarMedal");
        PlayFeedSound(SOUND_CLICK);
        return false;
    }
    MedalFeedValues values{mApiKey, FeedFormattedScore(score), FeedTrophy(scoreMin), FeedUserData(mFeedPostFlag, scoreMin),
                           FeedRandomToken()};
    return OpenFeedDialog(MedalFeedStory(*variant, values));
}

bool FacebookImpl::PostRareGemShare() {
    // Without a viral manager the gem is 0, which has no feed name, so the check below returns
    // before mResults.viral is used again.
    const int gem = mResults.viral != nullptr ? mResults.viral->GetRareGemUsedInGame() : 0;
    std::shared_ptr<TurboGameResult> result = mCache->mCurrentGame;
    const std::string feedName = RareGemFeedName(gem);
    if (!result || !isConnected() || !networkIsReachable() || feedName.empty()) {
        PlayFeedSound(SOUND_BAD);
        return false;
    }
    std::shared_ptr<FeedVariant> variant = mCache->getNextFeedVariantById(feedName);
    if (!variant) {
        OnlineLog("PostRareGemShare", "No feed variant for " + feedName);
        PlayFeedSound(SOUND_CLICK);
        return false;
    }
    RareGemFeedValues values{mApiKey, FeedFormattedScore(result->mScore), mResults.viral->GetRID(), FeedRandomToken()};
    return OpenFeedDialog(RareGemFeedStory(*variant, values));
}

// Both stories end here. True means the dialog call succeeded, not that the player posted
// anything.
bool FacebookImpl::OpenFeedDialog(const FeedStory& story) {
    if (mSocial == nullptr || !mSocial->dialog("feed", story.params, mDelegate.get())) {
        OnlineWarn("OpenFeedDialog", "The feed dialog could not be shown");
        return false;
    }
    // The tracking URL is reported only after the dialog call succeeded; an empty one reports
    // nothing.
    if (!story.tracking.empty()) {
        // A null result is not kept; mOperations takes ownership of any other.
        if (auto post = PostKontagentStats::postKontagentStats(story.tracking, this, mContext)) mOperations.push_back(std::move(post));
    }
    return true;
}

void FacebookImpl::PlayFeedSound(int sound) {
    if (mPlaySample) mPlaySample(sound);
}

// The flag tells listeners of a failure, so success and cancel both send false and look the same
// to them.
void FacebookImpl::dialogDidSucceed() { Fire([](FacebookListener& l) { l.facebookStreamDialogFinished(false); }); }

void FacebookImpl::dialogDidCancel() { Fire([](FacebookListener& l) { l.facebookStreamDialogFinished(false); }); }

void FacebookImpl::dialogDidFailWithError(const SocialError& error) {
    OnlineLog("dialogDidFailWithError", error.description);
    // The status is updated before the listeners hear of the failure.
    updateStatus();
    Fire([](FacebookListener& l) { l.facebookStreamDialogFinished(true); });
}

} // namespace Nuzo
