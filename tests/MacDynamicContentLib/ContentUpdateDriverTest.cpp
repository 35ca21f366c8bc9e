// The update driver's runs against the local content server, on real
// folders: each test is one or two starts of the program, each start an
// ApplyUpdates and a check, as the game makes them.

#include "MacDynamicContentLib/ContentUpdateDriver.h"
#include "platform/download/CurlContentFetcher.h"
#include "tests/MacDynamicContentLib/ContentSite.h"
#include "tests/platform/main/GuardedDocumentsFolder.h"
#include "tests/support/SettingsOnlyPlatform.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <sys/time.h>

namespace {

using DynamicContent::ContentUpdateDriver;
using ZrTest::Change;
using ZrTest::FolderSnapshot;

const FolderSnapshot kStock = {{"a.txt", "stock a"}, {"feed/", ""}, {"feed/more_games.xml", "<games/>"}};
// The stock files here are small: a limit far above them all.
uint64_t StockFileLimit(const std::string&) { return uint64_t{1} << 20; }
const std::vector<ZrTest::FileVersion> kStockFiles = {{u"a.txt", "stock a"}, {u"feed/more_games.xml", "<games/>"}};

class ContentUpdateDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!DynamicContent::PlainHttpToLoopbackAllowed())
            GTEST_SKIP() << "a release build takes no content from the local server (http)";
        mPlatform.Settings().documentsDir = mSite.Home();
        mPlatform.Settings().resourceDir = mSite.Bundle();
        DynamicContent::SetContentFetcher(&mFetcher);
        mSite.LayOut(mSite.Stock(), kStock);
    }
    void TearDown() override { DynamicContent::SetContentFetcher(nullptr); }

    // One start: ApplyUpdates, then the check, waited for. True when an
    // update was installed.
    bool Start() {
        ContentUpdateDriver driver;
        driver.ApplyUpdates(StockFileLimit);
        driver.CheckForUpdates(mSite.Prefix(), "Product", "en-us");
        driver.WaitForUpdateThread();
        return driver.UpdateWasInstalled();
    }
    void AgeCurrentFile(long seconds) {
        const time_t then = std::time(nullptr) - seconds;
        const struct timeval times[2] = {{then, 0}, {then, 0}};
        ASSERT_EQ(::utimes(mSite.CurrentFile().c_str(), times), 0);
    }
    std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    size_t RequestsFor(const std::string& path) {
        const std::vector<std::string> requests = mSite.server.Requests();
        return static_cast<size_t>(std::count(requests.begin(), requests.end(), path));
    }

    ZrTest::SettingsOnlyPlatform mPlatform;
    Nuzo::CurlContentFetcher mFetcher;
    ZrTest::ContentSite mSite;
};

TEST_F(ContentUpdateDriverTest, FirstStartTakesTheStockContentAndChecksAtOnce) {
    mSite.PublishLatest("1.0.0.0,48\n");
    EXPECT_FALSE(Start());
    EXPECT_EQ(ZrTest::SnapshotOf(mSite.Live()), kStock);
    EXPECT_EQ(RequestsFor("/Product/latest.txt"), 1u);
    EXPECT_EQ(Read(mSite.CurrentFile()), "1.0.0.0,48\n") << "not newer: the version stays, the interval renews";

    // The next start is inside the interval: no request.
    EXPECT_FALSE(Start());
    EXPECT_EQ(RequestsFor("/Product/latest.txt"), 1u);
}

TEST_F(ContentUpdateDriverTest, AnOlderServerNeverLowersTheRecordedVersion) {
    ASSERT_FALSE(Start()); // no server file yet: nothing changes
    std::ofstream(mSite.CurrentFile()) << "1.0.0.5,24\n";
    AgeCurrentFile(25 * 3600);
    mSite.PublishLatest("1.0.0.3,12\n");
    EXPECT_FALSE(Start());
    EXPECT_EQ(Read(mSite.CurrentFile()), "1.0.0.5,12\n");
    EXPECT_EQ(RequestsFor("/Product/1.0.0.5/en-us/manifest.xml"), 0u);
}

TEST_F(ContentUpdateDriverTest, AVersionPackageIsStagedThenInstalledAtTheNextStart) {
    mSite.PublishLatest("1.0.0.1,24\n");
    mSite.PublishPackage("1.0.0.0", ZrTest::MakePackageFor(kStockFiles, {{Change::Remove, u"a.txt", ""},
                                                                         {Change::Add, u"sub/deep/b.txt", "b"},
                                                                         {Change::Replace, u"feed/more_games.xml", "<games n='2'/>"}}));
    EXPECT_FALSE(Start());
    EXPECT_EQ(ZrTest::SnapshotOf(mSite.Live()), kStock) << "the update thread never touches the live folder";
    const FolderSnapshot updated = {{"feed/", ""}, {"feed/more_games.xml", "<games n='2'/>"}, {"sub/", ""},
                                    {"sub/deep/", ""}, {"sub/deep/b.txt", "b"}};
    EXPECT_EQ(ZrTest::SnapshotOf(mSite.Staging()), updated);

    mSite.PublishLatest("1.0.0.1,24\n");
    EXPECT_TRUE(Start());
    EXPECT_EQ(ZrTest::SnapshotOf(mSite.Live()), updated) << "the deleted file is gone";
    EXPECT_EQ(Read(mSite.CurrentFile()), "1.0.0.1,24\n");
    EXPECT_FALSE(std::filesystem::exists(mSite.Staging()));
}

