// The whole start of the game on the generated bundle: the loading screen,
// the loading thread, the screens built into their slots and the main menu;
// and the starts that cannot finish: no manifest, a resource missing from
// the bundle, the loading thread out of memory, a shutdown while loading.

#include "NuzoAppFramework/core/Buffer.h"
#include "NuzoAppFramework/graphics/MemoryImage.h"
#include "NuzoAppFramework/resources/ResourceManager.h"
#include "NuzoAppFramework/shell/PlatformBackend.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "source/app/ZorORAreBoardScreen.h"
#include "source/board/CBoardLmx2.h"
#include "source/profile/Profile.h"
#include "source/screens/LoadingScreen.h"
#include "platform/headless/HeadlessShell.h"
#include "tests/source/app/GameAppFixture.h"
#include "tests/source/app/ShortOfMemoryGame.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace {

using Nuzo::ZorORAre;
namespace fs = std::filesystem;

// Runs on the generated bundle, which the base SetUp installs before each test. The tests that end
// the application themselves set mLaunched to false, so that TearDown does not call AppExit a
// second time.
class GameLoadingTest : public ZrTest::GameAppFixture {
protected:
    // Slot 0 is left out because the loading screen may rightly stay there after a failed start; a
    // test that expects even that slot to be empty checks it separately.
    void ExpectNoScreenBuilt(const ZorORAre& app) {
        for (int slot = 1; slot < Nuzo::kNumScreenSlots; ++slot)
            EXPECT_EQ(app.mInterfaceWidgets[slot], nullptr) << "slot " << slot;
        EXPECT_EQ(app.mBoard, nullptr);
    }
};

TEST_F(GameLoadingTest, StartShowsTheLoadingScreenThenReachesTheMainMenu) {
    ZorORAre& app = Launched();
    ASSERT_FALSE(app.LoadingFailed()) << app.LoadingErrorText();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateLoading);
    auto* loading = dynamic_cast<Nuzo::LoadingScreen*>(app.mInterfaceWidgets[0]);
    ASSERT_NE(loading, nullptr);
    EXPECT_NE(loading->mParent, nullptr);
    EXPECT_FALSE(Nuzo::GetPlatformBackend()->IdleTimerDisabled());
    EXPECT_EQ(app.mProfile->mSfxVolume, 1.0);

    // True here means only that the end of loading was handled, which a failed load reaches as
    // well, so LoadingFailed has to be asked separately.
    ASSERT_TRUE(RunUntilLoaded(app));
    ASSERT_FALSE(app.LoadingFailed()) << app.LoadingErrorText();
    EXPECT_EQ(app.mLoadingTaskDone.load(), app.mLoadingTaskTotal.load());
    EXPECT_GT(app.mLoadingTaskTotal.load(), 0);
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateMainMenu);
    for (int slot = 0; slot < Nuzo::kNumScreenSlots; ++slot) {
        // One comparison covers both cases: slot 1 must be empty and every other slot filled, slot
        // 0 still holding the loading screen.
        EXPECT_EQ(app.mInterfaceWidgets[slot] != nullptr, slot != 1) << "slot " << slot;
        if (app.mInterfaceWidgets[slot] != nullptr) {
            EXPECT_EQ(app.mInterfaceWidgets[slot]->mZOrder, Nuzo::gWidgetZOrder[slot]) << "slot " << slot;
        }
    }
    // The first board is a classic one, ready in slot 4 before any game.
    auto* boardScreen = dynamic_cast<Nuzo::ZorORAreBoardScreen*>(app.mInterfaceWidgets[ZorORAre::SLOT_BOARD]);
    ASSERT_NE(boardScreen, nullptr);
    auto* board = dynamic_cast<Nuzo::CBoardLmx2*>(app.mBoard);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(boardScreen->GetBoard(), board);
    EXPECT_TRUE(board->mClassicMode);
    EXPECT_FALSE(board->IsInProgress()) << "no move is made on it";
    EXPECT_EQ(app.mTransactionCount, 1) << "the menu comes in under a transaction";
    // At most 60 frames, two seconds of the test's clock, for the transaction to close. The
    // loading screen is checked only afterwards, because it stays in the tree until its transition
    // ends.
    for (int frame = 0; frame < 60 && app.mTransactionCount > 0; ++frame) Frame();
    EXPECT_EQ(loading->mParent, nullptr) << "the loading screen left with its end";
    EXPECT_FALSE(loading->HoldsPictures());

    // The tree holds what state 2 shows, in drawing order: backdrop, menu.
    std::vector<Nuzo::Widget*> drawn(app.mWidgetManager->mWidgets.begin(), app.mWidgetManager->mWidgets.end());
    // The whole list is compared, so a widget left over from loading fails the test just as a
    // missing or misplaced one does.
    EXPECT_EQ(drawn, (std::vector<Nuzo::Widget*>{app.mInterfaceWidgets[2], app.mInterfaceWidgets[3]}));
    for (int frame = 0; frame < 10; ++frame) Frame();
}

