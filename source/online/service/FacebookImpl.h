#pragma once
// The online service: listeners and their events, the configured game
// server, the scheduler that runs a refresh as an ordered chain of requests
// (one at a time, by priority), the online status derived from all of it,
// and the online cache it loads and saves.

#include "source/online/ConnectionManager.h"
#include "source/online/FacebookInterface.h"
#include "source/online/cache/TurboCache.h"
#include "source/online/ops/NetworkOperation.h"
#include "source/online/results/ResultsState.h"
#include "source/online/social/SocialClient.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Nuzo {

class CoinStoreImpl;
struct FeedStory;
class HttpTransport;
class ReachabilityMonitor;
class ViralSharingManager;

struct OnlineServiceSetup {
    HttpTransport* transport = nullptr;
    SocialClient* social = nullptr;          // none: never connected
    // Watches whether the game server can be reached; none: the service
    // counts the network as unreachable.
    ReachabilityMonitor* reachability = nullptr;
    SessionPreferences* session = nullptr;   // none: the session is not kept
    ConnectionManager* connection = nullptr;
    std::string cachePath;                   // the "turbo_cache" file
    std::string server;
    std::string apiKey;
    std::string appId;                       // the social network's id of the game
    int clientVersion = 0;
    std::chrono::milliseconds timeout{10000};
    // The game results' companions: the sharing manager (may be none), the
    // score checksum's secret, the player's boost auto-renew option and the
    // application's rare-gem type.
    ViralSharingManager* viral = nullptr;
    std::string checksumSecret;
    std::function<bool()> autoRenewBoosts;
    std::function<void(int)> setRareGemType;
    // Plays a sound of the game (the feed posts' refusals); may be none.
    std::function<void(int)> playSample;
    // The coin store whose purchases the service validates (may be none).
    CoinStoreImpl* coinStore = nullptr;
};

class FacebookDelegate;

// A request code's bit in the service's requested and outstanding masks.
inline uint16_t OpBit(int code) { return static_cast<uint16_t>(1u << code); }

// The machine and its system for the statistics line: the machine name with
// every "," made ".", a comma, the system's name and its version
// ("x86_64,Linux6.1.0").
std::string getHardwarePlatform();

class FacebookImpl : public FacebookInterface, public NetworkOperationListener {
public:
    explicit FacebookImpl(OnlineServiceSetup setup);
    // Cancels what runs without telling anyone: the listeners may already
    // be gone.
    ~FacebookImpl() override;

    void configureServer(const std::string& server, const std::string& apiKey) override;
    std::string getCurrentServer() override { return mContext.server; }
    std::string getCurrentApiKey() override { return mApiKey; }
    void addListener(FacebookListener* listener) override;
    void removeListener(FacebookListener* listener) override;
    void addBoostListener(BoostListener* listener) override;
    void removeBoostListener(BoostListener* listener) override;
    bool resume() override { return isConnected(); }
    void login() override;
    void logout() override;
    void refresh() override;
    void refreshAll() override;
    void cancelRefresh() override;
    bool isConnected() const override;
    bool networkIsReachable() override { return mReachabilityStatus != 0; }
    void requestSessionHandshake() override { mDesireSessionHandshake = true; }
    bool desireSessionHandshake() override { return mDesireSessionHandshake; }
    bool needSessionHandshake() override { return mNeedSessionHandshake; }
    bool needClientUpdate() override { return mNeedClientUpdate; }
    BoostValidation boostValidation() override { return static_cast<BoostValidation>(mCache->mBoostValidation); }
    FacebookStatus getStatus() const override { return mStatus; }
    void save() override;
    std::wstring getClientUpdateMessage() override { return mClientUpdateMessage; }
    int getCoinBalance() override;
    void setVersion(int version) override { mContext.clientVersion = version; }
    int getVersion() override { return mContext.clientVersion; }
    void updateStatus() override;
    bool HandleOpenURLRequest(const char* url) override;
    bool postLastMedal(bool appOffered) override;
    bool PostRareGemShare() override;
    bool postMedalFormFeed(ScrapbookMedal* medal, int score);
    // The feed dialog's outcome (through the delegate object).
    void dialogDidSucceed();
    void dialogDidCancel();
    void dialogDidFailWithError(const SocialError& error);
    bool AttemptingLogin() override { return mAttemptingLogin; }
    void CancelLogin() override { fbDidNotLogin(true); }

