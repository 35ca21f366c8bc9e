// The real program where what lies outside it fails or asks too much: its
// standard output closed early or failing, a banner in the Documents folder
// larger than memory allows under the address-space limit the README gives,
// and a bundle manifest whose count asks for gigabytes. The game plays on
// and saves, leaves the banner out, or refuses the bundle with its reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/ImageLib/ImageFileBuilders.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/CountOf.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TempDir.h"
#include "tests/support/TwoCoreLimit.h"
#include "tests/support/WaitFor.h"

namespace {

namespace fs = std::filesystem;
using ZrTest::CountOf;

// Runs the program with the arguments and its standard output as given,
// and waits for its end (the test's time limit is the only one). With a
// limit of address space it runs on the first two cores, as the README's
// figure for that limit is for two cores.
ZrTest::ChildEnd RunProgram(const std::vector<std::string>& args, ZrTest::ChildStream output,
                            std::optional<uint64_t> addressSpaceMiB = std::nullopt) {
    ZrTest::ChildSetup setup;
    setup.args = {ZR_PROGRAM};
    setup.args.insert(setup.args.end(), args.begin(), args.end());
    setup.out = output;
    if (addressSpaceMiB) {
        setup.addressSpaceBytes = *addressSpaceMiB << 20;
        setup.cores = 2;
    }
    return ZrTest::RunChild(setup);
}

// A classic game; MENU, QUIT, SAVE AND QUIT; the main menu.
constexpr const char* kSaveAndQuit = "300 touch began 160 133\n302 touch ended 160 133\n"
                                     "700 touch began 63 430\n702 touch ended 63 430\n"
                                     "800 touch began 235 438\n802 touch ended 235 438\n"
                                     "900 touch began 160 358\n902 touch ended 160 358\n"
                                     "1100 end\n";

TEST(OutsideLimits, AGameSavesAndEndsWellWhenItsStandardOutputFails) {
    using ZrTest::ChildStream;
    struct Case {
        const char* what;
        ChildStream output;
        const char* said; // on standard error, once; empty: nothing
    };
    const Case cases[] = {
        {"a pipe whose reader left after 100 bytes", ChildStream::ReaderLeaves,
         "zororare: cannot write to standard output (Broken pipe); nothing more is written there\n"},
        {"a full disk", ChildStream::DevFull,
         "zororare: cannot write to standard output (No space left on device); nothing more is written there\n"},
        // What the descriptor then is: see the next test.
        {"a descriptor closed before the start", ChildStream::Closed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZrTest::TempDir home, scripts;
        scripts.WriteFile("save.txt", kSaveAndQuit);
        const ZrTest::ChildEnd ended =
            RunProgram({"--headless", "--home", home.Path(), "--script", scripts / "save.txt", "--shots",
                        scripts.Path(), "--bundle", ZR_GAME_BUNDLE_DIR},
                       c.output);
        EXPECT_EQ(ended.exitCode, 0) << ended.Describe() << "\n" << ended.err;
        EXPECT_TRUE(fs::is_regular_file(home / "normal.sav")) << "the game was not saved";
        EXPECT_EQ(ended.err, c.said);
        // The log still holds the whole run.
        EXPECT_NE(home.ReadFile("L1_QokLog.txt").find("turbo cache saved"), std::string::npos);
    }
}

// Standard output closed before the start is /dev/null while the game runs,
// not the first file or socket the program opened, which every line meant
// for standard output would reach. It is looked at once the main menu is
// in the log, in a run far longer than the test may last.
TEST(OutsideLimits, AStandardOutputClosedBeforeTheStartIsDevNullWhileTheGameRuns) {
    ZrTest::TempDir home;
    ZrTest::ChildSetup setup;
    setup.args = {ZR_PROGRAM,         "--headless", "--home",   home.Path(), "--bundle",
                  ZR_GAME_BUNDLE_DIR, "--steps",    "100000000"};
    setup.out = ZrTest::ChildStream::Closed;
    ZrTest::ChildProgram game(setup);
    ASSERT_TRUE(game.Started()) << game.StartError();
    ASSERT_TRUE(ZrTest::WaitUntil([&] {
        return home.ReadFile("L1_QokLog.txt").find("STATE CHANGE : 0->2") != std::string::npos || game.HasEnded();
    }));
    ASSERT_FALSE(game.HasEnded()) << game.ErrSoFar();
    const std::string descriptor = "/proc/" + std::to_string(game.Pid()) + "/fd/1";
    std::error_code error;
    EXPECT_EQ(fs::read_symlink(descriptor, error).string(), "/dev/null") << error.message();
}


// The sanitizer's own reservations need an unlimited address space: there
// the banner runs without the limit, and is left out for its size alike.
std::optional<uint64_t> TwoCoresLimitWhereItCanBeSet() {
    return ZrTest::kAddressSanitizer ? std::nullopt : std::optional<uint64_t>(ZrTest::kTwoCoresMiB);
}

// The feed and its banners in the Documents folder (where content updates
// install them) or in the bundle's stock feed: either way a banner is a
// picture the game can do without.
TEST(OutsideLimits, ABannerLargerThanMemoryAllowsIsLeftOutAndTheMenuReached) {
    for (const bool inBundle : {false, true}) {
        SCOPED_TRACE(inBundle ? "the bundle's banner" : "a banner in the Documents folder");
        ZrTest::TempDir home, place, scripts;
        std::string bundle = ZR_GAME_BUNDLE_DIR;
        if (inBundle) {
            bundle = place / "bundle";
            fs::copy(ZR_GAME_BUNDLE_DIR, bundle, fs::copy_options::recursive);
        } else {
            fs::create_directories(home / "net_content");
            for (const auto& entry : fs::directory_iterator(bundle + "/net_content"))
                fs::copy_file(entry.path(), home / ("net_content/" + entry.path().filename().string()));
        }
        // The decoders' largest picture, small on disk.
        (inBundle ? place : home)
            .WriteFile(inBundle ? "bundle/net_content/banner_starfold.png" : "net_content/banner_starfold.png",
                       ZrTest::OneBitGreyPngBytes(8192, 8192));
        scripts.WriteFile("menu.txt", "400 shot menu.png\n401 end\n");
        const ZrTest::ChildEnd ended = RunProgram({"--headless", "--home", home.Path(), "--script",
                                                   scripts / "menu.txt", "--shots", scripts.Path(), "--bundle", bundle},
                                                  ZrTest::ChildStream::File, TwoCoresLimitWhereItCanBeSet());
        EXPECT_EQ(ended.exitCode, 0) << ended.Describe() << "\n" << ended.err;
        EXPECT_TRUE(fs::is_regular_file(scripts / "menu.png")) << "the menu was not drawn";
        // The stock feed is read where the start put it: one line, for that banner.
        const std::string log = home.ReadFile("L1_QokLog.txt");
        EXPECT_EQ(CountOf(log, "left out: the picture "), 1u);
        EXPECT_EQ(CountOf(log, "/net_content/banner_starfold.png "), 1u);
    }
}

TEST(OutsideLimits, ABundleManifestAskingForBillionsOfFramesIsRefused) {
    ZrTest::TempDir home, place;
    const std::string bundle = place / "bundle";
    fs::copy(ZR_GAME_BUNDLE_DIR, bundle, fs::copy_options::recursive);
    std::string manifest = place.ReadFile("bundle/resources.xml");
    const size_t image = manifest.find("<Image ");
    ASSERT_NE(image, std::string::npos);
    manifest.insert(image + 7, "rows=\"2000000000\" anim=\"PingPong\" ");
    place.WriteFile("bundle/resources.xml", manifest);
    // Under the limit, should the count still be believed.
    const ZrTest::ChildEnd ended = RunProgram({"--headless", "--home", home.Path(), "--bundle", bundle},
                                              ZrTest::ChildStream::File, TwoCoresLimitWhereItCanBeSet());
    EXPECT_EQ(ended.exitCode, 1) << ended.Describe();
    EXPECT_NE(ended.err.find("zororare: cannot start: Rows and cols must be 8192 or fewer."), std::string::npos)
        << ended.err;
}

} // namespace
