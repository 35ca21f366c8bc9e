// The Vevarez Iriri gem: its drops into the refill while the rare gem is in
// play, and its explosion. Four birds fly in along the diagonals onto the
// gem; on impact they turn and fly back out, trailing rainbows, and every 12
// updates the trails blow up the next gem of each diagonal, eight steps in
// all. While the explosion runs the clock, the refill and the player wait
// (EffectsRunning). The rainbow ripples and the birds' smoke puffs are the
// board's own lists, updated here.

#include "Resources/Resources.h"
#include "source/turbo/CBoardLmx3.h"

#include <algorithm>

namespace Nuzo {

namespace {

// Up-left, up-right, down-right, down-left.
constexpr int kKamikazeDir[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
// In radians and in the same order as kKamikazeDir, since trails and birds are matched by index;
// 2.35619 is 135 degrees.
constexpr float kTrailAngles[4] = {2.35619f, 0.785398f, -0.785398f, -2.35619f};
// Bird speed per update along each axis.
constexpr double kBirdStep = 4.7140417;
// Where the birds start: eight cell diagonals out.
constexpr double kBirdReach = 56.5685 * 8 / 1.414214;
// The timer runs from 62 down to 0 inclusive, so the birds make 63 moves inward. That is about 297
// of the 320 pixels on each axis, and they turn roughly 23 short of the target.
constexpr int kBirdFlight = 62;
constexpr int kSweepInterval = 12;
constexpr int kSweepSteps = 8;
// The longer side of the application's screen.
constexpr float kScreenLongSide = 480;

// Buttons and other Vevarez gems stay when a trail passes over them.
bool IsSweepProof(const CPieceLmx3& gem) {
    return gem.IsButton() || gem.IsFlagSet(CPieceLmx3::FLAG_VEVAREZ);
}

} // namespace

// Returns the explosion, prize and feather state to rest. A colour of -1 means none, and the two
// scale factors rest at 1 rather than 0.
void CBoardLmx3::ResetVevarez() {
    mVevarezIririInPlay = mVevarezExplosionActive = false;
    mRippleActive = mSmokeTrailActive = mVevarezUpdated = false;
    mVevarezPhase = mVevarezCount = mVevarezTimer = mVevarezStep = mVevarezDropDelay = 0;
    mVevarezX = mVevarezY = 0;
    mVevarezColor = -1;
    mKamikazePos.clear();
    mVevarezTrails.clear();
    mRainbowRipples.clear();
    mSmokeTrails.clear();
    mPrestigeShown = false;
    mPrestigeState = PRESTIGE_IDLE;
    mPrestigeTimer = mWinkDelay = 0;
    mPrestigeFlash = mVevarezBurn = mWinkyRise = mWinkScale = 0;
    mWinkScaleOffset = mPrevBurnRate = 1.0f;
    mBeakX = mBeakY = 0;
    mWinkyTop = 0;
    mBeakOpen = mTopPrizeWon = false;
    mFeatherCoins = mFeatherCoinStep = 0;
    mFeathers.clear();
    mFeatherDraws.clear();
    mFires.clear();
}

// Starts the inward flight and discards the birds and trails of an earlier explosion. With centred
// set, the target is the top-left corner of the gem's cell and the gem is left unarmed, so it
// survives; otherwise the target is the middle of the cell and the gem goes off.
void CBoardLmx3::TriggerIriri(CPieceLmx3* piece, const bool& centred, const int& color) {
    mServices.PlaySample(SOUND_VEVAREZ_FIREBALL);
    mVevarezPhase = 1;
    mVevarezTimer = kBirdFlight;
    mVevarezExplosionActive = true;
    mVevarezStep = 0;
    mVevarezColor = color;
    mKamikazePos.clear();
    mVevarezTrails.clear();
    mVevarezX = piece->mCol * kCell;
    mVevarezY = piece->mRow * kCell;
    if (!centred) {
        mVevarezX += kCell / 2;
        mVevarezY += kCell / 2;
        // Removed on the next update without scoring.
        piece->mDetonateTimer = 1;
        piece->mNoPoints = true;
    }
    // Holds back the next drop for 400 to 799 counts; a draw of 950 gives 400 + 150 = 550. Once
    // time is up there is no wait.
    mVevarezDropDelay = mTimeUp ? 0 : 400 + static_cast<int>(mRand.Next() % 400);
    for (const auto& d : kKamikazeDir)
        mKamikazePos.emplace_back(mVevarezX + d[0] * kBirdReach, mVevarezY + d[1] * kBirdReach);
}

void CBoardLmx3::TriggerCentreVevarez() {
    CPieceLmx3* gem = mBoard[4][4];
    if (gem == nullptr)
        return;
    // The middle gem plays the Vevarez for the trigger only; it comes back
    // as a plain gem of its own colour.
    const int color = gem->mColor;
    // Flags the middle gem had before are lost, as only its colour is kept for the way back.
    gem->ClearFlags();
    gem->SetFlag(CPieceLmx3::FLAG_VEVAREZ, true);
    gem->mSavedColor = color;
    gem->mColor = -1;
    gem->mVevarezTick = mUpdateCnt;
    TriggerIriri(gem, true, -1);
    gem->ClearFlags();
    gem->mColor = color;
    gem->mVevarezTick = 0;
    // Counts towards the same limit that DropVevarezPiece checks.
    ++mVevarezCount;
}

// One call is one step. Phase 1 flies the birds in, phase 2 sends them out and sweeps the
// diagonals, and phase 0 does nothing but count the timer down.
void CBoardLmx3::UpdateVevarezExplosion() {
    if (mVevarezPhase == 1) {
        for (std::size_t i = 0; i < mKamikazePos.size(); ++i) {
            TPoint<double>& bird = mKamikazePos[i];
            bird.mX -= kKamikazeDir[i][0] * kBirdStep;
            bird.mY -= kKamikazeDir[i][1] * kBirdStep;
            // Hits at 60, 50 and so on down to 0, so each bird leaves seven puffs.
            if (mVevarezTimer % 10 == 0) {
                mSmokeTrails.push_back({bird.mX - 20, bird.mY - 20, 0, 5});
                mSmokeTrailActive = true;
            }
        }
        if (mVevarezTimer == 10)
            mServices.PlaySample(SOUND_VEVAREZ_IMPACT);
        if (mVevarezTimer < 1) {
            mVevarezPhase = 2;
            // 480 / 14 is about 34.29; the width below cuts that to 34 and divides as integers,
            // giving 8.
            const float segLength = kScreenLongSide / 14;
            for (float angle : kTrailAngles) {
                VevarezTrail trail;
                trail.mStartX = trail.mEndX = mVevarezX;
                trail.mStartY = trail.mEndY = mVevarezY;
                trail.mAngle = angle;
                trail.mSegLength = segLength;
                trail.mWidth = static_cast<float>(static_cast<int>(segLength) / 4);
                mVevarezTrails.push_back(trail);
            }
            // The decrement at the end takes this to -1, so the first sweep step runs on the very
            // next update.
            mVevarezTimer = 0;
            CreateRainbow(mVevarezX, mVevarezY, true);
        }
    } else if (mVevarezPhase == 2) {
        if (mVevarezTimer < 1) {
            mVevarezTimer = kSweepInterval;
            // Step 0 gives -10, a point just across the target from each direction; step 1 gives
            // kCell - 10, and each later step reaches one cell further.
            const int reach = kCell * mVevarezStep - 10;
            for (const auto& d : kKamikazeDir) {
                const int hx = mVevarezX + reach * d[0];
                const int hy = mVevarezY + reach * d[1];
                CPieceLmx3* gem = PieceDrawnAt(hx, hy);
                // Points past the edge of the board find no gem but still get a ripple.
                if (gem != nullptr && !IsSweepProof(*gem)) {
                    gem->mDetonateTimer = 1;
                    CreateGemShards(gem, static_cast<float>(hx), static_cast<float>(hy));
                }
                CreateRainbow(hx, hy, false);
            }
            // The birds and trails stay in their lists after the last step; phase 0 stops them
            // being drawn, and the next trigger clears them.
            if (++mVevarezStep == kSweepSteps) {
                mVevarezExplosionActive = false;
                mVevarezPhase = 0;
            }
        }
        // Birds and trails share an index, so each trail's end follows its own bird while its
        // start stays at the target.
        for (std::size_t i = 0; i < mKamikazePos.size(); ++i) {
            TPoint<double>& bird = mKamikazePos[i];
            bird.mX += kKamikazeDir[i][0] * kBirdStep;
            bird.mY += kKamikazeDir[i][1] * kBirdStep;
            if (i < mVevarezTrails.size()) {
                mVevarezTrails[i].mEndX = bird.mX;
                mVevarezTrails[i].mEndY = bird.mY;
            }
        }
    }
    --mVevarezTimer;
}

void CBoardLmx3::CreateRainbow(const int& x, const int& y, const bool& big) {
    mRainbowRipples.push_back({static_cast<double>(x), static_cast<double>(y), big ? 0.5f : 1.0f, 0.0f, big});
    mRippleActive = true;
}

void CBoardLmx3::UpdateRipple() {
    mRippleActive = false;
    for (auto it = mRainbowRipples.begin(); it != mRainbowRipples.end();) {
        // A big ripple starts at 0.5 and lasts about 125 updates; a small one starts at 1 and is
        // gone after about 42.
        it->mAlpha -= it->mBig ? 0.004f : 0.024f;
        if (it->mAlpha <= 0) {
            it = mRainbowRipples.erase(it);
            continue;
        }
        mRippleActive = true;
        it->mScale += it->mBig ? 0.06f : 0.03f;
        ++it;
    }
}

void CBoardLmx3::UpdateSmokeTrail() {
    mSmokeTrailActive = false;
    for (auto it = mSmokeTrails.begin(); it != mSmokeTrails.end();) {
        const int t = it->mTimer;
        it->mTimer = t - 1;
        // The timer passes through 5 to 0 before the frame moves on, so a frame lasts six updates.
        // Frames 0 to 20 are kept, which gives a puff 126 updates in all.
        if (t < 1) {
            it->mTimer = 5;
            if (it->mFrame++ >= 20) {
                it = mSmokeTrails.erase(it);
                continue;
            }
        }
        mSmokeTrailActive = true;
        ++it;
    }
}

// Returns true when no drop is due or a gem was turned, and false only when every try failed. Six
// are allowed in a game, with a seventh once time is up.
bool CBoardLmx3::DropVevarezPiece(std::vector<CPieceLmx3*>& newGems) {
    const bool allowed = mVevarezCount < 6 || (mTimeUp && mVevarezCount < 7);
    if (!mVevarezIririInPlay || !allowed || mVevarezExplosionActive || mVevarezUpdated || mVevarezDropDelay >= 1 ||
        newGems.empty())
        return true;
    const std::size_t count = newGems.size();
    for (std::size_t k = 0; k < count; ++k) {
        // With more than four new gems each try is a random pick and may hit the same gem twice;
        // with four or fewer they are tried in order.
        CPieceLmx3* gem = count > 4 ? newGems[mRand.Next() % count] : newGems[k];
        if (!gem->IsPlain())
            continue;
        ++mVevarezCount;
        gem->ClearFlags();
        gem->SetFlag(CPieceLmx3::FLAG_VEVAREZ, true);
        gem->mSavedColor = gem->mColor;
        gem->mColor = -1;
        gem->mVevarezTick = mUpdateCnt;
        // A drop must not complete a set as it arrives, so one that does is undone below and the
        // next try begins. After time is up this no longer matters and the first plain gem is
        // taken.
        if (mTimeUp || !HasSet(gem))
            return true;
        --mVevarezCount;
        gem->ClearFlags();
        gem->mColor = gem->mSavedColor;
        gem->mSavedColor = -1;
        gem->mVevarezTick = 0;
    }
    // Wait 0 to 49 counts before trying again.
    mVevarezDropDelay = static_cast<int>(mRand.Next() % 50);
    return false;
}

} // namespace Nuzo
