// The board's buttons: MENU and HINT, and the pause button of a timed game.
// They slide in from the left when the board shows (one after the other in
// portrait, together in landscape), fade out when it hides, and sit on a
// line below the bar in portrait or stacked left of the grid in landscape.
// The bar control, when a board has one, fades in and out with them: over
// the bar in portrait, between HINT and MENU in the one-minute landscape.

#include "source/board/Board.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "source/board/BoardServices.h"
#include "source/interface/InterfaceButton.h"
#include "source/interface/InterfaceControl.h"
#include "source/interface/InterfaceWidget.h"

namespace Nuzo {

namespace {

// The classic boards' MENU and HINT buttons are this wide in every layout.
constexpr int kClassicButtonWidth = 120;

template <typename Control> bool Present(const Control* control) { return control && control->mVisible; }

// Puts the buttons at their places at once, ending any slide under way.
void StopButtonMoves(const Board& board) {
    for (InterfaceButton* button : {board.mHintButton, board.mMenuButton})
        if (button)
            button->ClearPositionTwerp();
    if (Present(board.mPauseButton))
        board.mPauseButton->ClearPositionTwerp();
}

} // namespace

void Board::SlideButtonsIn() {
    StopButtonMoves(*this);
    // Seconds of the interface animations.
    const float end = mLandscape ? 0.5f : 0.7f;
    const float hintDelay = 0.0f;
    const float menuDelay = mLandscape ? 0.0f : 0.35f;
    const float pauseDelay = mLandscape ? 0.0f : 0.2f;
    for (auto [button, delay] : {std::pair{mHintButton, hintDelay}, std::pair{mMenuButton, menuDelay}}) {
        if (!button)
            continue;
        button->SlideIn(TRANSITION_SUBTYPE_LEFT, delay, end);
        button->Update();
    }
    if (Present(mPauseButton))
        mPauseButton->SlideIn(TRANSITION_SUBTYPE_LEFT, pauseDelay, end);
    if (Present(mBarControl))
        mBarControl->FadeIn(pauseDelay, end);
}

void Board::FadeButtonsOut() {
    for (InterfaceButton* button : {mMenuButton, mHintButton})
        if (button)
            button->FadeOut(0, 0.5f);
    if (Present(mPauseButton))
        mPauseButton->FadeOut(0, 0.5f);
    if (Present(mBarControl))
        mBarControl->FadeOut(0, 0.5f);
}

void Board::LayOutButtons(int screenWidth, int screenHeight) {
    if (!mMenuButton || !mHintButton)
        return;
    if (mPauseButton)
        mPauseButton->SetVisible(mTimedMode);
    if (mLandscape)
        LayOutButtonsBesideGrid(screenWidth, screenHeight);
    else
        LayOutButtonsBelowBar(screenWidth, screenHeight);
    StopButtonMoves(*this);
}

void Board::LayOutButtonsBelowBar(int w, int h) {
    if (Present(mBarControl))
        mBarControl->Resize(mBarRect);
    const int mh = mMenuButton->mHeight;
    const int bh = mBarRect.mHeight;
    const int cy = h - mh + bh;
    if (Present(mPauseButton)) {
        mPauseButton->MoveCentered(w / 2, cy);
        const int half = (w - mPauseButton->mWidth) / 2;
        const int q = half / 2;
        mMenuButton->ResizeCentered(q, cy, half, mh);
        mHintButton->ResizeCentered(w - q, cy, half, mHintButton->mHeight);
    } else if (Host().GameMode() == kOneMinuteMode) {
        // At their own size in the corners under the bar.
        mMenuButton->Move(w / 32, h - mh - bh);
        mHintButton->Move(w - mHintButton->mWidth - w / 32, h - mh - bh);
    } else {
        mMenuButton->ResizeCentered(w / 5, cy, kClassicButtonWidth, mh);
        mHintButton->ResizeCentered(w - w / 5, cy, kClassicButtonWidth, mHintButton->mHeight);
    }
}

// Stacked left of the grid, from a running y: each placement puts a widget's
// top-left at (x, y) and moves y on by its advance.
void Board::LayOutButtonsBesideGrid(int w, int h) {
    if (mBarControl)
        mBarControl->Resize(mBarControl->mX, mBarControl->mY, 0, 0);
    const bool oneMinute = Host().GameMode() == kOneMinuteMode;
    const int menuHeight = mMenuButton->mHeight;
    const int hintWidth = mHintButton->mWidth;
    const int hintHeight = mHintButton->mHeight;
    // Gap below the HINT button and below the pause button or bar control:
    // a timed game spaces three buttons evenly, the one-minute game keeps
    // HINT high, its timer under it and MENU at the foot of the screen.
    int offsetY = 80;
    int spaceTop = 160;
    int spaceBottom = 0;
    if (oneMinute) {
        offsetY = static_cast<int>(320 / 2.75);
        spaceTop = static_cast<int>(menuHeight * 0.125) + hintHeight;
        spaceBottom = static_cast<int>(menuHeight * 0.16);
    } else if (mTimedMode) {
        offsetY = spaceTop = spaceBottom = 320 / 4;
    }
    constexpr int kBarFrameLength = 5;
    const int off = (std::min(w, h) - 320) / 2;
    const int gx = mGridRect.mX;
    const int hx = static_cast<int>(gx / 2 + hintWidth / -1.7);
    TRect<int> cursor(0, off + offsetY, 0, 0);
    const int classicX = gx / 2 - kClassicButtonWidth / 2;
    if (oneMinute)
        InterfaceWidget::LayoutWidgetBelowCustomPosition(mHintButton, cursor, hx, spaceTop, hintWidth, hintHeight);
    else
        InterfaceWidget::LayoutWidgetBelowCustomPosition(mHintButton, cursor, classicX, spaceTop, kClassicButtonWidth,
                                                         hintHeight);
    if (Present(mPauseButton))
        InterfaceWidget::LayoutWidgetBelowCustomPosition(mPauseButton, cursor, gx / 2 - mPauseButton->mWidth / 2,
                                                         spaceBottom, mPauseButton->mWidth, mPauseButton->mHeight);
    if (oneMinute) {
        if (Present(mBarControl)) {
            cursor.mY += spaceBottom;
            InterfaceWidget::LayoutWidgetBelowCustomPosition(mBarControl, cursor, hx + hintWidth / 2, 0,
                                                             mBarControl->mWidth, mBarControl->mHeight);
        }
        mMenuButton->Move(hx, h - menuHeight - kBarFrameLength);
        return;
    }
    if (Present(mBarControl))
        InterfaceWidget::LayoutWidgetBelowCustomPosition(mBarControl, cursor, mHintButton->mWidth / 2 + 3, spaceBottom,
                                                         mBarControl->mWidth, mBarControl->mHeight);
    InterfaceWidget::LayoutWidgetBelowCustomPosition(mMenuButton, cursor, classicX, 0, kClassicButtonWidth,
                                                     menuHeight);
}

} // namespace Nuzo
