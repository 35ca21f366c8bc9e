/*
 * Lays out the score view and its two buttons, slides them in and out with the state, and turns
 * button releases into application calls. Layout works from the bottom up: the buttons take their
 * space first and the scores get what is left above them. The screen stores no origin of its own;
 * the current interface state alone decides where BACK goes.
 */
#include "source/screens/HighScoreDialog.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/screens/ScreenParts.h"
#include "source/interface/PodSizedButtons.h"
#include "source/screens/ScoresWidget.h"

namespace Nuzo {

HighScoreDialog::HighScoreDialog(ZorORAre* app)
    : InterfaceWidget(app), mScoresWidget(new ScoresWidget(app)),
      mBackButton(NewSmallPill(BUTTON_BACK, 1, L"BACK", this)),
      mResetButton(NewSmallPill(BUTTON_RESET, 4, L"RESET", this)),
      mGame(app) {
    AddWidget(mScoresWidget);
    AddWidget(mBackButton);
    AddWidget(mResetButton);
}

HighScoreDialog::~HighScoreDialog() {
    // The three widgets are held as raw pointers and freed here as children, so none may be
    // deleted separately.
    DeleteAllChildren(*this);
}

int HighScoreDialog::BackTarget(int state) {
    switch (state) {
    case kStateScoresFromGameOver: return kStateGameOver;
    case kStateScoresOverGame: return kStateOptionsOverGame;
    case kStateTurboScoresFromHub: return kStateTurboOptionsFromHub;
    case kStateTurboScoresFromBoosts: return kStateTurboOptionsFromBoosts;
    // Also catches states not listed above, so BACK always has a target.
    default: return kStateOptionsFromMenu;
    }
}

void HighScoreDialog::SetupForState(int state, int visible, int landscape) {
    InterfaceWidget::SetupForState(state, visible, landscape);
    const int w = mGame->mWidth, h = mGame->mHeight;
    Resize(0, 0, w, h);
    // Starts as an empty strip at the bottom edge. After the buttons are placed, its top is used
    // as the height of the scores: a top of 420 gives them 0 to 420, so this order matters.
    TRect<int> r(0, h, w, 0);
    LayoutWidgetsAbove(mBackButton, mResetButton, r);
    mScoresWidget->Setup();
    mScoresWidget->Resize(0, 0, w, r.mY);
    // Comes after Resize so that the view already has its new size.
    mScoresWidget->Layout(landscape);
}

void HighScoreDialog::TransitionInToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionInToState(state, visible, landscape);
    mBackButton->SlideIn(TRANSITION_SUBTYPE_LEFT, 0.0f, 0.5f);
    mResetButton->SlideIn(TRANSITION_SUBTYPE_RIGHT, 0.0f, 0.5f);
    mScoresWidget->SlideIn(TRANSITION_SUBTYPE_TOP, 0.05f, 0.5f);
    BeginTransactionTimer(0.5f);
}

void HighScoreDialog::TransitionOutToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionOutToState(state, visible, landscape);
    mBackButton->FadeOut(0.0f, 0.5f);
    mResetButton->FadeOut(0.0f, 0.5f);
    mScoresWidget->FadeOut(0.0f, 0.5f);
    BeginTransactionTimer(0.5f);
}

void HighScoreDialog::ButtonPress(int) { mGame->PlaySample(SOUND_CLICK); }

// The click sounds on press, but the action waits for the release. Other ids do nothing.
void HighScoreDialog::ButtonDepress(int id) {
    if (id == BUTTON_BACK) mGame->GotoInterfaceState(BackTarget(mInterfaceState));
    else if (id == BUTTON_RESET) mGame->ConfirmResetHighScores();
}

} // namespace Nuzo
