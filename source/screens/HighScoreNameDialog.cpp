/*
 * Asks for a player name over a dimmed background and writes it into the high-score entry of the
 * game just played. The edit field sits inside the ring image, so it moves with the ring and is
 * positioned relative to it. Its text stays hidden during transitions, and focus is given when the
 * way in has ended. Finishing the edit calls EditWidgetText, which renames the entry and leaves
 * for the game-over state.
 */
#include "source/screens/HighScoreNameDialog.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/widgets/EditWidget.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/screens/ScreenParts.h"
#include "source/interface/FancyTextWidget.h"
#include "source/interface/ImageWidget.h"
#include "source/profile/Profile.h"

namespace Nuzo {

namespace {
// Out of 255, so the full dim covers about 65 percent.
constexpr int kDimAlpha = 167;
constexpr int kFieldHeight = 30;
} // namespace

HighScoreNameDialog::HighScoreNameDialog(ZorORAre* app)
    : InterfaceWidget(app), mMessage(new FancyTextWidget()),
      mNameRing(new ImageWidget(IMAGE_SMALL_BUTTON_RING, ImageWidget::GEOMETRY_BOX)),
      mNameEdit(new EditWidget(kEditId, this)), mGame(app) {
    AddWidget(mMessage);
    AddWidget(mNameRing);
    mNameEdit->SetFont(FONT_TEXT);
    // Stays invisible until TransitionInToState shows it.
    mNameEdit->SetVisible(false);
    mNameEdit->mMaxChars = kMaxNameChars;
    mNameEdit->SetColor(EditWidget::COLOR_BKG, Color::White);
    mNameEdit->SetColor(EditWidget::COLOR_TEXT, Color::Black);
    mNameEdit->mKeyboardType = KEYBOARD_NAME_PHONE_PAD;
    mNameEdit->mAutoCapitalization = AUTO_CAPITALIZATION_NONE;
    mNameEdit->mBorderStyle = EDIT_BORDER_NONE;
    // Offers the last name used as the starting text; without a profile the field starts empty.
    if (app->mProfile != nullptr) mName = app->mProfile->mLastName;
    mNameEdit->SetText(mName);
    mNameRing->AddWidget(mNameEdit);
}

HighScoreNameDialog::~HighScoreNameDialog() {
    // The field has to leave the ring before it is deleted, and both steps come before the ring
    // itself is freed below.
    mNameRing->RemoveWidget(mNameEdit);
    // Raw: a grandchild in the tree, which the child sweep does not reach.
    delete mNameEdit;
    DeleteAllChildren(*this);
}

void HighScoreNameDialog::SetupForState(int state, int visible, int landscape) {
    InterfaceWidget::SetupForState(state, visible, landscape);
    const int w = mGame->mWidth, h = mGame->mHeight;
    Resize(0, 0, w, h);
    // The height is given as 0 and read back only after ComposeFinish, when the ring is placed
    // under the message.
    mMessage->Resize(10, 10, w - 20, 0);
    mMessage->Clear();
    mMessage->SetComposeFont(FONT_TEXT);
    mMessage->SetComposeColor(Color::White);
    mMessage->SetComposeAlignment(0);
    for (const wchar_t* line : {L"Congratulations!", L"You earned a new high score!", L"ENTER YOUR NAME"}) {
        mMessage->AddText(line);
        mMessage->NewLine(0);
    }
    mMessage->ComposeFinish(FancyTextWidget::FinishOptions(0));
    // Without the ring image the field's own height is used, which makes the vertical offset below
    // zero-sized.
    const int ringHeight = IMAGE_SMALL_BUTTON_RING != nullptr ? IMAGE_SMALL_BUTTON_RING->GetHeight() : kFieldHeight;
    mNameRing->Resize(mMessage->mX, mMessage->mY + mMessage->mHeight, mMessage->mWidth, ringHeight);
    // Leaves one ring height free at each end, clear of the rounded caps. A ring 300 wide and 50
    // high puts the field at 50, 10 with a width of 200.
    mNameEdit->Resize(ringHeight, (ringHeight - kFieldHeight) / 2, mNameRing->mWidth - 2 * ringHeight, kFieldHeight);
}

void HighScoreNameDialog::TransitionInToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionInToState(state, visible, landscape);
    mMessage->SlideIn(TRANSITION_SUBTYPE_TOP, 0.0f, 0.5f);
    mNameRing->SlideIn(TRANSITION_SUBTYPE_TOP, 0.0f, 0.5f);
    mNameEdit->SetVisible(true);
    mDimKeys.Clear();
    mDimKeys.SetKey(0, 0.0f, false, true);
    mDimKeys.SetKey(60, 1.0f, false, true);
    BeginTransactionTimer(0.5f);
    // The field is visible from here on, but its text waits for Update to reveal it.
    mNameEdit->mHideText = true;
}

void HighScoreNameDialog::TransitionOutToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionOutToState(state, visible, landscape);
    mMessage->FadeOut(0.0f, 0.5f);
    mNameRing->FadeOut(0.0f, 0.5f);
    // The field disappears at once, while the message and the ring fade.
    mNameEdit->SetVisible(false);
    mDimKeys.Clear();
    mDimKeys.SetKey(0, 1.0f, false, true);
    mDimKeys.SetKey(50, 0.0f, false, true);
    BeginTransactionTimer(0.5f);
    mNameEdit->mHideText = true;
}

void HighScoreNameDialog::Update() {
    InterfaceWidget::Update();
    // The name shows only once the slide has finished.
    if (mUpdateCount > mTransactionEnd) mNameEdit->mHideText = false;
}

void HighScoreNameDialog::Draw(Graphics* g) {
    InterfaceWidget::Draw(g);
    // With no keys set the dim is at full strength. At 0.5 the alpha is 83, as 83.5 is truncated.
    const float dim = mDimKeys.Empty() ? 1.0f : mDimKeys(static_cast<float>(TransactionTick()));
    g->SetColor(Color(0, 0, 0, static_cast<int>(kDimAlpha * dim)));
    g->FillRect(0, 0, mWidth, mHeight);
}

void HighScoreNameDialog::InterfaceTransactionEnd(int state) {
    InterfaceWidget::InterfaceTransactionEnd(state);
    // The visibility test keeps the field from taking focus when the transition that ended was the
    // one leading away.
    if (mInterfaceVisible == 1 && mWidgetManager != nullptr) mWidgetManager->SetFocus(mNameEdit);
}

// Mode and place are both range-checked before they reach the profile. An empty name leaves the
// entry as it is, but the screen still moves on, so the player is never held here.
void HighScoreNameDialog::EditWidgetText(int, const std::wstring& text) {
    mName = text;
    Profile* profile = mGame->mProfile.get();
    const int mode = mGame->mGameMode, place = mGame->mLastHighScorePos;
    // Only the entry this game made is renamed; a stale or absent place renames nothing.
    const bool entryExists = mode >= 0 && mode < Profile::kNumModes && place >= 0 && place < Profile::kNumPlaces;
    if (!mName.empty() && profile != nullptr && entryExists) profile->UpdateScoreName(mode, place, mName);
    mGame->GotoInterfaceState(kStateGameOver);
}

} // namespace Nuzo
