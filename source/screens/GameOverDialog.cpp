/*
 * Builds the game-over screen from a title, a panel, ten labels and three buttons, and fills the
 * value labels from the finished board. SetupForState places everything for the current screen
 * size and then copies the statistics. The transitions start each child's own animation together
 * with a timer that covers the longest of them. A press plays the click, and the matching
 * ButtonDepress starts the new game or changes the interface state.
 */
#include "source/screens/GameOverDialog.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/screens/ScreenParts.h"
#include "source/board/Board.h"
#include "source/interface/ImageWidget.h"
#include "source/interface/LabelWidget.h"
#include "source/interface/PodSizedButtons.h"
#include "source/interface/InterfaceStates.h"

#include <algorithm>
#include <cstdio>

namespace Nuzo {

namespace {

// The order is tied to ShowStatistics, which writes value i into label i + kStats. Moving a name
// here means moving its value there.
const wchar_t* const STAT_NAMES[GameOverDialog::kStats] = {L"Game Duration", L"Gems Collected", L"Biggest Cascade",
                                                           L"Biggest Combo", L"Total Score"};
constexpr int kLeftAligned = -1;
constexpr int kRightAligned = 1;

} // namespace

GameOverDialog::GameOverDialog(ZorORAre* app) : InterfaceWidget(app), mGame(app) {
    mPlayButton = NewSmallPill(BUTTON_PLAY, 1, L"PLAY", this);
    mMenuButton = NewSmallPill(BUTTON_MENU, 4, L"MENU", this);
    mScoresButton = NewSmallPill(BUTTON_SCORES, 3, L"SCORES", this);
    for (PodSmallButton* button : {mPlayButton, mMenuButton, mScoresButton}) AddWidget(button);
    mPanel = new ImageWidget(IMAGE_ALERT_BG, ImageWidget::GEOMETRY_BOX);
    AddWidget(mPanel);
    // One loop makes both halves of mStatLabels, the names first and then the values with empty
    // texts. The other methods pair label i with label i + kStats and rely on this order.
    for (int i = 0; i < 2 * kStats; ++i) {
        const bool name = i < kStats;
        auto* label = new LabelWidget(name ? STAT_NAMES[i] : L"", FONT_TEXT);
        label->SetColor(0, Color(255, 255, 255));
        label->mHAlignment = name ? kLeftAligned : kRightAligned;
        // The widest name sets the width of the name column for all five rows in LayOut. Without
        // the font it stays 0.
        if (name && FONT_TEXT != nullptr) mStatNameWidth = std::max(mStatNameWidth, FONT_TEXT->StringWidth(STAT_NAMES[i]));
        label->SizeToFit();
        mStatLabels.push_back(label);
        AddWidget(label);
    }
    mTitle = new ImageWidget(IMAGE_GAME_OVER, ImageWidget::GEOMETRY_CENTERED);
    AddWidget(mTitle);
}

GameOverDialog::~GameOverDialog() {
    DeleteAllChildren(*this);
}

// Minutes are not carried into hours, so 3725 seconds give "62:05". The minutes are padded with a
// space and the seconds with a zero.
std::wstring GameOverDialog::FormatDuration(int seconds) {
    wchar_t text[32];
    std::swprintf(text, 32, L"%2d:%02d", seconds / 60, seconds % 60);
    return text;
}

// Without a board the labels keep the texts they had.
void GameOverDialog::ShowStatistics() {
    const Board* board = mGame->mBoard;
    if (board == nullptr) return;
    mStatLabels[5]->mText = FormatDuration(board->mTimePlayed);
    mStatLabels[6]->mText = CommaSeperate(board->mGemsCleared);
    mStatLabels[7]->mText = CommaSeperate(board->mBestCascade);
    mStatLabels[8]->mText = CommaSeperate(board->mBestMovePoints);
    mStatLabels[9]->mText = CommaSeperate(board->mScore);
}

void GameOverDialog::LayOut() {
    const int w = mGame->mWidth, h = mGame->mHeight;
    Resize(0, 0, w, h);
    mTitle->Move((w - mTitle->mWidth) / 2, 0);
    // The panel's top is the title's vertical centre less 12.
    const int panelTop = (DIALOGBOX_INTERIOR_INSETS.mTop - DIALOGBOX_EXTERIOR_INSETS.mTop) / 2 -
                         DIALOGBOX_INTERIOR_INSETS.mTop + (2 * mTitle->mY + mTitle->mHeight) / 2;
    // The rectangle starts right under the title with no height, and the same one is passed for
    // each of the five rows. The panel is sized after them because its lower edge is taken from
    // r.mY.
    TRect<int> r(DIALOGBOX_CONTENT_INSETS.mLeft, mTitle->mY + mTitle->mHeight,
                 w - DIALOGBOX_CONTENT_INSETS.mLeft - DIALOGBOX_CONTENT_INSETS.mRight, 0);
    for (int i = 0; i < kStats; ++i) LayoutWidgetsBelow(mStatLabels[i], mStatNameWidth, mStatLabels[i + kStats], r);
    mPanel->Resize(0, panelTop, w, r.mY + DIALOGBOX_CONTENT_INSETS.mBottom - panelTop);
    // The second rectangle starts at the bottom edge of the screen. MENU and SCORES are placed
    // first and share the lowest row, and PLAY goes above them.
    TRect<int> bottom(0, h, w, 0);
    LayoutWidgetsAbove(mMenuButton, mScoresButton, bottom);
    LayoutWidgetAbove(mPlayButton, bottom);
}

void GameOverDialog::SetupForState(int state, int visible, int landscape) {
    InterfaceWidget::SetupForState(state, visible, landscape);
    LayOut();
    ShowStatistics();
}

void GameOverDialog::TransitionInToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionInToState(state, visible, landscape);
    // Each row starts 0.1 after the one before it, name and value coming from opposite sides. The
    // last row runs from 0.4 to 0.7 and so ends within kEntrySeconds (0.8). More rows or longer
    // slides need a longer timer.
    for (int i = 0; i < kStats; ++i) {
        const float start = 0.1f * static_cast<float>(i);
        mStatLabels[i]->SlideIn(TRANSITION_SUBTYPE_LEFT, start, start + 0.3f);
        mStatLabels[i + kStats]->SlideIn(TRANSITION_SUBTYPE_RIGHT, start, start + 0.3f);
    }
    mPanel->FadeIn(0.0f, 0.5f);
    mTitle->SlideIn(TRANSITION_SUBTYPE_TOP, 0.0f, 0.3f);
    mPlayButton->SlideIn(TRANSITION_SUBTYPE_BOTTOM, 0.0f, 0.4f);
    mMenuButton->SlideIn(TRANSITION_SUBTYPE_LEFT, 0.1f, 0.5f);
    mScoresButton->SlideIn(TRANSITION_SUBTYPE_RIGHT, 0.1f, 0.5f);
    BeginTransactionTimer(kEntrySeconds);
}

void GameOverDialog::TransitionOutToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionOutToState(state, visible, landscape);
    // Every fade lasts exactly as long as the transaction timer below, so the parts vanish
    // together when it ends.
    for (LabelWidget* label : mStatLabels) label->FadeOut(0.0f, kExitSeconds);
    mPanel->FadeOut(0.0f, kExitSeconds);
    mTitle->FadeOut(0.0f, kExitSeconds);
    for (PodSmallButton* button : {mPlayButton, mMenuButton, mScoresButton}) button->FadeOut(0.0f, kExitSeconds);
    BeginTransactionTimer(kExitSeconds);
}

void GameOverDialog::ButtonPress(int) { mGame->PlaySample(SOUND_CLICK); }

void GameOverDialog::ButtonDepress(int id) {
    switch (id) {
    case BUTTON_PLAY: mGame->DoNewGame(); break;
    case BUTTON_MENU: mGame->GotoInterfaceState(kStateMainMenu); break;
    case BUTTON_SCORES: mGame->GotoInterfaceState(kStateScoresFromGameOver); break;
    default: break;
    }
}

} // namespace Nuzo
