// Hyper cubes: a swapped hyper cube fires lightning at every gem of the
// colour it was swapped with. Struck gems charge for 67 ticks and burst for
// points (a struck power gem blasts its block); new bolts fork from freshly
// struck gems to the nearest target. Which gem a bolt starts from is drawn
// from the shared generator, which tests seed to replay a game.

#include "source/board/CBoardLmx2.h"

#include "Resources/Resources.h"
#include "source/board/GemColorTables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace Nuzo {

namespace {

// A charge passes 1 on its 67th tick (67 x 0.015 = 1.005). It is fresh for two ticks, at 0.015 and
// 0.03, and no longer at 0.045. A bolt passes age 1 on its 84th tick.
constexpr float kChargePerTick = 0.015f;
constexpr float kFreshCharge = 0.04f;
constexpr float kBoltAgePerTick = 0.012f;

// The smaller of the two offsets counts, so gems in the same row or column are at distance 0.
int CellDistance(const CPieceLmx2* a, const CPieceLmx2* b) {
    return std::min(std::abs(a->mCol - b->mCol), std::abs(a->mRow - b->mRow));
}

} // namespace

// Called by SwapPieces before the pair starts to turn. The other gem is electrified here, so it is
// the first source of bolts and not a target, and its colour decides which gems are struck. The
// cube's mHyperState of 1 holds the lightning state open until it changes.
void CBoardLmx2::StartHyperSwap(CPieceLmx2* cube, CPieceLmx2* other) {
    mIdleTicks = 0;
    mServices.PlaySample(SOUND_ELECTRO_START);
    DoneClearing();
    mHyperColor = other->mColor;
    other->mIsElectrified = true;
    other->mElectricCharge = 0;
    other->mHyperState = 2;
    other->mHyperDelay = 15;
    other->mHyperCharge = 0;
    cube->mHyperState = 1;
    cube->mHyperDelay = 35;
    cube->mHyperCharge = 0;
    mHyperRingDelay = 15;
    mHyperRingX = static_cast<int>(other->mX);
    mHyperRingY = static_cast<int>(other->mY);
    mHyperRingProgress = 0;
    mHyperSwap = true;
}

