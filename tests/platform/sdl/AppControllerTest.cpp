// The application delegate: launch order, the frame, the life cycle, the
// frame driver's choice, touches and motion.
#include "tests/platform/sdl/ShellFixture.h"

#include "NuzoAppFramework/app/NuzoAppBase.h"

using namespace Nuzo;
using namespace ZrTest;
using ::testing::ElementsAre;

namespace {
_Touch TouchAt(float x, float y, double timestamp) {
    _Touch touch;
    touch.mX = x;
    touch.mY = y;
    touch.mTimestamp = timestamp;
    return touch;
}
} // namespace

TEST_F(ShellFixture, LaunchCallsTheGameThenSetsTheDeviceThenDrawsAFirstFrameBeforeActivation) {
    mController->ApplicationDidFinishLaunching();
    // The first frame belongs to the launch call itself, after the game's own start. The driver
    // stays off until activation, hence no animation yet.
    EXPECT_THAT(mEvents, ElementsAre("AppMain", "visible", "update type 0", "draw", "present"));
    EXPECT_FALSE(mController->IsAnimating());
    EXPECT_EQ(AppController::SharedAppController(), mController.get());
}

TEST_F(ShellFixture, EachFrameUpdatesThenDrawsAndPresentsUnderTheGraphicsLock) {
    Launch();
    mController->RenderGLScene();
    mController->RenderGLScene();
    // Launch leaves the event list empty, although launching records five entries, so these exact
    // lists hold only what the test itself caused.
    EXPECT_THAT(mEvents, ElementsAre("update type 0", "draw", "present", "update type 0", "draw", "present"));
}

TEST_F(ShellFixture, BecomingActiveStartsTheDriverAndResigningDrawsOneMoreFrameThenStops) {
    Launch();
    mController->ApplicationDidBecomeActive();
    EXPECT_TRUE(mController->IsAnimating());
    mController->ApplicationWillResignActive();
    // The order matters: the game hears that it resigned first, and the extra frame is drawn after
    // that, so it can show the state the game chose in response.
    EXPECT_THAT(mEvents, ElementsAre("active", "resigned", "update type 0", "draw", "present"));
    EXPECT_FALSE(mController->IsAnimating());
    EXPECT_FALSE(mController->Driver().Running());
}

TEST_F(ShellFixture, TheDriverFiresAFrameEveryThirtiethOfASecond) {
    Launch();
    mController->ApplicationDidBecomeActive();
    mEvents.clear();
    // Ticks are milliseconds. 20 is short of the 33.3 ms interval, so nothing may happen; the 14
    // added below make 34, which is just past it.
    mTick += 20;
    mController->FireFrameDriver();
    EXPECT_TRUE(mEvents.empty());
    mTick += 14;
    mController->FireFrameDriver();
    EXPECT_THAT(mEvents, ElementsAre("update type 0", "draw", "present"));
}

TEST_F(ShellFixture, TerminationExitsTheGameFirst) {
    Launch();
    mController->ApplicationDidBecomeActive();
    mController->ApplicationWillTerminate();
    EXPECT_THAT(mEvents, ElementsAre("active", "AppExit"));
    EXPECT_FALSE(mController->IsAnimating());
    // Without an interpolator a rotation can no longer start.
    mController->RotateOrientation(1, 3);
    EXPECT_FALSE(mController->IsRotating());
}

TEST_F(ShellFixture, EndingTouchesCarryTheEventTimestampOthersTheirOwn) {
    Launch();
    std::vector<_Touch> touches{TouchAt(10, 20, 1.5)};
    mController->TouchesBegan(touches);
    mController->TouchesMoved(touches);
    // The touch still says 1.5, but the end is reported with the 2.25 passed beside it.
    mController->TouchesEnded(touches, 2.25);
    EXPECT_THAT(mEvents, ElementsAre("began 10,20 t=1.500000", "moved 10,20 t=1.500000", "ended 10,20 t=2.250000"));
}

TEST_F(ShellFixture, OnlyShakeMotionsArePassedOn) {
    Launch();
    mController->MotionBegan(0, 1.0);
    mController->MotionBegan(2, 1.0);
    // The two other motion types before this one must leave no entry at all.
    mController->MotionBegan(AppController::kMotionShake, 1.0);
    EXPECT_THAT(mEvents, ElementsAre("shake"));
}

TEST_F(ShellFixture, LaunchUrlsReachTheApplication) {
    Launch();
    mController->HandleOpenURL("zororare://open?x=1");
    EXPECT_THAT(mEvents, ElementsAre("url zororare://open?x=1"));
}

class DeviceModelTest : public ShellFixture, public ::testing::WithParamInterface<std::pair<const char*, int>> {
protected:
    // Set in the constructor, which runs before SetUp and the test body, so the model is in place
    // before Launch.
    DeviceModelTest() { mDeviceModel = GetParam().first; }
};

TEST_P(DeviceModelTest, TheModelStringPicksTheDeviceTypeExactly) {
    Launch();
    mController->RenderGLScene();
    EXPECT_EQ(mEvents.front(), "update type " + std::to_string(GetParam().second));
}

// The match is case sensitive: "iPod Touch" gives 1, while "ipod touch" falls to 3 like any name
// that is not known, such as "desktop".
INSTANTIATE_TEST_SUITE_P(Models, DeviceModelTest,
                         ::testing::Values(std::make_pair("iPhone", 0), std::make_pair("iPod Touch", 1),
                                           std::make_pair("iPad", 2), std::make_pair("ipod touch", 3),
                                           std::make_pair("desktop", 3)));

