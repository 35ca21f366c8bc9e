/*
 * Composes the notice for the current state into the inherited message box, stacks the buttons and
 * the box upwards from the bottom edge, and turns OK into the step that suits the notice.
 * SetupForState stores the state in mMessageState before anything else. The layout, both
 * transitions and the button handling then read that member, through CancelOffered or directly, so
 * they agree on which notice is up even while another state is being entered. The texts and
 * amounts are read from the service during composing and are not refreshed afterwards.
 */
#include "source/onlinescreens/TurboMessageScreen.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/interface/FancyTextWidget.h"
#include "source/interface/MakerAddresses.h"
#include "source/interface/PodSizedButtons.h"
#include "source/online/FacebookInterface.h"
#include "source/onlinescreens/ImageSize.h"
#include "source/onlinescreens/OnlineScreenConstants.h"

#include <algorithm>

namespace Nuzo {

namespace {

constexpr int kCoinCaptionNudgeX = 3;
constexpr int kCoinCaptionY = 5;

} // namespace

TurboMessageScreen::TurboMessageScreen(ZorORAre* app) : TurboInterstitialScreen(app) {
    mOkButton = new PodSmallButton(kOkButtonId, IMAGE_SMALL_BUTTONS, IMAGE_SMALL_BUTTON_RING, kMessagePillCel, L"OK", this);
    mCancelButton =
        new PodSmallButton(kCancelButtonId, IMAGE_SMALL_BUTTONS, IMAGE_SMALL_BUTTON_RING, kMessagePillCel, L"CANCEL", this);
    AddWidget(mOkButton);
    AddWidget(mCancelButton);
}

TurboMessageScreen::~TurboMessageScreen() = default;

// Leaves the tiny font selected. AddCoinLine sets no font of its own and measures its caption in
// the tiny one, so it has to come after this call.
void TurboMessageScreen::AddMessage(const std::wstring& title, const std::wstring& text) {
    FancyTextWidget& box = *mMessageBox;
    box.SetComposeFont(FONT_TEXT);
    box.AddWrappedText(title, 0);
    box.NewLine(kMessageLineGap);
    box.SetComposeFont(FONT_TINY_TEXT);
    box.AddWrappedText(text, 0);
    box.NewLine(kMessageLineGap);
}

void TurboMessageScreen::AddCoinLine() {
    FacebookInterface& service = *mGame->mFacebookInterface.get();
    const std::wstring caption = CommaSeperate(service.getCoinAward());
    const int captionWidth = FONT_TINY_TEXT != nullptr ? FONT_TINY_TEXT->StringWidth(caption) : 0;
    // Centres the caption across the coin image, then nudges it right: an image 60 wide with a
    // caption 30 wide gives (60 - 30) / 2 + 3 = 18. A caption wider than the image gives a smaller
    // or negative offset and so sticks out on both sides.
    const TPoint<int> offset((WidthOf(IMAGE_COIN_CATCHER) - captionWidth) / 2 + kCoinCaptionNudgeX, kCoinCaptionY);
    mMessageBox->AddImage(IMAGE_COIN_CATCHER, caption, offset);
    mMessageBox->NewLine(kMessageLineGap);
}

// A state without a case adds nothing, which leaves the box with only the gap that SetupForState
// put at its top.
void TurboMessageScreen::ComposeFor(int state) {
    FacebookInterface& service = *mGame->mFacebookInterface.get();
    switch (state) {
    case kStateClientUpdate:
        AddMessage(L"Update Available", L"Your Videzidur 2 + Turbo application is out of date. Please press the 'OK' "
                                        L"button to download the latest free update.");
        break;
    case kStateCoinAward:
        AddMessage(L"Coin Bonus", service.getCoinAwardMessage());
        AddCoinLine();
        break;
    case kStateCoinLimit:
        AddMessage(L"Notice", StrFormat(L"You've earned the maximum of %S Coins while offline.  Sign in to Facebook "
                                        L"to enable Boosts and continue earning Coins!",
                                        CommaSeperate(service.coinsLocalLimit()).c_str()));
        break;
    case kStateXpLimit:
        AddMessage(L"Notice", StrFormat(L"You've earned the maximum of %S experience points while offline.  Sign in "
                                        L"to Facebook to continue earning XP!",
                                        CommaSeperate(service.xpLocalLimit()).c_str()));
        break;
    default: break;
    }
}

void TurboMessageScreen::SetupForState(int state, int visible, int landscape) {
    // Has to precede the CancelOffered calls below, which would otherwise answer for the previous
    // notice.
    mMessageState = state;
    BeginMessage(state, visible, landscape);
    mMessageBox->Advance(kMessageLineGap);
    ComposeFor(state);
    mMessageBox->ComposeFinish(0);
    // Starts as an empty strip on the bottom edge and is handed through each layout call in turn,
    // so the order of the calls is the order from the bottom up: CANCEL if offered, OK, then the
    // message box.
    TRect<int> rect(0, mHeight, mWidth, 0);
    if (CancelOffered()) LayoutWidgetAbove(mCancelButton, rect);
    LayoutWidgetAbove(mOkButton, rect);
    mCancelButton->SetVisible(CancelOffered());
    mCancelButton->SetDisabled(!CancelOffered());
    LayoutMessageBox(rect);
}

void TurboMessageScreen::TransitionInToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionInToState(state, visible, landscape);
    mOkButton->SlideIn(TRANSITION_SUBTYPE_BOTTOM, 0.0f, kMessageButtonSeconds);
    // A slide shows its widget: only the update notice's CANCEL comes in.
    if (CancelOffered()) mCancelButton->SlideIn(TRANSITION_SUBTYPE_BOTTOM, 0.0f, kMessageButtonSeconds);
    // The transaction lasts as long as the slower of the box and the buttons, so it does not end
    // with one of them still moving.
    BeginTransactionTimer(std::max(TransitionInMessageBox(), kMessageButtonSeconds));
}

