#pragma once
// A real application object on the real headless platform: Mesa's
// surfaceless EGL surface installed as the platform, the Documents folder in
// a temporary folder, and a clock that only moves when the test says so.

#include "NuzoAppFramework/app/NuzoAppBase.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "platform/egl/EglHeadlessPlatform.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ZrTest {

// The application base with the hooks a test watches.
class TestApp : public Nuzo::NuzoAppBase {
public:
    void HandleOpenURLRequest(const char* url) override { openedUrls.push_back(url); }
    void UpdateFrames() override {
        ++steps;
        NuzoAppBase::UpdateFrames();
    }
    void LoadingThreadProc() override {
        mLoadingTaskTotal = 4;
        mLoadingTaskDone = 4;
    }
    void LoadingThreadCompleted() override { ++loadingCompletedCalls; }
    void ButtonPress(int id) override { events.push_back("press " + std::to_string(id)); }
    void ButtonDepress(int id) override { events.push_back("depress " + std::to_string(id)); }
    void ModalOpen() override { events.push_back("modal open"); }
    void ModalClose() override { events.push_back("modal close"); }

    using NuzoAppBase::MapTouch;

    int steps = 0;
    int loadingCompletedCalls = 0;
    std::vector<std::string> events;
    std::vector<std::string> openedUrls;
};

class AppFixture : public ::testing::Test {
protected:
    // Display settings a test may change in its constructor.
    int mStartupOrientation = 1;

    void SetUp() override {
        std::string error;
        mPlatform = Nuzo::EglHeadlessPlatform::Create(
            Nuzo::EglViewOptions{320.0f, 480.0f, Nuzo::EglColorFormat::Rgba8, 0}, error);
        ASSERT_TRUE(mPlatform) << error;
        Nuzo::PlatformSettings& settings = mPlatform->Settings();
        settings.documentsDir = mHome.Path() + "/";
        settings.startupOrientation = mStartupOrientation;
        mPlatform->Install();
        Nuzo::SetAppDataFolder(settings.documentsDir);
        mApp = std::make_unique<TestApp>();
        mApp->SetClock(&mClock);
    }

    void TearDown() override {
        mApp.reset();
        mPlatform.reset();
    }

    TempDir mHome;
    Nuzo::ManualAppClock mClock;
    std::unique_ptr<Nuzo::EglHeadlessPlatform> mPlatform;
    std::unique_ptr<TestApp> mApp;
};

} // namespace ZrTest
