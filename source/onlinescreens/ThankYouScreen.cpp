/*
 * Shows the message that follows a coin purchase and sends the player on when the button is
 * released. SetThankYouCoinsBought brings the amount from outside through the application's slot,
 * and SetCoinBought stores it in the box and rewraps the text. SetupForState then loads the
 * backdrop once and places the box and button, and the transition methods slide or fade them while
 * mFade drives the backdrop's dimming in Draw. The box paints its own heading, sunburst and sack,
 * while the message is a child widget with its own motion. ButtonDepress chooses the next state
 * from the current one and the rare gem service.
 */
#include "source/onlinescreens/ThankYouScreen.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/interface/FancyTextWidget.h"
#include "source/interface/PodSpecialButtons.h"
#include "source/online/FacebookInterface.h"
#include "source/onlinescreens/ImageSize.h"
#include "source/interface/InterfaceStates.h"

namespace Nuzo {

namespace {

// The thank-you screen's backdrop is "landscape13" of the backdrop list.
constexpr int kBackdropIndex = 12;
constexpr int kBackdropShadeAlpha = 167;
constexpr float kRotStep = 0.005f;
const Color kYellow(255, 255, 0);

// Start hands its callback a plain void pointer, so the cast is right only because SetupForState
// passes a ThankYouScreen's own this.
void PrepareLevelImagesStub(void* screen) { static_cast<ThankYouScreen*>(screen)->PrepareBackgroundImage(); }

} // namespace

float ThankYouScreenControl::fRot = 0.0f;

ThankYouScreenControl::ThankYouScreenControl(ZorORAre* app)
    : SlicedDialog(IMAGE_GENERIC_DIALOG_CORNER_RED, IMAGE_GENERIC_DIALOG_TOP_RED, IMAGE_GENERIC_DIALOG_SIDE_RED,
                   IMAGE_GENERIC_DIALOG_FILL_RED),
      mApp(app) {
    Resize(0, 0, kWidth, kHeight);
    mMessage = new FancyTextWidget();
    mMessage->mTouchable = false;
    AddWidget(mMessage);
}

ThankYouScreenControl::~ThankYouScreenControl() { RemoveAllWidgets(true, true); }

std::wstring ThankYouScreenControl::MessageText(int coins) {
    const std::wstring number = coins < 0 ? std::wstring() : CommaSeperate(coins);
    return L"Thank you for your purchase of " + number + L" Videzidur Turbo Coins";
}

// Runs from both SetCoinBought and SetupForState, so it clears and composes the text from scratch
// each time, else a second call would add to the first text. The 260 wide area is centred in the
// box: 314 / 2 - 130 leaves 27 on each side, and 225 + 60 ends 15 above the box's lower edge.
void ThankYouScreenControl::SetMessage() {
    mMessage->Clear();
    mMessage->Resize(mWidth / 2 - 130, 225, 260, 60);
    mMessage->SetComposeAlignment(0);
    mMessage->SetComposeFont(FONT_TEXT);
    mMessage->SetComposeColor(kYellow);
    mMessage->AddWrappedText(MessageText(mCoinsBought), 0);
    mMessage->NewLine(0);
    mMessage->ComposeFinish(1);
}

// Centres on the application's current size, not on the parent's, so it must run again whenever
// that size changes.
void ThankYouScreenControl::SetupForState(int, int, int) {
    Move(mApp->mWidth / 2 - mWidth / 2, mApp->mHeight / 2 - mHeight / 2);
    SetMessage();
}

void ThankYouScreenControl::Draw(Graphics* g) {
    const int w = mWidth;
    // One height serves as both the heading's y and the sunburst's top edge; without the big font
    // it falls back to 13.
    const int t = (FONT_BIG_TEXT != nullptr ? FONT_BIG_TEXT->GetHeight() : 0) + 13;
    const int alpha = static_cast<int>(mAlpha * 255.0f);
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, alpha));
    SlicedDialog::Draw(g);
    if (Font* big = FONT_BIG_TEXT) {
        g->SetFont(big);
        g->SetColor(Color(255, 255, 0, alpha));
        const std::wstring heading = L"Congratulations!";
        g->DrawString(heading, w / 2 - big->StringWidth(heading) / 2, t);
    }
    // The angle grows by a fixed step per draw and not by elapsed time, so the turning speed
    // follows the draw rate.
    fRot += kRotStep;
    Image* sunburst = IMAGE_SUNBURST;
    g->SetColor(Color(255, 255, 255, alpha));
    if (sunburst != nullptr) g->DrawImageRotated(sunburst, w / 2 - sunburst->GetWidth() / 2, t, fRot, nullptr);
    if (Image* sack = IMAGE_MONEY_SACK) {
        const int sackH = sack->GetHeight();
        // Lifts the sack's lower edge a sixteenth of its own height above the sunburst's. With a
        // sunburst 200 high and a sack 160 high, the sack's top is t + 200 - 160 - 10 = t + 30 and
        // its bottom t + 190.
        g->DrawImage(sack, w / 2 - sack->GetWidth() / 2, t + HeightOf(sunburst) - sackH - sackH / 16);
    }
    g->SetColorizeImages(false);
}

