// The board's particles and shake: gem fragments, sparks and flashes thrown
// by blasts and lightning-struck gems, their motion each tick, the screen
// shake of a chain of blasts, and the drawing of particles and bolts. All
// randomness here is cosmetic and never touches the board's own generator.

#include "source/board/CBoardLmx2.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/GlStateCache.h"
#include "source/board/GemColorTables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Nuzo {

namespace {

constexpr int kShardCels = 40;
constexpr int kSparkLastCel = 14;
constexpr int kFlashLastCel = 20;

// Gives 0 to modulus - 1 for a non-negative random number; the modulus must not be 0.
int R(int modulus) { return CosmeticRand() % modulus; }

// Thinning rate of a blast's particles by the number of gems it took.
constexpr double kThinning[9] = {1.0, 0.98, 0.95, 0.93, 0.9, 0.88, 0.84, 0.8, 0.75};

// The thinned emitter: each call adds the rate and says whether a particle
// is due.
struct Thinner {
    double rate;
    // The remainder carries over between calls, which spreads the gaps evenly. At rate 0.75 the
    // first call gives nothing, the next three give a particle each, and the cycle repeats. The
    // rate should not exceed 1, as one call can release just one particle.
    double acc = 0;
    bool Due() {
        acc += rate;
        if (acc < 1)
            return false;
        acc -= 1;
        return true;
    }
};

std::unique_ptr<Shard> NewFragment(float centreX, float centreY, float fromX, float fromY, int color, double speed,
                                   double spread) {
    auto shard = std::make_unique<Shard>();
    // Points from the origin of the blast through the fragment, so pieces fly outwards. When both
    // points coincide atan2 gives 0 and the piece heads right.
    const double d = std::atan2(centreY - fromY, centreX - fromX);
    shard->mKind = Shard::KIND_FRAGMENT;
    shard->mTint = GemColorOf(color);
    // A fragment stores its drawing corner, already moved by 7, whereas a spark stores its centre
    // and is moved by 9 when drawn. Keep the two conventions apart when changing either.
    shard->mX = centreX - 7;
    shard->mY = centreY - 7;
    shard->mDX = static_cast<float>(std::cos(d) * speed + (R(100) / 100.0 - 0.5) * spread);
    // The jitter runs from -1.0 to -0.01 times the spread, not evenly around zero as for x, so
    // fragments get an upward kick before gravity takes over.
    shard->mDY = static_cast<float>(std::sin(d) * speed + (R(100) / 100.0 - 1.0) * spread);
    shard->mFrame = R(kShardCels);
    // Must be at least 1, because UpdateEffects takes the tick count modulo this value. Here it is
    // 1 to 4, so fragments tumble at different speeds.
    shard->mFrameTicks = R(4) + 1;
    return shard;
}

std::unique_ptr<Shard> NewSpark(int x, int y, float dx, float dy) {
    auto spark = std::make_unique<Shard>();
    spark->mKind = Shard::KIND_SPARK;
    spark->mX = static_cast<float>(x);
    spark->mY = static_cast<float>(y);
    spark->mDX = dx;
    spark->mDY = dy;
    spark->mFrameTicks = R(4) + 3;
    return spark;
}

std::unique_ptr<Effect> NewFlash(int x, int y, int delay) {
    auto flash = std::make_unique<Effect>();
    flash->mX = x;
    flash->mY = y;
    flash->mDelay = delay;
    return flash;
}

// Removes entry i by moving the last entry into its place.
template <typename T>
void RemoveUnordered(std::vector<std::unique_ptr<T>>& list, size_t i) {
    // Constant time, but the list order changes. When i is the last entry it is moved onto itself,
    // which leaves a unique_ptr intact, and then popped.
    list[i] = std::move(list.back());
    list.pop_back();
}

} // namespace

