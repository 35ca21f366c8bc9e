// The classic board's frame: the shake offset, the backdrop, the score and
// level texts sliding one way and the grid the other while the board shows
// or hides, then the particles, the floating points and the bolts, and the
// pause text of a timed game. The gems themselves are CBoardLmx2DrawGems.cpp.

#include "source/board/CBoardLmx2.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "Resources/Resources.h"
#include "source/interface/InterfaceButton.h"

namespace Nuzo {

namespace {

// The shake is given for a 1024-pixel-wide layout.
int ShakeOffset(int shake) { return static_cast<int>(shake * 480.0 / 1024.0); }

int FontHeight(Font* font) { return font ? font->GetHeight() : 0; }

} // namespace

void CBoardLmx2::Draw(Graphics* g) {
    const int shakeX = ShakeOffset(mShakeX);
    const int shakeY = ShakeOffset(mShakeY);
    g->Translate(shakeX, shakeY);
    if (mState == STATE_LEVEL_TRANSITION)
        Draw3DWhirlpoolState(g);
    else
        DrawNormal(g);
    const bool onlyVisiblePauses = mPauseCount > 0 && mPauseCount == mVisiblePauseCount;
    if (!onlyVisiblePauses) {
        DrawEffects(g, false);
        g->PushState();
        g->Translate(mGridRect.mX, mGridRect.mY);
        for (const Points* text : mPointsWidgets) {
            g->Translate(text->mX, text->mY);
            text->Draw(g);
            g->Translate(-text->mX, -text->mY);
        }
        g->PopState();
        DrawLightning(g);
    }
    if (mBoardAlpha < 1 && mShowState == SHOW_SHOWN && mTimedMode) {
        g->SetFont(FONT_BUTTON);
        g->SetColor(Color(255, 255, 255, static_cast<int>((1 - mBoardAlpha) * 255)));
        const int cx = mGridRect.mX + mGridRect.mWidth / 2;
        const int cy = mGridRect.mY - 10 + mGridRect.mHeight / 2;
        const int h = FontHeight(FONT_BUTTON);
        const std::wstring paused = L"GAME PAUSED";
        const std::wstring tap = L"TAP TO CONTINUE!";
        g->DrawString(paused, cx - g->StringWidth(paused.c_str()) / 2, cy - h / 2);
        g->DrawString(tap, cx - g->StringWidth(tap.c_str()) / 2, cy + h);
    }
    if (mWhirlpoolCapture) {
        mServices.PlaySample(SOUND_WHIRLPOOL_START);
        mWhirlpoolCapture = false;
    }
    g->Translate(-shakeX, -shakeY);
}

void CBoardLmx2::DrawNormal(Graphics* g) {
    const int s = static_cast<int>(mShowRamp.GetOutVal());
    DrawBackdrop(g);
    g->Translate(-s, 0);
    DrawScore(g, false, false);
    DrawUI(g, false, true);
    if (mGemsFlying) {
        // Only the grid stays; the effect overlay draws the bar and the
        // flying gems over every screen.
        DrawBoard(g, false, true);
        g->Translate(s, 0);
        return;
    }
    g->Translate(2 * s, 0);
    DrawBoard(g, false, false);
    g->Translate(-s, 0);
}

void CBoardLmx2::DrawScore(Graphics* g, bool, bool skip) {
    if (skip)
        return;
    const bool landscape = mWidth > mHeight;
    Font* scoreFont = (landscape && mDisplayScore > 99999999) ? FONT_TEXT : mBigFont;
    g->SetFont(scoreFont);
    g->SetColor(Color(255, 255, 255));
    const std::wstring score = CommaSeperate_(mDisplayScore);
    g->DrawString(score, 63 - g->StringWidth(score.c_str()) / 2, 30);

    g->SetFont(FONT_TEXT);
    const std::wstring level = L"Level " + std::to_wstring(mLevel);
    const int w = g->StringWidth(level.c_str());
    if (landscape)
        g->DrawString(level, 66 - w / 2, 55);
    else
        g->DrawString(level, 315 - w, 30);

    if (mEndlessMode && mState != STATE_LEVEL_TRANSITION && IMAGE_INFINITY) {
        g->SetColorizeImages(true);
        g->SetColor(Color(255, 255, 255, 160));
        if (landscape)
            g->DrawImage(IMAGE_INFINITY, 47, 59);
        else
            g->DrawImage(IMAGE_INFINITY, mWidth / 2 - IMAGE_INFINITY->GetWidth() / 2, 425);
        g->SetColorizeImages(false);
    }
}

// The buttons are child widgets that the widget tree draws itself; the
// whirlpool, which hides them, draws them here as they spin away.
void CBoardLmx2::DrawUI(Graphics* g, bool, bool skip) {
    if (skip)
        return;
    DrawWidgetTo(g, mMenuButton);
    DrawWidgetTo(g, mHintButton);
    DrawWidgetTo(g, mPauseButton);
}

} // namespace Nuzo
