// The loading screen on the real headless surface: its progress smoothing,
// its pictures and orientation lock, and the ring it turns.

#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "platform/egl/PngWriter.h"
#include "source/screens/LoadingPictures.h"
#include "source/screens/LoadingScreen.h"
#include "tests/source/app/GameAppFixture.h"

#include <cstdlib>

namespace {

using Nuzo::LoadingScreen;
using Nuzo::ZorORAre;

class LoadingScreenTest : public ZrTest::GameAppFixture {
protected:
    LoadingScreen* Show(ZorORAre& app) {
        auto* screen = new LoadingScreen(&app);
        screen->Resize(0, 0, app.mWidth, app.mHeight);
        screen->InitInterfaceState(0, 1, 0);
        app.mInterfaceWidgets[0] = screen; // the application deletes its slots
        app.mWidgetManager->AddWidget(screen);
        return screen;
    }
    // Progress as the loading thread reports it, done of total.
    static void Report(ZorORAre& app, int done, int total) {
        app.mLoadingStarted = true;
        app.mLoadingTaskTotal = total;
        app.mLoadingTaskDone = done;
    }
};

TEST_F(LoadingScreenTest, DisplayedProgressClimbsATenthATick) {
    struct Row {
        const char* name;
        int done, total, ticks;
        float shown;
    } rows[] = {
        {"a jump to the end takes ten ticks, not one", 4, 4, 1, 0.1f},
        {"the end after ten ticks", 4, 4, 10, 1.0f},
        {"a quarter is reached and kept", 1, 4, 5, 0.25f},
        {"nothing loaded shows nothing", 0, 4, 5, 0.0f},
        {"an empty load stays at zero", 0, 0, 5, 0.0f},
    };
    ZorORAre& app = Constructed();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LoadingScreen screen(&app);
        Report(app, row.done, row.total);
        for (int tick = 0; tick < row.ticks; ++tick) screen.Update();
        EXPECT_FLOAT_EQ(screen.Progress(), row.shown);
    }
}

TEST_F(LoadingScreenTest, ProgressNeverGoesDown) {
    ZorORAre& app = Constructed();
    LoadingScreen screen(&app);
    Report(app, 3, 4);
    for (int tick = 0; tick < 10; ++tick) screen.Update();
    Report(app, 1, 4);
    screen.Update();
    EXPECT_FLOAT_EQ(screen.Progress(), 0.75f);
}

TEST_F(LoadingScreenTest, LeavingStateZeroFreesThePicturesOnceAndUnlocksTheOrientation) {
    ZorORAre& app = Constructed();
    LoadingScreen* screen = Show(app);
    EXPECT_TRUE(app.mOrientationLocked);
    EXPECT_TRUE(screen->HoldsPictures());
    screen->InterfaceTransactionBegin(2, 0, 0);
    EXPECT_TRUE(screen->HoldsPictures()) << "still shown while it transitions out";
    screen->InterfaceTransactionEnd(2);
    EXPECT_FALSE(screen->HoldsPictures());
    EXPECT_FALSE(app.mOrientationLocked);
    EXPECT_EQ(screen->mParent, nullptr);
    // Someone else locks now; destroying the screen must not unlock again.
    app.LockOrientation(true);
    app.mInterfaceWidgets[0] = nullptr;
    delete screen;
    EXPECT_TRUE(app.mOrientationLocked);
}

TEST_F(LoadingScreenTest, PicturesHaveTheirFixedSizes) {
    ZorORAre& app = Constructed();
    LoadingScreen screen(&app);
    EXPECT_EQ(screen.mLogoImage->mWidth, 256);
    EXPECT_EQ(screen.mLogoImage->mHeight, 256);
    EXPECT_EQ(screen.mRingImage->mWidth, 256);
    EXPECT_EQ(screen.mCaptionImage->mWidth, 128);
    EXPECT_EQ(screen.mCaptionImage->mHeight, 32);
}

// A frame drawn with the ring at progress p; written as a PNG when
// ZR_TEST_SHOTS names a folder, so a person can look at it.
Nuzo::CapturedFrame DrawAt(ZrTest::GameAppFixture& fixture, LoadingScreen* screen, float p, const char* name,
                           const std::function<void()>& frame, Nuzo::EglHeadlessPlatform& platform) {
    (void)fixture;
    screen->mProgress = p;
    frame();
    Nuzo::CapturedFrame shot = platform.View().ReadFrame();
    if (const char* dir = std::getenv("ZR_TEST_SHOTS")) {
        std::string error;
        EXPECT_TRUE(Nuzo::PngWriter::Write(std::string(dir) + "/" + name, shot, error)) << error;
    }
    return shot;
}

int Brightness(const Nuzo::CapturedFrame& frame, int x, int y) {
    const uint8_t* p = frame.PixelAt(x, y);
    return p[0] + p[1] + p[2];
}

TEST_F(LoadingScreenTest, TheRingTurnsWithTheProgressOverAStillLogo) {
    ZorORAre& app = Constructed();
    LoadingScreen* screen = Show(app);
    auto frame = [this] { Frame(); };
    Nuzo::CapturedFrame start = DrawAt(*this, screen, 0.0f, "loading-0.png", frame, *mPlatform);
    Nuzo::CapturedFrame quarter = DrawAt(*this, screen, 0.25f, "loading-25.png", frame, *mPlatform);
    // The logo's 256 x 256 square: its top at y0 - 10 with y0 = 480/2 - 128 - 32.
    const int cx = 160, cy = 80 - 10 + 128;
    EXPECT_EQ(Brightness(start, cx, cy), Brightness(quarter, cx, cy)) << "the logo's middle stays";
    // On the ring (radius 108), the point a quarter turn away: the glow
    // along the ring differs, so at least one of the four compass points
    // changes clearly.
    int changed = 0;
    const int points[4][2] = {{cx, cy - 108}, {cx + 108, cy}, {cx, cy + 108}, {cx - 108, cy}};
    for (const auto& pt : points)
        if (std::abs(Brightness(start, pt[0], pt[1]) - Brightness(quarter, pt[0], pt[1])) > 60) ++changed;
    EXPECT_GE(changed, 2);
    // The caption sits 10 pixels below the logo and has lit pixels.
    int lit = 0;
    for (int x = 96; x < 224; ++x) lit += Brightness(start, x, 80 + 256 + 16) > 300;
    EXPECT_GT(lit, 10);
}

} // namespace
