// The real program after content updates from the local update site that
// install a more-games feed past what the screen can hold: one text of
// 16 MiB, 2,000 rows, and a banner padded to 2 GiB with a hole. The game's
// own update driver downloads each package and stages it here, so that no
// start has to race its download; the program installs it as it starts,
// under the address-space limit the README gives for two cores. Each start
// reaches the main menu, the more-games screen opens, the log says what was
// left out, and the resident memory stays near that of a start on the stock
// content.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MacDynamicContentLib/ContentUpdateDriver.h"
#include "platform/download/CurlContentFetcher.h"
#include "tests/DiffArcLib/PackageWriter.h"
#include "tests/fakes/content/FakeContentServer.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/CountOf.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/SettingsOnlyPlatform.h"
#include "tests/support/TempDir.h"
#include "tests/support/TwoCoreLimit.h"

namespace {

namespace fs = std::filesystem;
using ZrTest::CountOf;

// How far above a stock start a start may rise: a few banners' worth, far
// below what the feed asked for.
constexpr long kNearUsualKiB = 48 << 10;

// The main menu, the more-games button, the more-games screen.
constexpr const char* kScript = "400 shot menu.png\n400 touch began 37 447\n402 touch ended 37 447\n"
                                "500 shot more.png\n501 end\n";

struct Ended {
    ZrTest::ChildEnd end;
    std::string log;
};

// Runs the program headless through the shared child runner, on two cores
// and under the two-core address-space limit where the sanitizer's
// reservations allow one.
ZrTest::ChildEnd RunProgram(const std::string& home, const std::string& bundle, const std::string& shots) {
    ZrTest::ChildSetup setup;
    setup.args = {ZR_PROGRAM, "--headless", "--home", home, "--bundle", bundle};
    setup.args.insert(setup.args.end(), {"--script", shots + "/script.txt", "--shots", shots});
    setup.out = setup.err = ZrTest::ChildStream::DevNull;
    setup.cores = 2;
    if (!ZrTest::kAddressSanitizer) setup.addressSpaceBytes = ZrTest::kTwoCoresMiB << 20;
    ZrTest::ChildEnd end = ZrTest::RunChild(setup);
    EXPECT_TRUE(end.started) << end.startError;
    return end;
}

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FeedUpdateLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!DynamicContent::PlainHttpToLoopbackAllowed())
            GTEST_SKIP() << "a release build takes no content from the local server (http)";
        fs::copy(ZR_GAME_BUNDLE_DIR, mBundle.Path(), fs::copy_options::recursive);
        mBundle.WriteFile("properties/content.xml",
                          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Properties>\n  <String "
                          "id=\"ContentUpdateSitePrefix\">" +
                              mServer.BaseAddress() + "</String>\n</Properties>\n");
        mPlatform.Settings().documentsDir = mHome.Path() + "/";
        mPlatform.Settings().resourceDir = mBundle.Path() + "/";
        DynamicContent::SetContentFetcher(&mFetcher);
    }
    void TearDown() override { DynamicContent::SetContentFetcher(nullptr); }

    std::string Live(const std::string& name) const { return mHome / ("net_content/" + name); }
    std::string Staged(const std::string& name) const { return mHome / ("tmpcontent/net_content/" + name); }

    // Publishes the next version, whose package turns the live feed into
    // `feed`, and has the game's update driver stage it, as a check a day
    // after the last install would.
    void StageFeed(int version, const std::string& feed) {
        const std::string from = "1.0.0." + std::to_string(version - 1);
        const std::string latest = "1.0.0." + std::to_string(version) + ",24\n";
        const std::string folder = "/Dududuziz2/" + from + "/en-us/";
        mServer.Serve("/Dududuziz2/latest.txt", latest);
        mServer.Serve(folder + "manifest.xml",
                      "<Manifest><URI>" + mServer.BaseAddress() + folder + "update.pca</URI></Manifest>");
        mServer.Serve(folder + "update.pca",
                      ZrTest::MakePackageFor({{u"more_games.xml", FileText(Live("more_games.xml"))}},
                                             {{ZrTest::Change::Replace, u"more_games.xml", feed}}));
        const fs::path current = mHome / "moregames/current.txt";
        if (fs::exists(current))
            fs::last_write_time(current, fs::file_time_type::clock::now() - std::chrono::hours(48));
        DynamicContent::ContentUpdateDriver driver;
        driver.CheckForUpdates(mServer.BaseAddress(), "Dududuziz2", "en-us");
        driver.WaitForUpdateThread();
        ASSERT_EQ(FileText(Staged("more_games.xml")), feed) << "the update was not staged";
    }

    // One start on what is installed and staged; checks what every start
    // must show, and returns how it ended.
    Ended Start(const char* what) {
        SCOPED_TRACE(what);
        ZrTest::TempDir shots;
        shots.WriteFile("script.txt", kScript);
        Ended ended{RunProgram(mHome.Path(), mBundle.Path(), shots.Path()), ""};
        ended.log = mHome.ReadFile("L1_QokLog.txt");
        EXPECT_EQ(ended.end.signal, 0);
        EXPECT_EQ(ended.end.exitCode, 0) << "the log ends: "
                                     << ended.log.substr(ended.log.size() - std::min<size_t>(ended.log.size(), 2000));
        EXPECT_TRUE(shots.Exists("menu.png")) << "the main menu was not drawn";
        EXPECT_EQ(CountOf(ended.log, "STATE CHANGE : 2->27"), 1u) << "the more-games screen did not open";
        EXPECT_TRUE(shots.Exists("more.png"));
        if (mUsualKiB > 0) {
            EXPECT_LT(ended.end.maxResidentKiB, mUsualKiB + kNearUsualKiB) << "a stock start: " << mUsualKiB << " KiB";
        }
        return ended;
    }

    ZrTest::TempDir mHome, mBundle;
    ZrTest::FakeContentServer mServer;
    Nuzo::CurlContentFetcher mFetcher;
    ZrTest::SettingsOnlyPlatform mPlatform;
    long mUsualKiB = 0;
};

