#pragma once
// The whole program run by the headless shell on a test service that the
// test fills before the launch: the online mode's first-time pages count as
// seen, and the screenshots of the run are compared with their references.

#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "platform/headless/HeadlessShell.h"
#include "source/online/ConnectionManager.h"
#include "source/profile/Profile.h"
#include "tests/source/app/GameAppFixture.h"
#include "tests/source/interface/GoldenPng.h"
#include "tests/source/onlinescreens/HubTestService.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace ZrTest {

class OnlineShellFixture : public ::testing::Test {
protected:
    void SetUp() override { setenv("TZ", "UTC", 1); }

    // Runs the script with the service the factory makes; the state the run
    // ended in goes to mEndState.
    bool Run(const std::string& script, const std::function<HubTestService*()>& makeService, int orientation = 1) {
        std::string error;
        auto parsed = Nuzo::HeadlessScript::Parse(script, error);
        EXPECT_TRUE(parsed) << error;
        if (!parsed) return false;
        Nuzo::HeadlessOptions options;
        // The script's steps count from a loaded game: the game sees all of
        // its loading at the first step.
        options.loadingSteps = 1;
        options.shotsDir = mShots.Path();
        options.documentsDir = mHome.Path() + "/";
        options.resourceDir = GeneratedBundleDir();
        options.startupOrientation = orientation;
        options.colorFormat = Nuzo::EglColorFormat::Rgba8;
        Nuzo::HeadlessShell shell(options, *parsed);
        auto launch = [&makeService] {
            Nuzo::SetAppDataFolder(Nuzo::GetDocumentsDir());
            auto* app = new Nuzo::ZorORAre();
            InstallService(*app, makeService());
            app->mFixedBoardSeed = 7;
            app->Init();
            app->Start();
            // The loader may still write hints into the profile.
            app->WaitForLoadingThread();
            for (int hint : {8, 10, 11, 12}) app->mProfile->DisableHint(hint);
        };
        auto exit = [this] {
            auto* app = Nuzo::ZorORAre::Instance();
            mEndState = app->mCurrentState;
            app->Shutdown();
            delete app;
        };
        const bool ok = shell.Run(launch, exit, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    static std::string Golden(const Nuzo::CapturedFrame& frame, const char* name) {
        return GoldenPng::Check(frame, (std::filesystem::path(ZR_ONLINE_GOLDEN_DIR) / name).string(), 24);
    }
    static int Brightness(const Nuzo::CapturedFrame& frame, int x, int y) {
        const uint8_t* p = frame.PixelAt(x, y);
        return p[0] + p[1] + p[2];
    }
    Nuzo::CapturedFrame Shot(const std::string& name) {
        Nuzo::CapturedFrame frame;
        std::string error;
        EXPECT_TRUE(GoldenPng::Read(mShots.Path() + "/" + name, frame, error)) << error;
        return frame;
    }

    TempDir mHome;
    TempDir mShots;
    int mEndState = -1;
};

} // namespace ZrTest
