/*
 * Shows the newly earned medal and runs the round trip of sharing it. SHARE registers the screen
 * with the service, starts the post and blocks input until facebookStreamDialogFinished leads on
 * to the leaderboard; NO goes there at once. StopListening runs on every way out, including those
 * where SHARE was never pressed, so removing a listener that is not registered has to stay
 * harmless.
 */
#include "source/onlinescreens/TurboRewardScreen.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/interface/FancyTextWidget.h"
#include "source/interface/PodSizedButtons.h"
#include "source/online/FacebookInterface.h"
#include "source/onlinescreens/OnlineSheets.h"
#include "source/onlinescreens/OnlineScreenConstants.h"

#include <algorithm>

namespace Nuzo {

namespace {

constexpr int kRewardPillCel = 0;

} // namespace

TurboRewardScreen::TurboRewardScreen(ZorORAre* app) : TurboInterstitialScreen(app) {
    mShareButton = new PodSmallButton(kShareButtonId, IMAGE_TURBO_OPTION_BUTTON, IMAGE_TURBO_OPTION_BORDER, kRewardPillCel,
                                      L"SHARE", this);
    mNoButton =
        new PodSmallButton(kNoButtonId, IMAGE_TURBO_OPTION_BUTTON, IMAGE_TURBO_OPTION_BORDER, kRewardPillCel, L"NO", this);
    AddWidget(mShareButton);
    AddWidget(mNoButton);
}

TurboRewardScreen::~TurboRewardScreen() {
    // The service is reached through the game, so it is touched only if this game is still the
    // current instance and still has its service.
    if (ZorORAre::Instance() == mGame && mGame->mFacebookInterface.get() != nullptr) StopListening();
}

void TurboRewardScreen::StopListening() { mGame->mFacebookInterface->removeListener(this); }

void TurboRewardScreen::SetupForState(int state, int visible, int landscape) {
    BeginMessage(state, visible, landscape);
    FacebookInterface& service = *mGame->mFacebookInterface.get();
    const int medal = service.getLastMedal();
    FancyTextWidget& box = *mMessageBox;
    box.SetComposeFont(FONT_BIG_TEXT);
    box.Advance(kMessageLineGap);
    // Medals count from 1 and their images from 0. Without a picture only the image is left out;
    // the title and the question still appear.
    if (Image* picture = service.getImageForMedal(medal - 1)) box.AddImage(picture);
    box.NewLine(0);
    box.AddText(L"STAR MEDAL");
    box.NewLine(kMessageLineGap);
    box.SetComposeFont(FONT_TINY_TEXT);
    box.AddWrappedText(L"You earned a new Star Medal! Would you like to share this with your friends?", 0);
    box.NewLine(0);
    box.ComposeFinish(0);
    TRect<int> rect(0, mHeight, mWidth, 0);
    LayoutWidgetsAbove(mNoButton, mShareButton, rect);
    LayoutMessageBox(rect);
}

void TurboRewardScreen::TransitionInToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionInToState(state, visible, landscape);
    mShareButton->SlideIn(TRANSITION_SUBTYPE_RIGHT, 0.0f, kMessageButtonSeconds);
    mNoButton->SlideIn(TRANSITION_SUBTYPE_LEFT, 0.0f, kMessageButtonSeconds);
    BeginTransactionTimer(std::max(TransitionInMessageBox(), kMessageButtonSeconds));
}

void TurboRewardScreen::TransitionOutToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionOutToState(state, visible, landscape);
    // Done as the screen starts to leave, so a dialog that finishes during the fade no longer
    // routes the game from here.
    StopListening();
    mShareButton->FadeOut(0.0f, kMessageButtonSeconds);
    mNoButton->FadeOut(0.0f, kMessageButtonSeconds);
    BeginTransactionTimer(std::max(TransitionOutMessageBox(), kMessageButtonSeconds));
}

void TurboRewardScreen::ButtonDepress(int id) {
    // Presses during a transition are dropped, so a second tap on NO cannot ask for the
    // leaderboard again while the screen is leaving.
    if (mTransactionInProgress) return;
    if (id == kNoButtonId) {
        mGame->GotoLeaderboardOverGame();
        return;
    }
    if (id != kShareButtonId) return;
    FacebookInterface& service = *mGame->mFacebookInterface.get();
    // Registered before the post starts, so that even a result arriving during the call reaches
    // this screen.
    service.addListener(this);
    if (service.postLastMedal(true)) {
        // Nothing here takes input while the feed dialog is up.
        SetDisabled(true);
        return;
    }
    // The post did not start, so no result is awaited. The buttons were not disabled on this path,
    // which lets the player try again or choose NO after the sheet.
    StopListening();
    PresentOkSheet(kPostFailedSheetId, this, mGame,
                   L"We were unable to post to your wall. Please check your connection.");
}

void TurboRewardScreen::facebookStreamDialogFinished(const bool&) {
    // Posted, cancelled or failed in the dialog: each way leads on.
    StopListening();
    mGame->GotoLeaderboardOverGame();
}

} // namespace Nuzo