void CBoardLmx2::EmitBlastEffects(int centreX, int centreY, const std::vector<FragmentSource>& sources) {
    // The table is indexed by the number of gems, with 8 or more sharing the last rate. One
    // thinner serves both fragments and sparks: three gems make 30 + 14 = 44 calls at 0.93, which
    // yields 40 particles.
    Thinner thin{kThinning[std::min<size_t>(sources.size(), 8)]};
    for (const FragmentSource& source : sources) {
        for (int j = 0; j < 10; ++j) {
            if (!thin.Due())
                continue;
            // Successive particles wind outwards in a spiral, with up to about 0.25 radians of
            // jitter; the radius grows from 0 to 10 pixels over the ten steps.
            const double angle = j * 0.906 + R(100) / 400.0;
            const int radius = static_cast<int>(j * 1.21875);
            const int px = source.x + static_cast<int>(radius * std::cos(angle));
            const int py = source.y + static_cast<int>(radius * std::sin(angle));
            mShards.push_back(NewFragment(static_cast<float>(px), static_cast<float>(py),
                                          static_cast<float>(centreX), static_cast<float>(centreY), source.color,
                                          1.4, 1.2));
        }
    }
    for (int j = 0; j < 14; ++j) {
        if (!thin.Due())
            continue;
        const double angle = j * 0.906 + R(100) / 400.0;
        // The inner cast makes this a step: 2 pixels for j up to 10, then 3. The launch speed is
        // 0.75 of it, so sparks leave at 1.5 or 2.25 pixels per tick.
        const int radius = static_cast<int>(static_cast<int>(j * 0.094) + 2.53);
        mShards.push_back(NewSpark(centreX + static_cast<int>(radius * std::cos(angle)),
                                   centreY + static_cast<int>(radius * std::sin(angle)),
                                   static_cast<float>(radius * std::cos(angle) * 0.75),
                                   static_cast<float>(radius * std::sin(angle) * 0.75)));
    }
    Thinner flashes{0.9};
    for (int j = 0; j < 80; ++j) {
        if (!flashes.Due())
            continue;
        const int e = static_cast<int>(j * 0.5);
        const double angle = j * 0.503 + R(100) / 800.0;
        // The delay grows with the distance, from 0 at the centre to 3 ticks at the rim, so the
        // flash spreads outwards.
        mEffects.push_back(NewFlash(centreX + static_cast<int>(e * std::cos(angle)),
                                    centreY + static_cast<int>(e * std::sin(angle)), e / 10));
    }
}

void CBoardLmx2::StartBlastShake() {
    if (mExtraExplosions <= 0)
        return;
    // Both values grow with the chain and hit their caps at four extra explosions. One extra gives
    // an amount of 1.4 and a scale of 2.45. The amount also sets how long the shake lasts, since
    // UpdateShake wears it down.
    mShakeAmount = std::min(1.2f + 0.2f * static_cast<float>(mExtraExplosions), 2.0f);
    mShakeScale = std::min(1.25f + 1.2f * static_cast<float>(mExtraExplosions), 6.0f);
}

void CBoardLmx2::EmitHyperCubeSparks(const CPieceLmx2& cube) {
    const int cx = mGridRect.mX + static_cast<int>(cube.mX) + 20;
    const int cy = mGridRect.mY + static_cast<int>(cube.mY) + 20;
    for (int j = 0; j < 100; ++j) {
        const double angle = j * 0.16 + R(100) / 400.0;
        // The radius climbs from 2 to 12 pixels along the spiral, and because the speed is a
        // random 0.1 to 0.32 of it, outer sparks tend to fly faster. The extra -1.0 on y lifts
        // them all.
        const int radius = static_cast<int>(static_cast<int>(j * 0.11) + 2.5);
        const double c = std::cos(angle), s = std::sin(angle);
        std::unique_ptr<Shard> spark =
            NewSpark(cx + static_cast<int>(radius * c), cy + static_cast<int>(radius * s),
                     static_cast<float>(radius * c * (R(100) / 450.0 + 0.1)),
                     static_cast<float>(radius * s * (R(100) / 450.0 + 0.1) - 1.0));
        // Each spark starts at its own hue; with the cycle flag set, UpdateEffects rewrites the
        // tint every tick.
        spark->mHue = R(256);
        spark->mHueCycle = true;
        mShards.push_back(std::move(spark));
    }
}

