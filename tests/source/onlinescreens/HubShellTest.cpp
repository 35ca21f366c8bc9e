// The hub in the whole program run by the headless shell: the one-minute
// button's way in, PLAY without a network, the offline game and the way back
// (all through scripted touches), and the hub's look in both orientations
// with a week of friends, held by reference screenshots and probe pixels.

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

namespace {

using Nuzo::ZorORAre;

bool gFakeWeek = false;
std::vector<int> gStates;

void LaunchGame() {
    Nuzo::SetAppDataFolder(Nuzo::GetDocumentsDir());
    auto* app = new ZorORAre();
    auto* service = new ZrTest::HubTestService();
    if (gFakeWeek) {
        ZrTest::FillFakeWeek(*service);
        service->tournamentStart = 1700000000;  // 14 November 2023
    }
    ZrTest::InstallService(*app, service);
    app->mFixedBoardSeed = 7;
    app->Init();
    app->Start();
    app->WaitForLoadingThread();
    // The online mode's four first-time pages count as seen: the help screen
    // that shows them is not what these runs look at.
    for (int hint : {8, 10, 11, 12}) app->mProfile->DisableHint(hint);
}

void ExitGame() {
    auto* app = ZorORAre::Instance();
    gStates.push_back(app->mCurrentState);
    app->Shutdown();
    delete app;
}

class HubShellTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("TZ", "UTC", 1); }

    bool Run(const std::string& script, int orientation = 1) {
        std::string error;
        auto parsed = Nuzo::HeadlessScript::Parse(script, error);
        EXPECT_TRUE(parsed) << error;
        if (!parsed) return false;
        Nuzo::HeadlessOptions options;
        options.shotsDir = mShots.Path();
        options.documentsDir = mHome.Path() + "/";
        options.resourceDir = ZrTest::GeneratedBundleDir();
        options.startupOrientation = orientation;
        options.colorFormat = Nuzo::EglColorFormat::Rgba8;
        gStates.clear();
        Nuzo::HeadlessShell shell(options, *parsed);
        const bool ok = shell.Run(LaunchGame, ExitGame, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    // The frame against its reference of the same name.
    static std::string Golden(const Nuzo::CapturedFrame& frame, const char* name) {
        return ZrTest::GoldenPng::Check(frame, (std::filesystem::path(ZR_ONLINE_GOLDEN_DIR) / name).string(), 24);
    }
    static int Brightness(const Nuzo::CapturedFrame& frame, int x, int y) {
        const uint8_t* p = frame.PixelAt(x, y);
        return p[0] + p[1] + p[2];
    }
    Nuzo::CapturedFrame Shot(const std::string& name) {
        Nuzo::CapturedFrame frame;
        std::string error;
        EXPECT_TRUE(ZrTest::GoldenPng::Read(mShots.Path() + "/" + name, frame, error)) << error;
        return frame;
    }

    ZrTest::TempDir mHome;
    ZrTest::TempDir mShots;
};

TEST_F(HubShellTest, OfflineTheHubPlaysAGameAndTakesThePlayerBack) {
    gFakeWeek = false;
    // TURBO, PLAY, the no-network sheet's PLAY OFFLINE, a whole game.
    ASSERT_TRUE(Run("150 touch began 160 384\n152 touch ended 160 384\n"
                    "290 shot hub_offline.png\n"
                    "300 touch began 145 409\n302 touch ended 145 409\n"
                    "390 shot no_network.png\n"
                    "400 touch began 160 289\n402 touch ended 160 289\n"
                    "8100 end\n"));
    ASSERT_EQ(gStates.size(), 1u);
    EXPECT_EQ(gStates[0], ZorORAre::kStateHubAfterGame) << "the finished game led back to the hub";
    Nuzo::CapturedFrame hub = Shot("hub_offline.png");
    // The player's own row alone, under the strip, on the darkened list.
    EXPECT_GT(Brightness(hub, 250, 110), Brightness(hub, 250, 220) + 100) << "the row over the dark area";
    EXPECT_EQ(Golden(hub, "hub_offline.png"), "");
    Nuzo::CapturedFrame sheet = Shot("no_network.png");
    EXPECT_EQ(Golden(sheet, "no_network.png"), "");
}

TEST_F(HubShellTest, AWeekOfFriendsInBothOrientations) {
    gFakeWeek = true;
    ASSERT_TRUE(Run("150 touch began 160 384\n152 touch ended 160 384\n290 shot hub_portrait.png\n300 end\n"));
    ASSERT_TRUE(Run("150 touch began 110 358\n152 touch ended 110 358\n290 shot hub_landscape.png\n300 end\n", 3));
    gFakeWeek = false;
    for (const char* name : {"hub_portrait.png", "hub_landscape.png"}) {
        Nuzo::CapturedFrame frame = Shot(name);
        EXPECT_EQ(Golden(frame, name), "") << name;
    }
    // The player's row (second of the week) stands out from its neighbours'
    // rows, and the strip is above the list; landscape points are turned onto
    // the portrait frame, as the device shows them.
    Nuzo::CapturedFrame portrait = Shot("hub_portrait.png");
    EXPECT_GT(Brightness(portrait, 50, 120), 0);
    const uint8_t* player = portrait.PixelAt(250, 125);
    const uint8_t* friendRow = portrait.PixelAt(250, 185);
    EXPECT_GT(player[2], player[1] + 40) << "the player's row";
    EXPECT_LT(std::abs(friendRow[2] - friendRow[1]), 30) << "a friend's grey row";
}

} // namespace
