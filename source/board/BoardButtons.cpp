// The board's buttons: MENU and HINT, and the pause button of a timed game.
// They slide in from the left when the board shows (one after the other in
// portrait, together in landscape), fade out when it hides, and sit on a
// line below the bar in portrait or stacked left of the grid in landscape.

#include "source/board/Board.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "source/interface/InterfaceButton.h"
#include "source/interface/InterfaceWidget.h"

namespace Nuzo {

namespace {

bool Present(const InterfaceButton* button) { return button && button->mVisible; }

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
}

void Board::FadeButtonsOut() {
    for (InterfaceButton* button : {mMenuButton, mHintButton})
        if (button)
            button->FadeOut(0, 0.5f);
    if (Present(mPauseButton))
        mPauseButton->FadeOut(0, 0.5f);
}

void Board::LayOutButtons(int screenWidth, int screenHeight) {
    if (!mMenuButton || !mHintButton)
        return;
    if (mPauseButton)
        mPauseButton->SetVisible(mTimedMode);
    const int w = screenWidth;
    const int h = screenHeight;
    constexpr int kButtonWidth = 120;
    if (!mLandscape) {
        const int mh = mMenuButton->mHeight;
        const int cy = h - mh + mBarRect.mHeight;
        if (Present(mPauseButton)) {
            mPauseButton->MoveCentered(w / 2, cy);
            const int half = (w - mPauseButton->mWidth) / 2;
            const int q = half / 2;
            mMenuButton->ResizeCentered(q, cy, half, mh);
            mHintButton->ResizeCentered(w - q, cy, half, mHintButton->mHeight);
        } else {
            mMenuButton->ResizeCentered(w / 5, cy, kButtonWidth, mh);
            mHintButton->ResizeCentered(w - w / 5, cy, kButtonWidth, mHintButton->mHeight);
        }
    } else {
        // Stacked beside the grid: a timed game spaces three buttons evenly.
        const int offsetY = 80;
        const int spaceTop = mTimedMode ? 80 : 160;
        const int spaceBottom = mTimedMode ? 80 : 0;
        const int off = (std::min(w, h) - 320) / 2;
        const int gx = mGridRect.mX;
        TRect<int> cursor(0, off + offsetY, 0, 0);
        InterfaceWidget::LayoutWidgetBelowCustomPosition(mHintButton, cursor, gx / 2 - kButtonWidth / 2, spaceTop,
                                                         kButtonWidth, mHintButton->mHeight);
        if (Present(mPauseButton))
            InterfaceWidget::LayoutWidgetBelowCustomPosition(mPauseButton, cursor, gx / 2 - mPauseButton->mWidth / 2,
                                                             spaceBottom, mPauseButton->mWidth, mPauseButton->mHeight);
        InterfaceWidget::LayoutWidgetBelowCustomPosition(mMenuButton, cursor, gx / 2 - kButtonWidth / 2, 0,
                                                         kButtonWidth, mMenuButton->mHeight);
    }
    StopButtonMoves(*this);
}

} // namespace Nuzo
