// The alert: box geometry for its button rows, the opening and closing
// animations, no touches until it has opened, and the listener told exactly
// once after it has closed and left the tree.

#include <gtest/gtest.h>

#include "source/interface/Alert.h"
#include "source/interface/FancyTextWidget.h"
#include "source/interface/PodButton.h"
#include "tests/NuzoAppFramework/widgets/WidgetEventLog.h"
#include "tests/source/interface/FakeDialogHost.h"
#include "tests/source/interface/TestDialogArt.h"

namespace Nuzo {
namespace {

constexpr int kDialogId = 28;

// The tests reach straight into the alert's members, with the host standing in for the
// application. An alert that is only laid out is deleted by its test. One that has been presented
// is left to the host, which deletes queued widgets at the end of each tick.
class AlertTest : public ::testing::Test {
protected:
    // "Title" and "Body" each make one line of 18 plus a gap of 4.
    Alert* MakeAlert() {
        auto* alert = new Alert(kDialogId, &listener, &host);
        alert->SetHeadingText(L"Title");
        alert->SetBodyText(L"Body");
        return alert;
    }
    void Tap(int x, int y) {
        ZrTest::PlayTouches(host.mManager, {{'b', float(x), float(y)}, {'e', float(x), float(y)}});
    }

    ZrTest::TestDialogArt art;
    ZrTest::FakeDialogHost host;
    ZrTest::RecordingDialogListener listener;
};

TEST_F(AlertTest, OneFullRowButtonSetsTheBox) {
    Alert* alert = MakeAlert();
    alert->AddButton(1000, 1, L"OK");
    alert->Layout();
    // 18 + text 44 + button 48 + 26, centred on 320 x 480.
    EXPECT_EQ(alert->mBox, TRect<int>(10, 172, 300, 136));
    EXPECT_EQ(alert->mButtons[0]->GetRect(), TRect<int>(10 + 20, 172 + 62, 260, 48));
    EXPECT_EQ(alert->mText->GetRect(), TRect<int>(30, 172 + 18, 260, 44));
    delete alert;
}

// Half of the 260 row is 130, so two buttons fill the first row and the third opens a second one
// at 62 + 48 = 110. Only the full row adds to the height of 136, which is why the third button
// reaches down to 158, past the box edge.
TEST_F(AlertTest, HalfWidthButtonsShareARowAndAnOpenRowIsNotCounted) {
    Alert* alert = MakeAlert();
    for (int id = 1000; id < 1003; ++id)
        alert->AddButton(id, 0, L"x", 0.5f);
    alert->Layout();
    const int top = alert->mBox.mY;
    EXPECT_EQ(alert->mBox.mHeight, 18 + 44 + 48 + 26);
    EXPECT_EQ(alert->mButtons[0]->GetRect(), TRect<int>(30, top + 62, 130, 48));
    EXPECT_EQ(alert->mButtons[1]->GetRect(), TRect<int>(160, top + 62, 130, 48));
    EXPECT_EQ(alert->mButtons[2]->GetRect(), TRect<int>(30, top + 110, 130, 48)) << "below the box";
    delete alert;
}

TEST_F(AlertTest, TakesTouchesOnlyOnceOpenAndReportsOnceAfterClosing) {
    Alert* alert = MakeAlert();
    alert->AddButton(1000, 1, L"OK");
    alert->Present();
    EXPECT_EQ(host.mModalOpens, 1);
    const TRect<int> button = alert->mButtons[0]->GetRect();
    const int x = button.mX + 10;
    const int y = button.mY + 10;

    // Opening takes 25 ticks: a tap after 24 is dropped, and one after the 25th counts.
    host.Ticks(24);
    Tap(x, y);
    EXPECT_TRUE(listener.mPresses.empty()) << "still opening";
    host.Ticks(1);
    Tap(x, y);
    EXPECT_EQ(listener.mPresses, (std::vector<std::string>{"28 1000"}));
    EXPECT_TRUE(listener.mReleases.empty()) << "told only after the closing animation";

    // Starts as true so that the check below fails if the callback never runs.
    bool inTreeWhenTold = true;
    listener.mOnRelease = [&] { inTreeWhenTold = alert->mParent != nullptr; };
    host.Ticks(24);
    EXPECT_TRUE(listener.mReleases.empty());
    host.Ticks(1);
    EXPECT_EQ(listener.mReleases, (std::vector<std::string>{"28 1000"}));
    EXPECT_FALSE(inTreeWhenTold);
    EXPECT_EQ(host.mModalCloses, 1);
    EXPECT_TRUE(host.mManager.mWidgets.empty());
    // Only the listener is looked at from here on, because the host may already have deleted the
    // alert.
    host.Ticks(30);
    EXPECT_EQ(listener.mReleases.size(), 1u);
}

TEST_F(AlertTest, ASecondReleaseWhileClosingChangesTheResult) {
    Alert* alert = MakeAlert();
    alert->AddButton(1000, 0, L"a", 0.5f);
    alert->AddButton(1001, 0, L"b", 0.5f);
    alert->Present();
    host.Ticks(25);
    alert->ButtonDepress(1000);
    host.Ticks(5);
    // The second release comes 5 ticks into the closing, and 5 + 20 = 25 ticks still finish it. So
    // it replaces the result without restarting the animation or adding a second report.
    alert->ButtonDepress(1001);
    host.Ticks(20);
    EXPECT_EQ(listener.mReleases, (std::vector<std::string>{"28 1001"}));
}

TEST_F(AlertTest, TheBoxSwellsPastFullSizeAndSettles) {
    Alert* alert = MakeAlert();
    alert->Present();
    alert->Present();  // already up: ignored
    EXPECT_EQ(host.mModalOpens, 1);
    // The box is at its largest, 1.04, on tick 17 and back at 1.0 by tick 17 + 8 = 25.
    host.Ticks(17);
    EXPECT_FLOAT_EQ(alert->mBoxScale, 1.04f);
    EXPECT_EQ(alert->mBoxAlpha, 255);
    host.Ticks(8);
    EXPECT_FLOAT_EQ(alert->mBoxScale, 1.0f);
    EXPECT_EQ(alert->mDimmerAlpha, ALERT_DIMMER_OPACITY);
    EXPECT_FLOAT_EQ(alert->mText->mAlpha, 1.0f);
    // Closing without a button reports -1 as the button id.
    alert->Dismiss();
    host.Ticks(25);
    EXPECT_EQ(listener.mReleases, (std::vector<std::string>{"28 -1"}));
}

}  // namespace
}  // namespace Nuzo
