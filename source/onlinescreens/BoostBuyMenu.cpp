// The boost menu's children, layout, motions, drawing and per-tick work.
#include "source/onlinescreens/BoostBuyMenu.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "AtlasResources/AtlasResources.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "source/app/ZorORAre.h"
#include "source/interface/PodSpecialButtons.h"
#include "source/online/FacebookInterface.h"
#include "source/onlinescreens/BoostStoreErrorWidget.h"
#include "source/onlinescreens/BoostStoreShelf.h"
#include "source/onlinescreens/CoinsCounter.h"
#include "source/onlinescreens/OnlineListening.h"
#include "source/onlinescreens/ImageSize.h"
#include "source/onlinescreens/OnlineBackdrop.h"
#include "source/onlinescreens/TurboNotificationWidget.h"
#include "source/onlinescreens/OnlineScreenConstants.h"

namespace Nuzo {

namespace {

constexpr int kDescriptionY = 252;
// The image id is this base plus the boost's index, so the images must have consecutive ids in the
// order of kBoostDescriptions: index 3 uses 10284.
constexpr int kDescriptionIconBase = 10281; // the _GREEN boost images

// Indexed by boost number, so the order must match the shelf's and there must be a text for each
// of its kBoostCount boosts.
const wchar_t* const kBoostDescriptions[] = {
    L"Choose this Boost to begin the game with a random special gem",
    L"Choose this Boost to detonate all special gems once per game",
    L"This Boost lets you scramble the board and guarantee a match twice per game",
    L"Choose this Boost to make your game last an extra 5 seconds",
    L"Choosing this Boost gives you an X2 multiplier at the start of the game",
};

// The button takes its size from the unpressed image and stays at 0, 0 until SetupForState moves
// it.
PodSpecialButton* MenuButton(int id, Image* icon, Image* pressed, ButtonListener* listener) {
    auto* button = new PodSpecialButton(id, 0, 0, icon, pressed, nullptr, listener, false, nullptr, true);
    button->Resize(0, 0, WidthOf(icon), HeightOf(icon));
    return button;
}

// One widget's entry motion: the side, then the delay and end handed to SlideIn.
struct Slide {
    WidgetTransitionSubType side;
    float delay;
    float end;
};

} // namespace

CBoostBuyMenu::CBoostBuyMenu(ZorORAre* app) : OnlineListeningScreen(app), mGame(app) {
    mPlayButton = MenuButton(BUTTON_PLAY, IMAGE_PLAY_UNSELECTED, IMAGE_PLAY_SELECTED, this);
    mBackButton = MenuButton(BUTTON_BACK, IMAGE_BACK_BUTTON_UNSELECTED, IMAGE_BACK_BUTTON_SELECTED, this);
    mInfoButton = MenuButton(BUTTON_INFO, IMAGE_INFO_BUTTON_UNSELECTED, IMAGE_INFO_BUTTON_SELECTED, this);
    mCoinsCounter = new CoinsCounter(BUTTON_COINS, true, true, false, app->mFacebookInterface.get(), this);
    mBoostShelf = new BoostStoreShelf(app, this);
    mDescriptionStrip = new TurboNotificationWidget(-1, IMAGE_BOOST_TEXT_DESCRIPTION_BACKPLATE, this);
    mMessageBox = new BoostStoreErrorWidget();
    mMessageBox->SetVisible(false);
    // The list type is spelled out because the pointers have different types and the compiler
    // could not deduce a common one.
    for (Widget* child : std::initializer_list<Widget*>{mPlayButton, mBackButton, mInfoButton, mCoinsCounter,
                                                        mBoostShelf, mDescriptionStrip, mMessageBox})
        AddWidget(child);
    // The menu registers itself in its three online listener roles, after the children exist,
    // since the events work on them.
    ListenWhileShown(this, this, this);
}

CBoostBuyMenu::~CBoostBuyMenu() {
    RemoveAllWidgets(true, true);
    // Done in this destructor, while the listener parts of the object still exist.
    StopListening();
}

void CBoostBuyMenu::ClearSelectedBoosts() {
    mBoostShelf->ClearSelectedBoosts();
    // The cost register is zeroed along with the shelf, so it does not go on showing the price of
    // boosts no longer chosen.
    mCoinsCounter->SetRegisterTotal(0);
    mCoinsCounter->SetCoinTotal(0, true);
}

void CBoostBuyMenu::SetDisabled(bool disabled) {
    InterfaceWidget::SetDisabled(disabled);
    // Just the counter and the shelf are passed the state; PLAY, BACK and info are not changed
    // here.
    mCoinsCounter->SetDisabled(disabled);
    mBoostShelf->SetDisabled(disabled);
}

// ---------------------------------------------------------------------------
// Layout and motions

void CBoostBuyMenu::SetupForState(int state, int visible, int landscape) {
    InterfaceWidget::SetupForState(state, visible, landscape);
    const bool portrait = landscape == 0;
    Resize(0, 0, mGame->mWidth, mGame->mHeight);
    // The shelf is laid out before the message box because the box is placed by the shelf's
    // position and size.
    mBoostShelf->SetupForState(state, visible, landscape);
    mCoinsCounter->SetupForState(state, visible, landscape);
    mPlayButton->Move(portrait ? 85 : 323, portrait ? 395 : 170);
    mBackButton->Move(portrait ? 0 : 320, portrait ? 436 : 277);
    mInfoButton->Move(portrait ? 260 : 420, portrait ? 436 : 277);
    // Centres the box across the shelf: a shelf at 10 with width 300 and a box of width 200 give
    // 10 + 150 - 100 = 60.
    mMessageBox->Move(mBoostShelf->mX + mBoostShelf->mWidth / 2 - mMessageBox->mWidth / 2,
                      mBoostShelf->mHeight / 2 - mMessageBox->mHeight / 2);
    // Centred on the backplate's width, and the same in both orientations: widths of 320 and 280
    // would give 20.
    mDescriptionStrip->Move(WidthOf(IMAGE_BOOST_SCREEN_BACKPLATE) / 2 - WidthOf(IMAGE_BOOST_TEXT_DESCRIPTION_BACKPLATE) / 2,
                            kDescriptionY);
}

void CBoostBuyMenu::TransitionInToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionInToState(state, visible, landscape);
    const bool portrait = landscape == 0;
    // Picks the portrait or the landscape motion; in each pair below the portrait one comes first.
    auto slide = [portrait](const Slide& p, const Slide& l) { return portrait ? p : l; };
    const Slide play = slide({TRANSITION_SUBTYPE_BOTTOM, 0.0f, 0.4f}, {TRANSITION_SUBTYPE_RIGHT, 0.0f, 0.5f});
    const Slide back = slide({TRANSITION_SUBTYPE_LEFT, 0.0f, 0.4f}, {TRANSITION_SUBTYPE_BOTTOM, 0.0f, 0.5f});
    const Slide info = slide({TRANSITION_SUBTYPE_RIGHT, 0.0f, 0.4f}, {TRANSITION_SUBTYPE_BOTTOM, 0.0f, 0.5f});
    const Slide coins = slide({TRANSITION_SUBTYPE_TOP, 0.0f, 0.4f}, {TRANSITION_SUBTYPE_RIGHT, 0.0f, 0.5f});
    const Slide shelf = slide({TRANSITION_SUBTYPE_TOP, 0.1f, 0.4f}, {TRANSITION_SUBTYPE_TOP, 0.0f, 0.5f});
    mPlayButton->SlideIn(play.side, play.delay, play.end);
    mBackButton->SlideIn(back.side, back.delay, back.end);
    mInfoButton->SlideIn(info.side, info.delay, info.end);
    mCoinsCounter->SlideIn(coins.side, coins.delay, coins.end);
    mBoostShelf->SlideIn(shelf.side, shelf.delay, shelf.end);
    // Uses the shelf's own motion, so the strip and the shelf move in together.
    mDescriptionStrip->SlideIn(shelf.side, shelf.delay, shelf.end);
    OnlineBackdrop::SetFadeKeys(mFade, true);
    // Draw reads the fade keys by the transaction's tick, so the timer must start with them.
    BeginTransactionTimer(kScreenEntrySeconds);
    // The way out blanks the strip, so the current description has to be put back on each entry.
    ShowDescription(mDescriptionIndex);
}

