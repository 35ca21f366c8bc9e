/*
 * Shows the service's refusal text for a boosted game and lets the player leave it with CONTINUE.
 * SetupForState composes the message and then lays out the button and the box; the transitions run
 * both motions and time the whole by the slower one. ButtonDepress clears the refusal in the
 * service and goes on to the hub.
 */
#include "source/onlinescreens/BoostValidationScreen.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/interface/FancyTextWidget.h"
#include "source/interface/PodSizedButtons.h"
#include "source/online/FacebookInterface.h"
#include "source/onlinescreens/OnlineScreenConstants.h"

#include <algorithm>

namespace Nuzo {

BoostValidationScreen::BoostValidationScreen(ZorORAre* app) : TurboInterstitialScreen(app) {
    mContinueButton =
        new PodSmallButton(kContinueButtonId, IMAGE_SMALL_BUTTONS, IMAGE_SMALL_BUTTON_RING, kMessagePillCel, L"CONTINUE", this);
    AddWidget(mContinueButton);
}

BoostValidationScreen::~BoostValidationScreen() = default;

void BoostValidationScreen::SetupForState(int state, int visible, int landscape) {
    BeginMessage(state, visible, landscape);
    FancyTextWidget& box = *mMessageBox;
    box.SetComposeFont(FONT_BIG_TEXT);
    box.AddText(L"Warning");
    box.NewLine(kMessageLineGap);
    box.SetComposeFont(FONT_TINY_TEXT);
    box.AddWrappedText(mGame->mFacebookInterface->getBoostExceptionMessage(), 0);
    box.NewLine(0);
    box.ComposeFinish(0);
    // Starts as an empty strip along the bottom edge, at mHeight with height 0. The button is
    // placed from it first, and the message box after that with the same rect.
    TRect<int> rect(0, mHeight, mWidth, 0);
    LayoutWidgetAbove(mContinueButton, rect);
    LayoutMessageBox(rect);
}

void BoostValidationScreen::TransitionInToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionInToState(state, visible, landscape);
    mContinueButton->FadeIn(0.0f, kMessageButtonSeconds);
    // Timed by the longer motion: if the box took 0.6 seconds and the button 0.4, the timer would
    // get 0.6.
    BeginTransactionTimer(std::max(TransitionInMessageBox(), kMessageButtonSeconds));
}

void BoostValidationScreen::TransitionOutToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionOutToState(state, visible, landscape);
    mContinueButton->FadeOut(0.0f, kMessageButtonSeconds);
    BeginTransactionTimer(std::max(TransitionOutMessageBox(), kMessageButtonSeconds));
}

void BoostValidationScreen::ButtonDepress(int id) {
    // CONTINUE is the one button handled here; another id leaves the refusal in place.
    if (id != kContinueButtonId) return;
    // Cleared first, so the after-game routing never shows it again for this game.
    mGame->mFacebookInterface->clearBoostException();
    mGame->GotoInterfaceState(kStateHubAfterGame);
}

} // namespace Nuzo
