/*
 * Each screen here covers the whole game area and leaves drawing and buttons to the one box it
 * holds. A transition first shuts the box's input through mShown and, once a harvest or share
 * screen has arrived, opens it again, plays the gem's sound and starts listening to the online
 * service. From then on facebookStatus may raise the network sheet. mNetworkSheet marks that a
 * sheet is up, and it is cleared by Update, by the box's answer or by leaving the screen.
 */
#include "source/onlinescreens/RareGemScreens.h"

#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/interface/ActionSheet.h"
#include "source/online/FacebookInterface.h"
#include "source/onlinescreens/OnlineScreenConstants.h"

namespace Nuzo {

namespace {

constexpr float kSlideDelay = 0.1f;
constexpr float kSlideEnd = 0.8f;

// The box slides in from the top, and fades out on the way out.
void EnterBox(InterfaceWidget& screen, InterfaceControl& box) {
    box.SlideIn(TRANSITION_SUBTYPE_TOP, kSlideDelay, kSlideEnd);
    screen.BeginTransactionTimer(kScreenEntrySeconds);
}

void LeaveBox(InterfaceWidget& screen, InterfaceControl& box) {
    // The fade and the screen's timer share one constant, so a change of the exit time keeps them
    // in step.
    box.FadeOut(0.0f, kScreenExitSeconds);
    screen.BeginTransactionTimer(kScreenExitSeconds);
}

} // namespace

// ---------------------------------------------------------------------------
// Harvest and share

RaregemBase::RaregemBase(ZorORAre* app, RaregemDisplay* display) : InterfaceWidget(app), mGame(app), mDisplay(display) {
    // The box answers the network sheet, so it needs this way back to have mNetworkSheet cleared.
    mDisplay->mSheetOwner = this;
    AddWidget(mDisplay);
}

RaregemBase::~RaregemBase() {
    // Leaving may already have taken the listener off, but a screen destroyed while active has not
    // left. It must go before the widgets, because facebookStatus uses mDisplay.
    mGame->mFacebookInterface->removeListener(this);
    RemoveAllWidgets(true, true);
}

RaregemHarvest::RaregemHarvest(ZorORAre* app) : RaregemBase(app, new RareGemHarvestDisplay(app)) {}

RaregemShare::RaregemShare(ZorORAre* app) : RaregemBase(app, new RareGemShareDisplay(app)) {}

void RaregemBase::Update() {
    InterfaceWidget::Update();
    mDisplay->Update();
    // Recovery is polled here because facebookStatus acts on failures alone. Clearing the pointer
    // lets a later failure raise a new sheet.
    if (mNetworkSheet != nullptr && mInterfaceVisible == 1 && mGame->mFacebookInterface->getStatus() == FB_SYNCHRONIZED) {
        mNetworkSheet->Dismiss();
        mNetworkSheet = nullptr;
    }
}

void RaregemBase::InterfaceTransactionBegin(int state, int visible, int landscape) {
    InterfaceWidget::InterfaceTransactionBegin(state, visible, landscape);
    mDisplay->mShown = false;
    // Entering stops here. Leaving also ends the listening, so the service can raise no new sheet
    // on a screen that is going away.
    if (visible == 1) return;
    mGame->mFacebookInterface->removeListener(this);
    mNetworkSheet = nullptr;
}

void RaregemBase::InterfaceTransactionEnd(int state) {
    InterfaceWidget::InterfaceTransactionEnd(state);
    // The end of a leaving transition must neither play a sound nor open the box again.
    if (mInterfaceVisible != 1) return;
    switch (mDisplay->mGemType) {
    case RaregemDisplay::kDarozidir: mGame->PlaySample(SOUND_DAROZIDIR_APPEARS); break;
    case RaregemDisplay::kDozaZiz: mGame->PlaySample(SOUND_LC_RECEIVE); break;
    case RaregemDisplay::kVevarezIriri: mGame->PlaySample(SOUND_VEVAREZ_FLARE); break;
    default: break;
    }
    mDisplay->mShown = true;
    // Listening starts last, so no network sheet is raised by the service while the box is still
    // sliding in.
    mGame->mFacebookInterface->addListener(this);
}

void RaregemBase::SetupForState(int state, int visible, int landscape) {
    InterfaceWidget::SetupForState(state, visible, landscape);
    Resize(0, 0, mGame->mWidth, mGame->mHeight);
    mDisplay->SetupForState(state, visible, landscape);
}

void RaregemBase::TransitionInToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionInToState(state, visible, landscape);
    EnterBox(*this, *mDisplay);
}

void RaregemBase::TransitionOutToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionOutToState(state, visible, landscape);
    LeaveBox(*this, *mDisplay);
}

void RaregemBase::facebookStatus(FacebookStatus status) {
    const bool failing = status == FB_OFFLINE || status == FB_NET_ERROR || status == FB_NO_INTERNET;
    // Going offline and then getting a network error gives one sheet, since the second report
    // finds the pointer set.
    if (!failing || mNetworkSheet != nullptr) return;
    auto* sheet = new ActionSheet(kSheetRareGemNetwork, mDisplay, mGame, true);
    sheet->SetText(L"Network connection error.  Please try again later.");
    sheet->SetCancelButton(kRareGemNetworkOk, L"OK");
    mNetworkSheet = sheet;
    sheet->Present();
}

// ---------------------------------------------------------------------------
// No shares

RareGemsNoShares::RareGemsNoShares(ZorORAre* app) : InterfaceWidget(app), mGame(app) {
    // This screen has no Update of its own, so its box gets no extra step and the slide is not
    // doubled in speed.
    mDisplay = new RaregemNoSharesDisplay(app);
    AddWidget(mDisplay);
}

RareGemsNoShares::~RareGemsNoShares() { RemoveAllWidgets(true, true); }

void RareGemsNoShares::InterfaceTransactionBegin(int state, int visible, int landscape) {
    InterfaceWidget::InterfaceTransactionBegin(state, visible, landscape);
    mDisplay->mShown = false;
}

void RareGemsNoShares::InterfaceTransactionEnd(int state) {
    InterfaceWidget::InterfaceTransactionEnd(state);
    mDisplay->mShown = true;
}

void RareGemsNoShares::SetupForState(int state, int visible, int landscape) {
    InterfaceWidget::SetupForState(state, visible, landscape);
    Resize(0, 0, mGame->mWidth, mGame->mHeight);
    mDisplay->SetupForState(state, visible, landscape);
}

void RareGemsNoShares::TransitionInToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionInToState(state, visible, landscape);
    EnterBox(*this, *mDisplay);
}

void RareGemsNoShares::TransitionOutToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionOutToState(state, visible, landscape);
    LeaveBox(*this, *mDisplay);
}

} // namespace Nuzo