void CBoostBuyMenu::TransitionOutToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionOutToState(state, visible, landscape);
    // The way out is a plain fade for all of them, so unlike the entry it needs no choice by
    // orientation.
    for (PodSpecialButton* button : {mPlayButton, mBackButton, mInfoButton}) button->FadeOut(0.0f, kScreenExitSeconds);
    mCoinsCounter->FadeOut(0.0f, kScreenExitSeconds);
    mBoostShelf->FadeOut(0.0f, kScreenExitSeconds);
    mDescriptionStrip->FadeOut(0.0f, kScreenExitSeconds);
    mDescriptionStrip->SetupBlank();
    // Hidden at once instead of faded, so a waiting text does not linger over the next screen.
    mMessageBox->SetVisible(false);
    OnlineBackdrop::SetFadeKeys(mFade, false);
    BeginTransactionTimer(kScreenExitSeconds);
}

// The index is not checked, so the boost must lie between 0 and the last entry of
// kBoostDescriptions.
void CBoostBuyMenu::ShowDescription(int boost) {
    mDescriptionStrip->SetupForMessage(GetImageInAtlasById(kDescriptionIconBase + boost), kBoostDescriptions[boost]);
}

// ---------------------------------------------------------------------------
// Update and drawing

void CBoostBuyMenu::Update() {
    InterfaceWidget::Update();
    // The old value is compared before the decrement, so a timer set to 500 lets 500 updates pass
    // and changes the text on the next one.
    if (mDescriptionTimer-- <= 0) {
        mDescriptionTimer = kDescriptionTicks;
        // Wraps from the last boost to the first: with five boosts, 4 becomes 0.
        mDescriptionIndex = (mDescriptionIndex + 1) % BoostStoreShelf::kBoostCount;
        ShowDescription(mDescriptionIndex);
        // Keeps the shelf's highlight on the boost the strip describes.
        mBoostShelf->mHighlightedBoost = mDescriptionIndex;
    }
    // The decrement stands first so that it happens in every status. Outside FB_UPDATING the timer
    // runs down past 0 unreset, and once it has, the first update in that status shows the text at
    // once.
    if (mDotsTimer-- <= 0 && mFacebookStatus == FB_UPDATING) {
        // The spaces after the dots keep the three texts equally long.
        static const wchar_t* const kWaitTexts[] = {L"Please wait\nContacting Server.  ",
                                                    L"Please wait\nContacting Server.. ",
                                                    L"Please wait\nContacting Server..."};
        mDotsTimer = kDotsTicks;
        // The phase moves on before it is used, so from 0 the first text shown is the one with two
        // dots.
        mDotsPhase = (mDotsPhase + 1) % 3;
        mMessageBox->SetMessage(kWaitTexts[mDotsPhase]);
    }
}

void CBoostBuyMenu::Draw(Graphics* g) {
    // Nothing is drawn while the screen is hidden; otherwise this draws just the backdrop, faded
    // by the keys the transitions set.
    if (mInterfaceVisible == 0) return;
    OnlineBackdrop::DrawFaded(g, *mGame, mFade, TransactionTick());
}

} // namespace Nuzo
