// The overlay's timelines, one update tick at a time: the spring that
// unflattens a new text, the stretchy text's grow, hold and shrink, the
// moving text's growth, wait and flight, and the portal's opening, which
// holds the board's screen transaction and shows the board when it ends.

#include "source/board/EffectOverlay.h"

#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/MemoryImage.h"
#include "Resources/Resources.h"
#include "source/board/Board.h"
#include "source/board/BoardServices.h"
#include "source/interface/InterfaceTransactionHost.h"

#include <algorithm>
#include <cmath>

namespace Nuzo {

EffectOverlay::EffectOverlay(InterfaceTransactionHost* app, std::unique_ptr<EffectOverlayHost> host)
    : InterfaceWidget(app), mHost(std::move(host)) {
    // The overlay only draws over the boards: touches go through it. Set
    // before the flags are kept, since the stop operations restore them and
    // a touchable full-screen overlay would swallow every touch of the game.
    mTouchable = false;
    mInitialVisible = mVisible;
    mInitialTouchable = mTouchable;
    // A reference to the host's own pointer: the image is created only when the host has none yet,
    // and stays the host's. mTextImage merely borrows it, so the destructor leaves it alone.
    std::unique_ptr<MemoryImage>& shared = mHost->SharedTextImage();
    if (!shared) {
        shared = std::make_unique<MemoryImage>();
        shared->Create(kTextImageWidth, kTextImageHeight, PIXEL_FORMAT_RGBA4444);
        shared->Clear();
    }
    mTextImage = shared.get();
}

EffectOverlay::~EffectOverlay() { mPortalImage.Release(); }

// Draws the text once; the tick functions then change only scale, stretch and alpha. The image
// holds one text at a time, so starting another wipes the first. mTextWidth is the string's width
// plus 16, capped at the image's width; without a font it is 16.
void EffectOverlay::RenderText(const std::wstring& text, const Color& color, Font* font) {
    mTextImage->Clear();
    Graphics g(mTextImage);
    g.SetFont(font);
    g.SetColor(color);
    g.DrawString(text, 4, 40);
    mTextWidth = std::min((font ? font->StringWidth(text) : 0) + 16, kTextImageWidth);
}

void EffectOverlay::DoStrechyText(const std::wstring& text, int hold, const Color& color, Font* font) {
    mTextActive = true;
    mTextKind = TEXT_STRETCHY;
    mTextScale = 1.0f;
    mTextScaleSpeed = 0.025f;
    mStretch = 1.0f;
    mStretchSpeed = 0;
    mStretchDamping = 0;
    mTextAlpha = 0;
    // With hold 100, the scale waits 30 ticks, is pulled toward 1.2 for 59 and toward 1.75 for
    // 100, and shrinks from tick 190. The fade delay of 190 starts the fade on tick 191, so both
    // run together.
    mGrowDelay = 30;
    mSettleTicks = 60;
    mHoldTicks = hold + 60;
    mFadeDelay = hold + 90;
    RenderText(text, color, font);
}

void EffectOverlay::DoMovingText(const std::wstring& text, int showTicks, int moveDelay, int moveTicks,
                                 int targetX, int targetY, const Color& color, Font* font) {
    mTextActive = true;
    mTextKind = TEXT_MOVING;
    mTextAlpha = 0;
    mStretch = 1.0f;
    mStretchSpeed = 0;
    mStretchDamping = 0;
    mGrowDelay = 30;
    mMoveTargetX = targetX;
    mMoveTargetY = targetY;
    mShowTicks = showTicks;
    mMoveDelay = moveDelay;
    mMoveTicks = moveTicks;
    mMoveTick = 0;
    mTextScale = 0.1f;
    // Takes the scale from 0.1 to 1.5 in showTicks updates: 70 gives 0.02 a tick. At zero there is
    // no division, and the one growth tick that still runs takes the whole step.
    mTextScaleSpeed = showTicks > 0 ? 1.4f / static_cast<float>(showTicks) : 1.4f;
    RenderText(text, color, font);
}

// Ends a text of either kind at once, so both public stop calls act alike. A text that runs out by
// itself only clears mTextActive.
void EffectOverlay::StopText() {
    mTextActive = false;
    mTextKind = TEXT_NONE;
    if (mTextImage)
        mTextImage->Clear();
    mVisible = mInitialVisible;
    mTouchable = mInitialTouchable;
}

void EffectOverlay::StopStrechyText() { StopText(); }

void EffectOverlay::StopMovingText() { StopText(); }

void EffectOverlay::DoPortal(bool grabBackground) {
    Board* board = mHost->CurrentBoard();
    if (grabBackground && board)
        mPortalImage = board->Host().GetBackgroundImage();
    // UpdatePortal lowers this transaction when the opening ends.
    if (InterfaceWidget* screen = mHost->CurrentBoardScreen())
        mApp->InterfaceTransactionUp(screen);
    mPortalActive = true;
    mPortalProgress = 0;
    // The first tick only plays the start sound; the opening moves from the second.
    mPortalDelay = 1;
}

void EffectOverlay::SetupForState(int state, int visible, int landscape) {
    InterfaceWidget::SetupForState(state, visible, landscape);
    // The screen's size follows the interface's orientation.
    const int longSide = std::max(mWidth, mHeight);
    const int shortSide = std::min(mWidth, mHeight);
    if (landscape != 0)
        Resize(0, 0, longSide, shortSide);
    else
        Resize(0, 0, shortSide, longSide);
}

void EffectOverlay::Update() {
    if (mHost->FocusPaused())
        return;
    InterfaceWidget::Update();
    Board* board = mHost->CurrentBoard();
    // A paused board freezes its text but not the portal. With no board the text runs on.
    if (mTextActive && (!board || board->mPauseCount == 0)) {
        if (mTextKind == TEXT_STRETCHY)
            UpdateStretchyText();
        else
            UpdateMovingText();
        MarkDirty();
    }
    if (mPortalActive)
        UpdatePortal();
}

// Drives mStretch from 1 to 0. Over about 25 ticks the damping rises to 1, which stiffens the pull
// from 0.002 to 0.012 and cuts the speed kept per tick from 0.975 to 0.855, so a loose start
// settles firmly.
void EffectOverlay::UpdateSpring() {
    if (mStretchDamping < 1)
        mStretchDamping += 0.04f;
    mStretchSpeed = (mStretchSpeed - mStretch * (mStretchDamping * 0.01f + 0.002f)) * (0.975f - 0.12f * mStretchDamping);
    mStretch += mStretchSpeed;
    // Both must be small: a stretch near zero at high speed is only passing through.
    if (std::fabs(mStretch) < 0.001f && std::fabs(mStretchSpeed) < 0.0001f) {
        mStretch = 0;
        mStretchSpeed = 0;
    }
}

void EffectOverlay::UpdateStretchyText() {
    UpdateSpring();
    if (mGrowDelay > 0) {
        --mGrowDelay;
    } else {
        --mHoldTicks;
        --mSettleTicks;
        if (mSettleTicks > 0)
            mTextScaleSpeed += (1.2f - mTextScale) * 0.0015f;
        else if (mHoldTicks > 0)
            mTextScaleSpeed += (1.75f - mTextScale) * 0.0015f;
        else
            mTextScaleSpeed += (0 - mTextScale) * 0.002f;
        // The branches above change the speed, not the scale, so the text eases between targets
        // and carries its momentum into the next phase.
        mTextScale += mTextScaleSpeed;
    }
    if (mFadeDelay > 0) {
        --mFadeDelay;
        mTextAlpha = std::min(1.0f, mTextAlpha + 0.02f);
    } else {
        mTextAlpha -= 0.03f;
    }
    // Whichever runs out first, opacity or size, ends the text.
    if (mTextAlpha < 0 || mTextScale <= 0)
        mTextActive = false;
}

void EffectOverlay::UpdateMovingText() {
    // Counting through zero gives showTicks + 1 growth ticks; the 1.5 cap absorbs the extra one.
    // The wait below likewise lasts moveDelay + 1 ticks.
    if (mShowTicks >= 0) {
        UpdateSpring();
        --mShowTicks;
        mTextScale = std::min(1.5f, mTextScale + mTextScaleSpeed);
        mTextAlpha = std::min(1.0f, mTextAlpha + 0.02f);
    } else if (mMoveDelay >= 0) {
        --mMoveDelay;
    } else {
        ++mMoveTick;
        // Tested before the divisions below, so a flight of 0 ticks ends here without dividing by
        // zero.
        if (mMoveTick > mMoveTicks) {
            mTextActive = false;
            return;
        }
        // A full flight takes 1.2 off the scale, from 1.5 to 0.3. Alpha drops only in the second
        // half: with 40 ticks, by 0.05 on each of ticks 21 to 40.
        mTextScale -= 1.2f / static_cast<float>(mMoveTicks);
        if (mMoveTicks < 2 * mMoveTick)
            mTextAlpha -= 1.0f / (static_cast<float>(mMoveTicks) / 2);
    }
}

void EffectOverlay::UpdatePortal() {
    if (mPortalDelay > 0) {
        if (--mPortalDelay == 0)
            mHost->PlaySample(SOUND_MAIN_GAME_START);
    } else {
        Board* board = mHost->CurrentBoard();
        // The board gets a first frame before the window opens onto it.
        if (board && board->mUpdateCount == 0)
            board->Update();
        // The opening takes about 50 ticks.
        mPortalProgress += 0.02f;
        if (mPortalProgress > 1) {
            mPortalActive = false;
            mPortalImage.Release();
            // The screen is looked up afresh, and the transaction is lowered before the board is
            // shown.
            if (InterfaceWidget* screen = mHost->CurrentBoardScreen())
                mApp->InterfaceTransactionDown(screen);
            if (board)
                board->Show();
        }
    }
    MarkDirty();
}

} // namespace Nuzo