TEST(FrameDriverChoice, SystemVersionsFromThreePointOneUseTheDisplayLink) {
    struct Row {
        const char* version;
        int comparedTo31;
    };
    // Parts compare as numbers and a missing part counts as zero: 3.10 is later than 3.1, and
    // 3.1.0 equals it, which a plain text comparison would get wrong.
    const Row rows[] = {{"3.0", -1}, {"3.1", 0}, {"3.1.3", 1}, {"3.10", 1}, {"4.0", 1}, {"2.2.1", -1}, {"3.1.0", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version);
        int result = CompareVersionStrings(row.version, "3.1");
        // Reduces the result to -1, 0 or 1, so only its sign is tested and not its size.
        EXPECT_EQ((result > 0) - (result < 0), row.comparedTo31);
    }
}

TEST(FrameDriverChoice, DisplayLinkFiresEverySecondRefreshTimerEveryThirtieth) {
    FrameDriver driver;
    driver.Start(FrameDriverKind::DisplayLink, 60.0, 0.0);
    EXPECT_DOUBLE_EQ(driver.Interval(), 2.0 / 60.0);
    // Starting again without a stop replaces the kind and the interval. The display link follows
    // the refresh rate, so 120 Hz halves the interval, while the timer below ignores the rate and
    // stays at 1/30 s.
    driver.Start(FrameDriverKind::DisplayLink, 120.0, 0.0);
    EXPECT_DOUBLE_EQ(driver.Interval(), 2.0 / 120.0);
    driver.Start(FrameDriverKind::Timer, 120.0, 0.0);
    EXPECT_DOUBLE_EQ(driver.Interval(), 1.0 / 30.0);
    // The timer started at 0.0 with an interval of about 0.033 s: 0.02 is too early and 0.04 is
    // due.
    EXPECT_FALSE(driver.Fire(0.02));
    EXPECT_TRUE(driver.Fire(0.04));
    // A loop that fell far behind does not fire a burst of frames.
    EXPECT_TRUE(driver.Fire(1.0));
    // Only 0.01 s after the last frame. If the frames missed between 0.04 and 1.0 were still owed,
    // this call would fire too.
    EXPECT_FALSE(driver.Fire(1.01));
    driver.Stop();
    EXPECT_FALSE(driver.Fire(5.0));
}

class LaunchVersionTest : public ShellFixture, public ::testing::WithParamInterface<std::pair<const char*, bool>> {
protected:
    // As with the device model, the version has to be there before Launch, which makes the choice.
    LaunchVersionTest() { mSystemVersion = GetParam().first; }
};

TEST_P(LaunchVersionTest, TheDriverKindIsChosenAtLaunch) {
    Launch();
    mController->ApplicationDidBecomeActive();
    EXPECT_EQ(mController->DisplayLinkSupported(), GetParam().second);
    EXPECT_EQ(mController->Driver().Kind(), GetParam().second ? FrameDriverKind::DisplayLink : FrameDriverKind::Timer);
}

// 3.1 itself already gets the display link; only 3.0 falls back to the timer.
INSTANTIATE_TEST_SUITE_P(Versions, LaunchVersionTest,
                         ::testing::Values(std::make_pair("3.0", false), std::make_pair("3.1", true),
                                           std::make_pair("3.1.3", true), std::make_pair("4.0", true)));

TEST_F(ShellFixture, IdleRelaysPassDeviceOrientationAccelerometerPickerAndMovieOn) {
    Launch();
    mController->ApplicationDidBecomeActive();
    mEvents.clear();
    mController->DeviceOrientationChanged(6);
    // An orientation outside the known values is passed on as 0, not dropped.
    mController->DeviceOrientationChanged(9);
    // The first argument is the time and the second the x value, hence "2 at 5".
    mController->AccelerometerDidAccelerate(5.0, 2.0, 0.0, 0.0);
    EXPECT_THAT(mEvents, ElementsAre("device 6", "device 0", "accelerometer 2 at 5"));
    mController->ShowImagePicker();
    // Showing the picker stops the frames. Cancelling it makes the game active again first and
    // only then reports the cancellation.
    EXPECT_FALSE(mController->IsAnimating());
    mEvents.clear();
    mController->ImagePickerDidCancel();
    EXPECT_THAT(mEvents, ElementsAre("active", "picker cancelled"));
    mEvents.clear();
    // An error in preloading forgets the player.
    mController->MoviePreloadDidFinish(true);
    // Two preloads fail here, one before this player is made and one after, yet the list at the
    // end holds a single "movie failed".
    mController->NewMoviePlayer("file:///movie");
    mController->MoviePreloadDidFinish(true);
    EXPECT_FALSE(mController->HasMoviePlayer());
    mController->NewMoviePlayer("file:///movie");
    mController->MoviePreloadDidFinish(false);
    // A movie that is ready takes over from the game: frames stop here and resume only when
    // playback finishes.
    EXPECT_FALSE(mController->IsAnimating());
    mController->MoviePlaybackDidFinish();
    EXPECT_TRUE(mController->IsAnimating());
    EXPECT_THAT(mEvents, ElementsAre("movie failed", "movie ready", "movie finished"));
}
