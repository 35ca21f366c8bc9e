// The rotation animation: cancelled touches, the eased angle, the switch at
// half time, the end after 300 ms, and dropped touches meanwhile.
#include "tests/platform/sdl/ShellFixture.h"

#include "NuzoAppFramework/graphics/FrameSetup.h"
#include "platform/sdl/RotationTable.h"

using namespace Nuzo;
using namespace ZrTest;
using ::testing::ElementsAre;

namespace {
// Starts every test launched, active and with an empty event list, and drives time by hand, so
// each frame falls on an exact millisecond of the turn.
class RotationFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Launch();
        mController->ApplicationDidBecomeActive();
        // Becoming active records an event of its own, which would otherwise stand first in every
        // list.
        mEvents.clear();
        mStart = mTick;
    }

    // A frame at the given milliseconds after the rotation started.
    void FrameAt(std::uint32_t elapsed) {
        // Counted from the start and not from the last frame, so FrameAt(300) followed by
        // FrameAt(301) is one millisecond apart.
        mTick = mStart + elapsed;
        mController->RenderGLScene();
    }

    // Tests that start a rotation later set this again, or the elapsed time would be wrong.
    std::uint32_t mStart = 0;
};
} // namespace

TEST_F(RotationFixture, StartingCancelsTouchesAndTheFrameTurnsInsteadOfUpdating) {
    mController->RotateOrientation(1, 3);
    EXPECT_THAT(mEvents, ElementsAre("cancelled"));
    EXPECT_TRUE(mController->IsRotating());
    mEvents.clear();
    FrameAt(75);
    // No update entry: while the view turns, the game is drawn but does not advance.
    EXPECT_THAT(mEvents, ElementsAre("draw", "present"));
    // Eased: 90 * 2 * (75/300)^2.
    EXPECT_NEAR(WorldRotation, 11.25f, 1e-3f);
}

TEST_F(RotationFixture, TheOrientationSwitchesOnTheFirstFrameAtOrAfterHalfTime) {
    mController->RotateOrientation(1, 4);
    mEvents.clear();
    FrameAt(149);
    EXPECT_THAT(mEvents, ElementsAre("draw", "present"));
    mEvents.clear();
    FrameAt(150);
    EXPECT_THAT(mEvents, ElementsAre("orientation 4", "draw", "present"));
    // Half of a quarter turn at half time. The sign is negative because 1 to 4 turns the opposite
    // way from 1 to 3.
    EXPECT_NEAR(WorldRotation, -45.0f, 1e-3f);
    mEvents.clear();
    FrameAt(200);
    // The switch is reported once, not on each frame of the second half.
    EXPECT_THAT(mEvents, ElementsAre("draw", "present"));
}

TEST_F(RotationFixture, TheAnimationEndsOnTheFirstFrameAfter300Milliseconds) {
    mController->RotateOrientation(3, 2);
    FrameAt(300);
    // At exactly 300 ms the angle has arrived but the rotation still counts as running. It takes a
    // later frame, here 301, to end it.
    EXPECT_TRUE(mController->IsRotating());
    EXPECT_NEAR(WorldRotation, 180.0f, 1e-3f);
    FrameAt(301);
    EXPECT_FALSE(mController->IsRotating());
    EXPECT_NEAR(WorldRotation, 180.0f, 1e-3f);
    mEvents.clear();
    FrameAt(334);
    // Updates are back on the first frame after the one that ended the turn.
    EXPECT_THAT(mEvents, ElementsAre("update type 0", "draw", "present"));
}

TEST_F(RotationFixture, TouchesDuringTheAnimationAreDropped) {
    mController->RotateOrientation(1, 2);
    mEvents.clear();
    _Touch touch;
    std::vector<_Touch> touches{touch};
    mController->TouchesBegan(touches);
    mController->TouchesMoved(touches);
    mController->TouchesEnded(touches, 1.0);
    EXPECT_TRUE(mEvents.empty());
    // Ends the rotation, after which the same touches get through again.
    FrameAt(301);
    mController->TouchesBegan(touches);
    EXPECT_EQ(mEvents.back().rfind("began", 0), 0u);
}

TEST_F(RotationFixture, EqualOrientationsStartNothing) {
    mController->RotateOrientation(3, 3);
    // Not even the touches are cancelled, since nothing is going to turn.
    EXPECT_TRUE(mEvents.empty());
    EXPECT_FALSE(mController->IsRotating());
}

TEST_F(RotationFixture, ARotationWhileStoppedRunsTheDriverOnlyForItsLength) {
    mController->ApplicationWillResignActive();
    ASSERT_FALSE(mController->IsAnimating());
    mStart = mTick;
    mController->RotateOrientation(1, 3);
    // The rotation starts the stopped driver itself, as it needs frames to advance, and the frame
    // that ends it stops the driver again.
    EXPECT_TRUE(mController->IsAnimating());
    FrameAt(301);
    EXPECT_FALSE(mController->IsAnimating());
}

TEST_F(RotationFixture, BecomingActiveMeanwhileKeepsTheDriverRunning) {
    mController->ApplicationWillResignActive();
    mStart = mTick;
    mController->RotateOrientation(1, 3);
    mController->ApplicationDidBecomeActive();
    FrameAt(301);
    // Activation came during the turn, so the end of the turn must not stop a driver that is now
    // wanted for the game.
    EXPECT_TRUE(mController->IsAnimating());
}

TEST_F(RotationFixture, ANewRotationReplacesTheRunningOne) {
    mController->RotateOrientation(1, 3);
    FrameAt(200);
    mStart = mTick;
    mController->RotateOrientation(3, 2);
    mEvents.clear();
    FrameAt(0);
    // The new turn begins at its own start angle of 90, wherever the first one had got to by 200
    // ms.
    EXPECT_NEAR(WorldRotation, 90.0f, 1e-3f);
    FrameAt(150);
    // The half-time switch happens again for the new turn, counted from its own start.
    EXPECT_THAT(mEvents, ElementsAre("draw", "present", "orientation 2", "draw", "present"));
}

TEST_F(RotationFixture, TheViewControllerFollowsTheDeviceWhenTheApplicationAgrees) {
    EXPECT_TRUE(mController->ViewController().DeviceOrientationChanged(3));
    EXPECT_TRUE(mController->IsRotating());
    // The controller already gives the new orientation, before the animation has reached half
    // time.
    EXPECT_EQ(mController->ViewController().InterfaceOrientation(), 3);
    // Lets the accepted turn finish, so the check after the refused one cannot see the old
    // rotation.
    FrameAt(301);
    mApp->LockOrientation(true);
    EXPECT_FALSE(mController->ViewController().DeviceOrientationChanged(1));
    EXPECT_FALSE(mController->IsRotating());
    EXPECT_FALSE(mController->ViewController().DeviceOrientationChanged(7));
}

TEST(RotationTable, CellsGiveStartAndEndAngles) {
    EXPECT_EQ(RotationFor(2, 4).start, 180.0f);
    EXPECT_EQ(RotationFor(2, 4).end, 270.0f);
    // Angles may pass 180 or go below zero, which keeps the direction of a turn: 2 to 4 runs from
    // 180 up to 270, while 4 to 2 ends at -180.
    EXPECT_EQ(RotationFor(4, 2).end, -180.0f);
    EXPECT_EQ(RotationFor(0, 4).start, 0.0f);
    // A pair with no turn of its own, such as 0 to 1, and an orientation beyond the table, such as
    // 5, give a start of -1.
    EXPECT_EQ(RotationFor(0, 1).start, -1.0f);
    EXPECT_EQ(RotationFor(5, 1).start, -1.0f);
}
