// The board's particles: the puffs that spiral out of a blast and the shards
// that fly off a destroyed gem. Cosmetic only: the shared generator picks
// their scatter, and no game decision reads them.

#include "source/turbo/CBoardLmx3.h"
#include "source/turbo/TurboColors.h"

#include <cmath>
#include <cstdlib>

namespace Nuzo {

namespace {

// The puff step of a blast by how many blast points it has; one point here.
constexpr float kExplodeIncs[16] = {1.0f, 0.9f, 0.85f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f,
                                    0.3f, 0.28f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f};

} // namespace

void CBoardLmx3::AddBlastPuffs(int cx, int cy) {
    float acc = 0;
    const float step = kExplodeIncs[1];
    for (int i = 0; i < 80; ++i) {
        acc += step;
        if (acc < 1)
            continue;
        acc -= 1;
        const int r = static_cast<int>(i * 0.5);
        const double turn = (CosmeticRand() % 100) / 800.0 + i * 0.503;
        const int a = std::abs(static_cast<int>(turn * kTrigTableSize / 6.28318) % kTrigTableSize);
        auto puff = mEffectsManager.AllocEffect(EffectLmx3::KIND_PUFF);
        puff->mX = static_cast<float>(static_cast<int>(r * COS_TAB[a]) + cx);
        puff->mY = static_cast<float>(static_cast<int>(r * SIN_TAB[a]) + cy);
        puff->mDelay = static_cast<float>(r / 10);
        mEffectsManager.AddEffect(std::move(puff));
    }
}

void CBoardLmx3::CreateGemShards(const CPieceLmx3* gem, float x, float y) {
    const int cx = static_cast<int>(gem->mX + 20);
    const int cy = static_cast<int>(gem->mY + 20);
    float px = (static_cast<float>(cx) - x) * 0.01f;
    float py = (static_cast<float>(cy) - y) * 0.01f;
    if (px == 0)
        py *= 2;
    if (py == 0)
        px *= 2;
    for (int i = 0; i < 5; ++i) {
        auto shard = mEffectsManager.AllocEffect(EffectLmx3::KIND_SHARD);
        shard->mColor = AllGemColorOf(gem->mColor);
        const float a = i * 0.503f + (CosmeticRand() % 100) / 800.0f;
        const float s = 0.6f + 0.6f * std::fabs(GetRandFloat());
        shard->mDX = px + s * std::cos(a);
        shard->mDY = py + s * std::sin(a) - 0.9375f;
        if (px == 0 && py == 0) {
            // Blown from its own centre: a spiral from just right of and below it.
            shard->mX = static_cast<float>(static_cast<int>(1.2f * i * shard->mDX) + cx + 14);
            shard->mY = static_cast<float>(static_cast<int>(1.2f * i * shard->mDY) + cy + 10);
        } else {
            const float b = 3.14159f * GetRandFloat();
            const int r = static_cast<int>(24 * GetRandFloat());
            shard->mX = static_cast<float>(cx + static_cast<int>(r * std::cos(b)));
            shard->mY = static_cast<float>(cy + static_cast<int>(r * std::sin(b)));
            const float d = std::atan2(shard->mY - static_cast<float>(cy), shard->mX - static_cast<float>(cx)) +
                            0.3f * GetRandFloat();
            const float k = 3.5f + std::fabs(GetRandFloat());
            shard->mDX = k * std::cos(d);
            shard->mDY = k * std::sin(d) - 2.0f;
            shard->mDamping = 0.98f + 0.005f * GetRandFloat();
        }
        shard->mGravity = 0.06f;
        shard->mDAlpha = -0.0025f * (4 + 2 * std::fabs(GetRandFloat()));
        mEffectsManager.AddEffect(std::move(shard));
    }
}

} // namespace Nuzo
