// The more-games feed and screen: what the feed reader keeps of fixtures
// (three entries, a missing link, an inner tag, hostile image names, a cut
// file), and the screen in the real application with a downloaded feed: its
// rows, a tap that opens a link through the real URL opener, a hostile link
// the opener refuses, and a touch that becomes a scroll and opens nothing.

#include "Common/RegularFile.h"
#include "MacDynamicContentLib/ContentUpdateDriver.h"
#include "NuzoAppFramework/images/ImageFileLoader.h"
#include "NuzoAppFramework/text/XMLParser.h"
#include "NuzoAppFramework/widgets/ScrollWidget.h"
#include "platform/sdl/UrlOpener.h"
#include "source/interface/MakerAddresses.h"
#include "source/screens/MoreGamesDialog.h"
#include "source/screens/MoreGamesFeed.h"
#include "source/screens/MoreGamesListWidget.h"
#include "tests/ImageLib/ImageFileBuilders.h"
#include "tests/source/interface/TextContrast.h"
#include "tests/source/screens/ScreenTestSupport.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/SettingsOnlyPlatform.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Nuzo::MoreGamesDialog;
using Nuzo::MoreGamesFeed;
using Nuzo::ZorORAre;

MoreGamesFeed Read(const std::wstring& xml) {
    Nuzo::XMLParser parser;
    MoreGamesFeed::Bound(parser);
    parser.SetStringSource(xml);
    MoreGamesFeed feed;
    feed.Read(parser);
    return feed;
}

std::vector<std::string> Images(const MoreGamesFeed& feed) {
    std::vector<std::string> images;
    for (const auto& entry : feed.entries) images.push_back(entry.image);
    return images;
}

TEST(MoreGamesFeedTest, TheReaderKeepsWhatAFeedSaysAndRefusesWhatCouldLeaveItsFolder) {
    std::wstring manyEntries = L"<feed>";
    std::vector<std::string> firstRows;
    for (int i = 0; i < 40; ++i) {
        const std::string image = "b" + std::to_string(i) + ".png";
        manyEntries +=
            L"<entry image=\"" + std::wstring(image.begin(), image.end()) + L"\" link=\"https://x.example\"/>";
        if (i < 32) firstRows.push_back(image);
    }
    manyEntries += L"<lexText>after them</lexText></feed>";
    auto withText = [](std::size_t length) {
        return L"<feed><entry image=\"a.png\" link=\"https://x.example/a\"/><lexText>" + std::wstring(length, L'x') +
               L"</lexText><entry image=\"b.png\" link=\"https://x.example/b\"/></feed>";
    };
    const std::wstring longestText(MoreGamesFeed::kMaxItemLength, L'x');
    struct Case {
        const char* what;
        std::wstring xml;
        std::vector<std::string> images;
        std::wstring intro;
    } cases[] = {
        {"three entries and a text",
         L"<feed><lexText>Try these</lexText><entry image=\"a.png\" link=\"https://x.example/a\"/>"
         L"<entry image=\"b.png\" link=\"https://x.example/b\"/><entry image=\"c.png\" link=\"http://x.example/c\"/>"
         L"</feed>",
         {"a.png", "b.png", "c.png"}, L"Try these"},
        {"a missing link and an empty image",
         L"<feed><entry image=\"a.png\"/><entry image=\"\" link=\"https://x.example\"/>"
         L"<entry image=\"d.png\" link=\"https://x.example/d\"/></feed>",
         {"d.png"}, L""},
        {"text split by an inner tag keeps its last piece",
         L"<feed><lexText>Hello <b>bold</b> world</lexText></feed>", {}, L"world"},
        {"a later text replaces an earlier one", L"<f><lexText>one</lexText><lexText>two</lexText></f>", {}, L"two"},
        {"image names that leave the folder",
         L"<feed><entry image=\"../../profile.dat\" link=\"https://x.example\"/>"
         L"<entry image=\"sub/a.png\" link=\"https://x.example\"/><entry image=\"a\\b.png\" link=\"https://x.example\"/>"
         L"<entry image=\"..\" link=\"https://x.example\"/><entry image=\"ok.png\" link=\"https://x.example\"/></feed>",
         {"ok.png"}, L""},
        {"a cut file keeps what came before the break",
         L"<feed><lexText>kept</lexText><entry image=\"a.png\" link=\"https://x.example/a\"/><entry image=", {"a.png"},
         L"kept"},
        {"rows past 32 are left out, and the text after them read", manyEntries, firstRows, L"after them"},
        {"a text at the bound", withText(MoreGamesFeed::kMaxItemLength), {"a.png", "b.png"}, longestText},
        {"a text past it ends the reading", withText(MoreGamesFeed::kMaxItemLength + 1), {"a.png"}, L""},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        const MoreGamesFeed feed = Read(c.xml);
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_EQ(Images(feed), c.images) << c.what;
        EXPECT_EQ(feed.introText, c.intro) << c.what;
        EXPECT_EQ(said.find("the feed is cut short at 32 rows") != std::string::npos, c.xml == manyEntries) << said;
        EXPECT_EQ(said.find("cut short"), said.rfind("cut short")) << "one line: " << said;
    }
}

