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
    void TearDown() override {
        // No loading thread ever ran: nothing to wait for at destruction.
        if (mApp) mApp->mLoadingStarted = false;
        GameAppFixture::TearDown();
    }
    LoadingScreen* Show(ZorORAre& app) {
        auto* screen = new LoadingScreen(&app);
        screen->Resize(0, 0, app.mWidth, app.mHeight);
        screen->InitInterfaceState(Nuzo::kStateLoading, 1, 0);
        app.mInterfaceWidgets[ZorORAre::SLOT_LOADING] = screen; // the application deletes its slots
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
    app.mInterfaceWidgets[ZorORAre::SLOT_LOADING] = nullptr;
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

int Brightness(const Nuzo::CapturedFrame& frame, int x, int y) {
    const uint8_t* p = frame.PixelAt(x, y);
    return p[0] + p[1] + p[2];
}

// One platform per test: this one installs its own.
class LoadingScreenDrawTest : public LoadingScreenTest {
protected:
    void SetUp() override {}
};

TEST_F(LoadingScreenDrawTest, TheRingTurnsWithTheProgressOverAStillLogo) {
    // A started application (graphics up) whose bundle has no manifest, so
    // nothing loads and the progress stays where the test puts it.
    InstallPlatform(mHome.Path() + "/no-bundle/");
    ZorORAre& app = Launched();
    LoadingScreen* screen = Show(app);
    // A frame drawn with the ring at progress p; written as a PNG when
    // ZR_TEST_SHOTS names a folder, so a person can look at it.
    auto drawAt = [&](float p, const char* name) {
        screen->mProgress = p;
        Frame();
        Nuzo::CapturedFrame shot = mPlatform->View().ReadFrame();
        if (const char* dir = std::getenv("ZR_TEST_SHOTS")) {
            std::string error;
            EXPECT_TRUE(Nuzo::PngWriter::Write(std::string(dir) + "/" + name, shot, error)) << error;
        }
        return shot;
    };
    Nuzo::CapturedFrame start = drawAt(0.0f, "loading-0.png");
    Nuzo::CapturedFrame quarter = drawAt(0.25f, "loading-25.png");
    // The logo's 256 x 256 square: its top at y0 - 10 with y0 = 480/2 - 128 - 32.
    const int cx = 160, cy = 80 - 10 + 128;
    EXPECT_GT(Brightness(start, cx - 40, cy - 10), 0) << "the logo is drawn";
    EXPECT_EQ(Brightness(start, cx - 40, cy - 10), Brightness(quarter, cx - 40, cy - 10)) << "the logo stays";
    // On the ring (radius 108) the glow grows along the ring, so a quarter
    // turn changes it clearly at the compass points.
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
