// The action sheet: the stacked panel's height, the slide up and back, one
// sheet at a time, and a reused sheet presented again while it closes.

#include <gtest/gtest.h>

#include "source/interface/ActionSheet.h"
#include "source/interface/FancyTextWidget.h"
#include "source/interface/PodButton.h"
#include "tests/NuzoAppFramework/widgets/WidgetEventLog.h"
#include "tests/source/interface/FakeDialogHost.h"
#include "tests/source/interface/TestDialogArt.h"

namespace Nuzo {
namespace {

// Drives action sheets on a fake host with touches and single ticks, and checks where they stand,
// when they accept taps and what the listener hears. The tests share one timeline: Present starts
// a slide of 25 ticks during which the sheet is disabled, a tap or Dismiss starts 25 ticks back,
// and the tick after that closes the modal layer and reports the result. Results are recorded as
// the sheet's id followed by the button's id, or by -1 if nothing was chosen.
constexpr int kButtonHeight = 48;  // small buttons of the test art

class ActionSheetTest : public ::testing::Test {
protected:
    // Plain buttons get ids from 1000 upwards and cancel has 1003, so more than three plain
    // buttons would share an id with it. A test may delete the sheet itself if it was not
    // presented, or if mDeleteOnDismiss was cleared first.
    ActionSheet* MakeSheet(int id, int plainButtons, bool cancel) {
        auto* sheet = new ActionSheet(id, &listener, &host, false);
        for (int i = 0; i < plainButtons; ++i)
            sheet->AddButton(1000 + i, L"choice");
        if (cancel)
            sheet->SetCancelButton(1003, L"Cancel");
        return sheet;
    }
    // Height of the panel below the dimmer.
    static int PanelHeight(const ActionSheet& sheet) { return sheet.mHeight - sheet.mDimmerRect.mHeight; }
    // Presses and releases 5 units inside the button's corner. The position is looked up at the
    // time of the tap, so it is right for a sheet that is still moving too.
    void Tap(PodButton* button) {
        const TPoint<int> at = button->GetAbsPos();
        ZrTest::PlayTouches(host.mManager,
                            {{'b', float(at.mX + 5), float(at.mY + 5)}, {'e', float(at.mX + 5), float(at.mY + 5)}});
    }