// The content properties are read once the menu has been entered: the log
// names the state change first.
TEST_F(GameLoadingTest, TheContentPropertiesAreReadAfterTheMenuIsEntered) {
    ZorORAre& app = Launched();
    ASSERT_TRUE(RunUntilLoaded(app));
    Nuzo::AppExit();
    mLaunched = false;
    std::string log;
    for (const fs::directory_entry& entry : fs::directory_iterator(mHome.Path()))
        if (entry.path().filename().string().find("QokLog") != std::string::npos)
            log += mHome.ReadFile(entry.path().filename().string());
    // Each find gives the first occurrence, so the first entry into the menu is compared with the
    // first reading of the properties.
    const std::size_t menu = log.find("STATE CHANGE : 0->2");
    const std::size_t properties = log.find("Content Update:");
    // Both must be found before they are compared: npos is the largest size_t, so with the menu at
    // 120 and no properties line at all, 120 < npos would pass.
    ASSERT_NE(menu, std::string::npos) << log;
    ASSERT_NE(properties, std::string::npos) << log;
    EXPECT_LT(menu, properties);
}

// Decoders begun before the GL set-up change nothing the player sees: the
// main menu after a prelaunched start is the same, pixel for pixel, as after
// a plain one. Both starts run the same frames: none until the loading
// thread has ended, then two seconds' worth.
TEST_F(GameLoadingTest, APrelaunchedStartDrawsTheSameMainMenu) {
    // RunUntilLoaded would not do here: it draws frames while it waits, and their number depends
    // on the speed of the loading thread. Sleeping instead leaves the test's clock still, so both
    // pictures are taken after exactly 60 frames.
    auto menuAfterLoading = [this] {
        ZorORAre& app = Launched();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The deadline is in real time, since the test's clock moves only in Frame and would never
        // reach it in this loop.
        while (!app.mLoadingFinished.load() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        for (int frame = 0; frame < 60; ++frame) Frame();
        EXPECT_EQ(app.mCurrentState, Nuzo::kStateMainMenu);
        return mPlatform->View().ReadFrame();
    };
    const Nuzo::CapturedFrame plain = menuAfterLoading();
    Nuzo::AppExit();
    mLaunched = false;
    // Both starts draw through the same platform, which is not installed again, so the renderer
    // has to forget the first start's state here. AppPrelaunch then has to come before Launched,
    // which the lambda calls.
    Nuzo::ResetRenderer();
    Nuzo::AppPrelaunch(ZrTest::GeneratedBundleDir());
    const Nuzo::CapturedFrame prelaunched = menuAfterLoading();
    ASSERT_EQ(plain.rgba.size(), prelaunched.rgba.size());
    // Compared inside EXPECT_TRUE so that a difference is reported as a plain false, without the
    // bytes of two whole frames.
    EXPECT_TRUE(plain.rgba == prelaunched.rgba);
}

TEST_F(GameLoadingTest, TheOnlineHubsBackButtonLeadsToTheMainMenu) {
    ZorORAre& app = Launched();
    ASSERT_TRUE(RunUntilLoaded(app));
    app.GotoInterfaceState(Nuzo::kStateHub);
    // The hub's own transition has to be over before the tap, so that the tap meets a settled
    // screen.
    for (int frame = 0; frame < 60 && app.mTransactionCount > 0; ++frame) Frame();
    Nuzo::_Touch touch;
    // The previous position equals the present one, so the touch is a tap without movement, near
    // the bottom left corner of the 320 x 480 screen.
    touch.mX = touch.mPrevX = 30;
    touch.mY = touch.mPrevY = 452;
    touch.mTapCount = 1;
    ::NuzoAppBridge_TouchBegan(&touch);
    ::NuzoAppBridge_TouchEnded(&touch);
    // No frame is run between the tap and this check: the state must have changed by the time the
    // touch calls return.
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateMainMenu);
}

class GameLoadingFailureTest : public GameLoadingTest {
protected:
    // Installs nothing, so that each test can choose its own bundle. A test must call
    // InstallPlatform before Launched, or leave the platform to a HeadlessShell.
    void SetUp() override {}
};

TEST_F(GameLoadingFailureTest, NoManifestStartsNothingAndSaysWhy) {
    // The folder is never created, so the manifest cannot be opened. Loading must not even start,
    // and slot 0 stays empty too, unlike in a load that fails part-way.
    InstallPlatform(mHome.Path() + "/empty-bundle/");
    ZorORAre& app = Launched();
    EXPECT_TRUE(app.LoadingFailed());
    EXPECT_NE(app.LoadingErrorText().find("resources.xml"), std::string::npos) << app.LoadingErrorText();
    EXPECT_FALSE(app.mLoadingStarted);
    EXPECT_EQ(app.mInterfaceWidgets[0], nullptr);
    for (int frame = 0; frame < 5; ++frame) Frame();
    ExpectNoScreenBuilt(app);
    Nuzo::AppExit();
    mLaunched = false;
    // The reason must still be there after the application has ended.
    EXPECT_FALSE(Nuzo::AppStartupFailure().empty());
}