void CBoardLmx2::EmitStruckGemEffects(const CPieceLmx2& gem, int col, int row) {
    // Flashes sit on the cell itself, while the fragments below start around the gem's current
    // position, which differs while it is falling. They are still thrown away from the cell
    // centre.
    const int cx = mGridRect.mX + col * 40 + 20;
    const int cy = mGridRect.mY + row * 40 + 20;
    for (int j = 0; j < 10; ++j) {
        const int e = static_cast<int>(j * 0.48);
        const double angle = j * 0.503 + R(100) / 800.0;
        // The radius reaches 4 at most, so the integer division gives no delay and all ten flashes
        // start together.
        mEffects.push_back(NewFlash(cx + static_cast<int>(e * std::cos(angle)),
                                    cy + static_cast<int>(e * std::sin(angle)), e / 10));
    }
    if (gem.IsHyperCube())
        return;
    const int gx = mGridRect.mX + static_cast<int>(gem.mX) + 20;
    const int gy = mGridRect.mY + static_cast<int>(gem.mY) + 20;
    for (int j = 0; j < 18; ++j) {
        const double angle = j * 0.906 + R(100) / 400.0;
        const int radius = static_cast<int>(j * 1.22);
        const int px = gx + static_cast<int>(radius * std::cos(angle));
        const int py = gy + static_cast<int>(radius * std::sin(angle));
        mShards.push_back(NewFragment(static_cast<float>(px), static_cast<float>(py), static_cast<float>(cx),
                                      static_cast<float>(cy), gem.mColor, 1.17, 0.89));
    }
}

void CBoardLmx2::UpdateEffects() {
    const int now = mUpdateCount;
    for (size_t i = 0; i < mShards.size();) {
        Shard* s = mShards[i].get();
        if (s->mHueCycle) {
            // Steps of 8 take the hue once round in 32 ticks.
            s->mHue = (s->mHue + 8) % 256;
            s->mTint = Color(mServices.HSLToRGB(s->mHue, 255, 128));
        }
        if (s->mKind == Shard::KIND_SPARK) {
            // Sparks are slowed by drag and pulled by less than half the gravity of fragments, so
            // they hang in the air while fragments drop in a plain arc.
            s->mDX *= 0.98f;
            s->mDY = s->mDY * 0.98f + s->mGravity * 0.0328125f;
        } else {
            s->mDY += s->mGravity * 0.0703125f;
        }
        s->mX += s->mDX;
        s->mY += s->mDY;
        // The test uses the shared tick count, so shards with the same mFrameTicks change cel on
        // the same tick.
        if (now % s->mFrameTicks == 0)
            s->mFrame = (s->mFrame + 1) % kShardCels;
        // A fragment lives until it passes the bottom edge, even if it has drifted off to a side.
        // A spark also ends at its last cel, well before the cel count would wrap.
        const bool gone = s->mY >= static_cast<float>(mHeight) ||
                          (s->mKind == Shard::KIND_SPARK && s->mFrame >= kSparkLastCel);
        if (gone)
            RemoveUnordered(mShards, i); // the moved-in last entry is processed next
        else
            ++i;
    }
    for (size_t i = 0; i < mEffects.size();) {
        Effect* e = mEffects[i].get();
        // A waiting flash stays on its starting cel, and DrawEffects skips cel 0, so it is
        // invisible until the delay has run out. After that it advances on even ticks.
        if (e->mDelay > 0)
            --e->mDelay;
        else if (now % 2 == 0)
            ++e->mFrame;
        if (e->mFrame >= kFlashLastCel)
            RemoveUnordered(mEffects, i);
        else
            ++i;
    }
}

void CBoardLmx2::UpdateShake() {
    if (mShakeAmount > 0) {
        if (mUpdateCount % 3 == 0) {
            // The amount drops by 0.1 every third tick, so a shake from the cap of 2.0 dies out in
            // about 60 ticks, with each offset held for three. At the caps the first size is 1.9 *
            // 6 = 11.4, an offset of up to 11 pixels either way.
            mShakeAmount = std::max(0.0f, mShakeAmount - 0.1f);
            const float size = mShakeAmount * mShakeScale;
            mShakeX = static_cast<int>(size * ((random() % 2000 - 1000) / 1000.0f));
            mShakeY = static_cast<int>(size * ((random() % 2000 - 1000) / 1000.0f));
        }
    }
    // Clears the last offset in the same tick that the amount runs out; otherwise the board would
    // stay displaced.
    if (mShakeAmount <= 0) {
        mShakeX = 0;
        mShakeY = 0;
    }
}

