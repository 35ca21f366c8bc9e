// The one-minute board's frame: the backdrop, the score sliding one way and
// the grid the other while the board shows or hides, the grid with its frame
// and time bar, and the top layer over everything (the busy pulse, the coin
// counter and its flights, the particles, the floating score texts). The
// gems are CBoardLmx3DrawGems.cpp, the side panel CBoardLmx3DrawPanel.cpp.

#include "source/turbo/CBoardLmx3.h"
#include "source/turbo/TurboImages.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "NuzoAppFramework/graphics/GlStateCache.h"
#include "Resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Nuzo {

// Each layer gets its horizontal offset from running translations that cancel out by the end. With
// s = 100 the score lands at -200, the grid at +100 and the top layer at 0, so a changed shift
// must be balanced in the next Translate.
void CBoardLmx3::Draw(Graphics* g) {
    if (mFirstDraw) {
        // Touches the star sparkle's texture once, under the backdrop.
        g->DrawImageCel(IMAGE_STAR_FRONT, 0, 0, 0);
        mFirstDraw = false;
    }
    const int s = static_cast<int>(mShowRamp.GetOutVal());
    g->SetDrawMode(DRAW_MODE_NORMAL);
    g->SetColorizeImages(true);
    g->SetColor(Color::White);
    DrawBackdrop(g);
    const bool slidingOut = mShowRamp.mOutMax < mShowRamp.mOutMin;
    // The boost icons travel with the score only while the ramp runs downward; otherwise they stay
    // put. The next Translate subtracts this shift again, so the score ends at -2 * s either way.
    const int iconShift = slidingOut ? -2 * s : 0;
    g->Translate(iconShift, 0);
    if (mShowState < SHOW_HIDDEN)
        DrawBoostIcons(g);
    g->Translate(-iconShift - 2 * s, 0);
    DrawScore(g, false, false);
    g->Translate(3 * s, 0);
    DrawBoard(g, false, false);
    g->Translate(-s, 0);
    DrawProxyWidget(g);
    CountDrawnFrame();
}

// DrawPieces has to come first among the gem steps: DrawPiece updates mHintedPiece, which the hint
// test reads, and fills mLitPieces, which DrawAdditiveOverlayEffect consumes at the end.
void CBoardLmx3::DrawBoard(Graphics* g, bool, bool) {
    if (mShowState == SHOW_HIDDEN)
        return;
    g->SetColorizeImages(true);
    g->SetColor(Color::White);
    g->DrawImage(IMAGE_GRID, mGridRect.mX, mGridRect.mY);
    g->SetFastStretch(true);
    if (mPauseCount == 0)
        DrawBar(g, mLevelBarPct, mWarningFlash);
    DrawFrame(g);
    g->PushState();
    g->Translate(mGridRect.mX, mGridRect.mY);
    DrawPieces(g);
    if (mSelectedPiece != nullptr) {
        g->SetColorizeImages(true);
        g->SetColor(Color::White);
        g->DrawImage(IMAGE_SELECT, static_cast<int>(mSelectedPiece->mX), static_cast<int>(mSelectedPiece->mY),
                     TRect<int>(0, 0, 39, 39));
    }
    if (mHintedPiece != nullptr && !mTimeUp)
        DrawHint(g);
    if (!mPauseOverlay)
        for (const auto& storm : mLightningStorms)
            storm->Draw(g);
    if (mDozaZizActive && mDozaZizDelay < 1)
        DrawDozaZiz(g);
    if (mVevarezExplosionActive)
        DrawVevarezExplosion(g);
    g->SetDrawMode(DRAW_MODE_NORMAL);
    g->PopState();
    // Called after PopState because it works from the grid rectangle's own position and applies
    // the grid translation itself; inside the pushed state the offset would count twice.
    DrawAdditiveOverlayEffect(g);
}

