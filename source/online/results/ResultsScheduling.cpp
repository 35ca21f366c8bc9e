// The results' requests in the online service's scheduler: which request
// each code starts, what follows its success or failure, and the service's
// set-up of the results once the cache is loaded.
#include "source/online/service/FacebookImpl.h"

#include "source/online/OnlineLog.h"
#include "source/online/coins/CoinRequests.h"
#include "source/online/coins/CoinStoreImpl.h"
#include "source/online/coins/ViralSharingManager.h"
#include "source/online/results/Ranks.h"
#include "source/online/results/ScoreRequests.h"

namespace Nuzo {

void FacebookImpl::InitResults() {
    InitPictures();
    mCache->setBoostList(kBoostIdents);
    rehupBoostValidation();
    rehupCurrentTournament();
    commitUsersToLeaderboard();
    updateBoostShoppe();
    if (mResults.viral != nullptr) {
        mResults.viral->SetOnlineHooks([this] { return mUserID; }, [this] { GetViralOfferData(true); });
    }
}

void FacebookImpl::GetViralOfferData(bool consume) {
    if (!canPostNow()) return;
    requestNetworkOperation(consume ? NETOP_FETCH_STORED_RARE_GEM_OFFER_NO_REPLY : NETOP_FETCH_STORED_RARE_GEM_OFFER);
}

std::unique_ptr<NetworkOperation> FacebookImpl::CreateResultsOperation(NetworkOperationCode code) {
    switch (code) {
    case NETOP_POST_SCORE: return syncScoreData();
    case NETOP_ACTIVATE_BOOSTS: return activateBoosts();
    case NETOP_FETCH_PICTURE: return fetchNextPicture();
    case NETOP_FETCH_COIN_TOTAL: return FetchCoinTotal::fetchCoinTotal(mUserID, this, mContext);
    case NETOP_FETCH_COIN_PRODUCTS: return FetchCoinProducts::fetchProducts(mUserID, this, mContext);
    case NETOP_FETCH_COIN_INFOS: return fetchCoinPrices();
    case NETOP_CREATE_AUDIT_TRAIL: return createAuditTrail();
    case NETOP_FETCH_STORED_RARE_GEM_OFFER:
    case NETOP_FETCH_STORED_RARE_GEM_OFFER_NO_REPLY:
        return FetchStoredRareGemOffer::fetchStoredRareGemOffer(this, code == NETOP_FETCH_STORED_RARE_GEM_OFFER_NO_REPLY,
                                                                mUserID, mResults.viral, mContext);
    default: return nullptr;
    }
}

void FacebookImpl::HandleResultsSuccess(NetworkOperation& operation) {
    switch (operation.opCode()) {
    case NETOP_FETCH_SCORES:
        commitUsersToLeaderboard();
        break;
    case NETOP_POST_SCORE: {
        uint64_t xp = mCache->mLocalUser ? mCache->mLocalUser->mXP : 0;
        int rank = Nuzo::ConvertXPToRank(ClampedXp(xp));
        if (rank > mCache->mLevel) {
            mResults.leveledUp = true;
            mCache->mLevel = rank;
        }
        fireCoinBalanceChanged();
        // Each held report goes under its own id, one report at a time.
        if (mCache->mLocalUser && mCache->hasHeldReportFor(mCache->mLocalUser->mUID)) {
            mRequestedOps |= OpBit(NETOP_POST_SCORE);
            mOutstandingOps |= OpBit(NETOP_POST_SCORE);
        }
        break;
    }
    case NETOP_ACTIVATE_BOOSTS:
        FireBoost([](BoostListener& l) { l.boostMenuChanged(); });
        fireCoinBalanceChanged();
        if (!mCache->mBoostedGame) {
            setBoostValidation(BOOSTS_LOCAL);
        } else {
            setBoostValidation(static_cast<ActivateBoosts&>(operation).declined() ? BOOSTS_DECLINED : BOOSTS_VALIDATED);
            resolveBoostedGame();
        }
        break;
    case NETOP_FETCH_COIN_TOTAL:
        fireCoinBalanceChanged();
        break;
    case NETOP_FETCH_COIN_PRODUCTS:
        mRequestedOps |= OpBit(NETOP_FETCH_COIN_INFOS);
        mOutstandingOps |= OpBit(NETOP_FETCH_COIN_INFOS);
        break;
    case NETOP_FETCH_COIN_INFOS:
        CoinStoreResult(1);
        break;
    case NETOP_CREATE_AUDIT_TRAIL: {
        auto& audit = static_cast<CreateAuditTrail&>(operation);
        // The server's ruling on the receipt goes to disk at once: a
        // validated receipt leaves the file and is never sent again by the
        // next start (the server would refuse it as seen before).
        save();
        fireCoinBalanceChanged();
        if (mCoinStore != nullptr) mCoinStore->FireBuyCoinResult(audit.coinBoughtAmount());
        CoinStoreResult(audit.status());
        break;
    }
    default:
        break;
    }
}

void FacebookImpl::EarlierReportRefused(const std::string& reportId, const std::string& reason) {
    OnlineWarn("PostScore", "report " + reportId + " not taken (" + reason +
                                "): it stays held and goes again at a later login");
    mCache->holdRefusedReport(reportId);
    save();
    fireCoinBalanceChanged();
    // The reports behind it, and the earnings of this login, still go.
    mRequestedOps |= OpBit(NETOP_POST_SCORE);
}

void FacebookImpl::HandleResultsFailure(NetworkOperation& operation, const std::string& reason) {
    switch (operation.opCode()) {
    case NETOP_FETCH_SCORES:
        commitUsersToLeaderboard();
        break;
    case NETOP_POST_SCORE: {
        // A report made before this login that fails (an error status, a
        // reply that cannot be read, an error reply, no answer) is that
        // report's failure: failing the session would log the account out
        // at every login, and hold back every report behind it. The login's
        // own report fails the session, and is held at the logout for a
        // later login; so does any report whose failure ended the session
        // already (the server said it no longer knows it).
        const std::string& sent = static_cast<PostScore&>(operation).sentReportId();
        if (isConnected() && mCache->reportIsFromEarlierLogin(sent)) {
            EarlierReportRefused(sent, reason);
            break;
        }
        setBoostValidation(BOOSTS_ERRED);
        SetFailedCriticalNetOp("PostScore");
        break;
    }
    case NETOP_ACTIVATE_BOOSTS:
        setBoostValidation(BOOSTS_ERRED);
        SetFailedCriticalNetOp("ActivateBoosts");
        mCache->clearPayoutWinner();
        break;
    case NETOP_FETCH_COIN_PRODUCTS:
        CoinStoreResult(2);
        SetFailedCriticalNetOp("FethcCoinProduct");
        break;
    case NETOP_FETCH_COIN_INFOS:
        CoinStoreResult(3);
        SetFailedCriticalNetOp("FetchCoinInfos");
        break;
    case NETOP_CREATE_AUDIT_TRAIL:
        mRequestedOps &= static_cast<uint16_t>(~(1u << NETOP_CREATE_AUDIT_TRAIL));
        CoinStoreResult(5);
        break;
    default:
        break;
    }
}

} // namespace Nuzo
