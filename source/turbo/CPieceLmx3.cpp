/*
 * Gives a gem its starting state, its flags and its small animations. The constructor takes the
 * next id from the board, and Init enters the gem in the board's piece map under it; the
 * destructor takes it out again, so the board must outlive its gems.
 */
#include "source/turbo/CPieceLmx3.h"

#include "source/board/Board.h"
#include "source/turbo/CBoardLmx3.h"

namespace Nuzo {

CPieceLmx3::CPieceLmx3(CBoardLmx3* board) : mBoard(board) { Init(board->mNextPieceId++); }

CPieceLmx3::~CPieceLmx3() {
    mBoard->RemoveFromPieceMap(mId);
    if (IsFlagSet(FLAG_MULTIPLIER))
        mBoard->RemoveGemsFromMultiFontBatch(this);
    else if (IsFlagSet(FLAG_STAR))
        mBoard->RemoveGemsFromTurboBatch(this);
}

void CPieceLmx3::Init(int id) {
    mX = mY = 0;
    mCol = mRow = 0;
    mShakeX = mShakeY = 0;
    mFallVelocity = mVelocityX = 0;
    mCreatedStamp = 0;
    mAlphaCurve.SetConstant(1.0);
    mElectrified = false;
    mElectricity = 0;
    mNoPoints = false;
    mCanMatch = true;
    mTallied = false;
    mCanTrigger = true;
    mSpecialDelay = 0;
    // For these ids, as for the colours below, -1 means none; ExplodeAtHelper tests for it before
    // giving out a popup id.
    mMoveCreditId = mMatchMoveId = mPopupId = -1;
    mMoveCurve.SetConstant(0.0);
    mOldCol = mOldRow = 0;
    mMadeSpecialStamp = 0;
    mSwapStamp = -1;
    mMovedStamp = 0;
    mSavedColor = mColor = -1;
    mFlags = 0;
    mDetonateTimer = 0;
    mSelected = false;
    mValueIndex = 0;
    mAnimFrame = 0;
    mAnimSpeed = 0;
    mDrawOffsetX = mDrawOffsetY = 0;
    mVevarezTick = 0;
    mFlameAngle1 = mFlameAngle2 = mFlameFade = 0;
    mHyperCel = mStarCel = mStarFrontCel = 0;
    mCelTick = 0;
    mIndicatorAlpha.SetConstant(0.0);
    mIndicatorOffset.SetConstant(0.0);
    mVevarezPulse = 0;
    mCycleColor = 0;
    mId = id;
    mBoard->AddToPieceMap(mId, this);
}

// Here n is a bit position, not a mask: flag 3 is the value 8.
void CPieceLmx3::SetFlag(int n, bool on) {
    if (on)
        mFlags |= 1u << n;
    else
        mFlags &= ~(1u << n);
}

void CPieceLmx3::UpdateVevarez(const int& tick) {
    // A cycle lasts 100 ticks. The pulse climbs to 1 at tick 50 and falls back after it: tick 75
    // gives 1.5, folded to 0.5.
    if (tick - mVevarezTick > 99) {
        mCycleColor = (mCycleColor + 1) % 7;
        mStarFrontCel = (mStarFrontCel + 1) % 11;
        mVevarezTick = tick;
    }
    const float f = static_cast<float>(tick - mVevarezTick) / 50.0f;
    mVevarezPulse = f > 1 ? 2 - f : f;
}

void CPieceLmx3::Shake() {
    mShakeX = static_cast<int>(GetRandFloat() * 5);
    mShakeY = static_cast<int>(GetRandFloat() * 5);
}

void CPieceLmx3::GameOverFall() {
    mDrawOffsetX += mVelocityX;
    mDrawOffsetY += mFallVelocity;
    mFallVelocity += 0.046875f;
    mFallVelocity += 0.01171875f;
}

} // namespace Nuzo
