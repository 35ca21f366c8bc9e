// The downloader against the local content server through the real libcurl
// fetch: what arrives, what is refused, and what is left in the download
// folder when a download fails.

#include "MacDynamicContentLib/ContentDownloader.h"
#include "MacDynamicContentLib/ContentManifest.h"
#include "platform/download/CurlContentFetcher.h"
#include "tests/fakes/content/FakeContentServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using DynamicContent::ContentDownloader;

// Each test has its own fetcher, server and temporary folder. Download runs one download to its
// end, and the tests judge it by the result, the files in Folder() and the requests the server
// saw. The fixture does not make Folder(): tests that list it after a failure rely on the
// downloader having created it.
class ContentDownloaderTest : public ::testing::Test {
protected:
    static constexpr long kLastResortTimeOut = std::chrono::milliseconds(ZrTest::kHangLimit).count();

    void SetUp() override { DynamicContent::SetContentFetcher(&mFetcher); }
    // Takes the pointer back before mFetcher is destroyed with the fixture, since the setting
    // itself outlives the test.
    void TearDown() override { DynamicContent::SetContentFetcher(nullptr); }

    std::string Root() const { return mServer.BaseAddress() + "/P/"; }
    std::string Folder() const { return mTemp / "dl"; }

    // A download whose time-out, unless a test sets one, only a hang reaches.
    bool Download(const std::string& fileName, long timeoutMilliseconds = kLastResortTimeOut, bool plainHttpToLoopback = true) {
        DynamicContent::DownloadOptions options;
        // The root is wider than the base address given to Create: a manifest under 1.0/en-us/ may
        // also name files elsewhere under /P/, such as /P/extra/icons.dat.
        options.allowedRoot = Root();
        options.timeoutMilliseconds = timeoutMilliseconds;
        options.plainHttpToLoopback = plainHttpToLoopback;
        auto downloader = ContentDownloader::Create(Root() + "1.0/en-us/", fileName, Folder(), options);
        // No downloader counts as a failed download, so false alone does not tell a refusal before
        // the first request from a later failure. Tests that need to know look at Requests() too.
        if (!downloader) return false;
        downloader->updateContent();
        return downloader->isSucceeded();
    }
    // Sorted because directory_iterator gives names in no set order. A missing folder makes it
    // throw, which fails the test.
    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(Folder()))
            names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Manifest(const std::vector<std::string>& uris) {
        std::string text = "<?xml version=\"1.0\"?>\n<Manifest>\n";
        for (const std::string& uri : uris) text += "  <URI>" + uri + "</URI>\n";
        return text + "</Manifest>\n";
    }

    Nuzo::CurlContentFetcher mFetcher;
    ZrTest::FakeContentServer mServer;
    ZrTest::TempDir mTemp;
};

TEST_F(ContentDownloaderTest, AnIndexAndTheFilesItsManifestNamesArrive) {
    mServer.Serve("/P/1.0/en-us/latest.txt", "1.0.0.2,24\n");
    ASSERT_TRUE(Download("latest.txt"));
    EXPECT_EQ(mTemp.ReadFile("dl/latest.txt"), "1.0.0.2,24\n") << "no manifest: nothing more fetched";

    // The second address lies outside the base folder and is wrapped in white space that must not
    // become part of it. Files are stored under their last path segment: /P/extra/icons.dat
    // becomes dl/icons.dat.
    mServer.Serve("/P/1.0/en-us/manifest.xml",
                  Manifest({Root() + "1.0/en-us/update.pca", "\n   " + Root() + "extra/icons.dat  \n"}));
    // The length is given because the body holds a zero byte: from the literal alone the string
    // would end after DIFF, at 4 bytes instead of 6.
    mServer.Serve("/P/1.0/en-us/update.pca", std::string("DIFF\0\1", 6));
    mServer.Serve("/P/extra/icons.dat", "icons");
    ASSERT_TRUE(Download("manifest.xml"));
    EXPECT_EQ(mTemp.ReadFile("dl/update.pca"), std::string("DIFF\0\1", 6));
    EXPECT_EQ(mTemp.ReadFile("dl/icons.dat"), "icons");
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"icons.dat", "latest.txt", "manifest.xml", "update.pca"}))
        << "no temporary file stays";
}

