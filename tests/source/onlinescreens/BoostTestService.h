#pragma once
// The hub's test service with a boost table the tests set: prices, charges
// per purchase and charges held, the shop's state, and purchases and rare
// gem calls it records. buyBoost follows the real service's rule (enough
// coins, no charges held) and refuses the boost a test names.

#include "tests/source/onlinescreens/HubTestService.h"

#include <array>
#include <string>
#include <vector>

namespace ZrTest {

class BoostTestService : public HubTestService {
public:
    static constexpr int kEntries = 8; // five boosts and three rare gems
    static constexpr size_t kBoosts = 5;
    static constexpr int kMaxHeld = 3;

    BoostTestService() {
        price = {100, 200, 300, 400, 500, 1000, 2000, 3000};
        recharge.fill(3);
        charges.fill(0);
        boostShopOpen = true;
    }
    int getPriceForBoost(int n) override { return Known(n) ? price[static_cast<size_t>(n)] : 0; }
    int getRechargeForBoost(int n) override { return Known(n) ? recharge[static_cast<size_t>(n)] : 0; }
    int getChargesForBoost(int n) override { return Known(n) ? charges[static_cast<size_t>(n)] : 0; }
    bool buyBoost(int n) override {
        bought.push_back(n);
        if (!Known(n) || n == refused || coins < getPriceForBoost(n) || charges[static_cast<size_t>(n)] > 0) return false;
        coins -= getPriceForBoost(n);
        charges[static_cast<size_t>(n)] = getRechargeForBoost(n);
        return true;
    }
    // As the real service: a slot is free while fewer than three of the
    // five boosts hold charges.
    bool boostSlotAvailable() override {
        int held = 0;
        for (size_t n = 0; n < kBoosts; ++n) held += charges[n] > 0 ? 1 : 0;
        return held < kMaxHeld;
    }
    std::wstring boostBuyReason(int) override { return L"The Boost server said no."; }
    bool HarvestRareGem(const int& gem) override {
        harvested.push_back(gem);
        if (!buyBoost(gem)) return false;
        owned = gem;
        return true;
    }
    void DestroyRareGem() override { ++destroyed; }
    int GetRareGemOwned() override { return owned; }
    void ClearRareGemOwned() override { owned = 0; }
    int GetRareGemLastOffered() override { return lastOffered; }
    void ClearRareGemLastOffered() override { lastOffered = 0; }
    bool PostRareGemShare() override {
        ++posts;
        return true;
    }
    // A new boost listener hears the shop and the balance at once, as from
    // the real service.
    void addBoostListener(Nuzo::BoostListener* listener) override {
        HubTestService::addBoostListener(listener);
        listener->boostShoppeOpened(boostShopOpen);
        listener->coinBalanceChanged(coins);
    }
    // Tells every listener of a new status, as the service does.
    void Announce(Nuzo::FacebookStatus next) {
        status = next;
        for (Nuzo::FacebookListener* listener : std::vector<Nuzo::FacebookListener*>(listeners))
            listener->facebookStatus(next);
    }

    std::array<int, kEntries> price{}, recharge{}, charges{};
    int refused = -1; // the boost the server side refuses to sell
    int owned = 0, lastOffered = 0, destroyed = 0, posts = 0;
    std::vector<int> bought, harvested;

private:
    static bool Known(int n) { return n >= 0 && n < kEntries; }
};

} // namespace ZrTest
