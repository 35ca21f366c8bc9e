#pragma once
// The online service as the rest of the game sees it: the application, the
// one-minute board and the online screens hold this pointer and nothing else
// of the session logic. The operations keep the order and argument types the
// callers were built against.
//
// Every operation has a neutral body (nothing happens; false, 0, -1 for a
// rank, empty text, no image): the offline service and test doubles answer
// only what they need, and the real service overrides what it has built.

#include "source/online/FacebookListener.h"

#include <memory>
#include <string>
#include <vector>

namespace Nuzo {

class Image;
class ZorORAre;
struct TurboScrapbook;

class FacebookInterface {
public:
    // The application's one service, owned by the caller (the application
    // object makes it at its construction).
    static std::unique_ptr<FacebookInterface> createFacebookInterface(ZorORAre* app);

    virtual ~FacebookInterface() = default;

    // The built-in game servers and keys a developer build can switch to.
    static const char* const kLiveServer;
    static const char* const kLiveApiKey;
    static const char* const kAlmostServer;
    static const char* const kAlmostApiKey;
    static const char* const kTestServer;
    static const char* const kTestApiKey;

    virtual void configureServer(const std::string& /*server*/, const std::string& /*apiKey*/) {}
    virtual std::string getCurrentServer() { return {}; }
    virtual std::string getCurrentApiKey() { return {}; }
    virtual void addListener(FacebookListener*) {}
    virtual void removeListener(FacebookListener*) {}
    virtual void addBoostListener(BoostListener*) {}
    virtual void removeBoostListener(BoostListener*) {}
    virtual bool resume() { return false; }
    virtual void login() {}
    virtual void logout() {}
    virtual void refresh() {}
    virtual void refreshAll() {}
    virtual void cancelRefresh() {}
    virtual bool isConnected() const { return false; }
    virtual bool networkIsReachable() { return false; }
    virtual void requestSessionHandshake() {}
    virtual bool desireSessionHandshake() { return false; }
    virtual bool needSessionHandshake() { return false; }
    virtual bool needClientUpdate() { return false; }
    virtual BoostValidation boostValidation() { return BOOSTS_LOCAL; }
    virtual FacebookStatus getStatus() const { return FB_OFFLINE; }
    virtual std::wstring getSyncTimeAsString() { return {}; }
    virtual void save() {}
    virtual void beginGame(int&, int&) {}
    virtual void endGame(int /*score*/, int /*coins*/, bool /*completed*/, const char* /*statsLine*/) {}
    virtual bool postLastMedal(bool) { return false; }
    virtual bool PostRareGemShare() { return false; }
    virtual int getTournamentStart() { return 0; }
    virtual int getLeaderboardSize() { return 0; }
    virtual int getLeaderboardRank() { return -1; }
    virtual std::wstring getLeaderboardName(int) { return {}; }
    virtual int getLeaderboardScore(int) { return 0; }
    virtual Image* getLeaderboardPicture(int) { return nullptr; }
    virtual void updateScrapbook(int) {}
    virtual bool getScrapbook(int, TurboScrapbook&) { return false; }
    virtual Image* getImageForMedal(int) { return nullptr; }
    virtual Image* getImageForMedalGold(int) { return nullptr; }
    virtual int getLastScore() { return 0; }
    virtual int getLastMedal() { return 0; }
    virtual bool lastScoreWasNewHigh() { return false; }
    virtual bool lastMedalWasFresh() { return false; }
    virtual bool hasFreshMedalException() { return false; }
    virtual void clearFreshMedalException() {}
    virtual int getBoostException() { return 0; }
    virtual std::wstring getBoostExceptionMessage() { return {}; }
    virtual void clearBoostException() {}
    virtual bool hasNews() { return false; }
    virtual std::wstring getNewsText() { return {}; }
    virtual std::wstring getClientUpdateMessage() { return {}; }
    virtual bool hasCoinAward() { return false; }
    virtual int getCoinAward() { return 0; }
    virtual std::wstring getCoinAwardMessage() { return {}; }
    virtual void clearCoinAward() {}
    virtual int coinsLocalLimit() { return 0; }
    virtual bool coinsLocalLimitException() { return false; }
    virtual void clearCoinsLocalLimitException() {}
    virtual int xpLocalLimit() { return 0; }
    virtual bool xpLocalLimitException() { return false; }
    virtual void clearXpLocalLimitException() {}
    virtual bool boostShoppeIsOpen() { return false; }
    virtual std::wstring boostShoppeMessage() { return {}; }
    virtual int getPriceForBoost(int) { return 0; }
    virtual int getRechargeForBoost(int) { return 0; }
    virtual int getChargesForBoost(int) { return 0; }
    virtual int getWeightForBoost(int) { return 0; }
    virtual std::wstring boostBuyReason(int) { return {}; }
    virtual bool boostSlotAvailable() { return false; }
    virtual bool canBuyBoost(int) { return false; }
    virtual bool buyBoost(int) { return false; }
    virtual bool canSellBoost(int) { return false; }
    virtual bool sellBoost(int) { return false; }
    virtual void refreshCoinBalance() {}
    virtual int getCoinBalance() { return 0; }
    virtual void setVersion(int) {}
    virtual int getVersion() { return 0; }
    virtual bool RefreshProducts() { return false; }
    virtual void NotifyBuyingCoin() {}
    virtual void NotifyBuyCoinCancel() {}
    virtual void ProcessSavedTransaction() {}
    virtual void InitAuditTrail() {}
    // The purchase with this store transaction identifier is saved on disk
    // for validation: the store may forget it.
    virtual bool PurchaseSaved(const std::string& /*orderId*/) { return false; }
    virtual int GetCoinProductCount() { return 0; }
    virtual std::wstring GetCoinProductID(int) { return {}; }
    virtual std::wstring GetCoinProductTitle(int) { return {}; }
    virtual std::wstring GetCoinProductDesc(int) { return {}; }
    virtual std::wstring GetCoinProductPrice(int) { return {}; }
    virtual int GetLocalUserRank() { return 0; }
    virtual int GetUserRank(int) { return 0; }
    virtual long long GetUserXP(int) { return 0; }
    virtual int ConvertXPToRank(long /*long*/) { return 0; }
    virtual long long GetRankXp(int) { return 0; }
    virtual long long GetRankXpToNextRank(int) { return 0; }
    virtual bool LeveledUp() { return false; }
    virtual void ClearLeveledUp() {}
    virtual bool HandleOpenURLRequest(const char* /*url*/) { return false; }
    virtual bool AttemptingLogin() { return false; }
    virtual void CancelLogin() {}
    virtual void SpawnRaregemImmediately() {}
    virtual void GetRaregemChances(int&, int&, int&) {}
    virtual bool RaregemHarvastable() { return false; }
    virtual bool HarvestRareGem(const int&) { return false; }
    virtual void DestroyRareGem() {}
    virtual int RareGemDiceRoll() { return 0; }
    virtual int GetRareGemLastOffered() { return 0; }
    virtual void ClearRareGemLastOffered() {}
    virtual int GetRareGemOwned() { return 0; }
    virtual void ClearRareGemOwned() {}
    virtual int GetRaregemTurnToGenerate() { return 0; }
    virtual std::string GetVevarezWinner() { return {}; }
    virtual int GetVevarezPayoutAmountByID(std::string) { return 0; }
    virtual std::vector<std::string> GetPayoutTableIDs() { return {}; }
    virtual void updateStatus() {}
};

} // namespace Nuzo
