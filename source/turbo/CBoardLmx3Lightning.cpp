// The board's side of the lightning storms: each update every storm runs
// (a later one only once the one before it has run long enough), a star
// gem's storm walks outwards along its row and column one cell every 11
// updates, charging what it reaches, and sets each reached gem off once its
// charge is full; a finished storm is removed, and the board refills once
// the last one has gone.

#include "Resources/Resources.h"
#include "source/turbo/CBoardLmx3.h"

#include <algorithm>

namespace Nuzo {

namespace {

// Added to the wait for each storm passed in UpdateLightning. A storm is updated before its count
// is tested, so the second starts together with the first, the third waits until the second's
// count reaches 25, and the fourth until the third's reaches 50.
constexpr int kStagger = 25;
constexpr int kDirections[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

bool InAnyStorm(const std::vector<std::unique_ptr<LightningStorm>>& storms, int gemId) {
    return std::any_of(storms.begin(), storms.end(), [gemId](const std::unique_ptr<LightningStorm>& storm) {
        return std::find(storm->mGemIds.begin(), storm->mGemIds.end(), gemId) != storm->mGemIds.end();
    });
}

} // namespace

// The pointer is borrowed from mLightningStorms and dies when UpdateLightning erases the storm or
// ClearStorms runs. Null means no storm started from this gem.
LightningStorm* CBoardLmx3::StormOfGem(int gemId) const {
    for (const auto& storm : mLightningStorms)
        if (storm->mGemId == gemId)
            return storm.get();
    return nullptr;
}

// Drops the storms without the refill that UpdateLightning starts after the last one.
void CBoardLmx3::ClearStorms() { mLightningStorms.clear(); }

void CBoardLmx3::DoHypergem(CPieceLmx3* cube, int color) {
    // Set even when a storm already stands on this cell, so that star storms pass the cube over
    // and a full charge does not trigger it again.
    cube->mNoPoints = true;
    const bool running = std::any_of(mLightningStorms.begin(), mLightningStorms.end(), [cube](const std::unique_ptr<LightningStorm>& s) {
        return s->mCol == cube->mCol && s->mRow == cube->mRow;
    });
    if (running)
        return;
    auto storm = std::make_unique<LightningStorm>(this, cube, LightningStorm::KIND_HYPERCUBE);
    storm->mColor = color;
    mLightningStorms.push_back(std::move(storm));
}

void CBoardLmx3::UpdateLightning() {
    int stagger = 0;
    // Storms started during the walk (a hypercube set off by lightning)
    // join the walk at the end.
    for (std::size_t i = 0; i < mLightningStorms.size();) {
        // The vector may grow during this pass and move its pointers, but the storm object itself
        // stays put, so this reference holds until the erase below.
        LightningStorm& storm = *mLightningStorms[i];
        storm.Update();
        bool finished = false;
        if (storm.mKind != LightningStorm::KIND_HYPERCUBE)
            finished = WalkStarStorm(storm);
        // A delay of 0 means no countdown is running. A hypercube's storm ends only through this
        // countdown, as it never enters WalkStarStorm.
        if (storm.mEndDelay > 0 && --storm.mEndDelay == 0)
            finished = true;
        if (finished) {
            mLightningStorms.erase(mLightningStorms.begin() + static_cast<std::ptrdiff_t>(i));
            if (mLightningStorms.empty() && !mVevarezExplosionActive)
                FillInBlanks(true);
            // The storm is destroyed by now and the next one has slid into slot i, so neither its
            // count may be read nor i advanced.
            continue;
        }
        if (storm.mUpdateCnt < stagger)
            break;
        stagger += kStagger;
        ++i;
    }
}

// Clears `done` while a gem is still charging but never sets it, so the caller must start it as
// true. Slot 0 is left out because WalkStarStorm sets that gem off itself at the end.
void CBoardLmx3::ChargeStormGems(LightningStorm& storm, bool& done) {
    for (std::size_t k = 1; k < storm.mGemIds.size();) {
        CPieceLmx3* gem = GetPieceById(storm.mGemIds[k]);
        if (gem == nullptr || !gem->mCanTrigger || gem->IsButton()) {
            ++k;
            continue;
        }
        // From the 0.01 given on joining, a full charge takes about 66 updates.
        gem->mElectricity += 0.015f;
        if (gem->mElectricity < 1.0f) {
            done = false;
            ++k;
            continue;
        }
        if (!gem->mNoPoints) {
            gem->mMoveCreditId = std::max(gem->mMoveCreditId, storm.mMoveCreditId);
            gem->mPopupId = storm.mPopupId;
            if (gem->IsFlagSet(CPieceLmx3::FLAG_MULTIPLIER))
                gem->mDetonateTimer = 5;
            else if (gem->IsFlagSet(CPieceLmx3::FLAG_VEVAREZ))
                TriggerIriri(gem, false, storm.mColor);
            else if (!TriggerSpecial(gem, GetPieceById(storm.mGemId)) && !gem->mNoPoints)
                gem->mDetonateTimer = 1;
        }
        storm.mGemIds.erase(storm.mGemIds.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

bool CBoardLmx3::WalkStarStorm(LightningStorm& storm) {
    bool done = true;
    ChargeStormGems(storm, done);
    storm.mStepTimer -= 0.01f;
    if (storm.mStepTimer > 0)
        return false;
    storm.mStepTimer = 0.1f;
    const int d = storm.mDistance;
    const int lanes = storm.mKind == LightningStorm::KIND_FLAME_STAR ? 1 : 0;
    for (const auto& dir : kDirections)
        for (int lane = -lanes; lane <= lanes; ++lane) {
            // A flame star sweeps three lanes. For direction {1, 0}, d = 2 and lane = 1 this gives
            // the cell two to the right and one down.
            const int px = storm.mCenterX + kCell * (dir[0] * d + dir[1] * lane);
            const int py = storm.mCenterY + kCell * (dir[1] * d + dir[0] * lane);
            if (d > storm.mMaxDist || px < 0 || px >= kGrid * kCell || py < 0 || py >= kGrid * kCell)
                continue;
            CPieceLmx3* gem = PieceDrawnAt(px, py);
            // Lanes of different arms overlap near the centre, so this test also keeps a gem from
            // joining the same storm twice.
            if (gem == nullptr || gem->mNoPoints || InAnyStorm(mLightningStorms, gem->mId))
                continue;
            if (gem->mElectricity == 0) {
                storm.mGemIds.push_back(gem->mId);
                gem->mElectricity = 0.01f;
                for (int n = 0; n < 20; ++n) {
                    auto sparkle = mEffectsManager.AllocEffect(EffectLmx3::KIND_SPARKLE);
                    const float adx = static_cast<float>(dir[0] != 0), ady = static_cast<float>(dir[1] != 0);
                    sparkle->mX = static_cast<float>(px) + GetRandFloat() * adx * kCell / 3;
                    sparkle->mY = static_cast<float>(py) + GetRandFloat() * ady * kCell / 3;
                    sparkle->mDX = static_cast<float>(static_cast<int>(GetRandFloat() * (ady + 0.5f) * 10));
                    sparkle->mDY = static_cast<float>(static_cast<int>(GetRandFloat() * (adx + 0.5f) * 10));
                    mEffectsManager.AddEffect(std::move(sparkle));
                }
            }
            done = false;
        }
    if (d == 0)
        mServices.PlaySample(SOUND_ELECTRO_EXPLODE);
    ++storm.mDistance;
    if (storm.mDistance < storm.mMaxDist || !done)
        return false;
    if (CPieceLmx3* gem = GetPieceById(storm.mGemIds.front())) {
        gem->ClearFlag(CPieceLmx3::FLAG_STAR);
        if (gem->IsFlagSet(CPieceLmx3::FLAG_HYPERCUBE))
            TriggerSpecial(gem, gem);
        else
            gem->mDetonateTimer = 1;
    }
    // The storm outlives this step while power remains: 1.0 would take four such steps.
    storm.mPower -= 0.25f;
    for (auto& row : mBoard)
        for (CPieceLmx3* gem : row)
            if (gem != nullptr)
                gem->mFallVelocity = 0;
    return storm.mPower <= 0;
}

} // namespace Nuzo