    ZrTest::TestDialogArt art;
    ZrTest::FakeDialogHost host;
    ZrTest::RecordingDialogListener listener;
};

// Lays sheets out without presenting them, so no host is involved and the test deletes them.
TEST_F(ActionSheetTest, PanelHeights) {
    struct Case {
        const char* name;
        bool message;
        int plain;
        bool cancel;
        int expected;
    };
    const int b = kButtonHeight;
    // With buttons 48 high the three panels come to 238, 144 and 76. Without a cancel button the 8
    // below the last choice is the only space at the bottom, and the margin of 20 is not added.
    const Case cases[] = {
        // 20 + message 18 + 8 + (b + 8) x 2 + 12 + cancel + 20
        {"message, two choices and cancel", true, 2, true, 20 + 18 + 8 + (b + 8) * 2 + 12 + b + 20},
        {"one choice and cancel", false, 1, true, 20 + (b + 8) + b + 20},
        {"no cancel keeps the last gap", false, 1, false, 20 + b + 8},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ActionSheet* sheet = MakeSheet(1, row.plain, row.cancel);
        if (row.message)
            sheet->SetText(L"Sure?");
        sheet->Layout();
        EXPECT_EQ(PanelHeight(*sheet), row.expected);
        // The sheet's height includes the dimmer above the panel, so its top may lie above the
        // screen while its bottom edge sits at 480. The buttons are 320 - 2 x 20 = 280 wide.
        EXPECT_EQ(sheet->GetRect(), TRect<int>(0, 480 - sheet->mHeight, 320, sheet->mHeight)) << "at rest";
        EXPECT_EQ(sheet->mButtons[0]->GetRect().mWidth, 280);
        delete sheet;
    }
}

// Follows one sheet through its whole life and pins down the tick on which each change happens,
// since a slide that is one tick off would let a tap through too early or report too late.
TEST_F(ActionSheetTest, SlidesUpTakesTouchesOnceUpAndReportsTheFirstChoiceAfterSlidingDown) {
    ActionSheet* sheet = MakeSheet(7, 1, true);
    sheet->Present();
    // At y = 0 the dimmer covers the screen and the panel hangs below it. This panel is 144 high,
    // as in the second case above, so it has to rise by 144 to come to rest.
    EXPECT_EQ(sheet->mY, 0) << "starts with the panel just below the screen";
    const int rest = 480 - sheet->mHeight;
    host.Ticks(24);
    EXPECT_TRUE(sheet->mDisabled);
    host.Ticks(1);
    EXPECT_EQ(sheet->mY, rest);
    EXPECT_EQ(sheet->mDimmerColor.mAlpha, ACTION_SHEET_DIMMER_ALPHA);
    const TPoint<int> cancel = sheet->mCancelButton->GetAbsPos();
    ZrTest::PlayTouches(host.mManager, {{'b', float(cancel.mX + 5), float(cancel.mY + 5)},
                                        {'e', float(cancel.mX + 5), float(cancel.mY + 5)}});
    host.Ticks(5);
    EXPECT_TRUE(sheet->mDisabled) << "sliding away";
    // A second tap while it slides away, on the choice passing by: the first
    // choice stands.
    const TPoint<int> choice = sheet->mButtons[0]->GetAbsPos();
    ZrTest::PlayTouches(host.mManager, {{'b', float(choice.mX + 5), float(choice.mY + 5)},
                                        {'e', float(choice.mX + 5), float(choice.mY + 5)}});
    // Together with the five before, these make 25 ticks. The panel has arrived at the bottom, but
    // the listener hears nothing until one tick later.
    host.Ticks(20);
    EXPECT_TRUE(listener.mReleases.empty());
    host.Ticks(1);
    EXPECT_EQ(listener.mReleases, (std::vector<std::string>{"7 1003"}));
    EXPECT_EQ(host.mModalOpens, host.mModalCloses);
    EXPECT_TRUE(host.mManager.mWidgets.empty());
}

// Presenting a second sheet dismisses the first. Both slide at once, so after 25 ticks the new one
// is ready while the old one still has its closing tick to go.
TEST_F(ActionSheetTest, ASecondSheetClosesTheFirstWithMinusOne) {
    ActionSheet* first = MakeSheet(1, 1, false);
    first->Present();
    host.Ticks(30);
    ActionSheet* second = MakeSheet(2, 1, false);
    second->Present();
    host.Ticks(25);
    EXPECT_TRUE(listener.mReleases.empty());
    EXPECT_FALSE(second->mDisabled) << "the new one slid up meanwhile";
    host.Ticks(1);
    EXPECT_EQ(listener.mReleases, (std::vector<std::string>{"1 -1"}));
    EXPECT_EQ(host.mModalOpens, 2);
    // At this point the second sheet's layer is still open. It must also be the manager's base
    // modal widget, so closing the first may not take the newer layer down with it.
    EXPECT_EQ(host.mModalCloses, 1);
    EXPECT_EQ(host.mManager.mBaseModalWidget, second);
    second->Dismiss();
    host.Ticks(26);
    EXPECT_EQ(host.mModalCloses, 2);
    EXPECT_EQ(host.mManager.mBaseModalWidget, nullptr);
}

// After 25 closing ticks the animation is back at 0, just as before a first showing, yet the sheet
// still has its parent and its modal layer. Present must tell the two apart, or it would open a
// second layer that nothing closes.
TEST_F(ActionSheetTest, AReusedSheetPresentedOnItsLastClosingTickOpensOneModalLayer) {
    ActionSheet* sheet = MakeSheet(3, 1, false);
    // Keeps the sheet alive after it closes, so the test can present it again and has to delete it
    // at the end.
    sheet->mDeleteOnDismiss = false;
    sheet->Present();
    host.Ticks(25);
    sheet->Dismiss();
    host.Ticks(25);
    ASSERT_EQ(sheet->mAnimTick, 0);
    ASSERT_NE(sheet->mParent, nullptr) << "still up, on its last closing tick";
    sheet->Present();
    host.Ticks(25);
    EXPECT_EQ(host.mModalOpens, 1);
    EXPECT_FALSE(sheet->mDisabled);
    sheet->Dismiss();
    host.Ticks(26);
    EXPECT_EQ(host.mModalCloses, 1);
    EXPECT_EQ(listener.mReleases, (std::vector<std::string>{"3 -1"}));

    sheet->Present();  // reused: laid out and shown anew
    host.Ticks(25);
    EXPECT_EQ(host.mModalOpens, 2);
    EXPECT_EQ(sheet->mY, 480 - sheet->mHeight);
    Tap(sheet->mButtons[0]);
    host.Ticks(26);

    // Shown anew after that choice, then closed by the game: the old choice
    // is not heard again.
    sheet->Present();
    host.Ticks(25);
    sheet->Dismiss();
    host.Ticks(26);
    // One entry for each completed closing. The last is -1 and not 1000, which shows that
    // presenting the sheet clears the choice from the time before.
    EXPECT_EQ(listener.mReleases, (std::vector<std::string>{"3 -1", "3 1000", "3 -1"}));
    delete sheet;
}

// A sheet kept and presented again at any tick of its slide away (before its
// first step, after it, midway, on its last) slides back up and takes a tap
// again; the choice that closed it is withdrawn, so only the new one is
// heard, and a sheet then closed without a tap (by the game, or by a second
// sheet) is heard closed with no choice.
TEST_F(ActionSheetTest, ASheetPresentedAgainAsItClosesSlidesBackUpAndTakesTaps) {
    enum class Close { CancelTap, ByTheGame, ByASecondSheet };
    struct Case {
        const char* name;
        // Also the number of ticks needed to get back up, since the slide turns round where it is:
        // 12 steps down take 12 steps up, and 0 leaves the sheet at rest.
        int closingTicks;  // steps of the slide away before it is presented again
        Close close;
        const char* heard;
    };
    const Case cases[] = {
        {"before its first closing step", 0, Close::CancelTap, "5 1003"},
        {"after its first", 1, Close::CancelTap, "5 1003"},
        {"midway", 12, Close::CancelTap, "5 1003"},
        {"one step before its last", 24, Close::CancelTap, "5 1003"},
        {"on its last", 25, Close::CancelTap, "5 1003"},
        {"midway, then closed by the game", 12, Close::ByTheGame, "5 -1"},
        {"before its first closing step, then closed by a second sheet", 0, Close::ByASecondSheet, "5 -1"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The listener and the host serve all rows, so their records start afresh for each.
        listener.mReleases.clear();
        host.mModalOpens = host.mModalCloses = 0;
        ActionSheet* sheet = MakeSheet(5, 1, true);
        sheet->mDeleteOnDismiss = false;
        sheet->Present();
        host.Ticks(25);
        // This picks choice 1000 and starts the slide away. Presenting the sheet again withdraws
        // it, so 1000 appears in none of the expected results.
        Tap(sheet->mButtons[0]);
        host.Ticks(row.closingTicks);
        ASSERT_NE(sheet->mParent, nullptr);
        sheet->Present();
        host.Ticks(row.closingTicks);
        EXPECT_EQ(sheet->mY, 480 - sheet->mHeight) << "back up";
        EXPECT_FALSE(sheet->mDisabled);
        ActionSheet* second = nullptr;
        switch (row.close) {
        case Close::CancelTap: Tap(sheet->mCancelButton); break;
        case Close::ByTheGame: sheet->Dismiss(); break;
        case Close::ByASecondSheet:
            second = MakeSheet(6, 1, false);
            second->Present();
            break;
        }
        // Enough for the reused sheet to slide away and report. A second sheet presented just
        // before has come up in the same time and stays open, hence two opens but one close.
        host.Ticks(26);
        EXPECT_EQ(listener.mReleases, (std::vector<std::string>{row.heard}));
        EXPECT_EQ(host.mModalOpens, second != nullptr ? 2 : 1);
        EXPECT_EQ(host.mModalCloses, 1);
        EXPECT_EQ(sheet->mParent, nullptr);
        delete sheet;
        // The second sheet still deletes itself, so it is dismissed and not deleted here. Its own
        // report comes after the checks and is cleared at the start of the next row.
        if (second != nullptr) {
            second->Dismiss();
            host.Ticks(26);
        }
    }
}

// There is one cancel and one danger button per sheet. A repeated call changes the label of the
// existing button and keeps its first id, so the sheet ends up with two widgets and not four.
TEST_F(ActionSheetTest, SecondSpecialButtonCallKeepsTheIdAndTakesTheLabel) {
    ActionSheet* sheet = MakeSheet(1, 0, true);
    sheet->SetCancelButton(2000, L"Back");
    EXPECT_EQ(sheet->mCancelButton->mId, 1003);
    EXPECT_EQ(sheet->mCancelButton->mLabel, L"Back");
    sheet->SetDangerButton(1001, L"Quit");
    sheet->SetDangerButton(1002, L"Quit now");
    EXPECT_EQ(sheet->mDangerButton->mId, 1001);
    EXPECT_EQ(sheet->mWidgets.size(), 2u);
    delete sheet;
}

TEST_F(ActionSheetTest, RotatingLaysTheSheetOutForTheNewScreenAtOnce) {
    ActionSheet* sheet = MakeSheet(1, 1, true);
    sheet->Present();
    host.Ticks(25);
    // The host's size changes first, because the sheet is laid out for the new screen as soon as
    // it is told of the rotation. No tick runs before the checks.
    host.mWidth = 480;
    host.mHeight = 320;
    sheet->InterfaceOrientationChanged(UI_ORIENTATION_LANDSCAPE_LEFT);
    EXPECT_EQ(sheet->GetRect(), TRect<int>(0, 320 - sheet->mHeight, 480, sheet->mHeight));
    // 480 - 2 x 20, the same side margins as in portrait.
    EXPECT_EQ(sheet->mCancelButton->mWidth, 440);
    sheet->Dismiss();
    host.Ticks(26);
}

}  // namespace
}  // namespace Nuzo