// The first file the manifest names in the group "Main", as a path in the
// bundle (the manifest may leave the extension to the loader).
std::string FirstMainFile(const std::string& bundle) {
    // Takes the first path attribute after the group's id: id="Main" followed by path="images/a"
    // gives images/a. The result is empty if no path follows.
    std::ifstream in(bundle + "resources.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::string manifest = text.str();
    size_t main = manifest.find("id=\"Main\"");
    if (main == std::string::npos) main = manifest.find("Main");
    std::smatch match;
    // Kept in a named string because the match holds iterators into it, which must stay valid
    // until the return copies the text out.
    std::string rest = manifest.substr(main);
    if (!std::regex_search(rest, match, std::regex("path=\"([^\"]+)\""))) return {};
    return match[1];
}

TEST_F(GameLoadingFailureTest, BundleMissingOneResourceEndsWithTheFailureReported) {
    const std::string bundle = mHome.Path() + "/bundle/";
    // The file is removed from a copy in the temporary folder, since the generated bundle is
    // shared with the other tests.
    fs::copy(ZrTest::GeneratedBundleDir(), bundle, fs::copy_options::recursive);
    const std::string victim = FirstMainFile(bundle);
    ASSERT_FALSE(victim.empty());
    int removed = 0;
    for (const auto& entry : fs::recursive_directory_iterator(bundle)) {
        // The bundle path ends in a slash, so what is left has none in front and compares directly
        // with the manifest's path.
        std::string relative = entry.path().string().substr(bundle.size());
        // A test for a prefix, because the manifest may omit the extension: images/a matches
        // images/a.png. The loop stops at the first match, so removed ends as 0 or 1.
        if (entry.is_regular_file() && relative.rfind(victim, 0) == 0) {
            fs::remove(entry.path());
            ++removed;
            break;
        }
    }
    ASSERT_EQ(removed, 1) << victim;
    InstallPlatform(bundle);
    ZorORAre& app = Launched();
    ASSERT_TRUE(RunUntilLoaded(app));
    EXPECT_TRUE(app.LoadingFailed());
    EXPECT_FALSE(app.LoadingErrorText().empty());
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateLoading);
    EXPECT_NE(dynamic_cast<Nuzo::LoadingScreen*>(app.mInterfaceWidgets[0]), nullptr) << "the loading screen stays";
    ExpectNoScreenBuilt(app);
    for (int frame = 0; frame < 10; ++frame) Frame();
    // Copied before AppExit, because app is not used after it; the reported startup failure must
    // be this same text.
    const std::string error = app.LoadingErrorText();
    Nuzo::AppExit();
    mLaunched = false;
    EXPECT_EQ(Nuzo::AppStartupFailure(), error);
}

// The loading thread out of memory part-way through the bundle: the loader
// unwinds, nothing is built on what it did not load, and the headless shell
// ends the run at once with the reason, in the log too; the loading screen,
// paced over the first 100 steps, does not wait for a load that stopped.
TEST_F(GameLoadingFailureTest, ALoadingThreadOutOfMemoryEndsTheStartWithItsReason) {
    Nuzo::HeadlessOptions options;
    options.documentsDir = mHome.Path() + "/";
    options.resourceDir = ZrTest::GeneratedBundleDir();
    options.shotsDir = mHome.Path();
    std::string error;
    // The script's only command is an end at step 300, so a run of fewer than 100 steps can only
    // have been ended by the failure.
    Nuzo::HeadlessShell shell(options, *Nuzo::HeadlessScript::Parse("300 end\n", error));
    ZrTest::ShortOfMemoryRun run;
    EXPECT_FALSE(shell.Run([&] { run.Launch(); }, [&] { run.Exit(); }, error));
    EXPECT_EQ(error, "cannot start: out of memory while loading");
    EXPECT_LT(shell.StepsRun(), 100);
    // The application is gone once Run returns, so its state is judged by what run recorded.
    ASSERT_TRUE(run.exited) << "the application is shut down and destroyed";
    EXPECT_TRUE(run.loadingScreenShown);
    EXPECT_FALSE(run.loadingHandled);
    EXPECT_EQ(run.screensBuilt, 0);
    EXPECT_NE(mHome.ReadFile("L1_QokLog.txt").find("cannot start: out of memory while loading"), std::string::npos);
}