ThankYouScreen::ThankYouScreen(ZorORAre* app) : InterfaceWidget(app), mGame(app) {
    mControl = new ThankYouScreenControl(app);
    AddWidget(mControl);
    Image* back = IMAGE_BACK_BUTTON_UNSELECTED;
    mContinueButton = new PodSpecialButton(kContinueButtonId, 0, 0, back, IMAGE_BACK_BUTTON_SELECTED, nullptr, this,
                                           false, nullptr, true);
    mContinueButton->Resize(0, 0, WidthOf(back), HeightOf(back));
    AddWidget(mContinueButton);
}

ThankYouScreen::~ThankYouScreen() {
    mFade.Clear();
    RemoveAllWidgets(true, true);
}

// Rewraps at once, so an amount that arrives after SetupForState still shows.
void ThankYouScreen::SetCoinBought(const int& coins) {
    mControl->mCoinsBought = coins;
    mControl->SetMessage();
}

// The cast gives null when the slot is empty or holds another kind of screen, and the amount is
// then dropped.
void SetThankYouCoinsBought(ZorORAre& app, int coins) {
    if (auto* thanks = dynamic_cast<ThankYouScreen*>(app.mInterfaceWidgets[ZorORAre::SLOT_THANK_YOU]))
        thanks->SetCoinBought(coins);
}

void ThankYouScreen::PrepareBackgroundImage() { mBackdrop.Prepare(*mGame, kBackdropIndex); }

void ThankYouScreen::ProcessLevelImages() { mBackdrop.Install(*mGame); }

void ThankYouScreen::SetupForState(int state, int visible, int landscape) {
    InterfaceWidget::SetupForState(state, visible, landscape);
    // The flag is cleared after the first setup and not set again here, so later visits reuse what
    // was installed. Start must come before ProcessLevelImages, which waits for that worker.
    if (mNeedBackground) {
        OnlineBackdrop::Start(*mGame, &PrepareLevelImagesStub, this);
        ProcessLevelImages();
        mNeedBackground = false;
    }
    Resize(0, 0, mGame->mWidth, mGame->mHeight);
    mControl->SetupForState(state, visible, landscape);
    mContinueButton->Move(0, landscape != 0 ? 277 : 436);
}

void ThankYouScreen::TransitionInToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionInToState(state, visible, landscape);
    // The slides end at 0.4 or 0.5 seconds, both inside the 0.6 second transaction, so nothing is
    // still moving when it closes.
    const float end = landscape == 0 ? 0.4f : 0.5f;
    mContinueButton->SlideIn(landscape == 0 ? TRANSITION_SUBTYPE_LEFT : TRANSITION_SUBTYPE_BOTTOM, 0.0f, end);
    mControl->SlideIn(TRANSITION_SUBTYPE_TOP, 0.0f, end);
    // The message is given the same direction and times as the box, so the two travel as one.
    mControl->mMessage->SlideIn(TRANSITION_SUBTYPE_TOP, 0.0f, end);
    OnlineBackdrop::SetFadeKeys(mFade, true);
    BeginTransactionTimer(0.6f);
}

void ThankYouScreen::TransitionOutToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionOutToState(state, visible, landscape);
    mContinueButton->FadeOut(0.0f, 0.5f);
    mControl->FadeOut(0.0f, 0.5f);
    mControl->mMessage->FadeOut(0.0f, 0.5f);
    OnlineBackdrop::SetFadeKeys(mFade, false);
    BeginTransactionTimer(0.5f);
}

void ThankYouScreen::ButtonPress(int) { mGame->PlaySample(SOUND_CLICK); }

void ThankYouScreen::ButtonDepress(int id) {
    if (id != kContinueButtonId) return;
    // When the store was opened from the harvest offer, the player goes straight back to it, with
    // no new gem choice.
    if (mInterfaceState == kStateThankYouForHarvest) {
        mGame->GotoInterfaceState(kStateHarvest);
        return;
    }
    FacebookInterface& service = *mGame->mFacebookInterface.get();
    if (!service.RaregemHarvastable()) {
        mGame->GotoInterfaceState(kStateBoostMenu);
        return;
    }
    // A gem type already set is kept. Otherwise the last one offered is used again, and only when
    // that is 0 too does a new roll decide: a type of 0 with a last offer of 3 sets 3 without
    // rolling.
    if (mGame->GetRareGemType() == 0) {
        const int offered = service.GetRareGemLastOffered();
        mGame->SetRareGemType(offered != 0 ? offered : service.RareGemDiceRoll());
    }
    mGame->GotoInterfaceState(kStateHarvest);
}

void ThankYouScreen::Draw(Graphics* g) {
    if (mInterfaceVisible == 0) return;
    OnlineBackdrop::DrawDimmed(g, *mGame, OnlineBackdrop::FadeAt(mFade, TransactionTick()), kBackdropShadeAlpha);
}

} // namespace Nuzo