class MoreGamesTest : public ZrTest::ScreenFixture {
protected:
    // A downloaded feed in the Documents folder: the bundle's banners under
    // their own names, one entry with a hostile link, one with a hostile
    // image name.
    void SetUp() override {
        ScreenFixture::SetUp();
        const fs::path folder = fs::path(mHome.Path()) / "net_content";
        fs::create_directories(folder);
        const fs::path stock = fs::path(ZrTest::GeneratedBundleDir()) / "net_content";
        for (const char* name : {"banner_lantern_drift.png", "banner_pebble_garden.png", "banner_starfold.png"})
            fs::copy_file(stock / name, folder / name);
        std::ofstream(folder / "more_games.xml")
            << "<moregames><lexText>Fresh from the update</lexText>"
               "<entry image=\"banner_lantern_drift.png\" link=\"https://www.quokka-games.example/one\"/>"
               "<entry image=\"banner_pebble_garden.png\" link=\"javascript:alert(1)\"/>"
               "<entry image=\"../net_content/banner_starfold.png\" link=\"https://www.quokka-games.example/x\"/>"
               "<entry image=\"banner_starfold.png\" link=\"https://www.quokka-games.example/three\"/>"
               "<entry image=\"banner_lantern_drift.png\" link=\"https://www.quokka-games.example/four\"/>"
               "</moregames>";
        mOpenerDir.WriteFile("opener", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$(dirname \"$0\")/opened\"\n");
        chmod((mOpenerDir / std::string("opener")).c_str(), 0755);
    }
    std::string Opened() const {
        std::ifstream in(mOpenerDir / std::string("opened"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static MoreGamesDialog& MoreGames(ZorORAre& app) {
        return *dynamic_cast<MoreGamesDialog*>(app.mInterfaceWidgets[ZorORAre::SLOT_MORE_GAMES]);
    }

    ZrTest::TempDir mOpenerDir;
};

// The first start copies the bundle's stock content into the Documents
// folder: each file is held to its kind's limit before a byte is copied (a
// 2 GiB sparse banner, a feed one byte past its limit: neither is copied,
// each said once), and a copy takes no more blocks than its file holds.
TEST(MoreGamesStockCopyTest, EachFileIsHeldToItsKindsLimitAndAHoleStaysAHole) {
    ZrTest::TempDir home, bundle;
    ZrTest::SettingsOnlyPlatform platform;
    platform.Settings().documentsDir = home.Path() + "/";
    platform.Settings().resourceDir = bundle.Path() + "/";
    const std::string stock = bundle.Path() + "/net_content/";
    fs::create_directories(stock);
    const uint64_t pictureLimit = ImageLib::MaxPictureFileBytes(Nuzo::kOutsidePictureMaxPixels);
    const struct {
        const char* name;
        uint64_t size; // a sparse file of this size after its first bytes
        bool copied;
    } files[] = {
        {"banner_huge.png", uint64_t{2} << 30, false},
        {"more_games.xml", MoreGamesFeed::kMaxFileBytes + 1, false},
        {"banner_hollow.png", uint64_t{4} << 20, true},
        {"banner_small.png", 0, true},
    };
    for (const auto& file : files) {
        const std::string path = stock + file.name;
        bundle.WriteFile(std::string("net_content/") + file.name, std::string("first bytes of ") + file.name);
        if (file.size != 0) fs::resize_file(path, file.size);
    }
    std::vector<std::string> said;
    NuzoCommon::SetOversizeLog([&said](const std::string& line) { said.push_back(line); });
    {
        Nuzo::ContentUpdateDriver driver;
        driver.ApplyUpdates(MoreGamesFeed::ContentFileLimit);
    }
    NuzoCommon::SetOversizeLog(nullptr);

    std::sort(said.begin(), said.end()); // in the folder's order
    EXPECT_EQ(said, (std::vector<std::string>{
                        stock + "banner_huge.png: too large: 2147483648 bytes, at most " + std::to_string(pictureLimit),
                        stock + "more_games.xml: too large: 262145 bytes, at most 262144"}));
    const std::string live = home.Path() + "/net_content/";
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        ASSERT_EQ(fs::exists(live + file.name), file.copied);
        if (!file.copied) continue;
        EXPECT_TRUE(home.ReadFile(std::string("net_content/") + file.name) ==
                    bundle.ReadFile(std::string("net_content/") + file.name));
        struct stat source {}, copy {};
        ASSERT_EQ(::stat((stock + file.name).c_str(), &source), 0);
        ASSERT_EQ(::stat((live + file.name).c_str(), &copy), 0);
        EXPECT_LE(copy.st_blocks, source.st_blocks) << "no more blocks than the file holds";
    }
}

TEST_F(MoreGamesTest, ADownloadedFeedGivesItsRowsATapOpensALinkAndAScrollOpensNothing) {
    ZorORAre& app = Loaded();
    MoreGamesDialog& screen = MoreGames(app);
    // The opener is waited for to its end, so its line is written when the
    // tap returns, however slowly a loaded machine starts it.
    Nuzo::UrlOpener opener(mOpenerDir / std::string("opener"),
                           std::chrono::duration_cast<std::chrono::milliseconds>(ZrTest::kHangLimit));
    screen.mOpenUrl = [&opener](const std::string& url) { return opener.Open(url); };
    EXPECT_EQ(screen.mIntroText, L"Fresh from the update");
    ASSERT_EQ(screen.mList->RowCount(), 4) << "the entry with a path for a name is left out";
    for (int row = 0; row < 4; ++row) EXPECT_EQ(screen.mList->GetRow(row).y, 100 * row);
    EXPECT_EQ(screen.mList->mHeight, 400) << "as tall as its rows, taller than the view: it scrolls";

    Goto(app, Nuzo::kStateMoreGames);
    EXPECT_EQ(Golden(Shot(), "more_games.png"), "");
    const float left = static_cast<float>(screen.mScroll->mX + 160);
    auto rowY = [&](int row) { return static_cast<float>(screen.mScroll->mY + screen.mList->mY + 100 * row + 50); };
    Touch(app, left, rowY(0));
    EXPECT_EQ(Opened(), "https://www.quokka-games.example/one\n") << "one argument, the link";
    Touch(app, left, rowY(1));
    EXPECT_EQ(Opened(), "https://www.quokka-games.example/one\n") << "the opener refuses a script link";
    Drag(app, left, rowY(2), left, rowY(2) - 8.0f);
    EXPECT_EQ(Opened(), "https://www.quokka-games.example/one\n") << "a touch that scrolls opens nothing";
    EXPECT_EQ(screen.mList->mHighlightRow, -1);

    screen.ButtonDepress(MoreGamesDialog::kBackId);
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateMainMenu);
}

// A downloaded feed past the screen's bounds: a file too large to read gives
// way to the bundle's stock feed; banners past their budget of pixels end
// the list before the one that would pass it. Each is said once in the log.
TEST_F(MoreGamesTest, AFeedPastItsBoundsGivesWayToTheBundlesOrIsCutShort) {
    const fs::path folder = fs::path(mHome.Path()) / "net_content";
    struct Case {
        const char* what;
        std::function<void()> plant;
        int rows;
        std::string said;
    };
    const Case cases[] = {
        {"a feed file past its size",
         [&] { ZrTest::MakeSparseFile(folder / "more_games.xml", MoreGamesFeed::kMaxFileBytes + 1); }, 3,
         (folder / "more_games.xml").string() + ": too large: 262145 bytes, at most 262144"},
        {"banners past their pixels",
         [&] {
             std::ofstream(folder / "banner_wide.png", std::ios::binary) << ZrTest::OneBitGreyPngBytes(2048, 2048);
             std::ofstream(folder / "more_games.xml")
                 << "<moregames><entry image=\"banner_starfold.png\" link=\"https://www.quokka-games.example/1\"/>"
                    "<entry image=\"banner_wide.png\" link=\"https://www.quokka-games.example/2\"/>"
                    "<entry image=\"banner_starfold.png\" link=\"https://www.quokka-games.example/3\"/></moregames>";
         },
         1,
         "more games: the feed is cut short at the banner " + (folder / "banner_wide.png").string() +
             ": the banners would pass 4194304 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant();
        ZorORAre& app = Loaded();
        EXPECT_EQ(MoreGames(app).mList->RowCount(), c.rows);
        Nuzo::AppExit();
        mLaunched = false;
        mPlatform.reset();
        InstallPlatform(ZrTest::GeneratedBundleDir());
        const std::string log = mHome.ReadFile("L1_QokLog.txt");
        EXPECT_NE(log.find(c.said), std::string::npos) << log;
        EXPECT_EQ(log.find(c.said), log.rfind(c.said)) << "said once";
    }
}

TEST_F(MoreGamesTest, WithoutADownloadTheStockFeedOfTheBundleShows) {
    fs::remove_all(fs::path(mHome.Path()) / "net_content");
    ZorORAre& app = Loaded();
    MoreGamesDialog& screen = MoreGames(app);
    EXPECT_EQ(screen.mList->RowCount(), 3);
    EXPECT_FALSE(screen.mIntroText.empty());
    // The stock games have no pages of their own: each row opens the
    // maker's store page.
    for (int row = 0; row < screen.mList->RowCount(); ++row)
        EXPECT_EQ(screen.mList->GetLinkForRow(row), Nuzo::kStorePageAddress);

    // Each game's white title reads on its banner, under the frame the list
    // lays over the row; a held row shows its frame at full strength.
    Goto(app, Nuzo::kStateMoreGames);
    const Nuzo::CapturedFrame frame = Shot();
    auto rowTop = [&](int row) { return screen.mScroll->mY + screen.mList->mY + 100 * row; };
    for (int row = 0; row < screen.mList->RowCount(); ++row)
        EXPECT_GE(ZrTest::WhiteTextContrast(frame, 96, rowTop(row) + 26, 290, rowTop(row) + 50),
                  ZrTest::kLegibleContrast)
            << "the title of row " << row;
    const int rimY = rowTop(0) + 2;
    const int restingRim = Brightness(frame, 160, rimY);
    screen.mList->mHighlightRow = 0;
    EXPECT_GT(Brightness(Shot(), 160, rimY), restingRim + 60) << "the held row's frame lights up";
    screen.mList->mHighlightRow = -1;
}

} // namespace
