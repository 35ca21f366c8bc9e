// The board's tips in the running game: the first power gem opens its alert
// over the board, which holds still, in view under the tip's pointer, until
// the player taps CONTINUE; the tap switches the tip off and the game goes
// on. A tip with no gem to point at (a bad move) pauses the board out of view
// like any other alert. A tip that replaces an open one
// leaves a single alert and a balanced pause.

#include "NuzoAppFramework/app/Bridge.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "source/app/ZorORAreBoardServices.h"
#include "source/board/CBoardLmx2.h"
#include "source/interface/Alert.h"
#include "source/interface/PodButton.h"
#include "source/profile/Profile.h"
#include "tests/source/app/GameAppFixture.h"

#include <vector>

namespace {

using Nuzo::Alert;
using Nuzo::CBoardLmx2;
using Nuzo::ZorORAre;

class ZorORAreTipAlertsTest : public ZrTest::GameAppFixture {
protected:
    CBoardLmx2& ShownGame() {
        ZorORAre& app = Launched();
        EXPECT_TRUE(RunUntilLoaded(app));
        app.mFixedBoardSeed = 11;
        app.NewGame();
        auto* board = dynamic_cast<CBoardLmx2*>(app.mBoard);
        EXPECT_NE(board, nullptr);
        for (int frame = 0; frame < 150 && !(board->mShowState == Nuzo::Board::SHOW_SHOWN &&
                                             board->mState == CBoardLmx2::STATE_IDLE);
             ++frame)
            Frame();
        return *board;
    }
    std::vector<Alert*> OpenAlerts() {
        std::vector<Alert*> alerts;
        for (Nuzo::Widget* widget : ZorORAre::Instance()->mWidgetManager->mWidgets)
            if (auto* alert = dynamic_cast<Alert*>(widget)) alerts.push_back(alert);
        return alerts;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // A finger on the middle of the widget, as the player taps it.
    static void Tap(const Nuzo::Widget& widget) {
        Nuzo::_Touch touch;
        touch.mX = touch.mPrevX = static_cast<float>(widget.mX + widget.mWidth / 2);
        touch.mY = touch.mPrevY = static_cast<float>(widget.mY + widget.mHeight / 2);
        touch.mTapCount = 1;
        ::NuzoAppBridge_TouchBegan(&touch);
        ::NuzoAppBridge_TouchEnded(&touch);
    }
};

TEST_F(ZorORAreTipAlertsTest, ThePowerGemTipHoldsTheGameUntilItsContinueIsTapped) {
    CBoardLmx2& board = ShownGame();
    ZorORAre& app = *ZorORAre::Instance();
    ASSERT_EQ(board.mShowState, Nuzo::Board::SHOW_SHOWN);
    ASSERT_TRUE(app.mProfile->WantsHint(1));
    Nuzo::CPieceLmx2* gem = board.mGrid[7][0].get();
    gem->mIsPower = true;
    board.CheckForHints(); // as the board does when it comes to rest

    std::vector<Alert*> alerts = OpenAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    Alert& alert = *alerts.front();
    EXPECT_EQ(alert.mDialogId, 28);
    EXPECT_EQ(alert.mHeading, L"POWER GEM");
    ASSERT_EQ(alert.mButtons.size(), 1u);
    EXPECT_EQ(board.mTipGem, gem);
    EXPECT_EQ(board.mPauseCount, 1) << "the alert holds the board";
    const int updates = board.mUpdateCount;
    Frames(30); // the alert opens
    EXPECT_EQ(board.mTipGem, gem) << "still waiting for the player";
    EXPECT_FLOAT_EQ(board.mBoardAlpha, 1.0f) << "the gems stay in view under the tip's pointer";

    Tap(*alert.mButtons.front());
    Frames(30); // the alert closes and answers
    EXPECT_TRUE(OpenAlerts().empty());
    EXPECT_EQ(board.mTipGem, nullptr);
    EXPECT_FALSE(app.mProfile->WantsHint(1)) << "CONTINUE switched the tip off";
    EXPECT_EQ(board.mPauseCount, 0);
    Frames(5);
    EXPECT_GT(board.mUpdateCount, updates + 5) << "the game goes on";
}

TEST_F(ZorORAreTipAlertsTest, ANewTipReplacesTheOpenOneAndTheBoardIsHeldOnce) {
    CBoardLmx2& board = ShownGame();
    ZorORAre& app = *ZorORAre::Instance();
    app.mBoardServices->PresentTipAlert(27, L"first", 1002, L"OK");
    Frames(10);
    app.mBoardServices->PresentTipAlert(27, L"second", 1002, L"OK");
    std::vector<Alert*> alerts = OpenAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.front()->mBody, L"second");
    EXPECT_EQ(board.mPauseCount, 1);
    Frames(30);
    EXPECT_FLOAT_EQ(board.mBoardAlpha, 0.0f) << "a tip without a gem to point at pauses the board out of view";
    Tap(*alerts.front()->mButtons.front());
    Frames(30);
    EXPECT_TRUE(OpenAlerts().empty());
    EXPECT_EQ(board.mPauseCount, 0);
}

} // namespace
