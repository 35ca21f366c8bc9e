/*
 * Runs the options screen: it shows the game's sound, music and hint settings, writes changes
 * straight back to the game and the profile, and leads on to other screens. The interface state it
 * is shown in decides where Back, Help and Scores go and whether Quit appears. SetupForState loads
 * the values and lays out the controls, and the transition methods then slide or fade them.
 * Questions are put on sheets whose answers return through DialogButtonDepress, told apart by
 * sheet id. In the turbo style the constructor makes just the version label, so shared code tests
 * the other controls for null.
 */
#include "source/screens/OptionsDialog.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "Resources/Resources.h"
#include "source/app/UnsavedGameAlert.h"
#include "source/app/ZorORAre.h"
#include "source/screens/ScreenParts.h"
#include "source/interface/ActionSheet.h"
#include "source/interface/LabelWidget.h"
#include "source/interface/MakerAddresses.h"
#include "source/interface/PodSizedButtons.h"
#include "source/online/FacebookInterface.h"
#include "source/profile/Profile.h"
#include "source/onlinescreens/OnlineSheets.h"
#include "source/onlinescreens/ServerSelect.h"
#include "source/screens/CoinStoreStatusSheet.h"
#include "source/turbo/CBoardLmx3.h"
#include "source/interface/InterfaceStates.h"

