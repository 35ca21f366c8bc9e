#pragma once
// The one-minute board's short-lived particles: explosion puffs where gems
// blow up, coloured shards that fly off destroyed gems, and the lightning's
// sparkles. The manager owns them, grouped by kind so that each kind draws
// in one run, updates them once per game update and drops the ended ones.
// They are cosmetic: their random draws come from the shared generator and
// nothing in the game reads them.

#include "NuzoAppFramework/geometry/Color.h"

#include <map>
#include <memory>

namespace Nuzo {

class EffectsManager;
class Graphics;

class EffectLmx3 {
public:
    enum Kind { KIND_PUFF = 0, KIND_SHARD = 2, KIND_SPARKLE = 3 };

    explicit EffectLmx3(int kind);

    int mKind;
    float mX = 0, mY = 0, mZ = 0;
    float mDX = 0, mDY = 0, mDZ = 0;
    float mDXMult = 1, mDYMult = 1, mDZMult = 1;
    float mGravity = 0;
    int mFrame = 0;
    float mDelay = 0;
    float mDamping = 1;
    float mAlpha = 1;
    float mDAlpha = -0.01f;
    float mMaxAlpha = 1;
    float mScale = 1, mDScale = 0, mMinScale = 0, mMaxScale = 10000;
    Color mColor = Color(255, 255, 255);
    int mUpdateInterval = 1;
    bool mDeleted = false;
    EffectsManager* mManager = nullptr;
};

class EffectsManager {
public:
    EffectsManager() = default;
    EffectsManager(const EffectsManager&) = delete;
    EffectsManager& operator=(const EffectsManager&) = delete;

    std::unique_ptr<EffectLmx3> AllocEffect(int kind) { return std::make_unique<EffectLmx3>(kind); }
    void AddEffect(std::unique_ptr<EffectLmx3> effect);
    // One update of every effect; ended ones are deleted.
    void Update();
    // Draws every effect in grid pixels; the caller has translated to the grid.
    void Draw(Graphics* g) const;
    void Clear();
    std::size_t Count() const { return mEffects.size(); }
    std::size_t Count(int kind) const { return mEffects.count(kind); }

    std::multimap<int, std::unique_ptr<EffectLmx3>> mEffects;
    int mUpdateCnt = 0;
    // Opacity of every particle drawn, 0 to 1: the board gives way to its
    // pause cover with it.
    float mAlpha = 1;

private:
    // One update of one effect; false when it has ended.
    bool Step(EffectLmx3& e) const;
};

} // namespace Nuzo