TEST_F(ContentDownloaderTest, TwoAddressesWithOneLastSegmentFetchOneFile) {
    // Both addresses would be stored as dl/update.pca. The later one wins, and the earlier is
    // dropped before anything is asked for it, as the count of zero requests shows.
    mServer.Serve("/P/1.0/en-us/manifest.xml", Manifest({Root() + "a/update.pca", Root() + "b/update.pca"}));
    mServer.Serve("/P/a/update.pca", "first");
    mServer.Serve("/P/b/update.pca", "second");
    ASSERT_TRUE(Download("manifest.xml"));
    EXPECT_EQ(mTemp.ReadFile("dl/update.pca"), "second");
    const std::vector<std::string> requests = mServer.Requests();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "/P/a/update.pca"), 0);
}

TEST_F(ContentDownloaderTest, FailedResponsesFailTheDownload) {
    struct Case {
        const char* what;
        std::function<void()> serve;
    };
    const std::string path = "/P/1.0/en-us/update.pca";
    // Each case changes the answer for one path while the manifest naming it stays good, so it is
    // the second fetch that fails. The redirect's target is served normally below: a fetcher that
    // followed redirects would succeed, and the test would fail.
    const Case cases[] = {
        {"404", [&] { mServer.Remove(path); }},
        {"500", [&] { mServer.Serve(path, "oops", 500); }},
        {"204 is not 200", [&] { mServer.Serve(path, "", 204); }},
        {"a redirect, even to the same server", [&] { mServer.Redirect(path, Root() + "moved/update.pca"); }},
        {"a body shorter than declared", [&] { mServer.ServeCut(path, std::string(100000, 'p')); }},
    };
    mServer.Serve("/P/moved/update.pca", "moved");
    mServer.Serve("/P/1.0/en-us/manifest.xml", Manifest({Root() + "1.0/en-us/update.pca"}));
    for (const Case& c : cases) {
        // Clears what the case before stored, so the files listed afterwards come from this run
        // alone.
        std::filesystem::remove_all(Folder());
        c.serve();
        EXPECT_FALSE(Download("manifest.xml")) << c.what;
        EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"manifest.xml"}) << c.what;
    }
}

// The file asked for first, so that the short time-out can cut nothing else
// short on a busy machine; the server answers only once a wait would be
// called a hang, so a download that waited for it would end after the answer.
TEST_F(ContentDownloaderTest, AServerSlowerThanTheTimeOutFailsTheDownloadWithoutWaitingForIt) {
    const std::string path = "/P/1.0/en-us/update.pca";
    mServer.ServeSlowly(path, "late", static_cast<int>(std::chrono::milliseconds(ZrTest::kHangLimit).count()));
    EXPECT_FALSE(Download("update.pca", 500));
    EXPECT_TRUE(mServer.Answered().empty()) << "the download ended before the server answered";
    EXPECT_TRUE(FilesInFolder().empty()) << "no temporary file stays";
}