namespace Nuzo {

namespace {

const wchar_t* const MUSIC_ON_LABEL = L"Game Music";
const wchar_t* const MUSIC_OFF_LABEL = L"Game Music (off)";
const wchar_t* const AUTO_HINT_LABEL = L"Auto Hint";
const wchar_t* const AUTO_BOOST_FILL_LABEL = L"Boost Auto-Renew";

constexpr int kMiddleButtonsY = 174;

LabelWidget* WhiteLabel(const std::wstring& text, Font* font) {
    auto* label = new LabelWidget(text, font);
    label->SetColor(0, Color(255, 255, 255));
    label->SizeToFit();
    return label;
}

// Gives 0 when the font is not loaded; the landscape columns then shrink to their margin of 10.
int TextWidth(const wchar_t* text) { return FONT_TEXT != nullptr ? FONT_TEXT->StringWidth(text) : 0; }

std::wstring VersionText(int build) {
    // Short version "4.1" with build 12 reads "4.1(12)".
    return StrFormat(L"%ls(%d)", GetBundleShortVersionString().c_str(), build);
}

} // namespace

OptionsDialog::OptionsDialog(ZorORAre* app, bool turboStyle) : InterfaceWidget(app), mTurboStyle(turboStyle), mGame(app) {
    if (!turboStyle) {
        mBackButton = NewSmallPill(BUTTON_BACK, 1, L"BACK", this);
        mQuitButton = NewSmallPill(BUTTON_QUIT, 4, L"QUIT", this);
        mHelpButton = NewSmallPill(BUTTON_HELP, 3, L"HELP", this);
        mScoresButton = NewSmallPill(BUTTON_SCORES, 0, L"SCORES", this);
        mRestartButton = NewSmallPill(BUTTON_RESTART, 0, L"RESTART", this);
        mLegalButton = NewSmallPill(BUTTON_LEGAL, 2, L"LEGAL", this);
        mSfxLabel = WhiteLabel(L"Sound FX", FONT_TEXT);
        mSfxSlider = new OptionsSlider(SLIDER_SFX, this);
        // Sized with the longer of its two texts, because ShowMusicState changes the text and not
        // the width.
        mMusicLabel = WhiteLabel(MUSIC_OFF_LABEL, FONT_TEXT);
        mMusicSlider = new OptionsSlider(SLIDER_MUSIC, this);
        mAutoHintLabel = WhiteLabel(AUTO_HINT_LABEL, FONT_TEXT);
        mAutoHintCheckbox = new OptionsCheckbox(CHECKBOX_AUTO_HINT, this);
        // TransitionOutToState walks the child list to fade the controls, so a control left out of
        // this list would neither be drawn as a child nor fade.
        for (Widget* child : std::initializer_list<Widget*>{mBackButton, mQuitButton, mHelpButton, mScoresButton,
                                                            mRestartButton, mLegalButton, mSfxLabel, mSfxSlider,
                                                            mMusicLabel, mMusicSlider, mAutoHintLabel,
                                                            mAutoHintCheckbox})
            AddWidget(child);
    }
    mVersionLabel = WhiteLabel(VersionText(GetBundleVersionInteger()), FONT_TINY_TEXT);
    mVersionLabel->mHAlignment = 1;
    AddWidget(mVersionLabel);
}

OptionsDialog::~OptionsDialog() {
    DeleteAllChildren(*this);
    // The server sheet was given this dialog as its listener, so it is destroyed here, while the
    // dialog's members still exist.
    mServerSelect.reset();
}

// Maps the state the options are shown in to the state they were opened from. HelpTarget and
// ScoresTarget switch on the same states, so a new options state needs a case in all three;
// without one it falls back to the main menu's targets.
int OptionsDialog::BackTarget(int state) {
    switch (state) {
    case kStateOptionsOverGame:
    case kStateTurboOptionsOverGame: return kStatePlaying;
    case kStateTurboOptionsFromHub: return kStateHub;
    case kStateTurboOptionsFromBoosts: return kStateBoostMenu;
    default: return kStateMainMenu;
    }
}

int OptionsDialog::HelpTarget(int state, int gameMode) {
    switch (state) {
    case kStateOptionsOverGame:
    case kStateTurboOptionsOverGame:
        // Over a game the mode decides, not which of the two options states is active: a
        // one-minute game gets the turbo help from either.
        return gameMode == ZorORAre::kModeOneMinute ? kStateTurboHelpOverGame : kStateHelpOverGame;
    case kStateTurboOptionsFromHub: return kStateTurboHelpFromHub;
    case kStateTurboOptionsFromBoosts: return kStateTurboHelpFromBoosts;
    default: return kStateHelpFromMenu;
    }
}

int OptionsDialog::ScoresTarget(int state) {
    switch (state) {
    case kStateOptionsOverGame:
    case kStateTurboOptionsOverGame: return kStateScoresOverGame;
    case kStateTurboOptionsFromHub: return kStateTurboScoresFromHub;
    case kStateTurboOptionsFromBoosts: return kStateTurboScoresFromBoosts;
    default: return kStateScoresFromMenu;
    }
}

void OptionsDialog::ButtonPress(int) { mGame->PlaySample(SOUND_CLICK); }

void OptionsDialog::DialogButtonPress(int, int) { mGame->PlaySample(SOUND_CLICK); }

void OptionsDialog::ButtonDepress(int id) {
    switch (id) {
    case BUTTON_BACK: mGame->GotoInterfaceState(BackTarget(mInterfaceState)); break;
    case BUTTON_QUIT: PresentQuitSheet(); break;
    case BUTTON_HELP: mGame->GotoInterfaceState(HelpTarget(mInterfaceState, mGame->mGameMode)); break;
    case BUTTON_LEGAL: {
        // No pointer to the sheet is kept; the answer is matched by SHEET_LEGAL in
        // DialogButtonDepress, where EXIT opens an address outside the game.
        auto* sheet = new ActionSheet(SHEET_LEGAL, this, mGame, mTurboStyle);
        sheet->SetText(L"Exit the game?");
        sheet->AddButton(ZorORAre::kButtonFirst, L"EXIT");
        sheet->SetCancelButton(ZorORAre::kButtonCancel, L"CANCEL");
        sheet->Present();
        break;
    }
    case BUTTON_SCORES: mGame->GotoInterfaceState(ScoresTarget(mInterfaceState)); break;
    case BUTTON_RESTART: Restart(); break;
    default: break;
    }
}

void OptionsDialog::PresentQuitSheet() {
    auto* sheet = new ActionSheet(SHEET_QUIT, this, mGame, mTurboStyle);
    sheet->SetDangerButton(ZorORAre::kButtonDanger,
                           mGame->mGameMode == ZorORAre::kModeOneMinute ? L"QUIT" : L"SAVE AND QUIT");
    sheet->SetCancelButton(ZorORAre::kButtonCancel, L"CANCEL");
    sheet->Present();
}

void OptionsDialog::Restart() {
    // The cast gives null for another kind of board or for none at all, and then there is nothing
    // to end here.
    if (auto* board = dynamic_cast<CBoardLmx3*>(mGame->mBoard)) board->Quit();
    // The Facebook interface must exist by now, as it is used without a test; the same holds in
    // DialogButtonDepress, whichever sheet answers.
    FacebookInterface& service = *mGame->mFacebookInterface.get();
    // Zero means no boost problem is pending: the rare gem's offer, ownership and type are reset
    // and the boost menu opens at once. Otherwise the player first sees the service's message.
    if (service.getBoostException() == 0) {
        service.ClearRareGemLastOffered();
        service.ClearRareGemOwned();
        mGame->SetRareGemType(0);
        mGame->GotoInterfaceState(kStateBoostMenu);
        return;
    }
    auto* sheet = new ActionSheet(SHEET_BOOST_EXCEPTION, this, mGame, mTurboStyle);
    sheet->SetText(service.getBoostExceptionMessage());
    // The sheet has no cancel button. CONTINUE comes back as SHEET_BOOST_EXCEPTION, which clears
    // the exception and then opens the boost menu.
    sheet->SetDangerButton(ZorORAre::kButtonDanger, L"CONTINUE");
    sheet->Present();
}

// A cancel button matches none of the branches for the quit, boost and legal sheets, so cancelling
// leaves the game and the screen as they are. The server sheet passes on whatever button it gets,
// and ApplyServerChoice sorts out the valid ones.
void OptionsDialog::DialogButtonDepress(int dialog, int button) {
    FacebookInterface& service = *mGame->mFacebookInterface.get();
    if (dialog == SHEET_QUIT && button == ZorORAre::kButtonDanger) {
        if (mGame->mGameMode != ZorORAre::kModeOneMinute) {
            mGame->GotoInterfaceState(kStateMainMenu);
            SayGameNotSavedAtQuit(*mGame);
            return;
        }
        // A one-minute game ends its board before the state changes. A pending boost exception
        // then leads to the validation state instead of the hub.
        if (auto* board = dynamic_cast<CBoardLmx3*>(mGame->mBoard)) board->Quit();
        mGame->GotoInterfaceState(service.getBoostException() == 0 ? kStateHubAfterGame
                                                                   : kStateBoostValidation);
    } else if (dialog == SHEET_BOOST_EXCEPTION && button == ZorORAre::kButtonDanger) {
        service.clearBoostException();
        mGame->GotoInterfaceState(kStateBoostMenu);
    } else if (dialog == SHEET_LEGAL && button == ZorORAre::kButtonFirst) {
        mGame->OpenURL(kSupportAddress);
    } else if (dialog == SHEET_SERVER_SELECT) {
        ApplyServerChoice(button);
    }
}

void OptionsDialog::TouchServerChangeGesture() {
#if ZR_SERVER_SELECT
    if (mInterfaceVisible != 1) return;
    // Made on the first use and kept. Setup runs on each opening, so the sheet starts from the
    // service's present server, key and version and not from what was typed last time.
    if (mServerSelect == nullptr) mServerSelect = std::make_unique<ServerSelect>(SHEET_SERVER_SELECT, this, mGame);
    FacebookInterface& service = *mGame->mFacebookInterface.get();
    mServerSelect->Setup(service.getCurrentServer(), service.getCurrentApiKey(), service.getVersion(), true);
    mServerSelect->Present();
#endif
}

void OptionsDialog::ApplyServerChoice(int choice) {
    // The range test relies on the choices being numbered in a row from CHOICE_LIVE to
    // CHOICE_CUSTOM. Any number inside the range without its own case below is handled as the
    // custom server.
    if (mServerSelect == nullptr || choice < ServerSelect::CHOICE_LIVE || choice > ServerSelect::CHOICE_CUSTOM) return;
    FacebookInterface& service = *mGame->mFacebookInterface.get();
    service.setVersion(mServerSelect->GetVersion());
    mVersionLabel->mText = VersionText(service.getVersion());
    mVersionLabel->SizeToFit();
    switch (choice) {
    case ServerSelect::CHOICE_LIVE: service.configureServer(FacebookInterface::kLiveServer, FacebookInterface::kLiveApiKey); break;
    case ServerSelect::CHOICE_ALMOST_LIVE:
        service.configureServer(FacebookInterface::kAlmostServer, FacebookInterface::kAlmostApiKey);
        break;
    case ServerSelect::CHOICE_TEST: service.configureServer(FacebookInterface::kTestServer, FacebookInterface::kTestApiKey); break;
    default:
        // Tested before configureServer is called, so a refused address leaves the service on the
        // server it had.
        if (!ServerSelect::IsAcceptableServer(mServerSelect->GetServer())) {
            QokLogger::Warn(__LINE__, "ApplyServerChoice", "refused a server that is neither https nor this machine");
            // This sheet reuses the server sheet's id, so its answer also reaches
            // ApplyServerChoice, where the range test drops a button number that is not a choice.
            PresentOkSheet(SHEET_SERVER_SELECT, this, mGame,
                           L"Only https servers, or http on this machine, can be used.");
            return;
        }
        service.configureServer(mServerSelect->GetServer(), mServerSelect->GetApiKey());
        break;
    }
}

void OptionsDialog::coinStoreStatus(int status) { PresentCoinStoreStatusSheet(status, this, mGame, mTurboStyle); }

void OptionsDialog::ShowMusicState(bool on) {
    if (mMusicLabel != nullptr) mMusicLabel->mText = on ? MUSIC_ON_LABEL : MUSIC_OFF_LABEL;
}

void OptionsDialog::SliderVal(int id, double value) {
    Profile* profile = mGame->mProfile.get();
    if (id == SLIDER_SFX) {
        mGame->SetSfxVolume(value);
        if (profile != nullptr) profile->mSfxVolume = value;
        // A tap or a drag's release clicks once, at the new volume; the drag is silent.
        if (mSfxSlider != nullptr && !mSfxSlider->mDragging) mGame->PlaySample(SOUND_CLICK);
    } else if (id == SLIDER_MUSIC) {
        const bool on = mGame->mAudioSetup.IsOwnMusicAllowed();
        // Music is switched only when the slider crosses the threshold: further moves on the same
        // side find it already in the right state, and a value equal to the threshold changes
        // nothing.
        if (value > kMusicThreshold && !on) mGame->EnableMusic(true);
        else if (value < kMusicThreshold && on) mGame->EnableMusic(false);
        // Asked again after the switch, so the label and the profile show what the audio setup
        // really allows, even if the request to turn music on had no effect.
        const bool nowOn = mGame->mAudioSetup.IsOwnMusicAllowed();
        if (profile != nullptr) profile->mMusicOff = nowOn ? 0 : 1;
        ShowMusicState(nowOn);
        mGame->SetMusicVolume(value);
        if (profile != nullptr) profile->mMusicVolume = value;
    }
}

void OptionsDialog::CheckboxChecked(int id, bool checked) {
    // Comes before the profile test, so the box clicks even when there is no profile to keep the
    // setting.
    mGame->PlaySample(SOUND_CLICK);
    Profile* profile = mGame->mProfile.get();
    if (profile == nullptr) return;
    if (id == CHECKBOX_AUTO_HINT) {
        if (checked) profile->EnableHint(kAutoHint);
        else profile->DisableHint(kAutoHint);
    } else if (id == CHECKBOX_AUTO_RENEW) {
        profile->mAutoRenewBoosts = checked;
    }
}

void OptionsDialog::InterfaceTransactionBegin(int state, int visible, int landscape) {
    InterfaceWidget::InterfaceTransactionBegin(state, visible, landscape);
    // The store listener is dropped as soon as the screen starts to leave and is added in
    // InterfaceTransactionEnd once it is fully shown, so store messages do not put up a sheet
    // during the change.
    if (visible != 1 && mGame->mCoinStoreInterface.get() != nullptr) mGame->mCoinStoreInterface->RemoveCoinStoreListener(this);
}

void OptionsDialog::InterfaceTransactionEnd(int state) {
    InterfaceWidget::InterfaceTransactionEnd(state);
    if (mInterfaceVisible == 1 && mGame->mCoinStoreInterface.get() != nullptr)
        mGame->mCoinStoreInterface->AddCoinStoreListener(this);
}

void OptionsDialog::Update() {
    InterfaceWidget::Update();
    // The keys are counted in updates since the transition began. After its end the dimmer keeps
    // its last value and is not worked out again.
    if (mUpdateCount <= mTransactionEnd) mDimmerAlpha = mDimmerKeys(static_cast<float>(mUpdateCount - mTransactionStart));
    // The music may have been switched off from outside (another
    // application's audio when the game became active): show it and keep it.
    Profile* profile = mGame->mProfile.get();
    if (mMusicSlider == nullptr || profile == nullptr || mParent == nullptr || !mVisible || mDisabled) return;
    if (profile->mMusicOff == 0 && !mGame->mAudioSetup.IsOwnMusicAllowed()) {
        // Set by hand because SetValue does not report, so SliderVal never runs. That also keeps
        // the stored music volume, though the slider drops to 0. With the flag at 1 this block
        // does not run again on the next update.
        profile->mMusicOff = 1;
        mMusicSlider->SetValue(0.0);
        ShowMusicState(false);
    }
}

void OptionsDialog::Draw(Graphics* g) {
    // At full strength the black has an alpha of 148 out of 255, so what lies behind stays partly
    // visible; halfway through a fade it is 74.
    g->SetColor(Color(0, 0, 0, static_cast<int>(mDimmerAlpha * 148.0f)));
    g->FillRect(0, 0, mGame->mWidth, mGame->mHeight);
}

void OptionsDialog::SetupForState(int state, int visible, int landscape) {
    InterfaceWidget::SetupForState(state, visible, landscape);
    Resize(0, 0, mGame->mWidth, mGame->mHeight);
    // The turbo style has none of the controls below, so its set-up ends with the size.
    if (mSfxSlider == nullptr) return;
    const bool musicOn = mGame->mAudioSetup.IsOwnMusicAllowed();
    // With music off the slider stands at 0, whatever volume the game still holds.
    mMusicSlider->SetValue(musicOn ? mGame->GetMusicVolume() : 0.0);
    ShowMusicState(musicOn);
    mSfxSlider->SetValue(mGame->GetSfxVolume());
    // Notify is false, since a report would play the click and write the setting straight back to
    // the profile.
    if (mGame->mProfile != nullptr) mAutoHintCheckbox->SetChecked(mGame->mProfile->WantsHint(kAutoHint), false);
    LayOut(state, mGame->mWidth > mGame->mHeight);
    // SlideControlsIn reads the visibility of the Quit and Restart buttons to choose its
    // movements, so these flags must be set before it runs.
    mQuitButton->SetVisible(OverAGame(state));
    mRestartButton->SetVisible(false);
    for (Widget* shown : {static_cast<Widget*>(mScoresButton), static_cast<Widget*>(mMusicLabel),
                          static_cast<Widget*>(mMusicSlider)})
        shown->SetVisible(true);
}

void OptionsDialog::LayOut(int state, bool landscape) {
    const int w = mGame->mWidth, h = mGame->mHeight;
    // Both strips start with no height, 10 in from the sides: on a screen 320 wide they begin at x
    // = 10 and are 300 wide. They are passed by reference, so one edge can move down and the other
    // up as rows are placed.
    TRect<int> top(10, 20, w - 20, 0);
    TRect<int> bottom(10, h - 10, w - 20, 0);
    if (landscape) LayOutLandscape(state, top, bottom);
    else LayOutPortrait(state, top, bottom);
}

void OptionsDialog::LayOutPortrait(int state, TRect<int>& top, TRect<int>& bottom) {
    mVersionLabel->Move(mGame->mWidth - mVersionLabel->mWidth, 20);
    for (Widget* row : std::initializer_list<Widget*>{mSfxLabel, mSfxSlider, mMusicLabel, mMusicSlider})
        LayoutWidgetBelow(row, top);
    top.mY += 22;
    // The column follows the label's text, not the label's width: the row
    // sets that width, so reading it back would widen the row on every show.
    LayoutWidgetsBelow(mAutoHintLabel, static_cast<int>(TextWidth(AUTO_HINT_LABEL) * 1.5), mAutoHintCheckbox, top);
    // The bottom rows are placed from the lowest up: Back, with Quit beside it over a game, then
    // Legal and Help, then Scores. Changing the order of these calls changes the order on the
    // screen.
    if (OverAGame(state)) LayoutWidgetsAbove(mBackButton, mQuitButton, bottom);
    else LayoutWidgetAbove(mBackButton, bottom);
    LayoutWidgetsAbove(mLegalButton, mHelpButton, bottom);
    LayoutWidgetAbove(mScoresButton, bottom);
    // Restart takes the same place as Scores, so this has to follow the Scores layout;
    // SlideControlsIn moves whichever of the two is visible.
    mRestartButton->Resize(mScoresButton->mX, mScoresButton->mY, mScoresButton->mWidth, mScoresButton->mHeight);
}

void OptionsDialog::LayOutLandscape(int state, TRect<int>& top, TRect<int>& bottom) {
    const int w = mGame->mWidth;
    mVersionLabel->Move(w - mVersionLabel->mWidth, mGame->mHeight - mVersionLabel->mHeight);
    // Measured on the longer music text, so the sound and music sliders line up and stay put when
    // the label changes between on and off.
    const int labelColumn = TextWidth(MUSIC_OFF_LABEL) + 10;
    LayoutWidgetsBelow(mSfxLabel, labelColumn, mSfxSlider, top);
    LayoutWidgetsBelow(mMusicLabel, labelColumn, mMusicSlider, top);
    LayoutWidgetsBelow(mAutoHintLabel, TextWidth(AUTO_BOOST_FILL_LABEL) + 10, mAutoHintCheckbox, top);
    LayoutWidgetsAbove(mBackButton, mQuitButton, bottom);
    // At a width of 480 each button gets 460 / 3 = 153, and they start at 10, 163 and 316. The
    // division drops the remainder, so the row ends one point short of the margin.
    const int third = (w - 20) / 3;
    const int height = mHelpButton->mHeight;
    mLegalButton->Resize(10, kMiddleButtonsY, third, height);
    mHelpButton->Resize(10 + third, kMiddleButtonsY, third, height);
    mScoresButton->Resize(10 + 2 * third, kMiddleButtonsY, third, height);
    mRestartButton->Resize(10 + 2 * third, kMiddleButtonsY, third, height);
    // The call above places Back and Quit side by side whether or not Quit shows. Without a game
    // Back is centred here, keeping the height on screen that call gave it.
    if (!OverAGame(state)) mBackButton->Move(bottom.mX + (bottom.mWidth - mBackButton->mWidth) / 2, mBackButton->mY);
}

bool OptionsDialog::MusicRowAnimates(int state) const {
    // False for a single case, turbo options over a one-minute game. The music row then neither
    // slides in nor fades out.
    return !(state == kStateTurboOptionsOverGame && mGame->mGameMode == ZorORAre::kModeOneMinute);
}

void OptionsDialog::TransitionInToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionInToState(state, visible, landscape);
    mDimmerKeys.Clear();
    mDimmerKeys.SetKey(0, 0.0f, false, true);
    // Full darkness is reached 50 updates after the start; on the way out it takes 25 to clear.
    mDimmerKeys.SetKey(50, 1.0f, false, true);
    if (mSfxSlider != nullptr) SlideControlsIn(state, mGame->mWidth > mGame->mHeight);
    if (mGame->mWidth > mGame->mHeight) mVersionLabel->FadeIn(0.4f, 0.6f);
    else mVersionLabel->FadeIn(0.4f, 0.7f);
    BeginTransactionTimer(0.7f);
}

