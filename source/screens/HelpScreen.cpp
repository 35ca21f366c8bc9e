/*
 * Shows the help pages as a loop of timed panels chosen by the interface state. PageFor looks the
 * state up in one table; SetupForState uses the page for the title, button and sizes, and
 * TransitionInToState copies its panel list and starts panel 0. AnimatePanel rebuilds the timeline
 * for a panel, Update steps it once the transition is over and moves on when it ends, and the
 * timeline writes straight into the screen's opacity and angle members. SetupForState has to run
 * before TransitionInToState, because the grid is computed from the widget size set there.
 */
#include "source/screens/HelpScreen.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/interface/FancyTextWidget.h"
#include "source/interface/PodSizedButtons.h"
#include "source/profile/Profile.h"
#include "source/screens/ScreenParts.h"

namespace Nuzo {

namespace {

// Start ticks of the panel's keys (the ninth, the fade-out, is the panel's
// own) and the length of each key's change.
constexpr int kStartTicks[8] = {0, 175, 250, 290, 315, 330, 360, 410};
// Entry i goes with kStartTicks[i]: the swap runs from 315 to 348, the special gem from 410 to
// 450. Entry 8 is added to FadeOutTick instead.
constexpr int kDurations[9] = {40, 40, 12, 12, 33, 25, 20, 40, 50};

const wchar_t* const kTurboHelpTitle = L"HOW TO PLAY\nVIDEZIDUR TURBO";
// Listed in playing order. Pages() copies this vector on its first call, so that call must not
// come from another file's static initialiser, which could run before this one.
const std::vector<int> kTurboHelpPanels = {4, 1, 2, 9, 3, 6, 7, 8, 13, 11, 10};

// Built on the first call and constant afterwards, so the pointers PageFor hands out stay valid
// until the program exits.
const std::vector<HelpScreen::Page>& Pages() {
    static const std::vector<HelpScreen::Page> pages = {
        {6, L"HOW TO PLAY", 1, {0, 1, 2, 3}, false, L"BACK", {}, 3},
        {7, L"HOW TO PLAY", 1, {0, 1, 2, 3}, false, L"BACK", {3}, 4},
        {8, L"WELCOME TO TURBO", 1, {5, 4, 7, 8, 13, 12, 11, 10, 6, 9}, true, L"CONTINUE", {8, 10, 11, 12},
         HelpScreen::kToLeaderboard},
        {9, L"HOW TO USE\nBOOSTS AND COINS", 1, {7, 8, 13, 12, 11, 10}, true, L"CONTINUE", {10, 11, 12},
         HelpScreen::kToLeaderboard},
        {10, L"NEW TO TURBO", 1, {12, 11, 10}, true, L"CONTINUE", {11, 12}, HelpScreen::kToLeaderboard},
        {11, L"HARVEST RARE GEMS", 1, {13}, true, L"BACK", {12}, HelpScreen::kToLeaderboard},
        {12, kTurboHelpTitle, 2, kTurboHelpPanels, true, L"BACK", {3}, 5},
        {32, kTurboHelpTitle, 2, kTurboHelpPanels, true, L"BACK", {3}, 31},
        {36, kTurboHelpTitle, 2, kTurboHelpPanels, true, L"BACK", {3}, 35},
    };
    return pages;
}

// The layout of a panel: grid width, rows, caption lines and the reserve
// between the grid's top and the caption.
struct Grid {
    // Columns and rows are 40 apart, so 120 means three columns. mColumnX holds five columns and
    // mRowY three rows, which limits width to 200 and rows to 3. In each case below, reserve is
    // rows * 40 + 8: two rows give 88.
    int width;
    int rows;
    int lines;
    int reserve;
};

Grid GridOf(int panel) {
    switch (panel) {
    case 1: return {120, 2, 3, 88};
    case 2: return {160, 2, 2, 88};
    case 3: return {200, 2, 2, 88};
    case 4:
    case 10:
    case 13: return {120, 2, 4, 88};
    case 5: return {40, 2, 4, 88};
    case 9: return {160, 3, 2, 128};
    case 11: return {40, 1, 10, 48};
    // Panels 0, 6, 7, 8 and 12 use this layout, as does the fallback panel 0 of a state without a
    // page.
    default: return {120, 2, 2, 88};
    }
}

} // namespace

const HelpScreen::Page* HelpScreen::PageFor(int state) {
    for (const Page& page : Pages())
        if (page.state == state) return &page;
    // Callers must handle null: setup and the button return early, and the transition falls back
    // to panel 0.
    return nullptr;
}

// The smallest value, 500, leaves 50 ticks after the special gem's last key at 450. A new value
// below 450 would start fading the panel before that gem is fully shown.
int HelpScreen::FadeOutTick(int panel) {
    switch (panel) {
    case 1: return 500;
    case 2:
    case 10: return 575;
    case 3: return 600;
    case 12:
    case 13: return 850;
    default: return 550;
    }
}

// The title is held by the unique_ptr and not added as a child, while the button joins the widget
// tree. The timeline takes this because its channels are pointers to members of this object.
HelpScreen::HelpScreen(ZorORAre* app)
    : InterfaceWidget(app), mTitle(std::make_unique<FancyTextWidget>()),
      mButton(NewSmallPill(0, 1, L"", this)), mTimeline(this),
      mGame(app) {
    AddWidget(mButton);
}

HelpScreen::~HelpScreen() {
    // Unlinked before the delete so that the tree keeps no pointer to a freed button.
    RemoveWidget(mButton);
    // Raw: a tree child, freed by the screen that handed it to the tree.
    delete mButton;
}

int HelpScreen::CurrentPanel() const { return mPanelIndex < mPanels.size() ? mPanels[mPanelIndex] : 0; }

void HelpScreen::SetupForState(int state, int visible, int landscape) {
    InterfaceWidget::SetupForState(state, visible, landscape);
    const Page* page = PageFor(state);
    // A state without a page keeps the previous size, title and button.
    if (page == nullptr) return;
    const int w = mGame->mWidth, h = mGame->mHeight;
    Resize(0, 0, w, h);
    const int fontHeight = FONT_BUTTON != nullptr ? FONT_BUTTON->GetHeight() : 0;
    mTitle->Resize(0, 0, w, fontHeight * page->titleLines);
    mTitle->Clear();
    mTitle->SetComposeFont(FONT_BUTTON);
    mTitle->SetComposeAlignment(0);
    mTitle->SetComposeColor(Color::White);
    mTitle->AddWrappedText(page->title, 0);
    mTitle->NewLine(0);
    mTitle->ComposeFinish(1);
    // All states share one button, so both looks are set explicitly here; otherwise the look of
    // the last page would remain.
    if (page->optionLook) mButton->SwapImages(IMAGE_TURBO_OPTION_BUTTON, IMAGE_TURBO_OPTION_BORDER, 0);
    else mButton->SwapImages(IMAGE_SMALL_BUTTONS, IMAGE_SMALL_BUTTON_RING, 1);
    mButton->mLabel = page->label;
    mButton->Resize(0, h - mButton->mHeight, w, mButton->mHeight);
    // On the first setup there are no panels yet and AnimatePanel computes the grid later. When
    // setup runs again with a panel current, the grid has to follow the new size.
    if (mPanelIndex < mPanels.size()) SetupGrid();
}

void HelpScreen::TransitionInToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionInToState(state, visible, landscape);
    mTitle->SlideIn(TRANSITION_SUBTYPE_TOP, 0.0f, 0.5f);
    mButton->SlideIn(TRANSITION_SUBTYPE_BOTTOM, 0.0f, 0.5f);
    mFadeKeys.Clear();
    mFadeKeys.SetKey(0, 0.0f, false, true);
    mFadeKeys.SetKey(50, 1.0f, false, true);
    BeginTransactionTimer(0.5f);
    const Page* page = PageFor(state);
    mPanels = page != nullptr ? page->panels : std::vector<int>{0};
    // Needs the new mPanels. Index 0 also discards the position reached in the previous page's
    // list.
    AnimatePanel(0);
    mTimeline.Apply(); // the first frame shows the panel's start values
}

