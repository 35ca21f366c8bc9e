#pragma once
// The online service as the application sees it, and the offline stand-in
// that answers until the real service exists: always offline, no awards, no
// exceptions, nothing to save. A listener added hears the current state at
// once, as it will from the real service.

#include "source/online/FacebookInterface.h"

#include <vector>

namespace Nuzo {

class ZorORAre;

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
