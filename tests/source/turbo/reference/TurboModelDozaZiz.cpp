// The model's Doz'a Ziz finale: after its two seconds of delay it runs only
// in updates in which the clock could run; its states follow each other by
// their fixed timings, and from the cat's eye fourteen lasers fly, one every
// 50 ticks, at four corner cells in turn, each blowing up the first gem found
// at its cell once it is near.
//
// With no pictures loaded (as in these tests) the laser leaves the eye from
// its very centre and the small cats fly out half the portrait screen's
// height.

#include "tests/source/turbo/reference/TurboModel.h"

#include <algorithm>
#include <cmath>

namespace ZrModel {

namespace {

constexpr float kEyeX = 188;
constexpr float kEyeY = 180;
constexpr float kLaserHalfLength = 0;
constexpr float kCatsReach = 240;
constexpr std::size_t kLasers = 14;
constexpr float kHeadStep = 0.013333334f;
constexpr float kHoleStep = 0.026666667f;
constexpr int kTargetCells[4][2] = {{1, 1}, {1, 6}, {6, 1}, {6, 6}};  // (row, col)

} // namespace

void TurboModel::UpdateFinale() {
    // It waits until the update after the 120th live update that followed
    // its start, and then holds whenever the clock holds.
    if (!mFinaleRunning || mFinaleDelay >= 1)
        return;
    if (EffectsRunning() || mBoostBusy >= 1)
        return;
    for (Laser& l : mLasers) {
        if (!l.active)
            continue;
        if (l.extend < 1) {
            l.extend = std::min(l.extend + 0.1f, 1.0f);
            l.x = kEyeX + kLaserHalfLength * l.extend * l.dirX;
            l.y = kEyeY + kLaserHalfLength * l.extend * l.dirY;
        } else {
            l.x += l.speed * l.dirX;
            l.y += l.speed * l.dirY;
        }
        const int left = static_cast<int>(l.targetX - 40), top = static_cast<int>(l.targetY - 40);
        const int x = static_cast<int>(l.x), y = static_cast<int>(l.y);
        if (x < left || x >= left + 80 || y < top || y >= top + 80)
            continue;
        Gem* g = DrawnAt(static_cast<int>(l.targetX), static_cast<int>(l.targetY));
        if (g == nullptr)
            continue;  // the cell is empty for now: the laser tries again
        ExplodeAt(static_cast<int>(g->x + 20), static_cast<int>(g->y + 20));
        l.active = false;
    }
    StepFinale();
    ++mFinaleTick;
}

void TurboModel::FireLaser() {
    const std::size_t n = mLasers.size();
    Laser l;
    l.targetX = static_cast<float>(kTargetCells[n % 4][1] * 40 + 20);
    l.targetY = static_cast<float>(kTargetCells[n % 4][0] * 40 + 20);
    const float length = std::hypot(l.targetX - kEyeX, l.targetY - kEyeY);
    l.dirX = (l.targetX - kEyeX) / length;
    l.dirY = (l.targetY - kEyeY) / length;
    l.speed = length / 25;
    l.x = kEyeX + kLaserHalfLength * 0.1f * l.dirX;
    l.y = kEyeY + kLaserHalfLength * 0.1f * l.dirY;
    mLasers.push_back(l);
}

void TurboModel::StepFinale() {
    const int sinceState = mFinaleTick - mFinaleStateTick;
    const int sinceLaser = mFinaleTick - mFinaleLaserTick;
    switch (mFinaleState) {
    case 0:  // six rings of lightning, ten ticks apart
        if (mLightningTimer == 0) {
            mLightningTimer = 10;
            if (mLightningCount < 6)
                ++mLightningCount;
            else
                mFinaleState = 1;
        }
        --mLightningTimer;
        break;
    case 1:  // the rings go dark while the black hole opens
        if (mLightningTimer == 0) {
            mLightningTimer = 10;
            if (mLightningCount >= 0)
                --mLightningCount;
        }
        --mLightningTimer;
        if (mHoleScale < 1.4f) {
            mHoleScale = std::min(mHoleScale + kHoleStep, 1.4f);
        } else if (mLightningCount <= 0) {
            mFinaleState = 2;
            mFinaleStateTick = mFinaleTick;
        }
        break;
    case 2:  // the head spins in
        if (sinceState < 75) {
            mHeadScale = std::min(mHeadScale + kHeadStep, 1.0f);
            mFinaleLaserTick = mFinaleTick;
        } else {
            mFinaleState = 3;
            mCatsOut = 0;
        }
        break;
    case 3:  // the small cats fly out
        if (mCatsOut < kCatsReach)
            mCatsOut += 3;
        if (mCatsOut >= kCatsReach) {
            mCatsOut = kCatsReach;
            mFinaleState = 5;
        }
        break;
    case 4:  // a laser, then 30 ticks
        if (sinceLaser == 1)
            FireLaser();
        if (sinceLaser >= 30) {
            mFinaleState = 5;
            mFinaleLaserTick = mFinaleTick;
        }
        break;
    case 5:  // 20 ticks of pause; after the last laser, the last bomber lands
        if (mLasers.size() < kLasers) {
            if (sinceLaser >= 20) {
                mFinaleState = 4;
                mFinaleLaserTick = mFinaleTick;
            }
        } else if (sinceLaser >= 20 && !mFinaleBomberFlying) {
            mFinaleState = 6;
        }
        break;
    case 6:  // the small cats come back
        if (mCatsOut > 0)
            mCatsOut -= 3;
        if (mCatsOut <= 0) {
            mCatsOut = 0;
            mFinaleState = 7;
        }
        break;
    case 7:  // the head spins out to half its size, then the eye closes
        mHeadScale = std::max(mHeadScale - kHeadStep, 0.0f);
        if (mHeadScale >= 0.5f && mHeadScale > 0)
            break;
        mFinaleState = 8;
        mFlareRate = 0.1f;
        [[fallthrough]];
    case 8:
        if (mHeadScale > 0) {
            mHeadScale = std::max(mHeadScale - kHeadStep, 0.0f);
            mFlareRate = 0.1f;
        }
        if (mHoleScale > 0) {
            mHoleScale = std::max(mHoleScale - kHoleStep, 0.0f);
            mFlare = 0.0001f;
        } else if (mFlare > 0) {
            mFlare += mFlareRate;
            if (mFlare > 2) {
                mFlare = 2;
                mFlareRate = -mFlareRate;
            }
        }
        if (mHoleScale <= 0 && mFlare <= 0) {
            mFinaleState = 9;
            mFinaleRunning = false;
        }
        break;
    default:
        break;
    }
}

} // namespace ZrModel