void HelpScreen::TransitionOutToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionOutToState(state, visible, landscape);
    mTitle->FadeOut(0.0f, 0.5f);
    mButton->FadeOut(0.0f, 0.5f);
    mFadeKeys.Clear();
    mFadeKeys.SetKey(0, 1.0f, false, true);
    mFadeKeys.SetKey(50, 0.0f, false, true);
    BeginTransactionTimer(0.5f);
    mTimeline.Clear(); // the panel stays as it is while the screen fades
}

void HelpScreen::Update() {
    InterfaceWidget::Update();
    mSpin += 0.015;
    // Keeps the angle within one turn, in radians. At 0.015 per update a turn takes about 419
    // updates.
    if (mSpin > 6.28318) mSpin -= 6.28318;
    else if (mSpin < 0.0) mSpin += 6.28318;
    mPulse += 0.006;
    if (mPulse > 1.0) mPulse -= 1.0;
    mCounterSpin -= 0.004;
    mTitle->Update();
    // While the transition runs only the screen's opacity changes and the panel waits at its start
    // values. The comparison is strict, so the fade is still evaluated on the update that equals
    // mTransactionEnd.
    if (mTransactionEnd < mUpdateCount) {
        mTimeline.Update();
        mTimeline.UpdateF(1.0f);
        // The remainder wraps the index: with 11 panels, 10 is followed by 0, and a lone panel is
        // followed by itself. The empty check prevents a division by zero.
        if (mTimeline.AtEnd() && !mPanels.empty())
            AnimatePanel(static_cast<int>((mPanelIndex + 1) % mPanels.size()));
    } else {
        mScreenAlpha = mFadeKeys(static_cast<float>(mUpdateCount - mTransactionStart));
    }
    MarkDirty();
}