    // The social-network client's reports (through the delegate object).
    void fbDidLogin();
    void fbDidNotLogin(bool cancelled);
    void fbDidLogout();
    void reLogin() { mAttemptingLogin = false; }
    void requestDidLoad(SocialRequestId request, const SocialResult& result);
    void requestDidFailWithError(SocialRequestId request, const SocialError& error);

    void networkOperationResult(NetworkOperation* operation, NetworkOperationResult result,
                                const NetworkError* error) override;

    void requestNetworkOperation(NetworkOperationCode code);
    void nextNetworkOperation();
    void SetFailedCriticalNetOp(const std::string& name);
    // Starts the platform's reachability watcher, which may deliver a first
    // change at once; without one (or when it cannot start) the service
    // stays unreachable.
    void startReachabilityMonitoring(ReachabilityMonitor* watcher);
    // The platform's reachability flags changed (ReachabilityFlag).
    void reachabilityChanged(unsigned flags);

    // Game results, ranks, leaderboard, boosts (source/online/results).
    void beginGame(int& boostMask, int& boostCount) override;
    void endGame(int score, int coins, bool completed, const char* statsLine) override;
    int getLastScore() override;
    bool lastScoreWasNewHigh() override;
    int coinsLocalLimit() override { return mCache->mCoinsLocalLimit; }
    bool coinsLocalLimitException() override { return mCache->mCoinsLocalLimitException; }
    void clearCoinsLocalLimitException() override { mCache->mCoinsLocalLimitException = false; }
    int xpLocalLimit() override { return mCache->mXpEarnedLocalLimit; }
    bool xpLocalLimitException() override { return mCache->mXpLocalLimitException; }
    void clearXpLocalLimitException() override { mCache->mXpLocalLimitException = false; }
    int getTournamentStart() override;
    int getLeaderboardSize() override { return mResults.leaderboard.Size(); }
    int getLeaderboardRank() override { return mResults.leaderboard.Rank(); }
    std::wstring getLeaderboardName(int index) override;
    int getLeaderboardScore(int index) override;
    Image* getLeaderboardPicture(int index) override;
    void updateScrapbook(int index) override;
    bool getScrapbook(int index, TurboScrapbook& scrapbook) override;
    Image* getImageForMedal(int index) override;
    Image* getImageForMedalGold(int index) override;
    int getLastMedal() override;
    bool lastMedalWasFresh() override;
    bool hasFreshMedalException() override { return mResults.freshMedalException; }
    void clearFreshMedalException() override { mResults.freshMedalException = false; }
    bool hasNews() override { return mCache->mTopNews != nullptr; }
    std::wstring getNewsText() override;
    std::wstring getSyncTimeAsString() override;
    int GetLocalUserRank() override { return mCache->mLevel; }
    int GetUserRank(int index) override;
    long long GetUserXP(int index) override;
    int ConvertXPToRank(long xp) override;
    long long GetRankXp(int rank) override;
    long long GetRankXpToNextRank(int rank) override;
    bool LeveledUp() override { return mResults.leveledUp; }
    void ClearLeveledUp() override { mResults.leveledUp = false; }
    int getBoostException() override { return mResults.boostException; }
    std::wstring getBoostExceptionMessage() override;
    void clearBoostException() override { mResults.boostException = BOOST_EXCEPTION_NONE; }
    bool boostShoppeIsOpen() override { return mResults.boostShoppeOpen; }
    std::wstring boostShoppeMessage() override { return mResults.boostShoppeMessage; }
    int getPriceForBoost(int boost) override;
    int getRechargeForBoost(int boost) override;
    int getChargesForBoost(int boost) override;
    int getWeightForBoost(int boost) override;
    std::wstring boostBuyReason(int boost) override;
    bool boostSlotAvailable() override;
    bool canBuyBoost(int boost) override;
    bool buyBoost(int boost) override;
    bool canSellBoost(int boost) override;
    bool sellBoost(int boost) override;

