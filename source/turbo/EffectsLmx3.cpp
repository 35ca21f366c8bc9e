/*
 * Moves, animates, ends and draws the board's particles. The constructor gives each kind its
 * random start, AddEffect hands the particle to the manager, and Update runs Step on each one and
 * erases those for which it returns false. All particles share the manager's update count, so
 * their frame changes fall on the same updates whatever their age.
 */
#include "source/turbo/EffectsLmx3.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/graphics/GlStateCache.h"
#include "source/board/Board.h"

#include <cmath>

namespace Nuzo {

namespace {
constexpr int kPuffFrames = 20;
constexpr int kShardFrames = 40;
constexpr int kSparkleFrames = 14;
} // namespace

EffectLmx3::EffectLmx3(int kind) : mKind(kind) {
    if (kind == KIND_SHARD) {
        // Step reads 0 as an interval of 1.
        mUpdateInterval = 0;
        mFrame = CosmeticRand() % kShardFrames;
        mDamping = 1.0f;
        // Between the random part and the fixed 0.005, even the slowest shard fades from 1 to 0 in
        // about 200 updates.
        mDAlpha = -0.01f * std::fabs(GetRandFloat()) - 0.005f;
    } else if (kind == KIND_SPARKLE) {
        mUpdateInterval = 3 + CosmeticRand() % 4;
        mDX = ((CosmeticRand() % 20) * 0.1f - 1) * 480 / 1024;
        mDY = (CosmeticRand() % 50) * 0.1f * 480 / 1024;
    }
}

void EffectsManager::Clear() { mEffects.clear(); }

void EffectsManager::AddEffect(std::unique_ptr<EffectLmx3> effect) {
    effect->mManager = this;
    // The key is fixed here: Draw goes by the key and Step by mKind, so mKind must not change
    // afterwards.
    const int kind = effect->mKind;
    mEffects.emplace(kind, std::move(effect));
}

void EffectsManager::Update() {
    ++mUpdateCnt;
    for (auto it = mEffects.begin(); it != mEffects.end();) {
        if (Step(*it->second)) {
            ++it;
            continue;
        }
        it = mEffects.erase(it);
    }
}

bool EffectsManager::Step(EffectLmx3& e) const {
    const int n = mUpdateCnt;
    const int u = e.mUpdateInterval == 0 ? 1 : e.mUpdateInterval;
    // Speeds are per interval, not per update: with u = 4 and mDX = 0.4 the particle moves 0.1
    // each update.
    e.mX += e.mDX / static_cast<float>(u);
    e.mY += e.mDY / static_cast<float>(u);
    e.mZ += e.mDZ / static_cast<float>(u);
    if (n % u == 0) {
        e.mDX *= e.mDXMult;
        e.mDY = (e.mDY + e.mGravity) * e.mDYMult;
        e.mDZ *= e.mDZMult;
        e.mAlpha += e.mDAlpha;
        e.mScale += e.mDScale;
    }
    bool ended = false;
    switch (e.mKind) {
    case EffectLmx3::KIND_PUFF:
        if (e.mDelay > 0)
            e.mDelay -= 1;
        else if (n % 2 == 0 && ++e.mFrame >= kPuffFrames)
            ended = true;
        break;
    case EffectLmx3::KIND_SHARD:
        if (n % 2 == 0)
            e.mFrame = (e.mFrame + 1) % kShardFrames;
        e.mDX *= e.mDamping;
        e.mDY *= e.mDamping;
        break;
    case EffectLmx3::KIND_SPARKLE:
        e.mDX *= 0.98f;
        e.mDY *= 0.98f;
        if (n % u == 0)
            e.mFrame = (e.mFrame + 1) % kShardFrames;
        // Ends after 14 frame steps, so the wrap at 40 isn't reached from frame 0.
        ended = e.mFrame >= kSparkleFrames;
        break;
    default: break;
    }
    // Shrinking below the minimum ends the effect, while growing past the maximum is just held
    // there.
    if (e.mScale < e.mMinScale) {
        e.mScale = e.mMinScale;
        ended = true;
    } else if (e.mScale > e.mMaxScale) {
        e.mScale = e.mMaxScale;
    }
    // Rising past the maximum ends the effect too; starting exactly at it does not.
    if (e.mAlpha > e.mMaxAlpha) {
        e.mAlpha = e.mMaxAlpha;
        ended = true;
    } else if (e.mAlpha <= 0) {
        ended = true;
    }
    return !ended;
}

void EffectsManager::Draw(Graphics* g) const {
    const auto faded = [this](Color color) {
        // This is the manager's opacity; an effect's own mAlpha decides in Step when it ends.
        color.mAlpha = static_cast<int>(color.mAlpha * mAlpha);
        return color;
    };
    g->SetColorizeImages(true);
    // The map runs in key order, so puffs lie under shards and shards under sparkles.
    for (const auto& [kind, e] : mEffects) {
        switch (kind) {
        case EffectLmx3::KIND_PUFF:
            // Frame 0 is the wait before the puff starts: nothing shows.
            if (e->mFrame <= 0)
                break;
            g->SetDrawMode(DRAW_MODE_ADDITIVE);
            g->SetColor(faded(Color::White));
            g->DrawImageCel(IMAGE_EXPLOSION, static_cast<int>(e->mX - 18.75f), static_cast<int>(e->mY - 18.75f),
                            e->mFrame);
            g->SetDrawMode(DRAW_MODE_NORMAL);
            break;
        case EffectLmx3::KIND_SHARD:
            g->SetColor(faded(e->mColor));
            g->DrawImageCel(IMAGE_SHARD, static_cast<int>(e->mX), static_cast<int>(e->mY), e->mFrame);
            break;
        case EffectLmx3::KIND_SPARKLE:
            g->SetDrawMode(DRAW_MODE_ADDITIVE);
            g->SetColor(faded(e->mColor));
            g->DrawImageCel(IMAGE_SPARKLE, static_cast<int>(e->mX) - 9, static_cast<int>(e->mY) - 9, e->mFrame);
            g->SetDrawMode(DRAW_MODE_NORMAL);
            break;
        default: break;
        }
    }
    g->SetColorizeImages(false);
}

} // namespace Nuzo