TEST_F(GameLoadingTest, ShutdownWhileLoadingStopsAfterTheCurrentResource) {
    ZorORAre& app = Launched();
    app.Shutdown();
    EXPECT_TRUE(app.mLoadingAborted.load());
    // Checked with no wait and no frame in between, so Shutdown must not return before the loading
    // thread has finished. How many resources it managed depends on timing, hence only the upper
    // bound on the next line.
    EXPECT_TRUE(app.mLoadingFinished.load());
    EXPECT_LE(app.mLoadingTaskDone.load(), app.mLoadingTaskTotal.load());
    EXPECT_FALSE(app.LoadingFailed()) << "an abort is no error";
    // A frame after the shutdown must not take the aborted load for a finished one and build
    // screens from it.
    Frame();
    ExpectNoScreenBuilt(app);
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateLoading);
}

TEST_F(GameLoadingTest, ProfileIsWrittenAtExit) {
    ZorORAre& app = Launched();
    ASSERT_TRUE(RunUntilLoaded(app));
    app.mProfile->mLastName = L"Written at exit";
    Nuzo::AppExit();
    mLaunched = false;
    EXPECT_TRUE(mHome.Exists("profile.dat"));
    // Read back through a second Profile, so the name can only have come from the file.
    Nuzo::Profile again(mHome / "profile.dat");
    EXPECT_EQ(again.mLastName, L"Written at exit");
}

} // namespace

namespace {

using Nuzo::ZorORAre;

class GameAfterLoadingTest : public ZrTest::GameAppFixture {};

TEST_F(GameAfterLoadingTest, TabletHidesTheStatusBarOnlyForTheOptionsOverMenuAndGame) {
    ZorORAre& app = Launched();
    app.mDeviceType = 2;
    // The table is global and changes during loading on this device type, so it is saved before
    // the frames run and put back before the check, for the tests that follow.
    uint8_t saved[Nuzo::kNumInterfaceStates];
    std::copy(std::begin(Nuzo::gInterfaceStateStatusBar), std::end(Nuzo::gInterfaceStateStatusBar), saved);
    ASSERT_TRUE(RunUntilLoaded(app));
    std::vector<int> withBar;
    for (int state = 0; state < Nuzo::kNumInterfaceStates; ++state)
        if (Nuzo::gInterfaceStateStatusBar[state]) withBar.push_back(state);
    std::copy(std::begin(saved), std::end(saved), Nuzo::gInterfaceStateStatusBar);
    // The indexes of the nonzero entries, gathered in rising order, must be exactly these two.
    EXPECT_EQ(withBar, (std::vector<int>{31, 35}));
}

TEST_F(GameAfterLoadingTest, GlowStripIsMadeOnceUntilTheReloadableResourcesGo) {
    ZorORAre& app = Launched();
    ASSERT_TRUE(RunUntilLoaded(app));
    ASSERT_FALSE(app.LoadingFailed()) << app.LoadingErrorText();
    ::NuzoAppBridge_GraphicsLock();
    // Called outside Frame, which takes the graphics lock itself, so the test holds the lock
    // around all the work on the strip.
    app.GenerateBombifiedStillStrip();
    Nuzo::MemoryImage* strip = app.mBombifiedStillStrip.get();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->mWidth, 400);
    EXPECT_EQ(strip->mHeight, 280);
    app.GenerateBombifiedStillStrip();
    // The same pointer shows that the second call kept the strip and did not build another.
    EXPECT_EQ(app.mBombifiedStillStrip.get(), strip);
    app.DestroyReloadableResources();
    EXPECT_EQ(app.mBombifiedStillStrip, nullptr);
    app.GenerateBombifiedStillStrip();
    // Compared with null and not with strip, which points to a destroyed image whose address a new
    // one may be given again.
    EXPECT_NE(app.mBombifiedStillStrip, nullptr);
    ::NuzoAppBridge_GraphicsUnlock();
}

TEST_F(GameAfterLoadingTest, ReadBufferFromFileTakesWholeFilesOnly) {
    ZorORAre& app = Launched();
    mHome.WriteFile("empty.bin", "");
    mHome.WriteFile("three.bin", "abc");
    Nuzo::Buffer buffer;
    // The buffer starts with data in it, so the lengths 0 and then 3 show that each read replaces
    // the contents and does not append. An empty file is a successful read; a missing one is not.
    buffer.WriteLong(7);
    EXPECT_TRUE(app.ReadBufferFromFile(mHome / "empty.bin", &buffer));
    EXPECT_EQ(buffer.GetDataLen(), 0);
    EXPECT_TRUE(app.ReadBufferFromFile(mHome / "three.bin", &buffer));
    EXPECT_EQ(buffer.GetDataLen(), 3);
    EXPECT_FALSE(app.ReadBufferFromFile(mHome / "missing.bin", &buffer));
}

} // namespace