TEST_F(ContentDownloaderTest, ManifestsNamingRefusedAddressesFetchNothing) {
    const std::string foreign = "http://127.0.0.2:" + mServer.BaseAddress().substr(mServer.BaseAddress().rfind(':') + 1);
    const std::string refused[] = {
        foreign + "/P/update.pca",              // another host
        "https://example.invalid/P/update.pca", // outside the base address
        Root() + "../update.pca",
        Root() + "a%2F../update.pca",
        Root() + "a//update.pca",
        Root() + ".hidden",
        Root() + "up date.pca",
        Root(),
    };
    mServer.Serve("/P/update.pca", "package");
    for (const std::string& uri : refused) {
        std::filesystem::remove_all(Folder());
        // The good address comes first and is really served, so its absence from the folder shows
        // that one refused address spoils the whole manifest, not just its own entry.
        mServer.Serve("/P/1.0/en-us/manifest.xml", Manifest({Root() + "update.pca", uri}));
        EXPECT_FALSE(Download("manifest.xml")) << uri;
        EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"manifest.xml"}) << uri;
    }
    std::filesystem::remove_all(Folder());
    // The URI element is complete and its address good; only the root's closing tag does not
    // match. A reader that acted on addresses as it met them would fetch the package before
    // reaching the error.
    mServer.Serve("/P/1.0/en-us/manifest.xml", "<Manifest><URI>" + Root() + "update.pca</URI></Wrong>");
    EXPECT_FALSE(Download("manifest.xml")) << "a manifest that does not read cleanly";
    EXPECT_FALSE(mTemp.Exists("dl/update.pca"));
}

TEST_F(ContentDownloaderTest, AnIndexLargerThanAFewLinesIsRefused) {
    mServer.Serve("/P/1.0/en-us/latest.txt", std::string((1u << 20) + 1, '1'));
    EXPECT_FALSE(Download("latest.txt"));
    EXPECT_TRUE(FilesInFolder().empty()) << "nothing stored, no temporary file";
}

TEST_F(ContentDownloaderTest, OnlyADeveloperBuildFetchesPlainHttpFromThisMachine) {
    mServer.Serve("/P/1.0/en-us/latest.txt", "1.0.0.2,24\n");
    EXPECT_FALSE(Download("latest.txt", kLastResortTimeOut, false)) << "a release build";
    EXPECT_TRUE(mServer.Requests().empty()) << "nothing was asked of the server";
    // The fetch refuses it too, whoever asks.
    struct Discard : DynamicContent::FetchSink {
        // Accepts whatever arrives, so a failed fetch cannot be put down to the sink.
        bool Take(const void*, size_t) override { return true; }
    } sink;
    DynamicContent::FetchRequest request;
    request.url = Root() + "1.0/en-us/latest.txt";
    request.plainHttpToLoopback = false;
    request.body = &sink;
    EXPECT_FALSE(mFetcher.Fetch(request).ok);
    EXPECT_TRUE(mServer.Requests().empty());

    // Same server and address as the refused attempts; only the flag differs, so the flag alone
    // decided them.
    EXPECT_TRUE(Download("latest.txt", kLastResortTimeOut, true)) << "a developer build";
    EXPECT_EQ(mTemp.ReadFile("dl/latest.txt"), "1.0.0.2,24\n");
}

TEST(ContentAddressTest, HttpsAlwaysAndLoopbackHttpOnlyInDeveloperBuilds) {
    struct Case {
        const char* url;
        bool developer, release;
    };
    const Case cases[] = {
        {"https://content.example/P/latest.txt", true, true},
        {"https://127.0.0.1/P/", true, true},
        {"http://127.0.0.1:8080/P/", true, false},
        {"http://localhost/P/", true, false},
        {"http://[::1]:99/P/", true, false},
        {"http://content.example/P/", false, false},
        {"http://127.0.0.1:80@evil.example/", false, false},
        {"http://127.0.0.1.evil.example/", false, false},
        {"ftp://127.0.0.1/", false, false},
        {"file:///etc/passwd", false, false},
        {"https://", false, false},
        {"http://127.0.0.1:8x/", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DynamicContent::IsPermittedContentAddress(c.url, true), c.developer) << c.url;
        EXPECT_EQ(DynamicContent::IsPermittedContentAddress(c.url, false), c.release) << c.url;
    }
    // This build is a developer build exactly when it has the server sheet.
    EXPECT_EQ(DynamicContent::PlainHttpToLoopbackAllowed(), ZR_SERVER_SELECT != 0);
}

} // namespace
