// The model's Vevarez prestige after the seventh Vevarez Iriri: 200 updates
// of the vevarez appearing, 200 more before the burn-up bonus of 5,000 times
// the multiplier, then the burning while the prize feathers rise (until they
// have all turned or every flame has risen off the top), Winky rising for
// 200 updates, the catch of the winning feather, the wink, and for the top
// prize 300 updates of coins flying. The feathers' amounts and the winner
// come from the service's payout table, or from the local table with a
// winner drawn by the game's generator when the service has none or names a
// winner no feather carries.
//
// With no pictures loaded (as in these tests) every picture measures
// nothing: the feathers start at the grid's middle, the flames rise from it,
// and the beak sits 42 pixels below Winky's top.

#include "tests/source/turbo/reference/TurboModel.h"

#include <algorithm>
#include <cmath>

namespace ZrModel {

namespace {

constexpr int kLocalAmounts[6] = {1000, 5000, 15000, 25000, 40000, 100000};
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 480;
constexpr int kStateTicks = 200;
constexpr int kCoinTicks = 300;
// How long the catch may take before the prestige goes on without it.
constexpr int kCatchLimit = 1000;

} // namespace

void TurboModel::StartPrestige() {
    mBoosts &= ~RARE_VEVAREZ;
    mPrestigeState = 0;
    mPrestigeTimer = kStateTicks;
    mWinkScale = 0;
}

int TurboModel::FeatherDraw() {
    return mFeatherDrawsUsed < mFeatherDraws.size() ? mFeatherDraws[mFeatherDrawsUsed++] : 0;
}

void TurboModel::AddFeather(int amount, bool winner, bool swingRight) {
    constexpr int w = kScreenWidth;
    Feather f;
    f.y = 160;
    f.amount = amount;
    f.winner = winner;
    if (winner) {
        f.x = 160;
        f.velX = -0.6f;
        f.swingRight = true;
        f.maxX = static_cast<float>(f.x + w / 4);
        f.minX = static_cast<float>(f.x - w / 4);
        mFeatherCoins = amount;
        mFeatherCoinStep = amount / 20;
    } else {
        f.x = w / 16 + FeatherDraw() % (w - 2 * (w / 16));
        f.velX = FeatherDraw() % 2 == 0 ? 0.6f : -0.6f;
        FeatherDraw();  // the feather's size
        f.maxX = static_cast<float>(f.x + FeatherDraw() % (w / 8) + w / 4);
        f.minX = static_cast<float>(f.x - FeatherDraw() % (w / 8) - w / 4);
        f.swingRight = swingRight;
    }
    mFeathers.push_back(f);
}

void TurboModel::CreateFeathers() {
    mFeathers.clear();
    mTopPrizeWon = false;
    mFeatherDrawsUsed = 0;
    bool winnerFound = false;
    if (!mPayouts.empty() && !mWinner.empty()) {
        for (std::size_t i = 0; i < mPayouts.size(); ++i) {
            const auto& [id, amount] = mPayouts[i];
            if (amount == 0)
                continue;
            const bool winner = id == mWinner;
            if (winner)
                mTopPrizeWon = mWinner == std::to_string(mPayouts.size());
            winnerFound = winnerFound || winner;
            AddFeather(amount, winner, i % 2 == 0);
        }
        if (winnerFound)
            return;
        mFeathers.clear();
    }
    const int pick = static_cast<int>(Next() % 6);
    mTopPrizeWon = pick == 5;
    for (int i = 0; i < 6; ++i)
        AddFeather(kLocalAmounts[i], i == pick, i % 2 == 0);
}

void TurboModel::CreateFires(int count) {
    // The flames stand side by side along the burning edge, which with no
    // pictures is the grid's middle; only their heights matter.
    for (int i = 0; i < count; ++i) {
        if (mFireHeights.empty())
            mFireHeights.push_back(160);
        else if (i % 2 == 1)
            mFireHeights.insert(mFireHeights.begin(), mFireHeights.front());
        else
            mFireHeights.push_back(mFireHeights.back());
    }
}

bool TurboModel::UpdateFeathers(int& done) {
    constexpr int h = kScreenHeight;
    const double beakX = 279;
    const int beakY = (h - mGridTop) + 42;
    done = 0;
    bool caught = false;
    for (Feather& f : mFeathers) {
        f.y += f.velY;
        if (f.velY < 0) {
            f.alpha = std::min(f.alpha + 0.005f, 1.0f);
            f.rotation += f.swingRight ? 0.004f : -0.004f;
            if (f.y < -(h / 4)) {
                f.alpha = 1;
                f.velY = 1;
                f.rotation = 0;
                ++done;
                if (f.winner) {
                    f.x = beakX;
                    f.y = 0;
                }
            }
            continue;
        }
        f.x += f.velX;
        if (f.velX != 0) {
            f.rotation += f.velX > 0 ? 0.0045f : -0.0045f;
            if (f.x >= f.maxX || f.x <= f.minX)
                f.velX = -f.velX;
        }
        if (f.winner) {
            if (std::abs(static_cast<int>(f.y) - beakY) <= 0 || f.y > beakY) {
                f.velY = f.velX = f.rotation = 0;
                caught = true;
                continue;
            }
        } else {
            f.alpha = std::max(f.alpha - 0.003f, 0.0f);
        }
        if (f.y > h + h / 8)
            ++done;
    }
    return caught;
}

void TurboModel::UpdatePrestige() {
    if (mPrestigeState == 7)
        return;
    int done = 0;
    auto burn = [this] {
        for (double& y : mFireHeights)
            y -= 1.65;
        mVevarezBurn = std::max(mVevarezBurn - 0.005f, 0.0f);
    };
    switch (mPrestigeState) {
    case 0:  // the vevarez appears
        mVevarezBurn = 1;
        if (mPrestigeTimer < 1) {
            mPrestigeState = 1;
            mPrestigeTimer = kStateTicks;
        }
        break;
    case 1:  // the burn-up bonus
        if (mPrestigeTimer < 1) {
            mPoints += 5000 * mPointMultiplier;
            mFireHeights.clear();
            CreateFeathers();
            CreateFires(10);
            mPrestigeState = 2;
        }
        break;
    case 2: {  // the burning, while the feathers rise
        UpdateFeathers(done);
        burn();
        if (mPrevBurnRate - mVevarezBurn >= 0.05f) {
            CreateFires(2);
            mPrevBurnRate = mVevarezBurn;
        }
        const bool firesGone = std::all_of(mFireHeights.begin(), mFireHeights.end(), [](double y) { return y < 0; });
        if (done == static_cast<int>(mFeathers.size()) || firesGone) {
            mPrestigeState = 3;
            mPrevBurnRate = 1.0f;
            mWinkyRise = 0;
        }
        break;
    }
    case 3:  // Winky rises from the ashes
        UpdateFeathers(done);
        burn();
        mWinkyRise = std::min(mWinkyRise + 0.005f, 1.0f);
        if (mWinkyRise >= 1) {
            mPrestigeState = 4;
            mPrestigeTimer = kCatchLimit;
        }
        break;
    case 4:  // the catch
        if (UpdateFeathers(done) || mPrestigeTimer < 1) {
            mPrestigeState = 5;
            mWinkScaleOffset = 1.0f;
            mWinkDelay = 30;
        }
        break;
    case 5:  // the wink
        UpdateFeathers(done);
        if (--mWinkDelay < 1) {
            mWinkScale += 0.05f * mWinkScaleOffset;
            if (mWinkScale >= 1.2f) {
                mWinkScale = 1.2f;
                mWinkScaleOffset = -1;
            }
            if (mWinkScale < 0)
                mWinkScale = 0;
            if (mWinkScale <= 0 && mWinkScaleOffset < 0) {
                mPrestigeState = mTopPrizeWon ? 6 : 7;
                mVevarezInPlay = mTopPrizeWon;
                mPrestigeTimer = kCoinTicks;
            }
        }
        break;
    case 6:  // the top prize's coins fly, four at a time
        UpdateFeathers(done);
        if (mEndTimer == 0 && mFeatherCoins > 0) {
            mFeatherCoins -= 4 * mFeatherCoinStep;
            mEndTimer = 10;
        }
        if (mPrestigeTimer < 1) {
            mPrestigeState = 7;
            mVevarezInPlay = false;
        }
        break;
    default:
        break;
    }
    --mPrestigeTimer;
}

} // namespace ZrModel
