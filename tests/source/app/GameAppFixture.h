#pragma once
// The real game application on the real headless platform: Mesa's
// surfaceless EGL surface installed as the platform, the Documents folder in
// a temporary folder, the resource folder a test chooses (the generated
// bundle by default), and a clock that moves only when the test runs frames.

#include "NuzoAppFramework/app/AppClock.h"
#include "NuzoAppFramework/app/Bridge.h"
#include "NuzoAppFramework/graphics/FrameSetup.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "platform/egl/EglHeadlessPlatform.h"
#include "platform/egl/UprightFrame.h"
#include "source/app/AppMain.h"
#include "source/app/ZorORAre.h"
#include "source/interface/InterfaceWidget.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace ZrTest {

// The seed the whole-game tests deal with, and the classic grid's top-left
// on the portrait 320 x 480 screen.
inline constexpr uint32_t kGameSeed = 11;
inline constexpr int kGridX = 0;
inline constexpr int kGridY = 45;

// The bundle the build generates beside the program.
inline std::string GeneratedBundleDir() { return ZR_GAME_BUNDLE_DIR; }

// A screen that records the transactions it takes part in; it can hold the
// transaction open for a number of its update ticks when it transitions in.
class RecordingScreen : public Nuzo::InterfaceWidget {
public:
    using InterfaceWidget::InterfaceWidget;
    void InterfaceTransactionBegin(int state, int visible, int param) override {
        calls.push_back("begin " + std::to_string(state) + " " + std::to_string(visible));
        InterfaceWidget::InterfaceTransactionBegin(state, visible, param);
    }
    void InterfaceTransactionEnd(int state) override {
        calls.push_back("end " + std::to_string(state));
        InterfaceWidget::InterfaceTransactionEnd(state);
    }
    void TransitionInToState(int, int, int) override {
        if (holdSeconds > 0) BeginTransactionTimer(holdSeconds);
    }
    float holdSeconds = 0;
    std::vector<std::string> calls;
};

class GameAppFixture : public ::testing::Test {
protected:
    void SetUp() override { InstallPlatform(GeneratedBundleDir()); }

    void InstallPlatform(const std::string& resourceDir) {
        std::string error;
        mPlatform = Nuzo::EglHeadlessPlatform::Create(
            Nuzo::EglViewOptions{320.0f, 480.0f, Nuzo::EglColorFormat::Rgba8, 0}, error);
        ASSERT_TRUE(mPlatform) << error;
        Nuzo::PlatformSettings& settings = mPlatform->Settings();
        settings.documentsDir = mHome.Path() + "/";
        settings.resourceDir = resourceDir;
        mPlatform->Install();
        // A fresh context: nothing the renderer remembers of GL state holds.
        Nuzo::ResetRenderer();
        Nuzo::SetAppDataFolder(settings.documentsDir);
    }

    void TearDown() override {
        if (mLaunched) Nuzo::AppExit();
        mApp.reset();
        mPlatform.reset();
    }

    // The application constructed only (no Init): screens are the test's.
    Nuzo::ZorORAre& Constructed() {
        mApp = std::make_unique<Nuzo::ZorORAre>();
        mApp->SetClock(&mClock);
        return *mApp;
    }

    // The application launched as the shell launches it (AppMain).
    Nuzo::ZorORAre& Launched() {
        Nuzo::AppMain();
        mLaunched = true;
        Nuzo::ZorORAre* app = Nuzo::ZorORAre::Instance();
        app->SetClock(&mClock);
        ::NuzoAppBridge_AppBecameActive();
        return *app;
    }

    // One display frame: 1/30 s of the clock, the update and the draw.
    void Frame() {
        mClock.Advance(1.0 / 30.0);
        ::NuzoAppBridge_Update();
        ::NuzoAppBridge_GraphicsLock();
        ::NuzoAppBridge_Draw();
        mPlatform->View().SwapBuffers();
        ::NuzoAppBridge_GraphicsUnlock();
    }

    // The screen as the player sees it, a landscape picture upright and
    // 480 x 320, as the headless shell's screenshots show it.
    Nuzo::CapturedFrame ScreenShot() {
        return Nuzo::UprightFrame(mPlatform->View().ReadFrame(), Nuzo::gNuzoAppBase->InterfaceOrientation());
    }

    // Frames until loading has been handled, at most a minute of real time.
    bool RunUntilLoaded(Nuzo::ZorORAre& app) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!app.mLoadingHandled && std::chrono::steady_clock::now() < deadline) Frame();
        return app.mLoadingHandled;
    }

    TempDir mHome;
    Nuzo::ManualAppClock mClock;
    std::unique_ptr<Nuzo::EglHeadlessPlatform> mPlatform;
    std::unique_ptr<Nuzo::ZorORAre> mApp;
    bool mLaunched = false;
};

} // namespace ZrTest
