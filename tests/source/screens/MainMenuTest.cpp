// The main menu in the running program: taps on its mode buttons through the
// headless shell start the board of each mode, its buttons lead where they
// should, and its look after the entry animation in both orientations is
// held by reference screenshots with probe pixels.

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "platform/egl/PngWriter.h"
#include "platform/headless/HeadlessShell.h"
#include "source/board/CBoardLmx2.h"
#include "source/interface/PodRoundButtons.h"
#include "source/profile/Profile.h"
#include "source/screens/MainMenu.h"
#include "source/screens/PodTurboButton.h"
#include "source/screens/SparklyLogo.h"
#include "tests/source/app/GameAppFixture.h"
#include "tests/source/interface/GoldenPng.h"
#include "tests/support/TempDir.h"

#include <filesystem>

#include <filesystem>

namespace {

using Nuzo::MainMenu;
using Nuzo::ZorORAre;

// What the run left when the shell ended it.
struct RunEnd {
    int state = -1;
    int mode = -1;
    bool classic = false, timed = false, endless = false;
};
RunEnd gRunEnd;

void LaunchGame() {
    Nuzo::SetAppDataFolder(Nuzo::GetDocumentsDir());
    auto* app = new ZorORAre();
    app->Init();
    app->Start();
}

void ExitGame() {
    auto* app = ZorORAre::Instance();
    gRunEnd = RunEnd{app->mCurrentState, app->mGameMode};
    if (auto* board = dynamic_cast<Nuzo::CBoardLmx2*>(app->mBoard)) {
        gRunEnd.classic = board->mClassicMode;
        gRunEnd.timed = board->mTimedMode;
        gRunEnd.endless = board->mEndlessMode;
    }
    app->Shutdown();
    delete app;
}

class MainMenuShellTest : public ::testing::Test {
protected:
    // Runs the script on the real program; false with the error on failure.
    bool Run(const std::string& script, int orientation = 1) {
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
        options.resourceDir = ZrTest::GeneratedBundleDir();
        options.startupOrientation = orientation;
        options.colorFormat = Nuzo::EglColorFormat::Rgba8;
        gRunEnd = RunEnd{};
        Nuzo::HeadlessShell shell(options, *parsed);
        const bool ok = shell.Run(LaunchGame, ExitGame, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    // The screenshot against its reference, and a probe pixel on each mode
    // button's pill (just left of its label), which must show the pill's own
    // strongest colour. The button centres are points of the interface; a
    // landscape shot is upright and 480 x 320, as the player sees it.
    void CheckShot(const std::string& name, bool landscape, const std::vector<std::pair<int, int>>& centres) {
        constexpr int kRed = 0, kGreen = 1, kBlue = 2;
        const int strongest[] = {kBlue, kRed, kGreen, kRed}; // CLASSIC, ACTION, ENDLESS, TURBO
        Nuzo::CapturedFrame frame;
        std::string error;
        ASSERT_TRUE(ZrTest::GoldenPng::Read(mShots.Path() + "/" + name, frame, error)) << error;
        ASSERT_EQ(frame.width, landscape ? 480 : 320) << name;
        for (size_t i = 0; i < centres.size(); ++i) {
            const int x = centres[i].first - 90, y = centres[i].second;
            const uint8_t* p = frame.PixelAt(x, y);
            for (int c = 0; c < 3; ++c) {
                if (c == strongest[i]) continue;
                EXPECT_GE(p[strongest[i]], p[c]) << name << ": button " << i;
            }
        }
        EXPECT_EQ(ZrTest::GoldenPng::Check(frame, (std::filesystem::path(ZR_SCREENS_GOLDEN_DIR) / name).string(), 24), "");
    }

    ZrTest::TempDir mHome;
    ZrTest::TempDir mShots;
};

TEST_F(MainMenuShellTest, ATapOnEachModeButtonStartsThatModesBoard) {
    struct Row {
        const char* name;
        int x, y;
        int mode;
        bool classic, timed, endless;
    } rows[] = {
        {"CLASSIC", 160, 133, ZorORAre::kModeClassic, true, false, false},
        {"ACTION", 160, 217, ZorORAre::kModeAction, false, true, false},
        {"ENDLESS", 160, 301, ZorORAre::kModeEndless, false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string tap = std::to_string(row.x) + " " + std::to_string(row.y);
        ASSERT_TRUE(Run("150 touch began " + tap + "\n155 touch ended " + tap + "\n300 end\n"));
        EXPECT_EQ(gRunEnd.state, Nuzo::kStatePlaying);
        EXPECT_EQ(gRunEnd.mode, row.mode);
        EXPECT_EQ(gRunEnd.classic, row.classic);
        EXPECT_EQ(gRunEnd.timed, row.timed);
        EXPECT_EQ(gRunEnd.endless, row.endless);
    }
}

TEST_F(MainMenuShellTest, TheMenuAfterItsEntryInPortraitAndLandscape) {
    const std::vector<std::pair<int, int>> portrait = {{160, 133}, {160, 217}, {160, 301}, {160, 385}};
    const std::vector<std::pair<int, int>> landscape = {{122, 128}, {122, 210}, {358, 128}, {358, 210}};
    ASSERT_TRUE(Run("150 shot main_menu_portrait.png\n160 end\n"));
    CheckShot("main_menu_portrait.png", false, portrait);
    ASSERT_TRUE(Run("150 shot main_menu_landscape.png\n160 end\n", 3));
    CheckShot("main_menu_landscape.png", true, landscape);
    // Turned while shown, the menu lays itself out for landscape at once.
    ASSERT_TRUE(Run("100 orientation 3\n150 shot main_menu_turned.png\n160 end\n"));
    CheckShot("main_menu_turned.png", true, landscape);
}

class MainMenuTest : public ZrTest::GameAppFixture {
protected:
    ZorORAre& LoadedGame() {
        ZorORAre& app = Launched();
        EXPECT_TRUE(RunUntilLoaded(app));
        for (int frame = 0; frame < 40; ++frame) Frame();
        return app;
    }
    static MainMenu& Menu(ZorORAre& app) { return *dynamic_cast<MainMenu*>(app.mMainMenu); }
};

TEST_F(MainMenuTest, TheRoundButtonsLeadToTheMoreGamesListAndTheOptions) {
    ZorORAre& app = LoadedGame();
    MainMenu& menu = Menu(app);
    app.mProfile->EnableHint(9);
    app.GotoInterfaceState(Nuzo::kStateOptionsFromMenu);
    app.GotoInterfaceState(Nuzo::kStateMainMenu);
    EXPECT_TRUE(menu.mMoreGamesButton->mNewContent) << "new content shows on the chest";
    menu.ButtonDepress(MainMenu::BUTTON_MORE_GAMES);
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateMoreGames);
    EXPECT_FALSE(app.mProfile->WantsHint(9)) << "the mark goes for good";
    app.GotoInterfaceState(Nuzo::kStateMainMenu);
    EXPECT_FALSE(menu.mMoreGamesButton->mNewContent);
    menu.ButtonDepress(MainMenu::BUTTON_OPTIONS);
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateOptionsFromMenu);
}

TEST_F(MainMenuTest, TheTurboButtonWithoutAPictureShowsTheModesOwnPill) {
    ZorORAre& app = LoadedGame();
    Nuzo::PodTurboButton& turbo = *Menu(app).mTurboButton;
    EXPECT_EQ(turbo.mPicture, nullptr);
    EXPECT_EQ(turbo.mBadge, nullptr) << "the offline service has no picture for the player";
    const int labelX = turbo.mLabelPos.mX;
    turbo.ComputeDrawFrames();
    EXPECT_EQ(turbo.mLabelPos.mX, labelX) << "no badge, no room made for it";
    Menu(app).ButtonDepress(MainMenu::BUTTON_TURBO);
    EXPECT_NE(app.mCurrentState, Nuzo::kStateMainMenu) << "the online mode's first page";
}

// Logged in with a picture: the picture sits in its frame, with the frame
// round it on every side, the framed picture within the pill's visible
// band, and the label beside the frame, on the pill.
TEST_F(MainMenuTest, TheTurboButtonFramesThePlayersPictureOnThePill) {
    ZorORAre& app = LoadedGame();
    Nuzo::PodTurboButton& turbo = *Menu(app).mTurboButton;
    ASSERT_NE(Nuzo::IMAGE_FB_AVATAR_BADGE, nullptr);
    turbo.mPicture = Nuzo::IMAGE_COIN;
    turbo.mBadge = Nuzo::IMAGE_FB_AVATAR_BADGE;
    turbo.ComputeDrawFrames();
    const Nuzo::TRect<int> frame(turbo.mBadgePos.mX, turbo.mBadgePos.mY, Nuzo::IMAGE_FB_AVATAR_BADGE->GetWidth(),
                                 Nuzo::IMAGE_FB_AVATAR_BADGE->GetHeight());
    const Nuzo::TRect<int> picture(turbo.mPicturePos.mX, turbo.mPicturePos.mY, turbo.mPictureSize.mX,
                                   turbo.mPictureSize.mY);
    EXPECT_GT(picture.mX, frame.mX);
    EXPECT_GT(picture.mY, frame.mY);
    EXPECT_LT(picture.mX + picture.mWidth, frame.mX + frame.mWidth) << "the frame's right side shows";
    EXPECT_LT(picture.mY + picture.mHeight, frame.mY + frame.mHeight) << "the frame's foot shows";
    const int bandTop = (turbo.mHeight - Nuzo::PodBigButton::kVisibleBandHeight) / 2;
    EXPECT_GE(frame.mY, bandTop);
    EXPECT_LE(frame.mY + frame.mHeight, bandTop + Nuzo::PodBigButton::kVisibleBandHeight);
    const int pillRight = turbo.mWidth - Nuzo::PodBigButton::kVisibleBandSide;
    const int labelLeft = turbo.mLabelPos.mX;
    const int labelRight = labelLeft + turbo.mFont->StringWidth(turbo.mLabel);
    EXPECT_LE(labelRight, pillRight) << "the label stays on the pill";
    EXPECT_GE(labelLeft, Nuzo::PodBigButton::kVisibleBandSide) << "on both sides";
    EXPECT_TRUE(labelRight <= frame.mX || labelLeft >= frame.mX + frame.mWidth) << "beside the frame, not under it";
    turbo.mPicture = nullptr;
    turbo.mBadge = nullptr;
    turbo.ComputeDrawFrames();
}

} // namespace