    // Coins (source/online/coins).
    void refreshCoinBalance() override;
    bool hasCoinAward() override;
    int getCoinAward() override;
    std::wstring getCoinAwardMessage() override;
    void clearCoinAward() override;
    void NotifyBuyingCoin() override;
    void NotifyBuyCoinCancel() override;
    int GetCoinProductCount() override;
    std::wstring GetCoinProductID(int index) override;
    std::wstring GetCoinProductTitle(int index) override;
    std::wstring GetCoinProductDesc(int index) override;
    std::wstring GetCoinProductPrice(int index) override;
    bool RefreshProducts() override;
    void ProcessSavedTransaction() override;
    void InitAuditTrail() override;
    bool PurchaseSaved(const std::string& orderId) override { return mSavedPurchases.contains(orderId); }

    // Rare gems (source/online/coins).
    void SpawnRaregemImmediately() override;
    void GetRaregemChances(int& min, int& max, int& weight) override;
    bool RaregemHarvastable() override { return mCache->rareGemAvailable(); }
    bool HarvestRareGem(const int& gem) override;
    void DestroyRareGem() override;
    int RareGemDiceRoll() override;
    int GetRareGemLastOffered() override { return mCache->mRGLastOffered; }
    void ClearRareGemLastOffered() override { mCache->mRGLastOffered = 0; }
    int GetRareGemOwned() override { return mCache->mRGOwned; }
    void ClearRareGemOwned() override { mCache->mRGOwned = 0; }
    int GetRaregemTurnToGenerate() override { return mCache->mRGDelayThreshold - mCache->mRGDelayCounter; }
    std::string GetVevarezWinner() override { return mCache->mVevarezWinner.value_or(""); }
    int GetVevarezPayoutAmountByID(std::string id) override;
    std::vector<std::string> GetPayoutTableIDs() override;

    void recordGame(TurboGameResult& result);
    void resolveBoostedGame();
    void setBoostValidation(BoostValidation validation);
    void updateBoostShoppe();
    void rehupBoostValidation();
    void rehupCurrentTournament();
    void commitUsersToLeaderboard();
    void commitPictureToLeaderboard(int64_t uid);
    void sortLeaderboard();

    TurboCache& Cache() { return *mCache; }
    const std::string& HardwarePlatform() const { return mHardwarePlatform; }
    // The wall-clock seconds since 1970 when the service was made, in decimal.
    const std::string& SessionStamp() const { return mSessionStamp; }
    // What every request needs to reach the game server.
    const GameServerContext& ServerContext() const { return mContext; }
    uint64_t UserID() const { return mUserID; }
    void SetUserID(uint64_t uid) { mUserID = uid; }
    uint16_t RequestedOps() const { return mRequestedOps; }
    uint16_t OutstandingOps() const { return mOutstandingOps; }
    size_t OperationsInFlight() const { return mOperations.size(); }
    // A friend's picture is on its way (they come beside the chain).
    bool FetchingPictures() const { return mResults.pictures.Running(); }

private:
    void CacheCreds();
    void Authorize();
    void RequestLocalUser(bool byRestMethod);
    void LocalUserUnknown();
    std::unique_ptr<NetworkOperation> CreateOperation(NetworkOperationCode code);
    // The requests of the results and coins, their results, and the set-up
    // once the cache is loaded (source/online/results).
    std::unique_ptr<NetworkOperation> CreateResultsOperation(NetworkOperationCode code);
    void HandleResultsSuccess(NetworkOperation& operation);
    // reason: the failure as the request gave it (the server's reason).
    void HandleResultsFailure(NetworkOperation& operation, const std::string& reason);
    // A score report made before this login failed: it waits for a later
    // login, and the reports behind it go on.
    void EarlierReportRefused(const std::string& reportId, const std::string& reason);
    void InitResults();
    std::unique_ptr<NetworkOperation> syncScoreData();
    std::unique_ptr<NetworkOperation> activateBoosts();
    std::unique_ptr<NetworkOperation> fetchNextPicture();
    // The friends' pictures' loop (source/online/results/FacebookLeaderboard.cpp).
    void InitPictures();
    std::unique_ptr<NetworkOperation> NextPictureRequest(NetworkOperationListener* listener);
    void PictureArrived(NetworkOperation& operation, NetworkOperationResult result);
    void postGameStats(bool completed, const std::string& line);
    void fireCoinBalanceChanged();
    bool canPostNow() { return isConnected() && networkIsReachable(); }
    void GetViralOfferData(bool consume);
    const CoinProduct* CoinProductAt(int index) const;
    // The coin purchase path (source/online/coins).
    std::unique_ptr<NetworkOperation> fetchCoinPrices();
    std::unique_ptr<NetworkOperation> createAuditTrail();
    void CoinStoreResult(int status);
    bool OpenFeedDialog(const FeedStory& story);
    void PlayFeedSound(int sound);
    void HandleSuccess(NetworkOperation& operation);
    void HandleFailure(NetworkOperation& operation, const std::string& reason);
    void CancelAllOperations();
    template <typename Fn>
    void Fire(Fn deliver);
    template <typename Fn>
    void FireBoost(Fn deliver);

