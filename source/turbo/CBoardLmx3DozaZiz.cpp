// The Doz'a Ziz finale, played after time up when the player owns that rare
// gem: a black hole opens in the middle of the grid under flickering
// lightning arms, a cat head spins in, four small cats fly out, the cat's
// eye shoots fourteen lasers at four fixed cells (each laser that reaches a
// gem blows it up, the points tripled) while bomber cats cross the screen
// trailing smoke, and everything winds down behind a closing flare. It runs
// only in the updates in which the board's clock could run.

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/geometry/Transform.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "Resources/Resources.h"
#include "source/turbo/CBoardLmx3.h"
#include "source/turbo/TurboDrawHelpers.h"
#include "source/turbo/TurboImages.h"

#include <algorithm>
#include <cmath>

namespace Nuzo {

namespace {

// Plays a timed show as a state machine in mDozaZizState, running from 0 to 9. UpdateDozaZiz moves
// the lasers, then the bomber in states 4 and 5, then lets StepDozaZizState choose the next state,
// and last advances mDozaZizTick, against which the waits in states 2, 4 and 5 are measured.
// FireDozLaser appends to mDozLasers, whose size also tells how many shots were fired, so spent
// lasers stay in it. DrawDozaZiz paints from the same fields. State 9 does nothing, so another run
// needs ResetDozaZiz first.
constexpr float kEyeX = 188;
// The eye lies 28 right of and 20 below the centre at 160, 160; lasers start here and are aimed
// from here.
constexpr float kEyeY = 180;
// The four targets are taken in turn, so the first two get four shots and the last two get three.
constexpr int kLaserCount = 14;
// In radians an update: 75 steps make two full turns, which lets state 2 end with the head
// upright.
constexpr float kSpin = 0.1675516f;
constexpr float kHeadStep = 0.013333334f;
// Opening the hole from 0.01 to 1.4 takes 53 steps, and so does closing it.
constexpr float kHoleStep = 0.026666667f;
// The order matters: odd entries lie in the right-hand column, and FireDozLaser mirrors the angle
// by that.
constexpr int kTargets[4][2] = {{1, 1}, {1, 6}, {6, 1}, {6, 6}}; // (row, column)
// Marks the absence of a bomber when both target coordinates hold it. Real targets have a y from 1
// to 320, so they cannot be mistaken for it.
constexpr int kNoBomber = -1000;

// The reach of the small cats and of the bombers: past the screen's edge.
float OffScreenDistance(bool landscape) {
    // The screen counts as 480 by 320, so the longer half is 240 in both orientations, and the
    // picture's size along that side is added.
    const int halfW = (landscape ? 480 : 320) / 2;
    const int halfH = (landscape ? 320 : 480) / 2;
    return static_cast<float>(halfH < halfW ? halfW + WidthOf(IMAGE_ANCHOVY) : halfH + HeightOf(IMAGE_ANCHOVY));
}

// A laser's position is its middle, so this length times mExtend keeps the tail at the eye while
// the beam grows.
float LaserHalfLength() { return static_cast<float>(WidthOf(IMAGE_LASER)) / 2; }

} // namespace

// Shared by all boards and not touched by ResetDozaZiz, so the bombers keep changing sides from
// one finale to the next.
bool CBoardLmx3::sBomberFromRight = true;

// Has to precede a new run, because a finished one leaves state 9, closed scales and the old
// lasers behind. The scales start at 0.01 rather than 0 and grow from there.
void CBoardLmx3::ResetDozaZiz() {
    mDozaZizActive = false;
    mDozaZizDelay = mDozaZizState = mDozaZizStateTick = mDozaZizTick = mDozaZizLaserTick = 0;
    mBlackHoleScale = 0.01f;
    mBlackHoleRot = 0;
    mDozHeadScale = 0.01f;
    mDozHeadRot = mDozHeadBobPhase = mEyeFlareScale = mDozHeadOffsetX = mDozHeadOffsetY = 0;
    mMiniDozDist = mMiniDozRot = 0;
    mBomberScale = 1.0f;
    mBomberSmokeTimer = 10;
    mLightningTimer = 10;
    mLightningCount = mLightningMask = 0;
    mBomberX = mBomberY = mBomberTargetX = mBomberTargetY = kNoBomber;
    mDozLasers.clear();
    mEyeFlareStep = 0.03f;
    mFlareIncRate = 0.1f;
    mHeadTravelYInc = 0;
}

void CBoardLmx3::UpdateDozaZiz() {
    if (!IsLive())
        return;
    for (DozLaser& laser : mDozLasers) {
        if (!laser.mActive)
            continue;
        // The green channel serves as the memory of the flicker: 0 means the laser was red and
        // turns white, otherwise it turns red.
        laser.mColor = laser.mColor.mGreen == 0 ? Color(255, 255, 255, 255) : Color(255, 0, 0, 255);
        if (laser.mExtend < 1) {
            laser.mExtend = std::min(laser.mExtend + 0.1f, 1.0f);
            laser.mX = kEyeX + LaserHalfLength() * laser.mExtend * laser.mDirX;
            laser.mY = kEyeY + LaserHalfLength() * laser.mExtend * laser.mDirY;
        } else {
            // mSpeed is a 25th of the way from eye to target, so a grown beam needs at most 25
            // updates to get there.
            laser.mX += laser.mSpeed * laser.mDirX;
            laser.mY += laser.mSpeed * laser.mDirY;
        }
        const int boxX = static_cast<int>(laser.mTargetX - 40);
        const int boxY = static_cast<int>(laser.mTargetY - 40);
        const int x = static_cast<int>(laser.mX);
        const int y = static_cast<int>(laser.mY);
        // The box reaches 40 to each side of the target. With no gem drawn at the target the laser
        // stays active, tries again while it is inside the box and otherwise flies on.
        if (x < boxX || x >= boxX + 80 || y < boxY || y >= boxY + 80)
            continue;
        // Looks at the target point, not at the laser, so the gem hit is the one drawn there at
        // this moment, even if it is still falling.
        CPieceLmx3* gem = PieceDrawnAt(static_cast<int>(laser.mTargetX), static_cast<int>(laser.mTargetY));
        if (gem == nullptr)
            continue;
        mServices.PlaySample(SOUND_LC_LASEREXPLODE);
        ExplodeAt(gem, static_cast<int>(gem->CX()), static_cast<int>(gem->CY()));
        laser.mActive = false;
    }
    if (mDozaZizState == 4 || mDozaZizState == 5)
        UpdateBomber();
    StepDozaZizState();
    mBlackHoleRot -= kSpin;
    // Advanced after the state step, so a state that stored the tick on its way out gives its
    // successor a difference of 1 in the next update. The shot in state 4 depends on that.
    ++mDozaZizTick;
}

void CBoardLmx3::UpdateBomber() {
    --mBomberSmokeTimer;
    const bool flying = !(mBomberTargetX == kNoBomber && mBomberTargetY == kNoBomber);
    // No bomber starts once all lasers are fired; one already flying finishes its crossing, and
    // state 5 waits for it.
    if (!flying && static_cast<int>(mDozLasers.size()) < kLaserCount) {
        mBomberScale = 0;
        const int r1 = CosmeticRand() % 320;
        const int r2 = CosmeticRand() % 320;
        const double far = OffScreenDistance(mLandscape);
        const double w = WidthOf(IMAGE_ANCHOVY);
        mBomberX = sBomberFromRight ? far : -w;
        mBomberY = 320 - r1;
        mBomberTargetX = sBomberFromRight ? -w : far;
        mBomberTargetY = 320 - r2;
        const double length = std::hypot(mBomberTargetX - mBomberX, mBomberTargetY - mBomberY);
        mBomberDirX = (mBomberTargetX - mBomberX) / length;
        mBomberDirY = (mBomberTargetY - mBomberY) / length;
        // A box of 16 around the target is wide enough that steps of 8 cannot jump over it.
        mBomberArrival = TRect<int>(static_cast<int>(mBomberTargetX - 8), static_cast<int>(mBomberTargetY - 8), 16, 16);
        sBomberFromRight = !sBomberFromRight;
        // Holds the addresses of the sound ids, so the current id is read at each play and not
        // fixed when the table is first built.
        static const int* const kMiniCats[3] = {&SOUND_LC_MINICAT_01, &SOUND_LC_MINICAT_02, &SOUND_LC_MINICAT_03};
        mServices.PlaySample(*kMiniCats[CosmeticRand() % 3]);
    } else if (flying) {
        mBomberX += 8 * mBomberDirX;
        mBomberY += 8 * mBomberDirY;
        mBomberScale += 0.01f;
        // Smoke comes every 10 updates.
        if (mBomberSmokeTimer < 1) {
            mBomberSmokeTimer = 10;
            float f = 0.5f;
            // The running sum passes 1 at every fourth i, from 3 to 39, which makes ten puffs.
            // They lie on a spiral with radii 1, 3, 5 up to 19; the inner five have delay 0 and
            // the outer five delay 1.
            for (int i = 2; i < 40; ++i) {
                f += 0.25f;
                if (f < 1)
                    continue;
                f -= 1;
                const int r = static_cast<int>(i * 0.5);
                const double a = i * 0.503 + (CosmeticRand() % 100) / 800.0;
                auto puff = mEffectsManager.AllocEffect(EffectLmx3::KIND_PUFF);
                puff->mX = static_cast<float>(mBomberX + static_cast<int>(r * std::cos(a)));
                puff->mY = static_cast<float>(mBomberY + static_cast<int>(r * std::sin(a)));
                puff->mDelay = static_cast<float>(r / 10);
                mEffectsManager.AddEffect(std::move(puff));
            }
        }
        const int bx = static_cast<int>(mBomberX);
        const int by = static_cast<int>(mBomberY);
        const TRect<int>& box = mBomberArrival;
        if (bx >= box.mX && bx < box.mX + box.mWidth && by >= box.mY && by < box.mY + box.mHeight)
            mBomberTargetX = mBomberTargetY = kNoBomber;
    }
    mEyeFlareScale += mEyeFlareStep;
    // Clamping before the turn puts the scale back in range, so the step is reversed once at each
    // end and not again in the next update.
    if (mEyeFlareScale > 1 || mEyeFlareScale < 0) {
        mEyeFlareScale = std::clamp(mEyeFlareScale, 0.0f, 1.0f);
        mEyeFlareStep = -mEyeFlareStep;
    }
}

// The shot's number is the count of lasers before it is added, which picks the target and the
// side.
void CBoardLmx3::FireDozLaser() {
    const int n = static_cast<int>(mDozLasers.size());
    DozLaser laser;
    laser.mTargetX = static_cast<float>(kTargets[n % 4][1] * kCell + 20);
    laser.mTargetY = static_cast<float>(kTargets[n % 4][0] * kCell + 20);
    const float length = std::hypot(laser.mTargetX - kEyeX, laser.mTargetY - kEyeY);
    laser.mDirX = (laser.mTargetX - kEyeX) / length;
    laser.mDirY = (laser.mTargetY - kEyeY) / length;
    laser.mSpeed = length / 25;
    // The arc cosine gives the angle from straight up, 0 to pi, without telling left from right;
    // the sign for odd shots supplies that.
    laser.mAngle = std::acos(-laser.mDirY);
    if (n % 2 == 1)
        laser.mAngle = -laser.mAngle;
    laser.mExtend = 0.1f;
    laser.mX = kEyeX + LaserHalfLength() * 0.1f * laser.mDirX;
    laser.mY = kEyeY + LaserHalfLength() * 0.1f * laser.mDirY;
    laser.mColor = Color(255, 255, 255, 255);
    laser.mActive = true;
    mDozLasers.push_back(laser);
}

// The two differences and allFired are taken before the switch, so changes made by a case count
// from the next update.
void CBoardLmx3::StepDozaZizState() {
    const int fromState = mDozaZizTick - mDozaZizStateTick;
    const int fromLaser = mDozaZizTick - mDozaZizLaserTick;
    const bool allFired = static_cast<int>(mDozLasers.size()) >= kLaserCount;
    const auto bob = [this] {
        mDozHeadBobPhase += 0.05f;
        mDozHeadOffsetY = 5 * std::cos(mDozHeadBobPhase);
    };
    switch (mDozaZizState) {
    case 0:
        mServices.PlaySample(SOUND_LC_SPININTRO);
        // One arm lights up every 10 updates until six bits are set and the mask is 63; the tenth
        // update after that opens state 1.
        if (mLightningTimer == 0) {
            mLightningTimer = 10;
            if (mLightningCount < 6)
                mLightningMask |= 1 << mLightningCount++;
            else
                mDozaZizState = 1;
        }
        --mLightningTimer;
        break;
    case 1:
        if (mLightningTimer == 0) {
            mLightningTimer = 10;
            if (mLightningCount >= 0) {
                // Count 6 clears bit 0 and count 1 clears bit 5, so the arms go out in the order
                // they came.
                mLightningMask ^= 1 << (6 - mLightningCount);
                --mLightningCount;
            }
        }
        --mLightningTimer;
        if (mBlackHoleScale < 1.4f) {
            // The hole may be fully open while arms are still lit; state 2 waits for both.
            mBlackHoleScale = std::min(mBlackHoleScale + kHoleStep, 1.4f);
        } else if (mLightningCount <= 0) {
            mDozaZizState = 2;
            mDozaZizStateTick = mDozaZizTick;
            mServices.PlaySample(SOUND_LC_SPINUP);
        }
        break;
    case 2:
        // The difference starts at 1, so the head makes 74 steps. Setting the rotation to 0 stands
        // for the 75th, which would complete two turns, so no jump shows.
        if (fromState < 75) {
            mDozHeadScale = std::min(mDozHeadScale + kHeadStep, 1.0f);
            mDozHeadRot += kSpin;
            mDozaZizLaserTick = mDozaZizTick;
        } else {
            mDozaZizState = 3;
            mMiniDozRot = mDozHeadRot = mMiniDozDist = 0;
            mServices.PlaySample(SOUND_LC_4CATSOUT);
        }
        break;
    case 3: {
        const float far = OffScreenDistance(mLandscape);
        mMiniDozRot += 0.1f;
        if (mMiniDozDist < far)
            mMiniDozDist += 3;
        if (mMiniDozDist >= far) {
            mMiniDozDist = far;
            // The bombers are drawn with this same rotation, so clearing it makes them fly
            // upright.
            mMiniDozRot = 0;
            // The last laser tick dates from state 2, more than 20 updates ago, so state 5 passes
            // on to the first shot at once.
            mDozaZizState = 5;
        }
        break;
    }
    case 4:
        bob();
        // Happens in the first update of the state. With 30 updates here and 20 in state 5, shots
        // come 50 updates apart.
        if (fromLaser == 1) {
            FireDozLaser();
            mServices.PlaySample(SOUND_LC_LASERSHOT);
        }
        if (fromLaser >= 30) {
            mDozaZizState = 5;
            if (static_cast<int>(mDozLasers.size()) >= kLaserCount)
                mHeadTravelYInc = -mDozHeadOffsetY / 20;
            mDozaZizLaserTick = mDozaZizTick;
        }
        break;
    case 5:
        if (!allFired) {
            bob();
            if (fromLaser >= 20) {
                mDozaZizState = 4;
                mDozaZizLaserTick = mDozaZizTick;
            }
        } else {
            mDozHeadOffsetY += mHeadTravelYInc;
            if (fromLaser >= 20 && mBomberTargetX == kNoBomber && mBomberTargetY == kNoBomber) {
                mDozaZizState = 6;
                mServices.PlaySample(SOUND_LC_4CATSIN);
            }
        }
        break;
    case 6:
        mMiniDozRot += 0.1f;
        if (mMiniDozDist > 0)
            mMiniDozDist -= 3;
        if (mMiniDozDist <= 0) {
            mMiniDozDist = 0;
            mDozaZizState = 7;
            mServices.PlaySample(SOUND_LC_SPINDOWN);
        }
        break;
    case 7:
        mDozHeadScale = std::max(mDozHeadScale - kHeadStep, 0.0f);
        mDozHeadRot -= kSpin;
        // Half size is the cue: below it the flow drops into state 8 within the same update, so
        // the hole starts closing while the head still shrinks.
        if (mDozHeadScale >= 0.5f && mDozHeadScale > 0)
            break;
        mDozaZizState = 8;
        mFlareIncRate = 0.1f;
        [[fallthrough]];
    case 8:
        // The head needs at most 38 steps from half size, the hole 53, so the head is gone before
        // the flare starts to grow.
        if (mDozHeadScale > 0) {
            mDozHeadScale = std::max(mDozHeadScale - kHeadStep, 0.0f);
            mFlareIncRate = 0.1f;
        }
        if (mBlackHoleScale > 0) {
            mBlackHoleScale = std::max(mBlackHoleScale - kHoleStep, 0.0f);
            // A tiny value above 0 is needed twice: it lets the flare start once the hole is shut,
            // and it keeps the end test below from passing too early.
            mEyeFlareScale = 0.0001f;
        } else if (mEyeFlareScale > 0) {
            mEyeFlareScale += mFlareIncRate;
            if (mEyeFlareScale > 2) {
                mEyeFlareScale = 2;
                // The flare grows to 2 and then shrinks at the same rate; falling to 0 or below
                // ends the finale.
                mFlareIncRate = -mFlareIncRate;
            }
        }
        mDozHeadRot -= kSpin;
        if (mBlackHoleScale <= 0 && mEyeFlareScale <= 0) {
            mDozaZizState = 9;
            mDozaZizActive = false;
        }
        break;
    default: break;
    }
}

void CBoardLmx3::DrawDozaZiz(Graphics* g) {
    g->SetDrawMode(1);
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, static_cast<int>(mAlpha2 * 255)));
    DrawImageTransformed(g, IMAGE_BLACK_HOLE_COVER, -mBlackHoleRot, mBlackHoleScale, mBlackHoleScale, 160, 160);
    if (IMAGE_BLACK_HOLE != nullptr) {
        // The picture is a strip of five cels, of which the first is drawn.
        const TRect<int> cel(0, 0, IMAGE_BLACK_HOLE->GetWidth() / 5, IMAGE_BLACK_HOLE->GetHeight());
        DrawImageTransformed(g, IMAGE_BLACK_HOLE, mBlackHoleRot, mBlackHoleScale, mBlackHoleScale, 160, 160, &cel);
    }
    Image* const tiles[3] = {IMAGE_LIGHTNING_TILE1, IMAGE_LIGHTNING_TILE2, IMAGE_LIGHTNING_TILE3};
    for (int i = 0; i < 6; ++i) {
        if ((mLightningMask & (1 << i)) == 0)
            continue;
        // A new tile is drawn for each lit arm at each painting, which makes the lightning
        // flicker.
        Image* tile = tiles[CosmeticRand() % 3];
        const int w = WidthOf(tile), h = HeightOf(tile);
        // Bit i stands for four tiles, i steps in from the top, bottom, left and right edges of
        // the 320 square, so the arms grow towards the centre.
        g->DrawImage(tile, 160 - w / 2, h * i);
        g->DrawImage(tile, 160 - w / 2, 320 - h * i - h);
        g->DrawImageRotated(tile, w * i, 160 - w / 2, 1.570795, nullptr);
        g->DrawImageRotated(tile, 320 - w * i - w, 160 - w / 2, 1.570795, nullptr);
    }
    g->SetDrawMode(0);
    const float hx = mDozHeadOffsetX + 160;
    const float hy = mDozHeadOffsetY + 160;
    if (mDozaZizState >= 3 && mDozaZizState <= 6) {
        // Up, left, right and down from the head; the odd ones spin the other way.
        const float offsets[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
        for (int i = 0; i < 4; ++i)
            DrawImageTransformed(g, IMAGE_ANCHOVY, i % 2 == 0 ? mMiniDozRot : -mMiniDozRot, 0.2f, 0.2f,
                            hx + mMiniDozDist * offsets[i][0], hy + mMiniDozDist * offsets[i][1]);
    }
    // Cut to whole pixels for the head, the eye and the beams alike, so they move together as the
    // head bobs.
    const float ix = static_cast<float>(static_cast<int>(mDozHeadOffsetX));
    const float iy = static_cast<float>(static_cast<int>(mDozHeadOffsetY));
    DrawImageTransformed(g, IMAGE_ANCHOVY, mDozHeadRot, mDozHeadScale, mDozHeadScale, ix + 160, iy + 160);
    if (mDozaZizState == 4 || mDozaZizState == 5) {
        DrawImageTransformed(g, IMAGE_ANCHOVY_EYEPULSE, mBlackHoleRot, mEyeFlareScale, mEyeFlareScale, ix + 188, iy + 178);
        if (!(mBomberTargetX == kNoBomber && mBomberTargetY == kNoBomber))
            DrawImageTransformed(g, IMAGE_ANCHOVY, mMiniDozRot, mBomberScale, mBomberScale, static_cast<float>(mBomberX),
                            static_cast<float>(mBomberY));
    } else if (mDozaZizState == 8) {
        DrawImageTransformed(g, IMAGE_EYE_FLARE, 0, mEyeFlareScale, mEyeFlareScale, 160, 160);
    }
    g->SetDrawMode(1);
    for (const DozLaser& laser : mDozLasers) {
        if (!laser.mActive || IMAGE_LASER == nullptr)
            continue;
        // The beam picture lies along its width: it grows out of the eye
        // along that axis and turns to point along the laser's direction.
        Transform t;
        // The order counts: stretching comes first, along the picture's own axis, and the move
        // last, so the beam turns about its middle and not about the board's corner.
        t.Scale(laser.mExtend, 2);
        t.RotateRad(-std::atan2(laser.mDirY, laser.mDirX)); // angles turn anticlockwise
        t.Translate(ix + laser.mX, iy + laser.mY);
        g->SetColor(Color(laser.mColor.mRed, laser.mColor.mGreen, laser.mColor.mBlue,
                          static_cast<int>(laser.mColor.mAlpha * mAlpha2)));
        g->DrawImageTransform(IMAGE_LASER, t, 0, 0);
    }
}

} // namespace Nuzo
