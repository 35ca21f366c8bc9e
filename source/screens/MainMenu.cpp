/*
 * Runs the title menu: it owns its controls, places and animates them from a layout table, and
 * turns button ids into games or state changes. Buttons() gives the order that ties each button to
 * its table row, for placing as well as for sliding in. SetupForState puts the controls in place
 * before the transitions animate them. The coin store listener is added when a transaction ends
 * with the menu visible and removed when one begins that hides it.
 */
#include "source/screens/MainMenu.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/audio/MusicInterface.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/interface/PodRoundButtons.h"
#include "source/interface/PodSizedButtons.h"
#include "source/profile/Profile.h"
#include "source/screens/CoinStoreStatusSheet.h"
#include "source/screens/SendLogsDialog.h"
#include "source/screens/MainMenuLayout.h"
#include "source/screens/PodTurboButton.h"
#include "source/screens/SparklyLogo.h"

namespace Nuzo {

namespace {
constexpr int kNewContentHint = 9;
} // namespace

// mGame is declared last in the class and so is set last; the initialisers before it must use app.
MainMenu::MainMenu(ZorORAre* app)
    : InterfaceWidget(app), mLogo(new SparklyLogo()),
      mClassicButton(new PodBigButton(BUTTON_CLASSIC, 0, L"CLASSIC", this)),
      mActionButton(new PodBigButton(BUTTON_ACTION, 1, L"ACTION", this)),
      mEndlessButton(new PodBigButton(BUTTON_ENDLESS, 2, L"ENDLESS", this)),
      mTurboButton(new PodTurboButton(BUTTON_TURBO, 3, L"TURBO", this, app)),
      mMoreGamesButton(new PodQuokkaButton(BUTTON_MORE_GAMES, this)),
      mOptionsButton(new PodRoundButton(BUTTON_OPTIONS, IMAGE_OPTIONS_BUTTON, this)), mGame(app) {
    for (Widget* child : Controls()) AddWidget(child);
}

MainMenu::~MainMenu() {
    // The sheet was given this menu as its listener, so it goes while the menu is still whole.
    DropSendLogsDialog();
    for (Widget* child : Controls()) {
        RemoveWidget(child);
        // Raw: the controls are tree children, freed by the screen that added them.
        delete child;
    }
}

void MainMenu::DropSendLogsDialog() {
    if (mSendLogsDialog == nullptr) return;
    // Taken out of the tree before it is freed, so that its parent keeps no pointer to a deleted
    // widget.
    if (mSendLogsDialog->mParent != nullptr) mSendLogsDialog->mParent->RemoveWidget(mSendLogsDialog.get());
    mSendLogsDialog.reset();
}

void MainMenu::TouchServerChangeGesture() {
    // A sheet still up answers the gesture by itself; one that has gone is
    // not deleted by its dismissal, so it goes here before the next is made.
    if (mSendLogsDialog != nullptr && mSendLogsDialog->mParent != nullptr) return;
    DropSendLogsDialog();
    mSendLogsDialog = std::make_unique<SendLogsDialog>(0, this, mGame);
    mSendLogsDialog->Present();
}

// Used for both adding and deleting: a control left out here would be neither shown nor freed.
std::vector<Widget*> MainMenu::Controls() const {
    return {mLogo, mClassicButton, mActionButton, mEndlessButton, mTurboButton, mMoreGamesButton, mOptionsButton};
}

// The index in this list is also the index into the layout's buttons array, which holds six
// places. A new button needs a place in both orientations, or the loops over this list read past
// the array's end.
std::vector<InterfaceButton*> MainMenu::Buttons() const {
    return {mClassicButton, mActionButton, mEndlessButton, mTurboButton, mMoreGamesButton, mOptionsButton};
}

void MainMenu::ButtonPress(int) { mGame->PlaySample(SOUND_CLICK); }

// The action happens here, on release; the press only clicks. TURBO is the one mode button that
// starts no game directly but opens the leaderboard.
void MainMenu::ButtonDepress(int id) {
    switch (id) {
    case BUTTON_CLASSIC: StartGame(ZorORAre::kModeClassic); break;
    case BUTTON_ACTION: StartGame(ZorORAre::kModeAction); break;
    case BUTTON_ENDLESS: StartGame(ZorORAre::kModeEndless); break;
    case BUTTON_TURBO: mGame->GotoLeaderboard(); break;
    case BUTTON_MORE_GAMES:
        // The new-content mark goes for good: the hint is saved with the profile.
        if (mGame->mProfile != nullptr) mGame->mProfile->DisableHint(kNewContentHint);
        mGame->GotoInterfaceState(kStateMoreGames);
        break;
    case BUTTON_OPTIONS: mGame->GotoInterfaceState(kStateOptionsFromMenu); break;
    default: break;
    }
}

// Purchases validated or refused after an earlier run: the player hears of
// them on the menu, in a sheet with one OK.
void MainMenu::coinStoreStatus(int status) { PresentCoinStoreStatusSheet(status, this, mGame, true); }

void MainMenu::StartGame(int mode) {
    // NewGame takes no mode, so the mode is stored before the call.
    mGame->mGameMode = mode;
    mGame->NewGame();
}

// Only the menu in front hears the coin store.
void MainMenu::InterfaceTransactionBegin(int state, int visible, int landscape) {
    InterfaceWidget::InterfaceTransactionBegin(state, visible, landscape);
    // Removed as the exit begins rather than when it ends, so no status sheet comes up over a menu
    // that is fading out.
    if (visible != 1) mGame->mCoinStoreInterface->RemoveCoinStoreListener(this);
}

void MainMenu::InterfaceTransactionEnd(int state) {
    InterfaceWidget::InterfaceTransactionEnd(state);
    // Added only once the entry is over, so a status cannot present its sheet while the controls
    // are still sliding in.
    if (mInterfaceVisible == 1) mGame->mCoinStoreInterface->AddCoinStoreListener(this);
}

void MainMenu::SetupForState(int state, int visible, int landscape) {
    InterfaceWidget::SetupForState(state, visible, landscape);
    Resize(0, 0, mGame->mWidth, mGame->mHeight);
    mLogo->SetupForLayout(landscape);
    // The mark is off while the buttons are placed and is decided again after the loop.
    mMoreGamesButton->SetNewContent(false);
    const MainMenuLayout& layout = MainMenuLayoutFor(landscape);
    mLogo->Move(layout.logo.mX, layout.logo.mY);
    const std::vector<InterfaceButton*> buttons = Buttons();
    // Index 3, TURBO, for example, is centred at (160, 385) in portrait and at (358, 210) in
    // landscape.
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->MoveCentered(layout.buttons[i].centre.mX, layout.buttons[i].centre.mY);
    // Without a profile there is no hint to ask about, and the mark stays off.
    mMoreGamesButton->SetNewContent(mGame->mProfile != nullptr && mGame->mProfile->WantsHint(kNewContentHint));
}

void MainMenu::TransitionInToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionInToState(state, visible, landscape);
    const MainMenuLayout& layout = MainMenuLayoutFor(landscape);
    mLogo->SlideIn(layout.logoEntry.side, layout.logoEntry.delay, layout.logoEntry.end);
    const std::vector<InterfaceButton*> buttons = Buttons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        const MainMenuEntry& entry = layout.buttons[i].entry;
        buttons[i]->SlideIn(entry.side, entry.delay, entry.end);
    }
    // The last control arrives at 0.7 seconds in either layout, so the 0.9 second timer outlasts
    // every slide. A layout with later end times needs a longer kEntrySeconds.
    BeginTransactionTimer(kEntrySeconds);
    if (mGame->mMusicInterface != nullptr)
        mGame->mMusicInterface->PlayMusic(0, mGame->GetInteger("MUSICOFFSET_MAIN_MENU"), 0.0f);
}

void MainMenu::TransitionOutToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionOutToState(state, visible, landscape);
    mLogo->FadeOut(0.0f, kExitSeconds);
    for (InterfaceButton* button : Buttons()) button->FadeOut(0.0f, kExitSeconds);
    // The same length as the fades, so the transaction is held until the controls have faded.
    BeginTransactionTimer(kExitSeconds);
}

void MainMenu::Draw(Graphics* g) {
    // Without the font the label is left out; the button works without it.
    if (FONT_TEXT == nullptr) return;
    g->SetFont(FONT_TEXT);
    g->SetColor(Color(255, 125, 34));
    // Placed from the button's own position and width, so the label follows it in both
    // orientations and needs no entry in the layout table.
    g->DrawString(L"More Games", mMoreGamesButton->mX + mMoreGamesButton->mWidth + 2, mMoreGamesButton->mY + 47);
}

} // namespace Nuzo
