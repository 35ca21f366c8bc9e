#pragma once
// The online service as the application sees it, and the offline stand-in
// that answers until the real service exists: always offline, no awards, no
// exceptions, nothing to save. A listener added hears the current state at
// once, as it will from the real service.

#include "source/standins/FacebookListener.h"

#include <vector>

namespace Nuzo {

class Image;
class ZorORAre;

class FacebookInterface {
public:
    virtual ~FacebookInterface() = default;

    // Adds the listener once and tells it the connection and status at once.
    virtual void addListener(FacebookListener* listener) = 0;
    virtual void removeListener(FacebookListener* listener) = 0;
    // Resumes after start-up; true when the social-network session is valid.
    virtual bool resume() = 0;
    virtual bool isConnected() const = 0;
    virtual FacebookStatus getStatus() const = 0;
    // Archives the online cache when one is loaded.
    virtual void save() = 0;
    // True when the service took the launch URL.
    virtual bool HandleOpenURLRequest(const char* url) = 0;

    // What the application's routing and life cycle read.
    virtual bool networkIsReachable() = 0;
    virtual void requestSessionHandshake() = 0;
    virtual bool desireSessionHandshake() = 0;
    virtual bool needSessionHandshake() = 0;
    virtual bool needClientUpdate() = 0;
    virtual bool hasFreshMedalException() = 0;
    virtual void clearFreshMedalException() = 0;
    virtual int getBoostException() = 0;
    virtual bool hasCoinAward() = 0;
    virtual bool coinsLocalLimitException() = 0;
    virtual void clearCoinsLocalLimitException() = 0;
    virtual bool xpLocalLimitException() = 0;
    virtual void clearXpLocalLimitException() = 0;
    virtual int getCoinBalance() = 0;
    // Asks the game server for the store's products; false when it cannot.
    virtual bool RefreshProducts() = 0;
    virtual bool AttemptingLogin() = 0;
    virtual void CancelLogin() = 0;
    // The player's entry in the cached leaderboard and an entry's picture
    // (null when out of range or without one).
    virtual int getLeaderboardRank() = 0;
    virtual Image* getLeaderboardPicture(int index) = 0;
};

class OfflineFacebookInterface : public FacebookInterface {
public:
    void addListener(FacebookListener* listener) override;
    void removeListener(FacebookListener* listener) override;
    bool resume() override { return false; }
    bool isConnected() const override { return false; }
    FacebookStatus getStatus() const override { return FB_OFFLINE; }
    void save() override {}
    bool HandleOpenURLRequest(const char*) override { return false; }
    bool networkIsReachable() override { return false; }
    void requestSessionHandshake() override {}
    bool desireSessionHandshake() override { return false; }
    bool needSessionHandshake() override { return false; }
    bool needClientUpdate() override { return false; }
    bool hasFreshMedalException() override { return false; }
    void clearFreshMedalException() override {}
    int getBoostException() override { return 0; }
    bool hasCoinAward() override { return false; }
    bool coinsLocalLimitException() override { return false; }
    void clearCoinsLocalLimitException() override {}
    bool xpLocalLimitException() override { return false; }
    void clearXpLocalLimitException() override {}
    int getCoinBalance() override { return 0; }
    // Offline there is no product list to ask for.
    bool RefreshProducts() override { return false; }
    bool AttemptingLogin() override { return false; }
    void CancelLogin() override {}
    int getLeaderboardRank() override { return -1; }
    Image* getLeaderboardPicture(int) override { return nullptr; }

    const std::vector<FacebookListener*>& Listeners() const { return mListeners; }

private:
    std::vector<FacebookListener*> mListeners;
};

FacebookInterface* createFacebookInterface(ZorORAre* app);

} // namespace Nuzo