void HelpScreen::AnimatePanel(int index) {
    mCoinAlpha = 1.0f;
    // Set before SetupGrid and FadeOutTick, which both depend on the current panel.
    mPanelIndex = static_cast<unsigned>(index);
    const int panel = CurrentPanel();
    SetupGrid();
    mTimeline.Clear();
    const int* T = kStartTicks;
    const int* D = kDurations;
    const int fadeOut = FadeOutTick(panel);
    auto key = [this](int channel, int tick, float value) { mTimeline.SetChannelKey(channel, tick, value, false, true); };
    int c = mTimeline.AddChannel(&HelpScreen::mPanelAlpha);
    // With several panels each one fades in over 40 ticks and out over 50. A lone panel stays at
    // full opacity so that it does not blink each time it replays.
    if (mPanels.size() > 1) {
        key(c, T[0], 0.0f);
        key(c, T[0] + D[0], 1.0f);
        key(c, fadeOut, 1.0f);
        key(c, fadeOut + D[8], 0.0f);
    } else {
        key(c, T[0], 1.0f);
        key(c, T[0] + D[0], 1.0f);
    }
    c = mTimeline.AddChannel(&HelpScreen::mArrowAlpha);
    key(c, T[1], 1.0f);
    key(c, T[1] + D[1], 0.0f);
    // The selections appear one after the other, at 250 to 262 and 290 to 302, and fade together
    // from 330 to 355, while the swap is finishing.
    for (auto [member, start] : {std::pair{&HelpScreen::mFirstSelectAlpha, 2}, {&HelpScreen::mSecondSelectAlpha, 3}}) {
        c = mTimeline.AddChannel(member);
        key(c, T[start], 0.0f);
        key(c, T[start] + D[start], 1.0f);
        key(c, T[5], 1.0f);
        key(c, T[5] + D[5], 0.0f);
    }
    c = mTimeline.AddChannel(&HelpScreen::mSwapAngle);
    // A quarter turn from 315 to 348. It ends before the matched gems start to vanish at 360, and
    // they are gone at 380, before the special gem appears at 410.
    key(c, T[4], 0.0f);
    key(c, T[4] + D[4], GEM_SWAP_ANGLE);
    c = mTimeline.AddChannel(&HelpScreen::mMatchedLife);
    key(c, T[6], 1.0f);
    key(c, T[6] + D[6], 0.0f);
    c = mTimeline.AddChannel(&HelpScreen::mSpecialAlpha);
    key(c, T[7], 0.0f);
    key(c, T[7] + D[7], 1.0f);
    // The last key ends the panel: its fade-out, or with a lone panel the
    // special gem's (450), after which that panel plays again.
    mTimeline.AddEvent(mTimeline.LastTick(), &HelpScreen::PanelFinished);
    mTimeline.Start();
}

void HelpScreen::SetupGrid() {
    const int w = mWidth, h = mHeight;
    const Grid grid = GridOf(CurrentPanel());
    const int fontHeight = FONT_TEXT != nullptr ? FONT_TEXT->GetHeight() : 0;
    // Centres the grid: a width of 120 on a 320 wide screen starts at 100, giving columns 100,
    // 140, 180, 220 and 260. All five are filled even when the panel is narrower.
    mColumnX[0] = (w - grid.width) / 2;
    for (int i = 1; i < 5; ++i) mColumnX[i] = mColumnX[0] + 40 * i;
    // Dividing by 2.3 instead of 2 puts the block a little above the middle. With h 480, reserve
    // 88 and two lines of 20, 352 are left over: 153 above and 199 below, so the caption starts at
    // 241.
    mRowY[0] = static_cast<int>(static_cast<float>(h - grid.reserve - grid.lines * fontHeight) / 2.3f);
    for (int j = 1; j < 3; ++j) mRowY[j] = mRowY[0] + 40 * j;
    mTextRect = TRect<int>((w - mGame->mWidth) / 2, mRowY[0] + grid.reserve, w, grid.lines * fontHeight);
}

void HelpScreen::ButtonPress(int) { mGame->PlaySample(SOUND_CLICK); }

void HelpScreen::ButtonDepress(int id) {
    const Page* page = PageFor(mInterfaceState);
    if (id != 0 || page == nullptr) return;
    // Hints are marked before leaving the page; without a profile the button still navigates.
    if (mGame->mProfile != nullptr)
        for (int hint : page->hintsDone) mGame->mProfile->DisableHint(hint);
    if (page->nextState == kToLeaderboard) mGame->GotoLeaderboard();
    else mGame->GotoInterfaceState(page->nextState);
}

} // namespace Nuzo