void CBoardLmx2::UpdateLightning() {
    // Timed blasts go off first, so the lists below are built from the grid they leave behind.
    for (int row = 0; row < kBoardCells; ++row) {
        for (int col = 0; col < kBoardCells; ++col) {
            CPieceLmx2* gem = mGrid[row][col].get();
            if (gem && gem->mDetonateTimer > 0 && --gem->mDetonateTimer == 0)
                ExplodeAt(col, row);
        }
    }

    bool anyPrimed = false;
    bool cubeDissolving = false;
    // The lists are rebuilt on every call. A fresh gem is also in charging; a target has the hyper
    // colour and is not electrified yet.
    std::vector<CPieceLmx2*> fresh;
    std::vector<CPieceLmx2*> charging;
    std::vector<CPieceLmx2*> targets;
    for (int row = 0; row < kBoardCells; ++row) {
        for (int col = 0; col < kBoardCells; ++col) {
            CPieceLmx2* gem = mGrid[row][col].get();
            if (!gem)
                continue;
            anyPrimed = anyPrimed || gem->mDetonateTimer > 0;
            cubeDissolving = cubeDissolving || gem->mHyperState == 1;
            if (gem->mIsElectrified) {
                gem->mElectricCharge += kChargePerTick;
                if (gem->mElectricCharge <= 1) {
                    charging.push_back(gem);
                    if (gem->mElectricCharge < kFreshCharge)
                        fresh.push_back(gem);
                    continue;
                }
                // It bursts once: a primed power gem stays in its cell until
                // its own blast and must not burst again meanwhile.
                gem->mIsElectrified = false;
                const int x = static_cast<int>(gem->mX + 20);
                const int y = static_cast<int>(gem->mY + 20 - 8);
                const Color& color = PointColorOf(gem->mColor);
                // At a multiplier of 1.5 a power gem pays 90 points and a plain one 30.
                if (gem->mIsPower) {
                    DoPoints(static_cast<int>(mPointMultiplier * 60), x, y, color);
                    mExtraExplosions = 0;
                    ExplodeAt(col, row);
                } else {
                    DoPoints(static_cast<int>(mPointMultiplier * 20), x, y, color);
                    SmallExplodeAt(col, row);
                }
                mServices.PlaySample(SOUND_ELECTRO_EXPLODE);
            } else if (gem->mColor == mHyperColor) {
                targets.push_back(gem);
            }
        }
    }

    if (!targets.empty()) {
        // With no bolt alive one is due at once, without a random draw. Otherwise the odds grow
        // with the charging gems: 1 in 25 with none, 1 in 9 with four, 1 in 5 from twenty on. The
        // added 5 also keeps the divisor from reaching zero. Adding or reordering draws changes a
        // seeded replay.
        bool fork = mLightnings.empty() ||
                    CosmeticRand() % (20 / (static_cast<int>(charging.size()) + 1) + 5) == 0;
        if (fork) {
            CPieceLmx2* source = nullptr;
            if (!fresh.empty())
                source = fresh[static_cast<size_t>(CosmeticRand()) % fresh.size()];
            else if (!charging.empty())
                source = charging[static_cast<size_t>(CosmeticRand()) % charging.size()];
            if (source) {
                CPieceLmx2* target = targets.front();
                // Ties keep the earlier target in row order.
                for (CPieceLmx2* candidate : targets)
                    if (CellDistance(candidate, source) < CellDistance(target, source))
                        target = candidate;
                AddLightning(static_cast<int>(target->mX) + 20, static_cast<int>(target->mY) + 20,
                             static_cast<int>(source->mX) + 20, static_cast<int>(source->mY) + 20);
                mServices.PlaySample(SOUND_ELECTRO_PATH);
                // From the next tick this gem charges instead of being a target, and can be a
                // source itself.
                target->mIsElectrified = true;
            } else {
                // With nothing charging there is no gem to fork from, so a random target is
                // electrified without a bolt and the chain goes on.
                targets[static_cast<size_t>(CosmeticRand()) % targets.size()]->mIsElectrified = true;
            }
        }
    }

    for (size_t i = 0; i < mLightnings.size();) {
        Lightning* bolt = mLightnings[i].get();
        bolt->mAge += kBoltAgePerTick;
        if (bolt->mAge > 1) {
            // The next bolt slides into this index, so i is not advanced.
            mLightnings.erase(mLightnings.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
        if (mUpdateCount % 4 != 0)
            continue;
        // The sideways pull stays 0 until age 2/3 and then grows to 1; at age 0.8 it is 0.4.
        const float pull = std::max(1 - 3 * (1 - bolt->mAge), 0.0f);
        // The ends are read before the loop rewrites the points. Index 7 is taken as the last
        // point, so the 7s here and in AddLightning belong with kPointCount.
        const float x0 = bolt->mPoints[0].mX[0], y0 = bolt->mPoints[0].mY[0];
        const float x7 = bolt->mPoints[7].mX[0], y7 = bolt->mPoints[7].mY[0];
        for (int p = 0; p < Lightning::kPointCount; ++p) {
            const float t = p / 7.0f;
            // The weight is 0 at both ends and largest in the middle, which pins the bolt to its
            // two gems while the rest bends and shakes.
            const float w = 1 - std::fabs(1 - 2 * t);
            const float px = x0 * (1 - t) + x7 * t + (pull * bolt->mPullX + GetRandFloat() * 11.25f) * w;
            const float py = y0 * (1 - t) + y7 * t + (pull * bolt->mPullY + GetRandFloat() * 11.25f) * w;
            LightningPoint& point = bolt->mPoints[p];
            // Both edges meet at the ends; between them each edge gets its own shake, which gives
            // the bolt a ragged width.
            if (p == 0 || p == Lightning::kPointCount - 1) {
                point.mX[0] = point.mX[1] = px;
                point.mY[0] = point.mY[1] = py;
                continue;
            }
            for (int edge = 0; edge < 2; ++edge) {
                point.mX[edge] = px + 6 * GetRandFloat();
                point.mY[edge] = py + 6 * GetRandFloat();
            }
        }
    }

    // A gem struck in this call was still listed as a target and is charging in the next, so the
    // board cannot count as done in between.
    const bool done = !anyPrimed && fresh.empty() && charging.empty() && targets.empty() && mLightnings.empty() &&
                      !cubeDissolving;
    if (done && mState == STATE_LIGHTNING) {
        for (auto& row : mGrid)
            for (const std::unique_ptr<CPieceLmx2>& gem : row)
                if (gem)
                    gem->mFallVelocity = 0;
        mFallDelay = 50;
        DoneClearing();
        mState = STATE_FALLING;
    }
}

void CBoardLmx2::SmallExplodeAt(int col, int row) {
    mColBlastTick[col] = mUpdateCount;
    // The effects read the gem, so they come before its deletion.
    if (mGrid[row][col])
        EmitStruckGemEffects(*mGrid[row][col], col, row);
    DeleteGemAt(col, row);
}

// Takes board coordinates and stores them with the grid's origin added. The pull is at right
// angles to the bolt and 0.4 of its length: from (0, 0) to (100, 0) it is (0, -40). The points
// start on a straight line without width, until UpdateLightning reshapes them.
void CBoardLmx2::AddLightning(int x1, int y1, int x2, int y2) {
    auto bolt = std::make_unique<Lightning>();
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double angle = std::atan2(dy, dx);
    const double length = std::sqrt(dx * dx + dy * dy);
    bolt->mPullX = static_cast<float>(std::cos(angle - 1.570795) * length * 0.4);
    bolt->mPullY = static_cast<float>(std::sin(angle - 1.570795) * length * 0.4);
    for (int i = 0; i < Lightning::kPointCount; ++i) {
        const double t = i / 7.0;
        const float x = static_cast<float>(x1 * (1 - t) + x2 * t + mGridRect.mX);
        const float y = static_cast<float>(y1 * (1 - t) + y2 * t + mGridRect.mY);
        bolt->mPoints[i].mX[0] = bolt->mPoints[i].mX[1] = x;
        bolt->mPoints[i].mY[0] = bolt->mPoints[i].mY[1] = y;
    }
    bolt->mAge = 0;
    mLightnings.push_back(std::move(bolt));
}

} // namespace Nuzo
