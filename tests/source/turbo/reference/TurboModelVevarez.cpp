// The model's Vevarez Iriri: its drops into the refill while the rare gem is
// in play, and its explosion. Four birds fly in along the diagonals for 63
// updates; then every 12 updates the trails going back out set off the next
// gem of each diagonal, eight steps from the Vevarez's own cell outwards,
// passing over button gems and other Vevarez Iriris. The clock, the refill
// and the player wait meanwhile.

#include "tests/source/turbo/reference/TurboModel.h"

namespace ZrModel {

namespace {

// Up-left, up-right, down-right, down-left.
constexpr int kDiagonals[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
constexpr double kBirdSpeed = 4.7140417;
constexpr int kFlightTicks = 62;
constexpr int kSweepTicks = 12;
constexpr int kSweeps = 8;

} // namespace

void TurboModel::TriggerIriri(Gem* gem, bool centred, int color) {
    mExplosionActive = true;
    mVevarezPhase = 1;
    mVevarezTimer = kFlightTicks;
    mVevarezStep = 0;
    mVevarezColor = color;
    mVevarezX = gem->col * 40;
    mVevarezY = gem->row * 40;
    if (!centred) {
        mVevarezX += 20;
        mVevarezY += 20;
        gem->detonateTimer = 1;
        gem->noPoints = true;
    }
    mVevarezDropDelay = mTimeUp ? 0 : 400 + static_cast<int>(Next() % 400);
    mBirds.clear();
    for (const auto& d : kDiagonals)
        mBirds.push_back({mVevarezX + d[0] / 1.414214 * 56.5685 * 8, mVevarezY + d[1] / 1.414214 * 56.5685 * 8});
}

// At time up the middle gem stands in for a Vevarez Iriri just long enough
// to set one off from the grid's centre; it keeps its colour and loses any
// special kind it had.
void TurboModel::TriggerCentreVevarez() {
    Gem* gem = At(4, 4);
    if (gem == nullptr)
        return;
    gem->flags = 0;
    gem->savedColor = gem->color;
    TriggerIriri(gem, true, -1);
    ++mVevarezCount;
}

void TurboModel::UpdateExplosion() {
    if (mVevarezPhase == 1) {
        for (std::size_t i = 0; i < mBirds.size(); ++i) {
            mBirds[i][0] -= kDiagonals[i][0] * kBirdSpeed;
            mBirds[i][1] -= kDiagonals[i][1] * kBirdSpeed;
        }
        if (mVevarezTimer < 1) {
            mVevarezPhase = 2;
            mVevarezTimer = 0;
        }
    } else if (mVevarezPhase == 2) {
        if (mVevarezTimer < 1) {
            mVevarezTimer = kSweepTicks;
            for (const auto& d : kDiagonals) {
                const int x = static_cast<int>(mVevarezX + (40 * mVevarezStep - 10) * d[0]);
                const int y = static_cast<int>(mVevarezY + (40 * mVevarezStep - 10) * d[1]);
                Gem* g = DrawnAt(x, y);
                if (g != nullptr && !(g->flags & (BUTTON | VEVAREZ)))
                    g->detonateTimer = 1;
            }
            if (++mVevarezStep == kSweeps) {
                mExplosionActive = false;
                mVevarezPhase = 0;
            }
        }
        for (std::size_t i = 0; i < mBirds.size(); ++i) {
            mBirds[i][0] += kDiagonals[i][0] * kBirdSpeed;
            mBirds[i][1] += kDiagonals[i][1] * kBirdSpeed;
        }
    }
    --mVevarezTimer;
}

// False when the only Vevarez Iriri this refill could take would complete a
// run before time up: the refill then picks its colours again.
bool TurboModel::DropVevarez(const std::vector<Gem*>& newGems) {
    const bool allowed = mVevarezCount < 6 || (mTimeUp && mVevarezCount < 7);
    if (!mVevarezInPlay || !allowed || mExplosionActive || mVevarezUpdated || mVevarezDropDelay >= 1 ||
        newGems.empty())
        return true;
    const std::size_t count = newGems.size();
    for (std::size_t k = 0; k < count; ++k) {
        Gem* g = count > 4 ? newGems[Next() % count] : newGems[k];
        if (g->flags != 0)
            continue;
        ++mVevarezCount;
        g->flags = VEVAREZ;
        g->savedColor = g->color;
        g->color = -1;
        if (mTimeUp || !HasSet(g))
            return true;
        --mVevarezCount;
        g->flags = 0;
        g->color = g->savedColor;
        g->savedColor = -1;
    }
    mVevarezDropDelay = static_cast<int>(Next() % 50);
    return false;
}

} // namespace ZrModel
