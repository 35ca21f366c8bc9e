// The help screen in the real application: what each state shows and where
// its button leads, the hints it marks, the panel loop, and a picture of
// the first panel in the middle of its swap.

#include "AtlasResources/AtlasImageGlobals.h"
#include "source/interface/PodSizedButtons.h"
#include "source/profile/Profile.h"
#include "source/screens/HelpScreen.h"
#include "tests/source/screens/ScreenTestSupport.h"

#include <vector>

namespace {

using Nuzo::HelpScreen;
using Nuzo::ZorORAre;

class HelpScreenTest : public ZrTest::ScreenFixture {
protected:
    static HelpScreen& Help(ZorORAre& app) { return *dynamic_cast<HelpScreen*>(app.mInterfaceWidgets[13]); }
    // Frames until the screen shows the panel at the index given.
    void RunToPanel(HelpScreen& help, unsigned index) {
        for (int frame = 0; frame < 1000 && help.mPanelIndex != index; ++frame) Frame();
    }
};

TEST_F(HelpScreenTest, EachStateShowsItsPanelsAndItsButtonLeadsOnMarkingItsHints) {
    ZorORAre& app = Loaded();
    struct Row {
        int state;
        int from; // the state the help is opened from
        std::vector<int> panels;
        bool optionLook;
        const wchar_t* label;
        int leadsTo; // -1: anywhere into the online mode
        std::vector<int> hintsDone;
    } rows[] = {
        {6, 3, {0, 1, 2, 3}, false, L"BACK", 3, {}},
        {7, 4, {0, 1, 2, 3}, false, L"BACK", 4, {3}},
        {8, 2, {5, 4, 7, 8, 13, 12, 11, 10, 6, 9}, true, L"CONTINUE", -1, {8, 10, 11, 12}},
        {10, 2, {12, 11, 10}, true, L"CONTINUE", -1, {11, 12}},
        {11, 2, {13}, true, L"BACK", -1, {12}},
        {32, 31, {4, 1, 2, 9, 3, 6, 7, 8, 13, 11, 10}, true, L"BACK", 31, {3}},
    };
    HelpScreen& help = Help(app);
    for (const Row& row : rows) {
        if (row.from == 4) {
            app.mGameMode = ZorORAre::kModeClassic;
            app.NewGame();
            Settle(app);
        }
        Goto(app, row.from);
        app.mProfile->mHintFlags = 0; // every hint wanted
        Goto(app, row.state);
        EXPECT_EQ(help.mPanels, row.panels) << row.state;
        EXPECT_EQ(help.mButton->mLabel, row.label) << row.state;
        EXPECT_EQ(help.mButton->mRingImage, row.optionLook ? Nuzo::IMAGE_TURBO_OPTION_BORDER : Nuzo::IMAGE_SMALL_BUTTON_RING)
            << row.state;
        EXPECT_EQ(help.mButton->mY + help.mButton->mHeight, 480) << "the button across the bottom";
        help.ButtonDepress(0);
        if (row.leadsTo >= 0) EXPECT_EQ(app.mCurrentState, row.leadsTo) << row.state;
        else {
            // Into the online mode: a screen of its own, or, with no network,
            // the sheet that offers offline play over the help.
            const bool sheetUp = app.GetWidgetManager()->mBaseModalWidget != nullptr;
            EXPECT_TRUE(app.mCurrentState != row.state || sheetUp) << row.state;
            app.DismissOpenDialogsAtOnce();
        }
        for (int hint : {3, 8, 10, 11, 12}) {
            const bool done = std::find(row.hintsDone.begin(), row.hintsDone.end(), hint) != row.hintsDone.end();
            EXPECT_EQ(app.mProfile->WantsHint(hint), !done) << "state " << row.state << " hint " << hint;
        }
        Settle(app);
    }
}

TEST_F(HelpScreenTest, PanelsLoopAndALonePanelStaysWholeAndPlaysAgain) {
    ZorORAre& app = Loaded();
    Goto(app, 3);
    Goto(app, 6);
    HelpScreen& help = Help(app);
    EXPECT_EQ(help.mPanelIndex, 0u);
    EXPECT_FLOAT_EQ(help.mScreenAlpha, 1.0f);
    help.AnimatePanel(3);
    RunToPanel(help, 0);
    EXPECT_EQ(help.mPanelIndex, 0u) << "after the last panel the first follows";
    EXPECT_LT(help.mPanelAlpha, 0.1f) << "and fades in";

    Goto(app, 2);
    Goto(app, 11);
    EXPECT_EQ(help.mPanels, std::vector<int>{13});
    int restarts = 0;
    float lowest = 1.0f;
    for (int frame = 0; frame < 300; ++frame) {
        const int before = help.mTimeline.mTick;
        Frame();
        if (help.mTimeline.mTick < before) ++restarts;
        lowest = std::min(lowest, help.mPanelAlpha);
    }
    EXPECT_FLOAT_EQ(lowest, 1.0f) << "a lone panel never fades";
    EXPECT_GE(restarts, 1) << "its animation starts again every 450 ticks";
}

TEST_F(HelpScreenTest, TheStarGemsSparkleDrawsWhateverItsNumberOfCels) {
    ZorORAre& app = Loaded();
    Goto(app, 2);
    Goto(app, 8);
    HelpScreen& help = Help(app);
    ASSERT_EQ(help.mPanels.back(), 9) << "the star gem's panel ends the first tutorial page";
    Nuzo::Image& sparkle = *Nuzo::IMAGE_STAR_FRONT;
    const int bundleColumns = sparkle.mNumCols;
    // The sparkle leaves its last cel out of the loop, so a one-cel picture
    // must still give it a cel to show.
    for (int columns : {bundleColumns, 1}) {
        SCOPED_TRACE(columns);
        sparkle.mNumCols = columns;
        help.AnimatePanel(static_cast<int>(help.mPanels.size()) - 1);
        for (int frame = 0; frame < 30; ++frame) Frame();
        EXPECT_EQ(help.mPanelIndex, help.mPanels.size() - 1);
    }
    sparkle.mNumCols = bundleColumns;
}

TEST_F(HelpScreenTest, TheFirstPanelMidSwap) {
    ZorORAre& app = Loaded();
    Goto(app, 3);
    Goto(app, 6);
    HelpScreen& help = Help(app);
    for (int frame = 0; frame < 400 && help.mSwapAngle < 0.75f; ++frame) Frame();
    ASSERT_GT(help.mSwapAngle, 0.75f);
    ASSERT_LT(help.mSwapAngle, HelpScreen::GEM_SWAP_ANGLE);
    // How many update steps a frame holds depends on where loading left the
    // clock's fraction, so the angle the loop stops at varies by a step: draw
    // the swap at one fixed angle, without stepping.
    help.mSwapAngle = 1.0f;
    help.MarkDirty();
    ::NuzoAppBridge_GraphicsLock();
    ::NuzoAppBridge_Draw();
    mPlatform->View().SwapBuffers();
    ::NuzoAppBridge_GraphicsUnlock();
    const Nuzo::CapturedFrame frame = mPlatform->View().ReadFrame();
    EXPECT_EQ(Golden(frame, "help_swap.png"), "");
    // Probe: the blue gem rising from the lower row (drawn over the one
    // going down) has left its cell and covers the line between the rows.
    const int x = help.mColumnX[1] + 20, between = help.mRowY[0] + 40;
    const uint8_t* p = frame.PixelAt(x, between);
    EXPECT_GT(p[2], p[0] + 40) << "blue between the rows";
}

} // namespace
