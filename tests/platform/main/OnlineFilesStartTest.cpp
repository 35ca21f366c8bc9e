// The game on the headless surface with the program's own online platform
// (the local game and social servers, the sandbox store, the session file)
// and a bundle that takes content updates from the local content server,
// started on a Documents folder where the files the online side reads are
// damaged or are something hostile: the online cache, the social session,
// the preferences and the content version together, or the store's queue of
// unfinished purchases alone, holding JSON of a wrong type, cut short, or
// replaced by a named pipe, a link to /dev/zero, a link to a whole file
// elsewhere, a folder or a 2.5 GB sparse file. Each time the menu comes
// (a file that held the start up would keep it past the wait's last-resort
// limit), the login (which reads the session) and the exit go through, every
// thing found is kept aside as it was with one line that says so, no link is
// followed, and the unfinished purchase is not lost.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

#include "MacDynamicContentLib/ContentFetcher.h"
#include "platform/download/CurlContentFetcher.h"
#include "platform/main/OnlineSetup.h"
#include "platform/store/SandboxQueueFile.h"
#include "platform/store/SandboxReceipt.h"
#include "source/interface/InterfaceStates.h"
#include "source/online/ConnectionManager.h"
#include "source/online/OnlineBuildConfig.h"
#include "source/online/cache/TurboCacheFile.h"
#include "tests/fakes/FakeOnlineServer.h"
#include "tests/fakes/content/FakeContentServer.h"
#include "tests/source/app/GameAppFixture.h"
#include "tests/support/FileFixtures.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kProduct = "com.quokka.dududuziz2.coins.550";

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

Nuzo::StoreTransaction Purchase(const std::string& id) {
    Nuzo::StoreTransaction t;
    t.identifier = id;
    t.productIdentifier = kProduct;
    t.state = Nuzo::StoreTransactionState::Purchased;
    t.dateMs = 1700000000000;
    t.receipt = Nuzo::WriteSandboxReceipt({id, kProduct, t.dateMs});
    return t;
}

// One of the five files, with a whole example of it and its text damaged
// the two ways.
struct OnlineFile {
    const char* name;
    const char* path;      // in the Documents folder
    std::string whole;     // a file the game reads
    std::string wrongType; // valid JSON of a type the file never holds
    std::string cut;       // the whole file cut where the damage shows
    bool holdsThePurchase; // the unfinished purchase lives in this file
};

std::vector<OnlineFile> OnlineFiles() {
    ZrTest::TempDir scratch;
    Nuzo::SaveTurboCache(*Nuzo::LoadTurboCache(scratch / "none").cache, scratch / "cache");
    const std::string cache = scratch.ReadFile("cache");
    const std::string pending = Nuzo::SandboxQueueTextOf({Purchase("pending-1")});
    const std::string twoPending = Nuzo::SandboxQueueTextOf({Purchase("pending-1"), Purchase("pending-2")});
    // "accessToken" and "expirationDate" in the preference format. Cut two
    // characters short, the last value of each preference file has an odd
    // number of hex digits.
    const std::string session = "s 616363657373546f6b656e 6162636431323334\ns 65787069726174696f6e44617465 3130\n";
    const std::string prefs = "i 4d75736963566f6c756d65 40\ns 4c6173744e616d65 416e6e61\n";
    return {
        {"Cache", "turbo_cache", cache, "[{\"id\":1}]", cache.substr(0, cache.size() / 2), false},
        {"StoreQueue", "sandbox_store", pending, "[" + pending.substr(1, pending.size() - 2) + ",{\"id\":1}]",
         twoPending.substr(0, twoPending.size() - 20), true},
        {"Session", "social_session", session, "{\"accessToken\":5}", session.substr(0, session.size() - 2), false},
        {"Preferences", "preferences.txt", prefs, "[{\"id\":1}]", prefs.substr(0, prefs.size() - 2), false},
        {"ContentVersion", "moregames/current.txt", "1.0.0.0,24\n", "{\"version\":1}", "1.0.", false},
    };
}

