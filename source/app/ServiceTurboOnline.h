#pragma once
// The one-minute board's view of the online service: each call goes to the
// application's service as it is at the moment of the call, so a service
// made after the board or replaced later is the one that answers. Only used
// while the application has a service.

#include "source/turbo/TurboServices.h"

namespace Nuzo {

class FacebookInterface;
class ZorORAre;

class ServiceTurboOnline : public TurboOnline {
public:
    explicit ServiceTurboOnline(ZorORAre& app) : mApp(app) {}

    void beginGame(int& mask, int& count) override;
    void endGame(int score, int coinsEarned, bool completed, const char* stats) override;
    int getCoinBalance() override;
    int getChargesForBoost(int bit) override;
    int getRechargeForBoost(int bit) override;
    void ClearRareGemOwned() override;
    std::vector<std::string> GetPayoutTableIDs() override;
    int GetVevarezPayoutAmountByID(const std::string& id) override;
    std::string GetVevarezWinner() override;

private:
    FacebookInterface& Service();

    ZorORAre& mApp;
};

} // namespace Nuzo
