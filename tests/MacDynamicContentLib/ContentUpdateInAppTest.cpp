// The content update inside the real game on the headless platform, with a
// bundle whose "ContentUpdateSitePrefix" names the local content server: an
// update staged in one run is installed by the next, which raises the
// new-content hint; and quitting during a slow download does not wait for it.
// A bundle with an empty prefix (the stock one) says plainly in the log that
// updates are off; one without the property names it as missing.

#include "Common/AtomicFile.h"
#include "MacDynamicContentLib/ContentUpdateDriver.h"
#include "platform/download/CurlContentFetcher.h"
#include "source/profile/Profile.h"
#include "tests/DiffArcLib/PackageWriter.h"
#include "tests/fakes/content/FakeContentServer.h"
#include "tests/source/app/GameAppFixture.h"
#include "tests/support/WaitFor.h"

#include <filesystem>

namespace {

constexpr int kNewContentHint = 9;

class ContentUpdateInAppTest : public ZrTest::GameAppFixture {
protected:
    void SetUp() override {
        if (!DynamicContent::PlainHttpToLoopbackAllowed())
            GTEST_SKIP() << "a release build takes no content from the local server (http)";
        std::filesystem::copy(ZrTest::GeneratedBundleDir(), mBundle.Path(), std::filesystem::copy_options::recursive);
        const std::string properties = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Properties>\n"
                                       "  <String id=\"ContentUpdateSitePrefix\">" + mServer.BaseAddress() +
                                       "</String>\n</Properties>\n";
        mBundle.WriteFile("properties/content.xml", properties);
        InstallPlatform(mBundle.Path() + "/");
        DynamicContent::SetContentFetcher(&mFetcher);
    }
    void TearDown() override {
        GameAppFixture::TearDown();
        DynamicContent::SetContentFetcher(nullptr);
    }
    Nuzo::ZorORAre& LaunchAndLoad() {
        Nuzo::ZorORAre& app = Launched();
        EXPECT_TRUE(RunUntilLoaded(app));
        return app;
    }
    void Quit() {
        Nuzo::AppExit();
        mLaunched = false;
    }
    bool Requested(const std::string& path) const {
        const std::vector<std::string> requests = mServer.Requests();
        return std::find(requests.begin(), requests.end(), path) != requests.end();
    }

    ZrTest::TempDir mBundle;
    ZrTest::FakeContentServer mServer;
    Nuzo::CurlContentFetcher mFetcher;
};

TEST_F(ContentUpdateInAppTest, AnUpdateStagedInOneRunIsInstalledByTheNextWithItsHint) {
    mServer.Serve("/Dududuziz2/latest.txt", "1.0.0.1,24\n");
    mServer.Serve("/Dududuziz2/1.0.0.0/en-us/manifest.xml",
                  "<Manifest><URI>" + mServer.BaseAddress() + "/Dududuziz2/1.0.0.0/en-us/update.pca</URI></Manifest>");
    mServer.Serve("/Dududuziz2/1.0.0.0/en-us/update.pca",
                  ZrTest::MakePackageFor({}, {{ZrTest::Change::Add, u"more_games.xml", "<MoreGames/>"}}));

    Nuzo::ZorORAre& first = LaunchAndLoad();
    EXPECT_FALSE(first.mProfile->WantsHint(kNewContentHint));
    first.mContentUpdateDriver->WaitForUpdateThread();
    // The live folder starts as the bundle's stock content; the update is staged, not yet installed.
    EXPECT_NE(mHome.ReadFile("net_content/more_games.xml"), "<MoreGames/>") << "staged, not yet installed";
    Quit();

    Nuzo::ZorORAre& second = LaunchAndLoad();
    EXPECT_TRUE(second.mContentUpdateDriver->UpdateWasInstalled());
    EXPECT_TRUE(second.mProfile->WantsHint(kNewContentHint));
    EXPECT_EQ(mHome.ReadFile("net_content/more_games.xml"), "<MoreGames/>");
    EXPECT_EQ(mHome.ReadFile("moregames/current.txt"), "1.0.0.1,24\n");
}

TEST_F(ContentUpdateInAppTest, QuittingDuringASlowDownloadDoesNotWaitForIt) {
    // The server answers after 45 s, far past anything but a hang and within
    // the game's own minute for a request: a quit that waited for the
    // download would end after the answer.
    mServer.ServeSlowly("/Dududuziz2/latest.txt", "2.0,24\n", 45000);
    LaunchAndLoad();
    ASSERT_TRUE(ZrTest::WaitUntil([&] { return Requested("/Dududuziz2/latest.txt"); }));
    Quit();
    EXPECT_TRUE(mServer.Answered().empty()) << "the game quit before the server answered";
    EXPECT_FALSE(mHome.Exists("tmpcontent/latest.txt"));
}

class ContentUpdateOffTest : public ZrTest::GameAppFixture {};

TEST_F(ContentUpdateOffTest, TheLogSaysWhyNoUpdateIsChecked) {
    struct Row {
        const char* name;
        const char* properties; // what "properties/content.xml" holds inside <Properties>
        const char* logged;
        const char* notLogged;
    };
    const Row rows[] = {
        {"an empty site", "<String id=\"ContentUpdateSitePrefix\"></String>",
         "Content Update: no update site is set; updates are off.", "Failed to find property"},
        {"no site at all", "", "Content Update: Failed to find property 'ContentUpdateSitePrefix'.", "updates are off"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ZrTest::TempDir bundle;
        std::filesystem::copy(ZrTest::GeneratedBundleDir(), bundle.Path(), std::filesystem::copy_options::recursive);
        bundle.WriteFile("properties/content.xml",
                         std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Properties>") + row.properties +
                             "</Properties>\n");
        mPlatform.reset();
        InstallPlatform(bundle.Path() + "/");
        Nuzo::ZorORAre& app = Launched();
        ASSERT_TRUE(RunUntilLoaded(app));
        Nuzo::AppExit();
        mLaunched = false;
        const std::string log = mHome.ReadFile("L1_QokLog.txt");
        EXPECT_NE(log.find(row.logged), std::string::npos);
        EXPECT_EQ(log.find(row.notLogged), std::string::npos);
        EXPECT_EQ(log.find("Content Update: URL="), std::string::npos) << "no check starts";
    }
}

} // namespace
