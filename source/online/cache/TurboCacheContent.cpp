// The cache's configuration content: tournaments, news, medal definitions,
// feed templates, the boost menu, coins and the rare-gem delay.
#include "source/online/cache/TurboCache.h"

#include "NuzoAppFramework/util/Rand.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "source/online/OnlineLog.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <ctime>

namespace Nuzo {

// Replaces the whole list and picks the current tournament once, against the clock at this moment.
// This method does not move the choice on when that tournament later ends.
void TurboCache::updateTournaments(const std::vector<std::shared_ptr<Tournament>>& tournaments) {
    mTournaments = tournaments;
    mCurrentTournament = getTournamentForTime(static_cast<int64_t>(std::time(nullptr)));
}

// The start is inclusive and the end exclusive, so with tournaments of 100 to 200 and 200 to 300,
// second 200 belongs to the second alone. Where two overlap, the earlier in the list wins.
std::shared_ptr<Tournament> TurboCache::getTournamentForTime(int64_t seconds) const {
    for (const auto& tournament : mTournaments) {
        if (tournament && tournament->mStart <= seconds && tournament->mEnd > seconds) return tournament;
    }
    return nullptr;
}

void TurboCache::updateNews(const std::vector<std::shared_ptr<News>>& news) {
    // Reset before the early return below, so an empty list leaves no top item from the previous
    // one.
    mTopNews.reset();
    mNews.assign(news.begin(), news.begin() + static_cast<std::ptrdiff_t>(std::min(news.size(), kMaxNews)));
    if (news.size() > kMaxNews)
        OnlineWarn("updateNews", StrFormat("left out: %zu news items past the first %zu, all the hub shows in turn",
                                           news.size() - kMaxNews, kMaxNews));
    if (mNews.empty()) return;
    for (const auto& item : mNews) {
        // The lowest mPriority wins, and the strict comparison keeps the earlier item on a tie.
        if (item && (!mTopNews || item->mPriority < mTopNews->mPriority)) mTopNews = item;
    }
    mNewsIndex = 0;
}

void TurboCache::cycleNews() {
    if (mNews.empty()) return;
    mNewsIndex = (mNewsIndex + 1) % static_cast<int32_t>(mNews.size());
    mTopNews = mNews[mNewsIndex];
}

void TurboCache::updateAchievements(const std::map<int32_t, std::shared_ptr<Achievement>>& achievements) {
    mAchievements = achievements;
}

std::shared_ptr<Achievement> TurboCache::getAchievementById(int32_t id) const {
    auto found = mAchievements.find(id);
    return found == mAchievements.end() ? nullptr : found->second;
}

// The map is walked in ascending id order, so when several medals accept the score, the lowest id
// is returned.
std::optional<int32_t> TurboCache::getAchievementIdForScore(int32_t score) const {
    for (const auto& [id, achievement] : mAchievements) {
        if (achievement && achievement->scoreIsValid(score)) return id;
    }
    return std::nullopt;
}

void TurboCache::updateFeeds(const std::map<std::string, std::shared_ptr<FeedGroup>>& feeds) {
    for (const auto& [name, group] : feeds) {
        if (!group) continue;
        auto count = static_cast<int32_t>(group->mVariants.size());
        if (count == 0) {
            group->mNextVariant = 0;
            continue;
        }
        auto old = mFeeds.find(name);
        // A group already known by this name keeps its place in the rotation across an update; a
        // new one starts at a random variant.
        int64_t index = old != mFeeds.end() && old->second ? old->second->mNextVariant : random();
        // The new group may have fewer variants than the old: a place of 5 among 3 variants
        // becomes 2. Adding count before the second remainder keeps a negative index in range too.
        group->mNextVariant = static_cast<int32_t>(((index % count) + count) % count);
    }
    mFeeds = feeds;
}

std::shared_ptr<FeedVariant> TurboCache::getNextFeedVariantById(const std::string& name) {
    auto found = mFeeds.find(name);
    if (found == mFeeds.end() || !found->second || found->second->mVariants.empty()) return nullptr;
    FeedGroup& group = *found->second;
    auto count = static_cast<int32_t>(group.mVariants.size());
    // Keeps the stored index inside the list: 7 with 3 variants is read as 2, and the next call
    // then starts again at 0.
    int32_t index = std::clamp(group.mNextVariant, 0, count - 1);
    group.mNextVariant = (index + 1) % count;
    return group.mVariants[index];
}

// Boosts already held are reused by id, so their prices, charges and local purchases survive a new
// order; only unknown ids get a fresh object.
void TurboCache::setBoostList(const std::vector<std::string>& ids) {
    std::map<std::string, std::shared_ptr<Boost>> known;
    for (const auto& boost : mBoosts) {
        if (boost) known.emplace(boost->mId, boost);
    }
    std::vector<std::shared_ptr<Boost>> list;
    for (const std::string& id : ids) {
        auto found = known.find(id);
        list.push_back(found != known.end() ? found->second : Boost::initWithId(id));
    }
    mBoosts = std::move(list);
}

std::shared_ptr<Boost> TurboCache::boostAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(mBoosts.size())) return nullptr;
    return mBoosts[index];
}