void CBoardLmx2::DrawEffects(Graphics* g, bool) {
    for (const auto& s : mShards) {
        g->SetColorizeImages(true);
        g->SetColor(s->mTint);
        if (s->mKind == Shard::KIND_SPARK) {
            g->SetDrawMode(DRAW_MODE_ADDITIVE);
            g->DrawImageCel(IMAGE_SPARKLE, static_cast<int>(s->mX) - 9, static_cast<int>(s->mY) - 9, s->mFrame);
            g->SetDrawMode(DRAW_MODE_NORMAL);
        } else {
            g->DrawImageCel(IMAGE_SHARD, static_cast<int>(s->mX), static_cast<int>(s->mY), s->mFrame);
        }
        g->SetColorizeImages(false);
    }
    for (const auto& e : mEffects) {
        if (e->mFrame <= 0)
            continue;
        g->SetDrawMode(DRAW_MODE_ADDITIVE);
        g->DrawImageCel(IMAGE_EXPLOSION, static_cast<int>(e->mX - 18.75), static_cast<int>(e->mY - 18.75),
                        e->mFrame);
        g->SetDrawMode(DRAW_MODE_NORMAL);
    }
}

void CBoardLmx2::DrawLightning(Graphics* g) {
    for (const auto& bolt : mLightnings) {
        // Full brightness until an age of 0.875, then a linear fade to 0 at age 1. At 0.9375, k is
        // 0.5 and the core grey is 127. Under additive drawing a darker colour adds less light, so
        // dimming works as transparency.
        const float k = std::min((1 - bolt->mAge) * 8, 1.0f);
        g->SetDrawMode(DRAW_MODE_ADDITIVE);
        const Color elect = ElectColorOf(mHyperColor);
        const Color edge(static_cast<int>(elect.mRed * k), static_cast<int>(elect.mGreen * k),
                         static_cast<int>(elect.mBlue * k));
        const int grey = static_cast<int>(k * 255);
        const Color core(grey, grey, grey);
        auto at = [&](int i, int side) {
            const LightningPoint& p = bolt->mPoints[i];
            return TPoint<int>(static_cast<int>(p.mX[side]), static_cast<int>(p.mY[side]));
        };
        // Gives the point 30 percent of the way from a to b. Used from both sides it leaves a core
        // over the middle 40 percent of the bolt: edges at x 0 and 10 give 3 and 7.
        auto mix = [](TPoint<int> a, TPoint<int> b) {
            return TPoint<int>(static_cast<int>(0.7 * a.mX + 0.3 * b.mX), static_cast<int>(0.7 * a.mY + 0.3 * b.mY));
        };
        auto fill = [&](TPoint<int> a, TPoint<int> b, TPoint<int> c, const Color& colour) {
            const TPoint<int> tri[3] = {a, b, c};
            g->SetColor(colour);
            g->PolyFill(tri, 3);
        };
        // Each pair of neighbouring points forms a four-sided segment, filled as two triangles in
        // the edge colour and again, narrower, in the core colour. The last point has no
        // successor, so the loop stops one short.
        for (int i = 0; i + 1 < Lightning::kPointCount; ++i) {
            const TPoint<int> p0 = at(i, 0), q0 = at(i, 1), p1 = at(i + 1, 0), q1 = at(i + 1, 1);
            fill(p0, q1, p1, edge);
            fill(p0, q0, q1, edge);
            const TPoint<int> c1 = mix(q0, p0), c2 = mix(p1, q1), c3 = mix(q1, p1), c4 = mix(p0, q0);
            fill(c1, c2, c3, core);
            fill(c1, c4, c2, core);
        }
        g->SetDrawMode(DRAW_MODE_NORMAL);
    }
}

} // namespace Nuzo