    FacebookStatus mStatus = FB_OFFLINE;
    std::vector<FacebookListener*> mListeners;
    std::vector<BoostListener*> mBoostListeners;
    std::unique_ptr<TurboCache> mCache;
    std::string mCachePath;
    bool mDesireSessionHandshake = false;
    bool mNeedSessionHandshake = true;
    bool mNeedClientUpdate = false;
    std::wstring mClientUpdateMessage;
    std::set<uint64_t> mScrapbookRequests;
    std::vector<std::shared_ptr<NetworkOperation>> mOperations;
    // The watcher once it has started (not owned), and what it last said:
    // 0 not reachable, 1 reachable (the mobile platform's Wi-Fi), 2 over a
    // mobile network.
    ReachabilityMonitor* mReachability = nullptr;
    int mReachabilityStatus = 0;
    uint16_t mOutstandingOps = 0;
    uint16_t mRequestedOps = 0;
    bool mInResult = false;
    bool mRefreshCancelled = false;
    bool mDestroying = false;
    uint64_t mUserID = 0;
    std::string mApiKey;
    GameServerContext mContext;
    std::string mAppId;
    std::string mHardwarePlatform;
    std::string mSessionStamp;
    SocialClient* mSocial;
    SessionPreferences* mSessionPreferences;
    ConnectionManager* mConnection;
    OnlineResultsState mResults;
    std::unique_ptr<FacebookDelegate> mDelegate;
    bool mAttemptingLogin = false;
    // The user query of the login under way (0: none); a reply to any
    // other is stale.
    SocialRequestId mUserQuery = 0;
    // A refused stored token authorises again once per login attempt, so
    // a server that refuses every token cannot keep the login looping.
    bool mReauthorised = false;
    CoinStoreImpl* mCoinStore = nullptr;
    bool mFeedPostFlag = false;
    std::function<void(int)> mPlaySample;
    // Store transactions whose receipts this run wrote to the cache file.
    std::set<std::string> mSavedPurchases;
};

template <typename Fn>
inline void FacebookImpl::Fire(Fn deliver) {
    if (mDestroying) return;
    // A copy: receivers register and unregister from inside their calls.
    std::vector<FacebookListener*> listeners = mListeners;
    for (FacebookListener* listener : listeners) deliver(*listener);
}

template <typename Fn>
inline void FacebookImpl::FireBoost(Fn deliver) {
    if (mDestroying) return;
    std::vector<BoostListener*> listeners = mBoostListeners;
    for (BoostListener* listener : listeners) deliver(*listener);
}

} // namespace Nuzo