std::string FeedOfRows(int rows) {
    std::string feed = "<moregames><lexText>Many games</lexText>\n";
    for (int row = 0; row < rows; ++row)
        feed +=
            "<entry image=\"banner_starfold.png\" link=\"http://127.0.0.1:8787/store/" + std::to_string(row) + "\"/>\n";
    return feed + "</moregames>\n";
}

TEST_F(FeedUpdateLimitsTest, EachStartAfterAnInstallReachesTheMenuAndOpensMoreGamesInUsualMemory) {
    // The first start makes the live content the stock copy; no update is
    // published yet.
    mUsualKiB = Start("the stock content").end.maxResidentKiB;
    const std::string stockFeed = FileText(Live("more_games.xml"));

    const std::string longFeed = "<moregames><lexText>" + std::string(16 << 20, 'a') + "</lexText></moregames>\n";
    StageFeed(1, longFeed);
    const Ended longText = Start("a feed with a text of 16 MiB");
    EXPECT_EQ(fs::file_size(Live("more_games.xml")), longFeed.size()) << "the feed was installed";
    const std::string tooLarge = "too large: " + std::to_string(longFeed.size()) + " bytes, at most 262144";
    EXPECT_EQ(CountOf(longText.log, "more_games.xml: " + tooLarge), 1u) << longText.log;

    StageFeed(2, FeedOfRows(2000));
    const Ended manyRows = Start("a feed of 2,000 rows");
    EXPECT_EQ(CountOf(manyRows.log, "more games: the feed is cut short at 32 rows"), 1u) << manyRows.log;

    // The stock feed again, its banner padded in the staged content.
    StageFeed(3, stockFeed);
    fs::resize_file(Staged("banner_starfold.png"), uintmax_t{2} << 30);
    const Ended paddedBanner = Start("a banner padded to 2 GiB");
    EXPECT_EQ(fs::file_size(Live("banner_starfold.png")), uintmax_t{2} << 30) << "the banner was installed";
    EXPECT_EQ(CountOf(paddedBanner.log, "banner_starfold.png: too large: 2147483648 bytes, at most 34603008"), 1u)
        << paddedBanner.log;
}

} // namespace