void TurboMessageScreen::TransitionOutToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionOutToState(state, visible, landscape);
    mOkButton->FadeOut(0.0f, kMessageButtonSeconds);
    if (CancelOffered()) mCancelButton->FadeOut(0.0f, kMessageButtonSeconds);
    BeginTransactionTimer(std::max(TransitionOutMessageBox(), kMessageButtonSeconds));
}

void TurboMessageScreen::InterfaceTransactionBegin(int state, int visible, int landscape) {
    // Read before the base call, so that it compares the visibility before this transaction with
    // the one being entered. Going from state 26 to 40 both are non-zero and the states differ, so
    // the notice is composed again; re-entering the same state keeps the composed one.
    const bool staysShown = mInterfaceVisible != 0 && visible != 0;
    TurboInterstitialScreen::InterfaceTransactionBegin(state, visible, landscape);
    if (staysShown && state != mMessageState) SetupForState(state, visible, landscape);
}

void TurboMessageScreen::InterfaceTransactionEnd(int state) {
    TurboInterstitialScreen::InterfaceTransactionEnd(state);
    // The end of a transaction enables every child again.
    if (!CancelOffered()) mCancelButton->SetDisabled(true);
}

void TurboMessageScreen::ButtonDepress(int id) {
    FacebookInterface& service = *mGame->mFacebookInterface.get();
    if (id == kCancelButtonId) {
        if (CancelOffered()) mGame->GotoInterfaceState(kStateHub);
        return;
    }
    if (id != kOkButtonId) return;
    switch (mMessageState) {
    case kStateCoinLimit:
    case kStateXpLimit: mGame->GotoLeaderboardOverGame(); break;
    case kStateCoinAward:
        // Cleared on OK and not earlier, because composing the notice reads the award's message
        // and amount from the service.
        service.clearCoinAward();
        mGame->GotoLeaderboard();
        break;
    case kStateClientUpdate: mGame->OpenURL(kStorePageAddress); break;
    default: break;
    }
}

} // namespace Nuzo