struct Damage {
    const char* name;
    // Puts the damage at the path; `elsewhere` is a whole file outside the
    // Documents folder.
    std::function<void(const OnlineFile&, const std::string& path, const std::string& elsewhere)> plant;
    // A damaged text of the store's queue still carries the purchase.
    bool keepsThePurchase;
};

const Damage kDamages[] = {
    {"WrongJsonType", [](const OnlineFile& f, const std::string& p, const std::string&) { WriteText(p, f.wrongType); },
     true},
    {"CutShort", [](const OnlineFile& f, const std::string& p, const std::string&) { WriteText(p, f.cut); }, true},
    {"NamedPipe", [](const OnlineFile&, const std::string& p, const std::string&) { ZrTest::MakeFifo(p); }, false},
    {"LinkToDevZero",
     [](const OnlineFile&, const std::string& p, const std::string&) { ZrTest::MakeSymlink(p, "/dev/zero"); }, false},
    {"LinkElsewhere",
     [](const OnlineFile&, const std::string& p, const std::string& elsewhere) { ZrTest::MakeSymlink(p, elsewhere); },
     false},
    {"Folder", [](const OnlineFile&, const std::string& p, const std::string&) { fs::create_directory(p); }, false},
    {"HugeSparseFile",
     [](const OnlineFile&, const std::string& p, const std::string&) { ZrTest::MakeSparseFile(p, 2500LL << 20); },
     false},
};

constexpr size_t kDamageCount = std::size(kDamages);

// While alive, the process's standard output (where every log line and the
// content update's diagnostics also go) is written to a file.
class StandardOutputToFile {
public:
    explicit StandardOutputToFile(const std::string& path) {
        std::fflush(stdout);
        mSaved = dup(STDOUT_FILENO);
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDOUT_FILENO);
        close(file);
    }
    ~StandardOutputToFile() {
        std::fflush(stdout);
        dup2(mSaved, STDOUT_FILENO);
        close(mSaved);
    }

private:
    int mSaved = -1;
};

// What was kept aside from the path: "<path>.unreadable-<date>-<time>".
std::vector<std::string> KeptAside(const std::string& path) {
    std::vector<std::string> kept;
    const fs::path file(path);
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        if (entry.path().filename().string().starts_with(file.filename().string() + ".unreadable-"))
            kept.push_back(entry.path());
    }
    return kept;
}

// A damage planted in one file, and what the test must find afterwards.
struct Planted {
    OnlineFile file;
    std::string path;
    std::string elsewhere;     // the target a link points to
    std::string elsewhereText; // its text, which must stay as it is
    std::string described;     // what sat at the path
    std::string text;          // the bytes, when a small file sat there
};

// The parameter: damage index * 2 + which files are damaged (0: the four
// other files, with the purchase waiting in a whole queue; 1: the store's
// queue, alone).
class OnlineFilesStartTest : public ZrTest::GameAppFixture, public ::testing::WithParamInterface<size_t> {
protected:
    void SetUp() override {
        ASSERT_TRUE(mOnline.Start());
        fs::copy(ZrTest::GeneratedBundleDir(), mBundle.Path(), fs::copy_options::recursive);
        mBundle.WriteFile("properties/content.xml",
                          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Properties>\n  <String "
                          "id=\"ContentUpdateSitePrefix\">" +
                              mContent.BaseAddress() + "</String>\n</Properties>\n");
        mContent.Serve("/Dududuziz2/latest.txt", "1.0.0.0,24\n");
        InstallPlatform(mBundle.Path() + "/");
        DynamicContent::SetContentFetcher(&mFetcher);
    }
    void TearDown() override {
        GameAppFixture::TearDown();
        DynamicContent::SetContentFetcher(nullptr);
    }

    Planted Plant(const OnlineFile& file, const Damage& damage) {
        Planted planted{file, mHome / file.path, mScratch / (std::string("elsewhere-") + file.name), "", "", ""};
        planted.elsewhereText =
            file.holdsThePurchase ? Nuzo::SandboxQueueTextOf({Purchase("elsewhere-1")}) : file.whole;
        WriteText(planted.elsewhere, planted.elsewhereText);
        damage.plant(file, planted.path, planted.elsewhere);
        planted.described = ZrTest::DescribePath(planted.path);
        if (planted.described.starts_with("file of") && fs::file_size(planted.path) < 4096)
            planted.text = ReadText(planted.path);
        return planted;
    }