void TurboCache::updateBoostMenu(const std::map<std::string, std::shared_ptr<Boost>>& prices, bool rareGemOnly) {
    // The rare gems follow the five boosts in the list.
    constexpr size_t kFirstRareGem = 5;
    mRGWeight = 0;
    // A rare-gem update starts past the first five boosts and leaves their prices as they were.
    for (size_t i = rareGemOnly ? kFirstRareGem : 0; i < mBoosts.size(); ++i) {
        Boost& boost = *mBoosts[i];
        auto found = prices.find(boost.mId);
        if (found == prices.end() || !found->second) {
            // A boost without a price entry is zeroed, so no figures from an earlier menu linger.
            boost.mPrice = boost.mRecharge = boost.mWeight = 0;
            continue;
        }
        boost.mPrice = found->second->mPrice;
        boost.mRecharge = found->second->mRecharge;
        boost.mWeight = found->second->mWeight;
        mRGWeight += boost.mWeight;
    }
}

void TurboCache::updateBoostCharges(const std::map<std::string, int32_t>& charges) {
    bool changed = false;
    for (auto& boost : mBoosts) {
        auto found = charges.find(boost->mId);
        int32_t count = found == charges.end() ? 0 : found->second;
        if (boost->mCharges != count) {
            boost->mCharges = count;
            changed = true;
        }
    }
    // Once any count differs, the local purchases of all boosts and the coins spent on them are
    // dropped together.
    if (changed) clearLocalBoostPurchases();
}

void TurboCache::updateCoins(int32_t coins) {
    mCoins = coins;
    // A balance below the local spending cannot cover it: with 500 spent, 400 coins clears the
    // purchases, while exactly 500 keeps them.
    if (mCoins < mCoinsSpentLocal) clearLocalBoostPurchases();
}

void TurboCache::clearLocalBoostPurchases() {
    for (auto& boost : mBoosts) boost->mChargesPurchasedLocal = 0;
    mCoinsSpentLocal = 0;
}

// Only stores the bounds; the threshold in force stays until generateNewRareGemThreshold draws
// again.
void TurboCache::updateRareGemChances(int32_t low, int32_t high) {
    mRGChanceMin = low;
    mRGChanceMax = high;
}

void TurboCache::generateNewRareGemThreshold() {
    mRGDelayCounter = 0;
    // An empty or reversed range yields the minimum, which also keeps the remainder below from
    // dividing by zero.
    if (mRGChanceMax <= mRGChanceMin) {
        mRGDelayThreshold = mRGChanceMin;
        return;
    }
    // Subtracted in 64 bits, since the difference of two 32-bit bounds may not fit in 32. The
    // maximum itself is never drawn: with bounds 20 and 30, a Rand() of 47 gives 20 + 7 = 27.
    int64_t range = static_cast<int64_t>(mRGChanceMax) - mRGChanceMin;
    mRGDelayThreshold = static_cast<int32_t>(mRGChanceMin + static_cast<int64_t>(Rand()) % range);
}

// Both values are replaced together, so passing no winner clears an earlier one.
void TurboCache::updateVevarezFeathers(const std::map<std::string, std::string>& payouts,
                                       const std::optional<std::string>& winner) {
    mVevarezPayoutTable = payouts;
    mVevarezWinner = winner;
}

} // namespace Nuzo