void CBoardLmx3::DrawFrame(Graphics* g) {
    const TRect<int>& r = mGridRect;
    g->SetColorizeImages(true);
    g->SetColor(Color::White);
    if (mLandscape) {
        const int w = WidthOf(IMAGE_FRAME_CHIP_VERT);
        // The bars overlap the grid by 3 pixels on each side: this one ends at r.mX + 3 and its
        // twin starts 3 pixels before the right edge. Portrait does the same at top and bottom.
        g->DrawImage(IMAGE_FRAME_CHIP_VERT, r.mX + 3 - w, r.mY, w, r.mHeight);
        g->DrawImage(IMAGE_FRAME_CHIP_VERT, r.mX + r.mWidth - 3, r.mY, w, r.mHeight);
    } else {
        const int h = HeightOf(IMAGE_FRAME_CHIP_HORIZ);
        g->DrawImage(IMAGE_FRAME_CHIP_HORIZ, r.mX, r.mY + 3 - h, r.mWidth, h);
        g->DrawImage(IMAGE_FRAME_CHIP_HORIZ, r.mX, r.mY + r.mHeight - 3, r.mWidth, h);
    }
}

void CBoardLmx3::DrawScore(Graphics* g, bool, bool hideScore) {
    if (!hideScore) {
        // From nine digits on, the landscape score switches to the text font.
        g->SetFont(mLandscape && mDispPoints > 99999999 ? FONT_TEXT : FONT_SCORE);
        g->SetColor(Color::White);
        const std::wstring score = CommaSeperate(mDispPoints);
        // Centres the text on x = 66: a string 100 pixels wide starts at 16.
        g->DrawString(score, 66 - g->StringWidth(score.c_str()) / 2, 30);
    }
    if (mSpeedBonusCurve.GetOutVal() == 0 || mSpeedChain <= 0)
        return;
    g->PushState();
    // The bonus badge is placed from the grid's corner but still slides with the score, since
    // Draw's score offset is in force here.
    g->Translate(mGridRect.mX, mGridRect.mY);
    const int px = mLandscape ? -136 : 149;
    const int py = mLandscape ? 80 : -40;
    g->SetColorizeImages(true);
    g->SetFont(FONT_TEXT);
    g->SetColor(Color(255, 255, 255, static_cast<int>(mAlpha2 * 255)));
    g->DrawImage(IMAGE_BOARD_SPEED_BONUS_BG, px, py);
    // A chain of 1 shows +200, and each further link adds 100 until the inner cap of 200 holds it
    // at +1000 from a chain of 9.
    const std::wstring bonus = L"+" + std::to_wstring(5 * std::min(20 * (mSpeedChain + 1), 200));
    g->DrawString(bonus, px + 68, py + 22);
    g->SetColorizeImages(false);
    g->PopState();
}

void CBoardLmx3::DrawProxyWidget(Graphics* g) {
    if (mShowState == SHOW_HIDDEN)
        return;
    const float a = LayerAlpha();
    g->PushState();
    // The clip is set before moving to the grid's corner, so it covers the whole 480 by 320 or 320
    // by 480 area and not a region shifted by the grid.
    g->ClipRect(0, 0, mLandscape ? 480 : 320, mLandscape ? 320 : 480);
    g->Translate(mGridRect.mX, mGridRect.mY);
    if (mRippleActive)
        DrawRipples(g);
    if (mSmokeTrailActive)
        DrawSmokeTrails(g);
    g->SetDrawMode(DRAW_MODE_NORMAL);
    if (mPrestigeShown) {
        DrawVevarezPristige(g);
        DrawFires(g);
    }
    // The coin layer stays while a coin is in flight or the glow is above zero. The curve is read
    // only once it is initialized.
    if (!mCoinFlies.empty() || (mCoinGlowCurve.IsInitialized() && mCoinGlowCurve.GetOutVal() > 0)) {
        DrawCoinEffect(g);
        DrawCoinFly(g);
    }
    if (EffectsRunning()) {
        // The grid pulses while a lightning storm holds the board.
        const int s = static_cast<int>(mShowRamp.GetOutVal());
        // The grey level swings between 64 and 192, one full cycle taking about 89 updates.
        const int v = static_cast<int>(128 + 64 * std::sin(mUpdateCnt * 0.0703125));
        // Draw has already undone the slide for this layer, so the pulse adds the grid's offset
        // back to stay on the moving grid, then removes it before the effects and score texts.
        g->Translate(s, 0);
        g->SetColor(Color(v, v, v, static_cast<int>(a * 128)));
        g->FillRect(0, 0, kGrid * kCell, kGrid * kCell);
        g->SetColor(Color::White);
        g->Translate(-s, 0);
    }
    mEffectsManager.Draw(g);
    mPointsManager.Draw(g);
    g->PopState();
}

} // namespace Nuzo