    // Starts the game as the program does with --online-server, waits for
    // the menu, logs in (which reads the session) and quits; what it wrote
    // to standard output. The checks come after standard output is back, so
    // that a failure is reported where it can be seen.
    std::string StartLogInAndQuit() {
        bool loaded = false;
        int state = -1;
        {
            StandardOutputToFile output(mScratch / "output.txt");
            Nuzo::OnlineSetup online(Nuzo::ResolveOnlineServers(mOnline.BaseUrl()), mHome.Path() + "/");
            Nuzo::ZorORAre& app = Launched();
            loaded = RunUntilLoaded(app);
            state = app.mCurrentState;
            Nuzo::ZorORAre::GetConnectionManager()->Login(false);
            for (int frame = 0; frame < 10; ++frame) Frame();
            Nuzo::AppExit();
            mLaunched = false;
        }
        EXPECT_TRUE(loaded) << "a hostile file held the start up";
        EXPECT_EQ(state, Nuzo::kStateMainMenu);
        return ReadText(mScratch / "output.txt");
    }

    ZrFake::FakeOnlineServer mOnline{ZR_SCORE_CHECKSUM_SECRET};
    ZrTest::FakeContentServer mContent;
    Nuzo::CurlContentFetcher mFetcher;
    ZrTest::TempDir mBundle;
    ZrTest::TempDir mScratch;
};

TEST_P(OnlineFilesStartTest, TheGameStartsAndKeepsWhatItCannotReadAside) {
    const Damage& damage = kDamages[GetParam() / 2];
    const bool queueDamaged = GetParam() % 2 == 1;
    // A Documents folder the game has started in before.
    fs::create_directory(mHome / "moregames");
    fs::create_directory(mHome / "net_content");
    // An unfinished purchase waits in the store's queue, unless the queue is
    // what is damaged: then only a damaged text can still carry it.
    if (!queueDamaged) WriteText(mHome / "sandbox_store", Nuzo::SandboxQueueTextOf({Purchase("pending-1")}));
    std::vector<Planted> planted;
    for (const OnlineFile& file : OnlineFiles()) {
        if (file.holdsThePurchase == queueDamaged) planted.push_back(Plant(file, damage));
    }

    const std::string output = StartLogInAndQuit();

    const std::string cache = ReadText(mHome / "turbo_cache");
    const std::string queue = ReadText(mHome / "sandbox_store");
    for (const Planted& p : planted) {
        SCOPED_TRACE(p.file.path);
        const std::vector<std::string> kept = KeptAside(p.path);
        ASSERT_EQ(kept.size(), 1u) << output;
        EXPECT_EQ(ZrTest::DescribePath(kept[0]), p.described) << "kept as it was";
        if (!p.text.empty()) {
            EXPECT_EQ(ReadText(kept[0]), p.text);
        }
        const std::string line = p.path + " ";
        EXPECT_NE(output.find(line), std::string::npos) << "a line names the file: " << output;
        EXPECT_EQ(output.find(line), output.rfind(line)) << "one line: " << output;
        EXPECT_NE(output.find("it was kept as " + kept[0]), std::string::npos) << output;
        EXPECT_EQ(ReadText(p.elsewhere), p.elsewhereText) << "a link's target is never touched";
    }
    EXPECT_EQ(cache.find("elsewhere-1"), std::string::npos) << "a link's target is never read";
    if (!queueDamaged || damage.keepsThePurchase) {
        EXPECT_TRUE(cache.find("\"pending-1\"") != std::string::npos ||
                    queue.find("\"pending-1\"") != std::string::npos)
            << "the unfinished purchase was lost";
    }
}

std::string RowName(const ::testing::TestParamInfo<size_t>& info) {
    return std::string(kDamages[info.param / 2].name) + (info.param % 2 == 1 ? "_InTheStoreQueue" : "_InTheOtherFiles");
}

INSTANTIATE_TEST_SUITE_P(Damages, OnlineFilesStartTest, ::testing::Range<size_t>(0, 2 * kDamageCount), RowName);

} // namespace