void OptionsDialog::SlideControlsIn(int state, bool landscape) {
    constexpr auto R = TRANSITION_SUBTYPE_RIGHT, L = TRANSITION_SUBTYPE_LEFT, T = TRANSITION_SUBTYPE_TOP,
                   B = TRANSITION_SUBTYPE_BOTTOM;
    const bool quit = mQuitButton->mVisible;
    // Restart and Scores share one place, so only the one on show is moved.
    PodSmallButton* third = mRestartButton->mVisible ? mRestartButton : mScoresButton;
    if (landscape) {
        mSfxLabel->SlideIn(L, 0.0f, 0.6f);
        mSfxSlider->SlideIn(R, 0.0f, 0.6f);
        if (MusicRowAnimates(state)) {
            mMusicLabel->SlideIn(L, 0.0f, 0.6f);
            mMusicSlider->SlideIn(R, 0.0f, 0.6f);
        }
        mAutoHintLabel->SlideIn(L, 0.4f, 0.6f);
        mAutoHintCheckbox->SlideIn(L, 0.0f, 0.6f);
        if (third != nullptr) third->SlideIn(R, 0.2f, 0.55f);
        mHelpButton->SlideIn(B, 0.0f, 0.55f);
        mLegalButton->SlideIn(L, 0.2f, 0.55f);
        // With Quit on show the pair comes in from opposite sides; alone, Back rises from the
        // bottom.
        mBackButton->SlideIn(quit ? L : B, 0.275f, 0.6f);
        if (quit) mQuitButton->SlideIn(R, 0.275f, 0.6f);
        return;
    }
    // In portrait the upper rows start from the middle outwards: Scores or Restart at 0, the hint
    // at 0.075, music at 0.125 and sound at 0.2.
    mSfxLabel->SlideIn(T, 0.2f, 0.7f);
    mSfxSlider->SlideIn(T, 0.2f, 0.7f);
    if (MusicRowAnimates(state)) {
        mMusicLabel->SlideIn(T, 0.125f, 0.625f);
        mMusicSlider->SlideIn(T, 0.125f, 0.625f);
    }
    mAutoHintLabel->SlideIn(T, 0.075f, 0.575f);
    mAutoHintCheckbox->SlideIn(T, 0.075f, 0.575f);
    if (third != nullptr) third->SlideIn(T, 0.0f, 0.425f);
    // Over a game Help and Legal wait 0.2, and the Back and Quit row below them follows at 0.3;
    // without Quit, all three start at once.
    const float delay = quit ? 0.2f : 0.0f, end = quit ? 0.7f : 0.425f;
    mHelpButton->SlideIn(R, delay, end);
    mLegalButton->SlideIn(L, delay, end);
    if (quit) {
        mBackButton->SlideIn(L, 0.3f, 0.8f);
        mQuitButton->SlideIn(R, 0.3f, 0.8f);
    } else {
        mBackButton->SlideIn(B, 0.0f, 0.425f);
    }
}

void OptionsDialog::TransitionOutToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionOutToState(state, visible, landscape);
    mDimmerKeys.Clear();
    mDimmerKeys.SetKey(0, 1.0f, false, true);
    mDimmerKeys.SetKey(25, 0.0f, false, true);
    for (Widget* child : mWidgets) {
        auto* control = dynamic_cast<InterfaceMotion*>(child);
        const bool musicRow = child == mMusicLabel || child == mMusicSlider;
        // A child that is not an InterfaceMotion gives null and is skipped. The music row is
        // judged by the dialog's own mInterfaceState and not by the state passed in, so that a row
        // which did not slide in does not fade out either.
        if (control != nullptr && (!musicRow || MusicRowAnimates(mInterfaceState))) control->FadeOut(0.0f, 0.25f);
    }
    BeginTransactionTimer(0.25f);
}

} // namespace Nuzo
