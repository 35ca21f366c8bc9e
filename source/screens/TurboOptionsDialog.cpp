/*
 * Builds the one-minute mode's options sheet out of the base dialog's members and arranges it for
 * portrait or landscape. SetupForState sizes the dialog to the screen, loads the current settings
 * into the controls, runs one of the two layouts and then decides which buttons and music controls
 * show. The transitions come after it, because sliding in reads the visibility it set. Both
 * layouts place rows with rectangles that serve as cursors, one moving down from the top and one
 * moving up from the bottom.
 */
#include "source/screens/TurboOptionsDialog.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/interface/FancyTextWidget.h"
#include "source/interface/LabelWidget.h"
#include "source/interface/PodSizedButtons.h"
#include "source/profile/Profile.h"
#include "source/screens/TurboOptionsControls.h"

#include <initializer_list>

namespace Nuzo {

namespace {

const wchar_t* const MUSIC_ON_LABEL = L"Game Music";
const wchar_t* const MUSIC_OFF_LABEL = L"Game Music (off)";
const wchar_t* const AUTO_BOOST_FILL_LABEL = L"Boost Auto-Renew";
const wchar_t* const kAutoRenewExplanation =
    L"Boosts will automatically be renewed for current Boost prices once all 3 charges have been used.";

// Over a one-minute game the first row starts lower than elsewhere, at 85 or 55 instead of 20.
constexpr int kPortraitTopInGame = 85;
constexpr int kLandscapeTopInGame = 55;
constexpr int kTop = 20;
constexpr int kMargin = 10;
constexpr int kCheckColumnFromRight = 40;
constexpr int kAutoHintRowY = 190;
constexpr int kAutoRenewRowY = 230;
// The explanation stands just under its check row: 230 + 22 in portrait, 125 + 24 in landscape.
constexpr int kAutoRenewTextY = 252;
constexpr int kLandscapeChecksY = 125;
constexpr int kLandscapeAutoRenewTextX = 240;
constexpr int kLandscapeAutoRenewTextY = 149;
constexpr int kLandscapeRowYOverGame = 200;
constexpr int kLandscapeRowY = 230;

PodSmallButton* OptionPill(int id, const wchar_t* label, ButtonListener* listener) {
    return new PodSmallButton(id, IMAGE_TURBO_OPTION_BUTTON, IMAGE_TURBO_OPTION_BORDER, 0, label, listener);
}

LabelWidget* WhiteLabel(const wchar_t* text) {
    auto* label = new LabelWidget(text, FONT_TEXT);
    label->SetColor(0, Color(255, 255, 255));
    label->SizeToFit();
    return label;
}

// Without a loaded font the width counts as 0, so a layout can still run; TinyLines does the same
// for heights.
int TextWidth(const wchar_t* text) { return FONT_TEXT != nullptr ? FONT_TEXT->StringWidth(text) : 0; }

int TinyLines(int lines) { return FONT_TINY_TEXT != nullptr ? lines * FONT_TINY_TEXT->GetHeight() : 0; }

void KeepImageSize(Widget* box, Image* image) {
    if (image != nullptr) box->Resize(box->mX, box->mY, image->GetWidth(), image->GetHeight());
}

} // namespace

// The widgets are stored in the base's members, so the base's handling and transitions work on
// this mode's controls. The version label is not made here, yet both layouts use it.
TurboOptionsDialog::TurboOptionsDialog(ZorORAre* app) : OptionsDialog(app, true) {
    mBackButton = OptionPill(BUTTON_BACK, L"BACK", this);
    mQuitButton = OptionPill(BUTTON_QUIT, L"QUIT", this);
    mHelpButton = OptionPill(BUTTON_HELP, L"HELP", this);
    mRestartButton = OptionPill(BUTTON_RESTART, L"RESTART", this);
    mLegalButton = OptionPill(BUTTON_LEGAL, L"LEGAL", this);
    mSfxSlider = new TurboOptionsSlider(SLIDER_SFX, this);
    mMusicSlider = new TurboOptionsSlider(SLIDER_MUSIC, this);
    mAutoHintCheckbox = new TurboOptionsCheckbox(CHECKBOX_AUTO_HINT, this);
    mAutoRenewCheckbox = new TurboOptionsCheckbox(CHECKBOX_AUTO_RENEW, this);
    mAutoRenewText = new FancyTextWidget();
    mAutoRenewText->mTouchable = false;
    mAutoRenewLabel = WhiteLabel(AUTO_BOOST_FILL_LABEL);
    mSfxLabel = WhiteLabel(L"Sound FX");
    // Fitted to the longer caption, because ShowCurrentSettings later swaps the text without
    // fitting the label again.
    mMusicLabel = WhiteLabel(MUSIC_OFF_LABEL);
    mAutoHintLabel = WhiteLabel(L"Auto Hint");
    for (Widget* child : std::initializer_list<Widget*>{mBackButton, mQuitButton, mHelpButton, mRestartButton,
                                                        mLegalButton, mSfxSlider, mMusicSlider, mAutoHintCheckbox,
                                                        mAutoRenewCheckbox, mAutoRenewText, mAutoRenewLabel,
                                                        mSfxLabel, mMusicLabel, mAutoHintLabel})
        AddWidget(child);
}

TurboOptionsDialog::~TurboOptionsDialog() = default;

// Both tests are needed: the game mode alone would also match when the options were opened from
// the hub or the boost menu.
bool TurboOptionsDialog::InOneMinuteGame(int state) const {
    return state == kStateTurboOptionsOverGame && mGame->mGameMode == ZorORAre::kModeOneMinute;
}

void TurboOptionsDialog::ShowCurrentSettings() {
    const bool musicOn = mGame->mAudioSetup.IsOwnMusicAllowed();
    // While the game's own music is not allowed the slider stands at 0, whatever the music volume
    // is, and the caption says off.
    mMusicSlider->SetValue(musicOn ? mGame->GetMusicVolume() : 0.0);
    mMusicLabel->mText = musicOn ? MUSIC_ON_LABEL : MUSIC_OFF_LABEL;
    mSfxSlider->SetValue(mGame->GetSfxVolume());
    // Without a profile the two check boxes keep the state they already had.
    if (Profile* profile = mGame->mProfile.get()) {
        mAutoHintCheckbox->SetChecked(profile->WantsHint(kAutoHint), false);
        mAutoRenewCheckbox->SetChecked(profile->mAutoRenewBoosts, false);
    }
}

void TurboOptionsDialog::SetupForState(int state, int visible, int landscape) {
    // Calls InterfaceWidget directly and passes over OptionsDialog, so the arrangement comes from
    // the layouts below.
    InterfaceWidget::SetupForState(state, visible, landscape);
    Resize(0, 0, mGame->mWidth, mGame->mHeight);
    ShowCurrentSettings();
    if (landscape == 1) LayOutLandscape(state);
    else LayOutPortrait(state);
    // Visibility is set after the layout, so hidden controls have been given places too.
    // TransitionInToState later reads the Quit button's flag to decide how Back moves.
    mQuitButton->SetVisible(OverAGame(state));
    mRestartButton->SetVisible(InOneMinuteGame(state));
    mMusicLabel->SetVisible(!InOneMinuteGame(state));
    mMusicSlider->SetVisible(!InOneMinuteGame(state));
}

// Runs on each setup, so the old text is cleared before the explanation is composed again for the
// new width. The height is the given number of tiny-font lines: two at 290 pixels wide in
// portrait, three at 200 in landscape.
void TurboOptionsDialog::ComposeAutoRenewText(int x, int y, int width, int lines) {
    FancyTextWidget& text = *mAutoRenewText;
    text.Resize(x, y, width, TinyLines(lines));
    text.Clear();
    text.SetComposeFont(FONT_TINY_TEXT);
    text.SetComposeAlignment(-1);
    text.SetComposeColor(Color(255, 255, 255));
    text.AddWrappedText(kAutoRenewExplanation, 0);
    text.NewLine(0);
    text.ComposeFinish(1);
}

void TurboOptionsDialog::LayOutPortrait(int state) {
    const int w = mGame->mWidth, h = mGame->mHeight;
    TRect<int> top(kMargin, InOneMinuteGame(state) ? kPortraitTopInGame : kTop, w - 2 * kMargin, 0);
    // A zero-height cursor at the lower margin: on a screen 480 high it starts at 470, and each
    // row placed above it moves it up.
    TRect<int> bottom(kMargin, h - kMargin, w - 2 * kMargin, 0);
    mVersionLabel->SetColor(0, Color(255, 255, 255));
    mVersionLabel->Move(w - mVersionLabel->mWidth, kTop);
    // Move changes only the position, so the labels are fitted again in case the landscape columns
    // gave them another width.
    mAutoHintLabel->SizeToFit();
    mAutoRenewLabel->SizeToFit();
    // The check rows keep their places whether the music row shows or not
    // (over a one-minute game it is hidden and its band stays empty), so
    // they stand where the player found them on every visit.
    LayoutWidgetBelow(mSfxLabel, top);
    LayoutWidgetBelow(mSfxSlider, top);
    LayoutWidgetBelow(mMusicLabel, top);
    LayoutWidgetBelow(mMusicSlider, top);
    mAutoHintLabel->Move(kMargin, kAutoHintRowY);
    mAutoHintCheckbox->Move(w - kCheckColumnFromRight, kAutoHintRowY);
    mAutoRenewLabel->Move(kMargin, kAutoRenewRowY);
    mAutoRenewCheckbox->Move(w - kCheckColumnFromRight, kAutoRenewRowY);
    KeepImageSize(mAutoHintCheckbox, IMAGE_TURBO_CHECK_MARK);
    KeepImageSize(mAutoRenewCheckbox, IMAGE_TURBO_CHECK_MARK);
    ComposeAutoRenewText(kMargin, kAutoRenewTextY, 290, 2);
    // Over a game Back shares the lowest row with Quit; otherwise Quit is hidden and Back has the
    // row to itself.
    if (OverAGame(state)) LayoutWidgetsAbove(mBackButton, mQuitButton, bottom);
    else LayoutWidgetAbove(mBackButton, bottom);
    if (InOneMinuteGame(state)) {
        LayoutWidgetsAbove(mLegalButton, mHelpButton, bottom);
        LayoutWidgetAbove(mRestartButton, bottom);
    } else {
        // Stacked upwards from Back. Restart comes last and so lies on top, where hiding it leaves
        // no gap between the other buttons.
        for (Widget* row : std::initializer_list<Widget*>{mLegalButton, mHelpButton, mRestartButton})
            LayoutWidgetAbove(row, bottom);
    }
}

void TurboOptionsDialog::LayOutLandscape(int state) {
    const int w = mGame->mWidth, h = mGame->mHeight;
    TRect<int> top(kMargin, InOneMinuteGame(state) ? kLandscapeTopInGame : kTop, w - 2 * kMargin, 0);
    TRect<int> bottom(kMargin, h - kMargin, w - 2 * kMargin, 0);
    mVersionLabel->SetColor(0, Color(255, 255, 255));
    mVersionLabel->Move(w - mVersionLabel->mWidth, h - mVersionLabel->mHeight);
    // Measured from the longer "off" caption, so the sliders stay in place when the caption
    // changes.
    const int soundColumn = TextWidth(MUSIC_OFF_LABEL) + 10;
    LayoutWidgetsBelow(mSfxLabel, soundColumn, mSfxSlider, top);
    LayoutWidgetsBelow(mMusicLabel, soundColumn, mMusicSlider, top);
    TRect<int> left(kMargin, kLandscapeChecksY, w - 2 * kMargin, 0);
    // The second check column starts at the middle: a width of 480 gives 230 + 10 = 240, the same
    // x as the explanation below it.
    TRect<int> right((w - 2 * kMargin) / 2 + kMargin, kLandscapeChecksY, w - 2 * kMargin, 0);
    const int checkColumn = TextWidth(AUTO_BOOST_FILL_LABEL) + 30;
    LayoutWidgetsBelow(mAutoHintLabel, checkColumn, mAutoHintCheckbox, left);
    LayoutWidgetsBelow(mAutoRenewLabel, checkColumn, mAutoRenewCheckbox, right);
    // The boxes draw their image at their corner: they keep its size, so the
    // mark and the touch stay on the drawn box.
    KeepImageSize(mAutoHintCheckbox, IMAGE_TURBO_CHECK_MARK);
    KeepImageSize(mAutoRenewCheckbox, IMAGE_TURBO_CHECK_MARK);
    LayoutWidgetsAbove(mBackButton, mQuitButton, bottom);
    // Three equal cells between the margins: a width of 480 gives cells of 153 at x 10, 163 and
    // 316.
    const int third = (w - 2 * kMargin) / 3;
    // Over a game the row stands higher, leaving the bottom to Back and Quit.
    const int rowY = OverAGame(state) ? kLandscapeRowYOverGame : kLandscapeRowY;
    const int rowHeight = mHelpButton->mHeight;
    mLegalButton->Resize(kMargin, rowY, third, rowHeight);
    mHelpButton->Resize(kMargin + third, rowY, third, rowHeight);
    mRestartButton->Resize(kMargin + 2 * third, rowY, third, rowHeight);
    // Replaces the place given above: Back takes the third cell, which is free because Restart
    // shows only over a one-minute game.
    if (!OverAGame(state)) mBackButton->Resize(kMargin + 2 * third, rowY, third, rowHeight);
    ComposeAutoRenewText(kLandscapeAutoRenewTextX, kLandscapeAutoRenewTextY, 200, 3);
}

// Needs SetupForState to have run for the same state. The base starts its motions first, then this
// adds the auto-renew controls. Back gets its own slide only when Quit is hidden; beside Quit it
// keeps what the base gave it.
void TurboOptionsDialog::TransitionInToState(int state, int visible, int landscape) {
    OptionsDialog::TransitionInToState(state, visible, landscape);
    constexpr auto R = TRANSITION_SUBTYPE_RIGHT, T = TRANSITION_SUBTYPE_TOP;
    const bool quit = mQuitButton->mVisible;
    if (landscape == 1) {
        mAutoRenewText->SlideIn(R, 0.0f, 0.6f);
        if (!quit) mBackButton->SlideIn(R, 0.2f, 0.55f);
        mAutoRenewLabel->SlideIn(R, 0.0f, 0.6f);
        mAutoRenewCheckbox->SlideIn(R, 0.125f, 0.6f);
        return;
    }
    mAutoRenewText->SlideIn(T, 0.035f, 0.5f);
    if (!quit) mBackButton->SlideIn(R, 0.0f, 0.425f);
    mAutoRenewLabel->SlideIn(T, 0.035f, 0.5f);
    mAutoRenewCheckbox->SlideIn(T, 0.035f, 0.5f);
}

void TurboOptionsDialog::TransitionOutToState(int state, int visible, int landscape) {
    // The base fades every control of the dialog, these three among them.
    OptionsDialog::TransitionOutToState(state, visible, landscape);
    // Coming after the base's fade, these calls give the three controls their final fade values.
    for (InterfaceMotion* control : std::initializer_list<InterfaceMotion*>{mAutoRenewText, mAutoRenewLabel,
                                                                            mAutoRenewCheckbox})
        control->FadeOut(0.0f, 0.25f);
}

} // namespace Nuzo
