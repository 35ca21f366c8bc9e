// Boosts in the online service: prices and charges, the buy and sell rules
// with their texts, the shop's open state and message, and the server's
// validation of a boosted game.
#include "source/online/service/FacebookImpl.h"

#include "NuzoAppFramework/util/StringConversion.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "source/online/CoinFigures.h"
#include "source/online/OnlineLog.h"
#include "source/online/results/ScoreRequests.h"

namespace Nuzo {

namespace {

const std::wstring kBoostErrorMessage =
    L"There was an error in communicating to the Boost server. Please return to the leaderboard and press the "
    L"refresh button to try again.";

const char* ValidationName(BoostValidation validation) {
    switch (validation) {
    case BOOSTS_LOCAL: return "BOOSTS_LOCAL";
    case BOOSTS_PENDING: return "BOOSTS_PENDING";
    case BOOSTS_ERRED: return "BOOSTS_ERRED";
    case BOOSTS_DECLINED: return "BOOSTS_DECLINED";
    case BOOSTS_VALIDATED: return "BOOSTS_VALIDATED";
    }
    return "unknown boost validation";
}

// Charges used locally are not subtracted, so a boost whose last charge went into the current game
// still counts as active and keeps its slot. The sum is widened to 64 bits so that it cannot
// overflow.
bool IsActive(const Boost& boost) { return int64_t{boost.mCharges} + boost.mChargesPurchasedLocal > 0; }

} // namespace

// The balance is derived on each call: the cached coins, plus earnings still waiting for the local
// user, minus what was spent locally. With 500 cached, 120 waiting and 200 spent it is 420.
// Without a local user the earnings are looked up for id 0.
int FacebookImpl::getCoinBalance() {
    const int64_t earned = mCache->earningsWaitingFor(mCache->mLocalUser ? mCache->mLocalUser->mUID : 0).first;
    return CoinSum(int64_t{mCache->mCoins} + earned - mCache->mCoinsSpentLocal);
}

void FacebookImpl::fireCoinBalanceChanged() {
    FireBoost([this](BoostListener& l) { l.coinBalanceChanged(getCoinBalance()); });
}

int FacebookImpl::getPriceForBoost(int n) {
    auto boost = mCache->boostAtIndex(n);
    return boost ? boost->mPrice : 0;
}

int FacebookImpl::getRechargeForBoost(int n) {
    auto boost = mCache->boostAtIndex(n);
    return boost ? boost->mRecharge : 0;
}

// Unlike IsActive, this subtracts the charges used locally: 2 held, 3 purchased and 1 used give 4.
// An index without a boost gives 0.
int FacebookImpl::getChargesForBoost(int n) {
    auto boost = mCache->boostAtIndex(n);
    return boost ? CoinSum(int64_t{boost->mCharges} + boost->mChargesPurchasedLocal - boost->mChargesUsedLocal) : 0;
}

int FacebookImpl::getWeightForBoost(int n) {
    auto boost = mCache->boostAtIndex(n);
    return boost ? boost->mWeight : 0;
}

bool FacebookImpl::boostSlotAvailable() {
    int active = 0;
    for (int i = 0; i < kBoostCount; ++i) {
        auto boost = mCache->boostAtIndex(i);
        if (boost && IsActive(*boost)) ++active;
    }
    return active < kMaxActiveBoosts;
}

bool FacebookImpl::canBuyBoost(int n) {
    auto boost = mCache->boostAtIndex(n);
    if (!boost || getCoinBalance() < boost->mPrice) return false;
    // Entries from kBoostCount on are bound only by the price; the rules on remaining charges and
    // free slots apply to the indices below it.
    if (n >= kBoostCount) return true;
    if (IsActive(*boost)) return false;
    return boostSlotAvailable();
}

bool FacebookImpl::buyBoost(int n) {
    if (!canBuyBoost(n)) return false;
    auto boost = mCache->boostAtIndex(n);
    // mCoins itself is left alone: the purchase is recorded as local spending, which
    // getCoinBalance subtracts. Both fields are updated before the listeners are called, so one
    // that asks for the balance or the charges sees the new state.
    mCache->mCoinsSpentLocal = CoinSum(int64_t{mCache->mCoinsSpentLocal} + boost->mPrice);
    boost->mChargesPurchasedLocal = boost->mRecharge;
    FireBoost([](BoostListener& l) { l.boostMenuChanged(); });
    fireCoinBalanceChanged();
    return true;
}

bool FacebookImpl::canSellBoost(int n) {
    auto boost = mCache->boostAtIndex(n);
    // Only a whole local purchase can be returned: the boost must have no charges in mCharges, and
    // the purchased ones must equal a full recharge.
    return boost && boost->mCharges == 0 && boost->mChargesPurchasedLocal == boost->mRecharge;
}

bool FacebookImpl::sellBoost(int n) {
    if (!canSellBoost(n)) return false;
    auto boost = mCache->boostAtIndex(n);
    // Taking back the price may not push the spending below 0, since a negative value would add
    // coins to the balance. Spending of 100 and a price of 150 give 0, not -50.
    mCache->mCoinsSpentLocal = CoinSum(std::max<int64_t>(int64_t{mCache->mCoinsSpentLocal} - boost->mPrice, 0));
    boost->mChargesPurchasedLocal = 0;
    FireBoost([](BoostListener& l) { l.boostMenuChanged(); });
    fireCoinBalanceChanged();
    return true;
}

// Gives the first obstacle found, in the order remaining charges, slots, coins. The closing text
// is reached only when none of the three applies, so callers should ask only after canBuyBoost has
// refused.
std::wstring FacebookImpl::boostBuyReason(int n) {
    auto boost = mCache->boostAtIndex(n);
    if (boost && IsActive(*boost)) {
        return StringToWString(StrFormat("You have charges remaining of this Boost.  Once you're out of charges, you can "
                                         "purchase it again to use this Boost for %d more games!",
                                         boost->mRecharge));
    }
    if (!boostSlotAvailable()) {
        return StringToWString(StrFormat("You already have %d Boosts selected.  A maximum of %d Boosts can be selected "
                                         "at once.",
                                         kMaxActiveBoosts, kMaxActiveBoosts));
    }
    if (getCoinBalance() < getPriceForBoost(n)) {
        return L"You don't have enough Coins.  Earn more Coins to purchase this Boost!";
    }
    return L"you aren't reading this.";
}

// Works out the open state and the message from mStatus first, then tells the listeners only about
// what differs from mResults, so repeated calls with an unchanged state stay silent.
void FacebookImpl::updateBoostShoppe() {
    bool open = mResults.boostShoppeOpen;
    std::wstring message;
    switch (mStatus) {
    case FB_OFFLINE:
        open = false;
        if (!isConnected()) {
            message = L"An active connection is required to post scores with friends or use Boosts. Return to the "
                      L"leaderboard screen to log in.";
        } else if (needClientUpdate()) {
            message = L" A required update is available. Download the latest free update from the App Store to "
                      L"continue playing.";
        } else {
            message = kBoostErrorMessage;
        }
        break;
    case FB_UPDATING:
        // While a refresh runs, the shop keeps its last state and message, so it does not flicker
        // between closed and open.
        return;
    case FB_NET_ERROR:
        open = false;
        message = kBoostErrorMessage;
        break;
    case FB_NO_INTERNET:
        open = false;
        message = L"We are unable to detect a network connection.  Please check your settings and try again.";
        break;
    case FB_SYNCHRONIZED:
        // Even when synchronized, the shop opens only in the BOOSTS_LOCAL state; a pending,
        // declined, erred or validated game keeps it closed.
        open = mCache->mBoostValidation == BOOSTS_LOCAL;
        if (!open) message = kBoostErrorMessage;
        break;
    }
    if (open != mResults.boostShoppeOpen) {
        mResults.boostShoppeOpen = open;
        FireBoost([open](BoostListener& l) { l.boostShoppeOpened(open); });
    }
    // An open shop produces no message, and the stored text then stays as it was.
    if (!message.empty() && message != mResults.boostShoppeMessage) {
        mResults.boostShoppeMessage = message;
        FireBoost([&message](BoostListener& l) { l.boostShoppeMessageChanged(message); });
    }
}

void FacebookImpl::setBoostValidation(BoostValidation validation) {
    if (mCache->mBoostValidation == validation) return;
    OnlineLog("setBoostValidation", ValidationName(validation));
    // Stored before the calls below, because updateBoostShoppe reads it from the cache to decide
    // whether the shop is open.
    mCache->mBoostValidation = validation;
    FireBoost([validation](BoostListener& l) { l.boostValidationChanged(validation); });
    updateBoostShoppe();
    // The exception concerns a game played with boosts, so without one the change of state leaves
    // boostException untouched.
    if (!mCache->mBoostedGame) return;
    if (validation == BOOSTS_DECLINED) mResults.boostException = BOOST_EXCEPTION_DECLINED;
    if (validation == BOOSTS_ERRED) mResults.boostException = BOOST_EXCEPTION_ERRED;
}

// Brings the boosted game, the validation state and the used charges back into agreement; the
// order of the steps matters. A game in progress with validation pending is dropped, the state
// returns to BOOSTS_LOCAL and the used charges become 0. A game past that stage with validation
// pending is kept, along with its charges.
void FacebookImpl::rehupBoostValidation() {
    if (mCache->mBoostedGame && mCache->mBoostedGame->mLifeCycle == GAME_IN_PROGRESS) {
        OnlineLog("rehupBoostValidation", "boosted game still in progress: dropped");
        mCache->mBoostedGame.reset();
    }
    // BOOSTS_ERRED survives without a game. The field is set directly, so no listener is called
    // and the shop is not updated here.
    if (!mCache->mBoostedGame && mCache->mBoostValidation != BOOSTS_ERRED && mCache->mBoostValidation != BOOSTS_LOCAL) {
        mCache->mBoostValidation = BOOSTS_LOCAL;
    }
    if (mCache->mBoostedGame && mCache->mBoostValidation == BOOSTS_LOCAL) mCache->mBoostedGame.reset();
    // A game that is still held needs its used charges: activateBoosts builds its list from them.
    if (mCache->mBoostedGame) return;
    for (int i = 0; i < kBoostCount; ++i) {
        if (auto boost = mCache->boostAtIndex(i)) boost->mChargesUsedLocal = 0;
    }
}

// Sends the ids of the boosts used in the held game, joined by commas in index order. Without a
// game or without a used boost, ids stays unset, but the request is still made.
std::unique_ptr<NetworkOperation> FacebookImpl::activateBoosts() {
    std::optional<std::string> ids;
    if (mCache->mBoostedGame) {
        std::string list;
        for (int i = 0; i < static_cast<int>(kBoostIdents.size()); ++i) {
            auto boost = mCache->boostAtIndex(i);
            if (!boost) continue;
            // Indices 6 and 7 are also listed when mRGOwned names them, even with no charge used.
            // With charges used at 0 and 2 and mRGOwned at 6, the list holds the ids of 0, 2 and
            // 6.
            bool owned = (i == 6 || i == 7) && mCache->mRGOwned == i;
            if (boost->mChargesUsedLocal == 0 && !owned) continue;
            if (!list.empty()) list += ',';
            list += boost->mId;
        }
        if (!list.empty()) ids = list;
    }
    return ActivateBoosts::activateBoosts(ids, mUserID, this, mContext);
}

std::wstring FacebookImpl::getBoostExceptionMessage() {
    switch (mResults.boostException) {
    case BOOST_EXCEPTION_ERRED:
        return L"Your Boosts were not validated by the server.  Boosts will be unavailable and your scores will not be "
               L"posted until your connection is reestablished.";
    case BOOST_EXCEPTION_DECLINED:
        return L"Your Boost transaction was declined and your score must be discarded.  Remember, you need Coins to "
               L"purchase Boosts, and can have a maximum of 3 Boosts active at once.";
    // Reached when boostException holds neither of the two values that setBoostValidation assigns.
    default:
        return L"Logic error.  You are not reading this.";
    }
}

} // namespace Nuzo