TEST_F(ContentUpdateDriverTest, AFailedVersionPackageFallsBackToTheGlobalOne) {
    mSite.PublishLatest("2.0,24\n");
    // Expects content the live folder does not hold.
    mSite.PublishPackage("1.0.0.0", ZrTest::MakePackageFor({{u"a.txt", "other"}}, {{Change::Replace, u"a.txt", "x"}}));
    mSite.PublishPackage("global", ZrTest::MakePackageFor({}, {{Change::Add, u"all.txt", "everything"}}));
    EXPECT_FALSE(Start());
    EXPECT_TRUE(Start());
    EXPECT_EQ(ZrTest::SnapshotOf(mSite.Live()), (FolderSnapshot{{"all.txt", "everything"}}));
    EXPECT_EQ(Read(mSite.CurrentFile()), "2.0,24\n");
}

TEST_F(ContentUpdateDriverTest, WhenBothPackagesFailTheNextStartResetsToStock) {
    Start();
    const FolderSnapshot updated = {{"a.txt", "updated a"}, {"added.txt", "from an update"}};
    mSite.LayOut(mSite.Live(), updated);
    std::ofstream(mSite.CurrentFile()) << "1.0.0.2,24\n";
    AgeCurrentFile(25 * 3600);
    mSite.PublishLatest("1.0.0.3,24\n");
    mSite.PublishPackage("1.0.0.2", "not a package");
    mSite.PublishPackage("global", "DIFFARCH not a package either");
    EXPECT_FALSE(Start());
    EXPECT_EQ(RequestsFor("/Product/global/en-us/update.pca"), 1u);
    EXPECT_EQ(ZrTest::SnapshotOf(mSite.Live()), updated) << "the reset waits for the next start";
    EXPECT_FALSE(std::filesystem::exists(mSite.CurrentFile()));

    mSite.server.Remove("/Product/latest.txt");
    EXPECT_FALSE(Start());
    EXPECT_EQ(ZrTest::SnapshotOf(mSite.Live()), kStock) << "files added by updates are gone too";
}

TEST_F(ContentUpdateDriverTest, AStagingFolderWithoutItsMarkIsDiscarded) {
    Start();
    // What an apply cut short by the end of the program leaves: a staging
    // folder with sub-folders and no completion mark.
    mSite.LayOut(mSite.Staging(), {{"half/", ""}, {"half/written.txt", "partial"}, {"a.txt", "partial"}});
    EXPECT_FALSE(Start());
    EXPECT_EQ(ZrTest::SnapshotOf(mSite.Live()), kStock);
    EXPECT_FALSE(std::filesystem::exists(mSite.Staging()));
}

// The Documents folder replaced under the game by one that another copy
// took since: the next start's update installs nothing there and fetches
// nothing into it (the game guards the folder as the program does).
TEST_F(ContentUpdateDriverTest, AFolderAnotherCopyTookInPlaceOfTheHeldOneGetsNothing) {
    mSite.PublishLatest("1.0.0.1,24\n");
    mSite.PublishPackage("1.0.0.0", ZrTest::MakePackageFor(kStockFiles, {{Change::Add, u"b.txt", "b"}}));
    EXPECT_FALSE(Start());
    ASSERT_TRUE(std::filesystem::exists(mSite.Staging()));
    ZrTest::GuardedDocumentsFolder home(mSite.Home());
    ASSERT_NO_FATAL_FAILURE(home.ReplaceByAnotherCopys());
    const FolderSnapshot before = ZrTest::SnapshotOf(mSite.Home());
    const size_t checks = RequestsFor("/Product/latest.txt");

    EXPECT_FALSE(Start());
    EXPECT_EQ(ZrTest::SnapshotOf(mSite.Home()), before);
    EXPECT_EQ(RequestsFor("/Product/latest.txt"), checks);
}

TEST_F(ContentUpdateDriverTest, DestroyingTheDriverDuringASlowDownloadDoesNotWaitForIt) {
    // The server answers only once a wait would be called a hang, and the
    // driver's own limit is longer still: a driver whose end waited for the
    // download would end after the answer.
    const long answerAfter = std::chrono::milliseconds(ZrTest::kHangLimit).count();
    mSite.server.ServeSlowly("/Product/latest.txt", "9.0,24\n", static_cast<int>(answerAfter));
    {
        ContentUpdateDriver driver;
        driver.SetRequestTimeout(2 * answerAfter);
        driver.ApplyUpdates(StockFileLimit);
        driver.CheckForUpdates(mSite.Prefix(), "Product", "en-us");
        ASSERT_TRUE(ZrTest::WaitUntil([&] { return RequestsFor("/Product/latest.txt") > 0; }));
    }
    EXPECT_TRUE(mSite.server.Answered().empty()) << "the driver ended before the server answered";
    EXPECT_FALSE(std::filesystem::exists(mSite.Home() + "tmpcontent/latest.txt"));
    EXPECT_EQ(ZrTest::SnapshotOf(mSite.Live()), kStock);
}

TEST(ContentUpdateReleaseBuildTest, NothingIsAskedOfAPlainHttpServer) {
    if (DynamicContent::PlainHttpToLoopbackAllowed()) GTEST_SKIP() << "a developer build takes the local server";
    ZrTest::SettingsOnlyPlatform platform;
    ZrTest::ContentSite site;
    platform.Settings().documentsDir = site.Home();
    platform.Settings().resourceDir = site.Bundle();
    Nuzo::CurlContentFetcher fetcher;
    DynamicContent::SetContentFetcher(&fetcher);
    site.PublishLatest("9.0,24\n");
    {
        ContentUpdateDriver driver;
        driver.ApplyUpdates(StockFileLimit);
        driver.CheckForUpdates(site.Prefix(), "Product", "en-us");
        driver.WaitForUpdateThread();
    }
    DynamicContent::SetContentFetcher(nullptr);
    EXPECT_TRUE(site.server.Requests().empty());
}

} // namespace
