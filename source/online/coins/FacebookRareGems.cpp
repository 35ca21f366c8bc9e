// Rare gems in the online service: when one is due, which is offered,
// harvesting and discarding it, and the Vevarez Iriri's payouts.
#include "source/online/service/FacebookImpl.h"

#include "source/online/CoinFigures.h"

#include <cstdlib>

namespace Nuzo {

void FacebookImpl::SpawnRaregemImmediately() {
    mCache->mRGDelayThreshold = -1;
    mCache->mRGDelayCounter = -1;
}

void FacebookImpl::GetRaregemChances(int& min, int& max, int& weight) {
    min = mCache->mRGChanceMin;
    max = mCache->mRGChanceMax;
    weight = mCache->mRGWeight;
}

int FacebookImpl::RareGemDiceRoll() {
    std::vector<int> candidates;
    for (int gem = 5; gem <= 7; ++gem) {
        // The server's weights are outside input: a huge one must not make
        // a huge list, so each counts at most this many times.
        constexpr int kMaxWeight = 1000;
        int weight = std::min(getWeightForBoost(gem), kMaxWeight);
        for (int i = 0; i < weight; ++i) candidates.push_back(gem);
    }
    // Without any weight there is nothing to choose from: no gem.
    int pick = candidates.empty() ? 0 : candidates[static_cast<size_t>(random()) % candidates.size()];
    mCache->mRGLastOffered = pick;
    return pick;
}

bool FacebookImpl::HarvestRareGem(const int& gem) {
    if (!buyBoost(gem)) return false;
    mCache->mRGOwned = gem;
    DestroyRareGem();
    // Paid for with coins: the gem stays the player's whenever the run ends.
    save();
    return true;
}

void FacebookImpl::DestroyRareGem() {
    ClearRareGemLastOffered();
    mCache->generateNewRareGemThreshold();
}

int FacebookImpl::GetVevarezPayoutAmountByID(std::string id) {
    if (mCache->mVevarezPayoutTable.empty()) return -1;
    auto found = mCache->mVevarezPayoutTable.find(id);
    if (found == mCache->mVevarezPayoutTable.end()) return 0;
    // The board counts the coins down from it: a figure (CoinFigures.h).
    return CoinFigure(std::strtoll(found->second.c_str(), nullptr, 10));
}

std::vector<std::string> FacebookImpl::GetPayoutTableIDs() {
    std::vector<std::string> ids;
    for (const auto& [id, amount] : mCache->mVevarezPayoutTable) ids.push_back(id);
    return ids;
}

} // namespace Nuzo
