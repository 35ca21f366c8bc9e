// The one-minute board in the board base's layout: MENU and HINT at their
// own size in the corners under the bar in portrait, HINT high and MENU at
// the foot of the screen left of the grid in landscape, the timer (the
// board's bar control) over the bar or between the two; the timer fades in
// and out with the buttons, and an overlay control starts each slide-in
// collapsed.

#include "source/interface/InterfaceButton.h"
#include "source/turbo/TurboTimerLabel.h"
#include "tests/source/turbo/TurboTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Nuzo;
using ZrTest::RectOf;

struct LayoutCase {
    bool landscape;
    TRect<int> hint, menu, timer;
};

// The buttons' picture is 88 x 36; without the bundle the bar has no height.
const LayoutCase kLayoutCases[] = {
    {false, {222, 444, 88, 36}, {10, 444, 88, 36}, {0, 370, 320, 0}},
    // Grid at x 137: HINT at int(137 / 2 - 88 / 1.7) = 16, 116 down; the
    // timer under it at HINT's middle; MENU 5 above the bottom edge.
    {true, {16, 116, 88, 36}, {16, 279, 88, 36}, {60, 161, 0, 0}},
};

TEST(TurboLayout, ButtonsAtTheirOwnSizeAndTheTimerAtTheBar) {
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.landscape ? "landscape" : "portrait");
        ZrTest::RecordingTurboServices services;
        CBoardLmx3 board(services, 1);
        board.mHintButton->Resize(0, 0, 88, 36);
        board.mMenuButton->Resize(0, 0, 88, 36);
        board.LayOutGrid(c.landscape ? 480 : 320, c.landscape ? 320 : 480, c.landscape);
        EXPECT_EQ(RectOf(*board.mHintButton), c.hint);
        EXPECT_EQ(RectOf(*board.mMenuButton), c.menu);
        ASSERT_EQ(board.mBarControl, board.mTimerLabel);
        EXPECT_EQ(RectOf(*board.mTimerLabel), c.timer);
    }
}

TEST(TurboLayout, TheTimerFadesWithTheButtonsAndTheOverlayControlStartsCollapsed) {
    ZrTest::RecordingTurboServices services;
    CBoardLmx3 board(services, 1);
    Widget overlay;
    overlay.Resize(5, 5, 50, 50);
    board.mOverlayControl = &overlay;
    board.LayOutGrid(320, 480, false);

    board.Show();
    EXPECT_EQ(RectOf(overlay), TRect<int>(0, 0, 0, 0));
    TurboTimerLabel& timer = *board.mTimerLabel;
    timer.Update();
    EXPECT_EQ(timer.mAlpha, 0.0f) << "waits 0.2 s in portrait";
    for (int tick = 0; tick < 70; ++tick)
        timer.Update();
    EXPECT_EQ(timer.mAlpha, 1.0f) << "in by 0.7 s";

    board.Hide();
    for (int tick = 0; tick < 50; ++tick)
        timer.Update();
    EXPECT_EQ(timer.mAlpha, 0.0f) << "out with the buttons in 0.5 s";
    board.mOverlayControl = nullptr;
}

} // namespace
