// The special gems' own pictures: the turning hypercube, the star gem with
// its front sparkle, the flame gem's two turning glows, the multiplier puck
// with its number, and the Vevarez Iriri gem fading between colours. Cels
// advance by board updates; only the flame's glows turn per drawn frame.

#include "source/turbo/CPieceLmx3.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/geometry/Transform.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/graphics/GlStateCache.h"
#include "source/board/GemImages.h"
#include "source/turbo/TurboImages.h"

namespace Nuzo {

namespace {

// A full turn in radians, used to wrap the flame's first angle.
constexpr double kTwoPi = 6.28318;

// Maps an opacity of 0 to 1 onto 0 to 255 and cuts the fraction off, so 0.5 gives 127.
Color WhiteFraction(double alpha) { return Color(255, 255, 255, static_cast<int>(alpha * 255)); }

// The number of cels of an image strip; at least 1.
int CelCount(const Image* image) {
    // A null image counts as one cel, so the callers' modulo has a divisor and picks cel 0.
    return image ? Image::GridCount(image->mNumCols) * Image::GridCount(image->mNumRows) : 1;
}

} // namespace

void CPieceLmx3::DrawHyperGem(Graphics* g, const int& tick, const double& alpha) {
    g->SetColorizeImages(true);
    g->SetColor(WhiteFraction(alpha));
    // The counter wraps at a fixed 20; the modulo keeps the drawn cel inside a strip that holds
    // fewer.
    g->DrawImageCel(IMAGE_WILDCARD_DESTROYER, static_cast<int>(mX) + mShakeX, static_cast<int>(mY) + mShakeY,
                    mHyperCel % CelCount(IMAGE_WILDCARD_DESTROYER));
    // With mCelTick at 100, tick 104 changes nothing and 105 steps, so 20 cels take 100 updates. A
    // draw moves one cel at most, however long the gem went undrawn.
    if (tick - mCelTick > 4) {
        mHyperCel = (mHyperCel + 1) % 20;
        mCelTick = tick;
    }
    g->SetColorizeImages(false);
}

void CPieceLmx3::DrawLaserGem(Graphics* g, const int& tick, const double& alpha) {
    const int x = static_cast<int>(mX) + mShakeX;
    const int y = static_cast<int>(mY) + mShakeY;
    Image* star = TurboStarGemImage(mColor);
    g->SetColorizeImages(true);
    g->SetColor(WhiteFraction(alpha));
    g->DrawImageCel(star, x - 5, y - 5, mStarCel % CelCount(star));
    g->DrawImageCel(IMAGE_STAR_FRONT, x - 20, y - 20, mStarFrontCel % CelCount(IMAGE_STAR_FRONT));
    // One clock steps both strips on the tenth update. They wrap at 10 and 11, so the same pair of
    // cels returns after 110 steps.
    if (tick - mCelTick > 9) {
        mStarCel = (mStarCel + 1) % 10;
        mStarFrontCel = (mStarFrontCel + 1) % 11;
        mCelTick = tick;
    }
    g->SetColorizeImages(false);
}

void CPieceLmx3::DrawFlameGem(Graphics* g, const int&, const double& alpha) {
    const int x = static_cast<int>(mX) - 9;
    const int y = static_cast<int>(mY) - 9;
    // This is the distance of mFlameFade * 2 from 1: fade 0 gives 1, 0.25 gives 0.5, 0.5 gives 0
    // and 1 gives 1 again. The glows share the opacity as k and 1 - k, so one comes up as the
    // other goes.
    const double k = mFlameFade * 2 - 1 < 0 ? 1 - mFlameFade * 2 : mFlameFade * 2 - 1;
    g->SetColorizeImages(true);
    g->SetColor(WhiteFraction(alpha * k));
    g->DrawImageRotated(IMAGE_BIGSTAR, x, y, mFlameAngle1, nullptr);
    g->SetColor(WhiteFraction(alpha * (1 - k)));
    g->DrawImageRotated(IMAGE_BIGSTAR, x, y, mFlameAngle2, nullptr);
    mFlameAngle1 += 0.015;
    if (mFlameAngle1 > kTwoPi)
        mFlameAngle1 -= kTwoPi;
    mFlameFade += 0.006;
    // The wrap doesn't show, because k is 1 at both ends of the range.
    if (mFlameFade > 1)
        mFlameFade -= 1;
    mFlameAngle2 -= 0.004;
    g->SetColorizeImages(false);
}

void CPieceLmx3::DrawMultiplierGem(Graphics* g, const int&, const int& multiplier, const double& alpha) {
    const int x = static_cast<int>(mX);
    const int y = static_cast<int>(mY);
    g->SetColorizeImages(true);
    g->SetColor(WhiteFraction(alpha));
    // A 44 pixel puck on a 40 pixel gem needs 2 pixels of overhang on each side to stay centred.
    g->DrawImage(TurboMultiplierGemImage(mColor), x - 2, y - 2, TRect<int>(0, 0, 44, 44));
    // The board's multiplier 0 shows "1X", 1 "2X" and so on.
    g->DrawImage(TurboMultiplierNumberImage(multiplier + 1), x + 8, y + 8, TRect<int>(0, 0, 25, 25));
    g->SetColorizeImages(false);
}

void CPieceLmx3::DrawVevarezPiece(Graphics* g, const float& alpha) {
    const float x = mX + static_cast<float>(mShakeX);
    const float y = mY + static_cast<float>(mShakeY);
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    const TRect<int> cell(0, 0, 40, 40);
    g->SetColorizeImages(true);
    g->DrawImage(IMAGE_IRIRI_GLOW, ix - 5, iy - 5);
    // The pulse trades the two fixed gem pictures for the cycling colour: at 0 they show at 1 and
    // 0.5 with no cycle colour, at 1 just the cycle colour shows, at 0.75.
    g->SetColor(WhiteFraction((1 - mVevarezPulse) * alpha));
    g->DrawImage(IMAGE_GEM1, ix, iy, cell);
    g->SetColor(WhiteFraction(mVevarezPulse * 0.75 * alpha));
    g->DrawImage(GemImage(mCycleColor), ix, iy, cell);
    g->SetColor(WhiteFraction((1 - mVevarezPulse) * 0.5 * alpha));
    g->DrawImage(IMAGE_GEM6, ix, iy, cell);
    if (IMAGE_STAR_FRONT != nullptr) {
        // Measured once, on the first draw that finds the image loaded; the strip holds 11 cels
        // side by side.
        static const int kFrontWidth = IMAGE_STAR_FRONT->GetWidth() / 11;
        Transform t;
        // An eighth of a turn, made before the move so that the sparkle turns in place and not
        // around the grid's corner.
        t.RotateRad(0.7853975f);
        t.Scale(1, 1);
        t.Translate(x + mDrawOffsetX + 20, y + mDrawOffsetY + 20);
        g->SetDrawMode(DRAW_MODE_ADDITIVE);
        g->SetColor(Color(255, 255, 0, static_cast<int>(alpha * 255)));
        g->DrawImageTransform(IMAGE_STAR_FRONT, t,
                              TRect<int>(mStarFrontCel * kFrontWidth, 0, kFrontWidth, IMAGE_STAR_FRONT->GetHeight()),
                              0, 0);
        g->SetDrawMode(DRAW_MODE_NORMAL);
    }
    g->SetColorizeImages(false);
}

} // namespace Nuzo
