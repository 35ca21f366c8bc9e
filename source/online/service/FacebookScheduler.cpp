// The scheduler of the online service: operations asked for by code run one
// at a time in a fixed priority; each result commits, fires its events and
// starts the next. Also the online status and network reachability.
#include "source/online/service/FacebookImpl.h"

#include "NuzoAppFramework/util/StringConversion.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "source/online/OnlineLog.h"
#include "source/online/coins/CoinStoreImpl.h"
#include "source/online/net/ReachabilityMonitor.h"
#include "source/online/ops/FetchRequests.h"
#include "source/online/ops/SocialRequests.h"

#include <ctime>

namespace Nuzo {

namespace {

// The scan in nextNetworkOperation takes the first requested code in this order. The configuration
// comes first because its success may ask for the stored rare gem offer, which is second and so
// runs next. Any code that can be requested has to be listed: an unlisted one would keep its
// requested bit set, and the loop there would not end.
constexpr NetworkOperationCode kPriority[] = {
    NETOP_FETCH_CONFIG,      NETOP_FETCH_STORED_RARE_GEM_OFFER, NETOP_FETCH_STORED_RARE_GEM_OFFER_NO_REPLY,
    NETOP_FETCH_USERS,       NETOP_FETCH_SCORES,                NETOP_FETCH_SCRAPBOOK,
    NETOP_POST_SCORE,        NETOP_ACTIVATE_BOOSTS,             NETOP_FETCH_PICTURE,
    NETOP_FETCH_COIN_PRODUCTS, NETOP_FETCH_COIN_INFOS,          NETOP_CREATE_AUDIT_TRAIL,
    NETOP_FETCH_COIN_TOTAL,
};

// The codes a plain refresh asks for: users, scores, pictures, the score
// report, the boost activation and the coin products.
constexpr uint16_t kRefreshMask = 0x02B3;

// A new code needs its own case here, or its failure is logged under the coin total's text.
const char* CreationWarning(NetworkOperationCode code) {
    switch (code) {
    case NETOP_FETCH_CONFIG: return "Failed to create operation FetchConfig!";
    case NETOP_FETCH_STORED_RARE_GEM_OFFER: return "Failed to create operation FetchStoredRareGemOffer";
    case NETOP_FETCH_STORED_RARE_GEM_OFFER_NO_REPLY: return "Failed to create operation FetchStoredRareGemOffer NO REPLY";
    case NETOP_FETCH_USERS: return "Failed to create operation FetchUsers!";
    case NETOP_FETCH_SCORES: return "Failed to create operation FetchScores!";
    case NETOP_FETCH_SCRAPBOOK: return "Failed to create operation fetchNextScrapbook!";
    case NETOP_POST_SCORE: return "Failed to create operation syncScoreData!";
    case NETOP_ACTIVATE_BOOSTS: return "Failed to create operation activateBoosts!";
    case NETOP_FETCH_PICTURE: return "Failed to create operation fetchNextPicture!";
    case NETOP_FETCH_COIN_PRODUCTS: return "Failed to create operation fetchCoinProducts!";
    case NETOP_FETCH_COIN_INFOS: return "Failed to create operation fetchCoinPrices!";
    case NETOP_CREATE_AUDIT_TRAIL: return "Failed to create operation createAuditTrail!";
    default: return "Failed to create operation fetchCoinTotal!";
    }
}

// Why a request failed, as the server or the transport said it: the HTTP
// status and its text, a reply that could not be read, the server's reason.
std::string FailureReason(const NetworkError* error, const NetworkOperation& operation) {
    // Without a transport error the request itself went through, so the reason is the one the
    // operation read from the reply.
    if (error == nullptr) return operation.responseErrorReason();
    const std::string& said = error->reason.empty() ? error->description : error->reason;
    // A code of 500 with an empty reason and the description "timeout" gives "status 500 timeout";
    // a code of 0 gives "timeout" alone.
    return error->code > 0 ? "status " + std::to_string(error->code) + " " + said : said;
}

std::string MaskText(uint16_t mask) {
    std::string text;
    // Bit 15 is written first, so the text reads like a binary number: 0x02B3 gives
    // 0000001010110011.
    for (int bit = 15; bit >= 0; --bit) text += (mask & OpBit(bit)) ? '1' : '0';
    return text;
}

} // namespace

// Files the code in both masks: mRequestedOps holds what is still to be started, mOutstandingOps
// what has not finished yet. Asking twice before the start sets the same bit and gives one
// operation. The log line shows the mask as it was before this request.
void FacebookImpl::requestNetworkOperation(NetworkOperationCode code) {
    OnlineLog("requestNetworkOperation", StrFormat("REQ NET OP : %d - %s", static_cast<int>(code), MaskText(mRequestedOps).c_str()));
    mRequestedOps |= OpBit(code);
    mOutstandingOps |= OpBit(code);
    // With an operation under way the bit just waits: networkOperationResult starts the next one
    // when that operation ends.
    if (mOperations.empty() && isConnected()) nextNetworkOperation();
}

// Builds the operation for a code with this object as its listener, so its outcome comes back to
// networkOperationResult. A null return means there is nothing to run, and the caller then drops
// the code.
std::unique_ptr<NetworkOperation> FacebookImpl::CreateOperation(NetworkOperationCode code) {
    switch (code) {
    case NETOP_FETCH_CONFIG: return FetchConfig::fetchConfigWithListener(mUserID, this, mContext);
    case NETOP_FETCH_USERS: return FetchUsers::fetchUsersWithListener(mUserID, this, mContext);
    // The user keys are read from the cache at this moment; the users fetch stands before the
    // scores in kPriority so that its merge is in the cache by then.
    case NETOP_FETCH_SCORES: return FetchScores::fetchScoresForUsers(mCache->allUserKeys(), mUserID, this, mContext);
    case NETOP_FETCH_SCRAPBOOK: {
        // One operation fetches one user's scrapbook. With ids 5 and 9 waiting, two operations
        // run, each success asks for the code again, and the third attempt finds the set empty and
        // returns null, which ends the chain.
        if (mScrapbookRequests.empty()) return nullptr;
        uint64_t uid = *mScrapbookRequests.begin();
        auto request = FetchScrapbook::fetchScrapbookForUser(uid, this, mContext);
        // The id leaves the set once its request exists; if creation failed it stays for a later
        // round.
        if (request) mScrapbookRequests.erase(uid);
        return request;
    }
    default:
        return CreateResultsOperation(code);
    }
}

// Each pass takes the requested code of highest priority and tries to create its operation. If
// that gives null, the next pass tries the next code, until one is created or no requested bit is
// left. Every pass that finds a code clears its bit, which is what makes the loop end.
void FacebookImpl::nextNetworkOperation() {
    for (;;) {
        // While a result is handled, its operation has already left mOperations, so a request made
        // by a listener passes the empty test and arrives here before the result's own call does.
        if (mInResult) OnlineWarn("nextNetworkOperation", "POSSIBLY CREATING MULTIPLE OPS IN SINGLE FRAME!! THIS CAN CAUSE PROBLEMS");
        if (!isConnected()) OnlineWarn("nextNetworkOperation", "NOT CONNECTED AND ASKING FOR NET OP!");
        std::unique_ptr<NetworkOperation> created;
        for (NetworkOperationCode code : kPriority) {
            if ((mRequestedOps & OpBit(code)) == 0) continue;
            // Cleared before the attempt, so a code that cannot be created is not picked again on
            // the next pass.
            mRequestedOps &= static_cast<uint16_t>(~OpBit(code));
            // This code stops counting as unfinished as soon as it is picked, so its outcome
            // cannot hold back the handshake or the synchronised status.
            if (code == NETOP_FETCH_STORED_RARE_GEM_OFFER_NO_REPLY) mOutstandingOps &= static_cast<uint16_t>(~OpBit(code));
            created = CreateOperation(code);
            if (!created) {
                OnlineWarn("nextNetworkOperation", CreationWarning(code));
                // For the scrapbooks this is also the normal end: their successes leave the
                // outstanding bit set, and it goes when no id is left to fetch.
                mOutstandingOps &= static_cast<uint16_t>(~OpBit(code));
            }
            break;
        }
        if (created) {
            OnlineLog("nextNetworkOperation", std::string("NETWORK OP CREATED : ") + created->className());
            mOperations.push_back(std::shared_ptr<NetworkOperation>(std::move(created)));
            break;
        }
        if (mRequestedOps != 0) {
            OnlineLog("nextNetworkOperation", "NO NETWORK OP CREATED...NEXT REQUESTED OP!");
            continue;
        }
        // A cancelled cycle did not finish: the handshake it was for is
        // still owed.
        if (mOutstandingOps == 0 && !mRefreshCancelled) {
            OnlineLog("nextNetworkOperation", "CLEARING NEED_SESSION_HANDSHAKE");
            mNeedSessionHandshake = false;
        }
        break;
    }
    // Reached with a new operation, which gives FB_UPDATING, or with nothing left to start, which
    // lets the status settle.
    updateStatus();
}

// Takes the finished operation off the list, applies its outcome to the cache and the two masks,
// then starts the next one. The operation is removed first so that the list is free for its
// successor.
void FacebookImpl::networkOperationResult(NetworkOperation* operation, NetworkOperationResult result,
                                          const NetworkError* error) {
    // Holds the operation alive to the end of this method, since the list may have owned the last
    // reference and the code below still uses it.
    std::shared_ptr<NetworkOperation> keep;
    for (auto it = mOperations.begin(); it != mOperations.end(); ++it) {
        if (it->get() == operation) {
            keep = *it;
            mOperations.erase(it);
            break;
        }
    }
    // A result from an operation no longer in the list, such as a late or repeated one, changes
    // nothing.
    if (mDestroying || !keep) return;
    mInResult = true;
    uint16_t bit = OpBit(operation->opCode());
    switch (result) {
    case NETOP_RESULT_SUCCESS:
        // The commit comes before HandleSuccess because the handlers and the listeners they fire
        // read the merged cache.
        operation->commitToCache(*mCache);
        HandleSuccess(*operation);
        // Scrapbooks and pictures take one operation per item, so one success does not finish the
        // code. Its bit stays until nextNetworkOperation finds nothing more to create.
        if (operation->opCode() != NETOP_FETCH_SCRAPBOOK && operation->opCode() != NETOP_FETCH_PICTURE)
            mOutstandingOps &= static_cast<uint16_t>(~bit);
        break;
    case NETOP_RESULT_FAILED:
        OnlineWarn("networkOperationResult", std::string("NET_OP_FAILED : ") + operation->className());
        if (error != nullptr) OnlineLog("networkOperationResult", error->description);
        if (!operation->responseErrorReason().empty()) OnlineLog("networkOperationResult", operation->responseErrorReason());
        if (operation->responseErrorReason() == "invalid session key") {
            OnlineLog("networkOperationResult", "Invalid Session Key reported by Facebook.");
            if (mConnection != nullptr) mConnection->Logout();
        }
        HandleFailure(*operation, FailureReason(error, *operation));
        // A failed operation counts as finished and is not repeated by itself, so the remaining
        // codes still run. A failed configuration is different: SetFailedCriticalNetOp has by now
        // emptied both masks.
        mOutstandingOps &= static_cast<uint16_t>(~bit);
        break;
    case NETOP_RESULT_UPGRADE:
        mNeedClientUpdate = true;
        mClientUpdateMessage = StringToWString(operation->responseUserMessage());
        // Both masks are emptied before the cancelling, so nothing is left to start afterwards.
        mRequestedOps = mOutstandingOps = 0;
        CancelAllOperations();
        break;
    case NETOP_RESULT_CANCELED:
        // The requested bit goes too, so a code asked for again while its operation ran does not
        // restart after the cancel.
        mRequestedOps &= static_cast<uint16_t>(~bit);
        mOutstandingOps &= static_cast<uint16_t>(~bit);
        break;
    }
    // Reset before the next operation is started, or that regular start would log the warning
    // about several operations in one frame.
    mInResult = false;
    if (isConnected()) nextNetworkOperation();
}

// Runs after the commit. Follow-up work is just marked in the masks here; networkOperationResult
// starts it once this returns.
void FacebookImpl::HandleSuccess(NetworkOperation& operation) {
    switch (operation.opCode()) {
    case NETOP_FETCH_USERS:
        // The merge replaced the user records: the local user is the record
        // filed under its id again.
        if (std::shared_ptr<User> self = mCache->getUserById(mCache->mLocalUser->mUID)) mCache->mLocalUser = self;
        break;
    case NETOP_FETCH_SCRAPBOOK:
        // Asks for the next waiting id. The outstanding bit needs no setting because a scrapbook
        // success does not clear it.
        mRequestedOps |= OpBit(NETOP_FETCH_SCRAPBOOK);
        Fire([](FacebookListener& l) { l.facebookScrapbookUpdate(); });
        break;
    case NETOP_FETCH_CONFIG:
        if (static_cast<FetchConfig&>(operation).HasStoredRareGemOffer()) {
            mRequestedOps |= OpBit(NETOP_FETCH_STORED_RARE_GEM_OFFER);
            // The offer was not part of the cycle so far, so it must be marked outstanding as
            // well, or the cycle could count as finished without it.
            mOutstandingOps |= OpBit(NETOP_FETCH_STORED_RARE_GEM_OFFER);
        }
        FireBoost([](BoostListener& l) { l.boostMenuChanged(); });
        Fire([](FacebookListener& l) { l.facebookServerDataUpdate(); });
        // The configuration has arrived, so a plain refresh no longer adds it until this flag is
        // set again.
        mDesireSessionHandshake = false;
        break;
    default:
        HandleResultsSuccess(operation);
        break;
    }
}

void FacebookImpl::HandleFailure(NetworkOperation& operation, const std::string& reason) {
    switch (operation.opCode()) {
    case NETOP_FETCH_SCRAPBOOK:
        // One failure ends the scrapbook chain; the ids still waiting stay in mScrapbookRequests
        // for a later request.
        mRequestedOps &= static_cast<uint16_t>(~OpBit(operation.opCode()));
        break;
    case NETOP_FETCH_CONFIG:
        SetFailedCriticalNetOp("FetchConfig");
        break;
    default:
        HandleResultsFailure(operation, reason);
        break;
    }
}

// Ends the whole cycle and logs out. The listeners are told first, so whatever they request in
// answer is wiped with the masks. The status is updated here because networkOperationResult goes
// on to nextNetworkOperation only while connected.
void FacebookImpl::SetFailedCriticalNetOp(const std::string& name) {
    OnlineWarn("SetFailedCriticalNetOp", "FAILED CRITICAL NET OP : " + name);
    Fire([](FacebookListener& l) { l.CriticalConnectionError(); });
    mRequestedOps = mOutstandingOps = 0;
    CancelAllOperations();
    if (mConnection != nullptr) mConnection->Logout();
    updateStatus();
}

void FacebookImpl::refresh() {
    mRefreshCancelled = false;
    rehupCurrentTournament();
    mResults.pictureFailures.clear();
    if (mDesireSessionHandshake) mRequestedOps |= OpBit(NETOP_FETCH_CONFIG);
    if (mCache->resetSavedTransactionsState()) mRequestedOps |= OpBit(NETOP_CREATE_AUDIT_TRAIL);
    // Work left over from an earlier cycle is asked for again: with 0x0008 outstanding and nothing
    // else requested, the mask becomes 0x02BB.
    mRequestedOps |= kRefreshMask | mOutstandingOps;
    mOutstandingOps = mRequestedOps;
    mScrapbookRequests.insert(static_cast<uint64_t>(mCache->mLocalUser->mUID));
    // The bits above were set directly and start nothing; this call does, or leaves them to the
    // running operation's result.
    requestNetworkOperation(NETOP_FETCH_SCRAPBOOK);
}

void FacebookImpl::refreshAll() {
    // Asks for the configuration even when no handshake is wanted; refresh copies the bit into the
    // outstanding mask.
    mRequestedOps |= OpBit(NETOP_FETCH_CONFIG);
    refresh();
}

// The masks and the flag are set before the cancelling, so a result reported meanwhile finds
// nothing to start and leaves the handshake owed. The flag stays set until the next refresh.
void FacebookImpl::cancelRefresh() {
    mRequestedOps = mOutstandingOps = 0;
    mRefreshCancelled = true;
    CancelAllOperations();
    updateStatus();
}

// The first matching test decides, so the order is the rule: a missing connection outranks a
// running operation, which outranks missing internet, a cancelled refresh, an owed handshake and
// unfinished codes. FB_SYNCHRONIZED is what remains when none applies.
void FacebookImpl::updateStatus() {
    FacebookStatus status = FB_SYNCHRONIZED;
    if (needClientUpdate() || !isConnected()) {
        status = FB_OFFLINE;
        OnlineLog("updateStatus", StrFormat("UPDATE STATUS : FB_OFFLINE - NeedClientUpdate : %s - Connected : %s",
                                            needClientUpdate() ? "YES" : "NO", isConnected() ? "YES" : "NO"));
    } else if (!mOperations.empty()) {
        status = FB_UPDATING;
    } else if (mReachabilityStatus == 0) {
        status = FB_NO_INTERNET;
    } else if (mRefreshCancelled) {
        // A cancelled refresh has not synchronised anything.
        status = FB_NET_ERROR;
        OnlineLog("updateStatus", "UPDATE STATUS : FB_NET_ERROR : refresh cancelled");
    } else if (mNeedSessionHandshake) {
        status = FB_OFFLINE;
        OnlineLog("updateStatus", "UPDATE STATUS : FB_OFFLINE : needSessionHandshake");
        OnlineLog("updateStatus", "REQUESTED OPS: " + MaskText(mRequestedOps));
        OnlineLog("updateStatus", "OUTSTANDING OPS: " + MaskText(mOutstandingOps));
    } else if (mOutstandingOps != 0) {
        status = FB_NET_ERROR;
        OnlineLog("updateStatus", "UPDATE STATUS : FB_NET_ERROR : outstanding ops");
        OnlineLog("updateStatus", "OUTSTANDING OPS: " + MaskText(mOutstandingOps));
    } else {
        // mStatus still holds the previous status here, so the sync time moves when an update ends
        // and not on later calls that find everything synchronised.
        if (mStatus == FB_UPDATING) mCache->mSyncTime = static_cast<int64_t>(std::time(nullptr));
        if (mCache->mRGDelayCounter == 0 && mCache->mRGDelayThreshold == 0) mCache->generateNewRareGemThreshold();
    }
    // Placed before the early return, so the coin store is told on every call, even when the
    // status is unchanged.
    if (mCoinStore != nullptr) mCoinStore->SetCoinStoreAvailability(status == FB_SYNCHRONIZED);
    if (status == mStatus) return;
    // Stored before anyone is told, so a listener that causes another updateStatus with the same
    // outcome ends at the comparison above and gets no second event.
    mStatus = status;
    updateBoostShoppe();
    Fire([status](FacebookListener& l) { l.facebookStatus(status); });
}

// The callback holds this object, so the monitor must not report after the object is gone. A
// monitor that is null or does not start leaves everything as it was.
void FacebookImpl::startReachabilityMonitoring(ReachabilityMonitor* watcher) {
    if (watcher == nullptr || !watcher->Start([this](unsigned flags) { reachabilityChanged(flags); })) return;
    mReachability = watcher;
    // Takes the present state at once instead of waiting for the first change; without known flags
    // the status stays as it is.
    if (std::optional<unsigned> flags = watcher->Flags()) reachabilityChanged(*flags);
}

void FacebookImpl::reachabilityChanged(unsigned flags) {
    OnlineLog("reachabilityChanged", "REACHABILITY CHANGED");
    int status = 0;
    if (flags & kReachabilityReachable) {
        // Reachable but needing a connection counts as 0, unless the connection comes up on
        // traffic without the user's intervention, which gives 1. The WWAN flag is tested last and
        // gives 2 in either case.
        status = (flags & kReachabilityConnectionRequired) ? 0 : 1;
        if ((flags & kReachabilityConnectionOnTraffic) && !(flags & kReachabilityInterventionRequired)) status = 1;
        if (flags & kReachabilityIsWWAN) status = 2;
    }
    // A flag that is not set shows as a dash, so reachable alone logs "-R ------".
    auto letter = [flags](unsigned flag, char shown) { return (flags & flag) ? shown : '-'; };
    OnlineLog("reachabilityChanged",
              StrFormat("Reachability Flags: %c%c %c%c%c%c%c%c\n", letter(kReachabilityIsWWAN, 'W'),
                        letter(kReachabilityReachable, 'R'), letter(kReachabilityTransientConnection, 't'),
                        letter(kReachabilityConnectionRequired, 'c'), letter(kReachabilityConnectionOnTraffic, 'C'),
                        letter(kReachabilityInterventionRequired, 'i'), letter(kReachabilityIsLocalAddress, 'l'),
                        letter(kReachabilityIsDirect, 'd')));
    OnlineLog("reachabilityChanged", status == 1   ? "Internet reachable via Wi-Fi"
                                     : status == 2 ? "Internet reachable via WWAN"
                                                   : "Internet not reachable");
    int previous = mReachabilityStatus;
    mReachabilityStatus = status;
    // The internet came back with work unfinished, so the connection is asked to refresh, and the
    // status is not recomputed here. Other changes, such as from Wi-Fi to WWAN, go straight to
    // updateStatus.
    if (previous == 0 && status != 0 && isConnected() && mOutstandingOps != 0) {
        if (mConnection != nullptr) mConnection->RefreshData(false);
        return;
    }
    updateStatus();
}

} // namespace Nuzo
