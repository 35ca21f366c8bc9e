// The real program against the local game, social and content servers,
// started on a Documents folder where one of the five files the online side
// reads (the online cache, the store's queue of unfinished purchases, the
// social session, the preferences, the content version) is damaged or is
// something hostile: a list where an object belongs, a file cut short, a
// named pipe, a link to /dev/zero, a link elsewhere, a folder, a 2.5 GB
// sparse file. Every time the menu comes within ten seconds, the program
// ends by itself, the thing found is kept aside as it was with one line
// saying so, no link is followed, and an unfinished purchase is not lost.
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/store/SandboxQueueFile.h"
#include "platform/store/SandboxReceipt.h"
#include "source/online/OnlineBuildConfig.h"
#include "source/online/cache/TurboCacheFile.h"
#include "tests/fakes/FakeOnlineServer.h"
#include "tests/fakes/content/FakeContentServer.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kMenuLimit = std::chrono::seconds(10);
constexpr auto kRunLimit = std::chrono::seconds(40);
constexpr const char* kMenuLine = "STATE CHANGE : 0->2";
constexpr const char* kLoginLine = "STATE CHANGE : 8->16";
constexpr const char* kProduct = "com.quokka.dududuziz2.coins.550";

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Nuzo::StoreTransaction Purchase(const std::string& id) {
    Nuzo::StoreTransaction t;
    t.identifier = id;
    t.productIdentifier = kProduct;
    t.state = Nuzo::StoreTransactionState::Purchased;
    t.dateMs = 1700000000000;
    t.receipt = Nuzo::WriteSandboxReceipt({id, kProduct, t.dateMs});
    return t;
}

// The five files, with a whole example of each and the two ways its text
// is damaged.
struct OnlineFile {
    const char* path;        // in the Documents folder
    std::string whole;       // a file the program reads
    std::string wrongType;   // valid JSON of a type the file never holds
    std::string cut;         // the whole file cut where the damage shows
    bool holdsThePurchase;   // the unfinished purchase lives in this file
};

std::vector<OnlineFile> OnlineFiles() {
    ZrTest::TempDir scratch;
    Nuzo::SaveTurboCache(*Nuzo::LoadTurboCache(scratch / "none").cache, scratch / "cache");
    const std::string cache = scratch.ReadFile("cache");
    const std::string purchase = Nuzo::SandboxQueueTextOf({Purchase("pending-1")});
    const std::string twoPurchases = Nuzo::SandboxQueueTextOf({Purchase("pending-1"), Purchase("pending-2")});
    // "accessToken" and "expirationDate" in the preference format; the
    // second value cut to an odd number of hex digits.
    const std::string session = "s 616363657373546f6b656e 6162636431323334\ns 65787069726174696f6e44617465 3130\n";
    const std::string prefs = "i 4d75736963566f6c756d65 40\ns 4c6173744e616d65 416e6e61\n";
    return {
        {"turbo_cache", cache, "[{\"id\":1}]", cache.substr(0, cache.size() / 2), false},
        {"sandbox_store", purchase, "[" + purchase.substr(1, purchase.size() - 2) + ",{\"id\":1}]",
         twoPurchases.substr(0, twoPurchases.size() - 20), true},
        {"social_session", session, "{\"accessToken\":5}", session.substr(0, session.size() - 2), false},
        {"preferences.txt", prefs, "[{\"id\":1}]", prefs.substr(0, prefs.size() - 2), false},
        {"moregames/current.txt", "1.0.0.0,24\n", "{\"version\":1}", "1.0.", false},
    };
}

struct Damage {
    const char* what;
    // Puts the damage at the path; `elsewhere` is a whole file outside the
    // Documents folder.
    std::function<void(const OnlineFile&, const std::string& path, const std::string& elsewhere)> plant;
    // The damaged file still carries the unfinished purchase (only the two
    // damaged texts of the store's queue can).
    bool keepsThePurchase;
};

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

const Damage kDamages[] = {
    {"JSON of a wrong type", [](const OnlineFile& f, const std::string& p, const std::string&) { WriteText(p, f.wrongType); },
     true},
    {"cut short", [](const OnlineFile& f, const std::string& p, const std::string&) { WriteText(p, f.cut); }, true},
    {"a named pipe", [](const OnlineFile&, const std::string& p, const std::string&) { ZrTest::MakeFifo(p); }, false},
    {"a link to /dev/zero",
     [](const OnlineFile&, const std::string& p, const std::string&) { ZrTest::MakeSymlink(p, "/dev/zero"); }, false},
    {"a link to a whole file elsewhere",
     [](const OnlineFile&, const std::string& p, const std::string& elsewhere) { ZrTest::MakeSymlink(p, elsewhere); },
     false},
    {"a folder", [](const OnlineFile&, const std::string& p, const std::string&) { fs::create_directory(p); }, false},
    {"a 2.5 GB sparse file",
     [](const OnlineFile&, const std::string& p, const std::string&) { ZrTest::MakeSparseFile(p, 2500LL << 20); },
     false},
};

class OnlineFilesProgramTest : public ::testing::TestWithParam<size_t> {
protected:
    void SetUp() override {
        ASSERT_TRUE(mOnline.Start());
        // The bundle names the local content server, so the content version
        // file is read after loading as in a build that takes updates.
        fs::copy(ZR_GAME_BUNDLE_DIR, mBundle.Path(), fs::copy_options::recursive);
        mBundle.WriteFile("properties/content.xml",
                          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Properties>\n  <String "
                          "id=\"ContentUpdateSitePrefix\">" +
                              mContent.BaseAddress() + "</String>\n</Properties>\n");
        mContent.Serve("/Dududuziz2/latest.txt", "1.0.0.0,24\n");
    }

    struct Run {
        std::optional<Clock::duration> menuAfter;   // when the menu's state change was logged
        bool ended = false;                          // by itself, in time
        int status = -1;
        std::string output;                          // standard output and error
    };

    // The program on the Documents folder, to the end of a short script.
    Run RunProgram(const std::string& home, const std::string& scratch) {
        const std::string script = scratch + "/script.txt";
        const std::string output = scratch + "/output.txt";
        // TURBO on the menu, then CONTINUE on the welcome page: the login
        // screen, whose login reads the social session.
        WriteText(script, "600 touch began 160 385\n605 touch ended 160 385\n750 touch began 160 448\n"
                          "755 touch ended 160 448\n800 end\n");
        const std::string server = mOnline.BaseUrl();
        const std::string bundle = mBundle.Path() + "/";
        const auto start = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
            execl(ZR_PROGRAM, ZR_PROGRAM, "--headless", "--home", home.c_str(), "--bundle", bundle.c_str(),
                  "--online-server", server.c_str(), "--script", script.c_str(), nullptr);
            _exit(127);
        }
        Run run;
        const std::string log = home + "/L1_QokLog.txt";
        while (Clock::now() - start < kRunLimit) {
            if (!run.menuAfter && ReadText(log).find(kMenuLine) != std::string::npos) run.menuAfter = Clock::now() - start;
            if (waitpid(pid, &run.status, WNOHANG) == pid) {
                run.ended = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!run.ended) {
            kill(pid, SIGKILL);
            waitpid(pid, &run.status, 0);
        }
        if (!run.menuAfter && ReadText(log).find(kMenuLine) != std::string::npos) run.menuAfter = Clock::now() - start;
        run.output = ReadText(output);
        return run;
    }

    ZrFake::FakeOnlineServer mOnline{ZR_SCORE_CHECKSUM_SECRET};
    ZrTest::FakeContentServer mContent;
    ZrTest::TempDir mBundle;
};

// The one thing kept aside from the path: "<path>.unreadable-<date>-<time>".
std::vector<std::string> KeptAside(const std::string& path) {
    std::vector<std::string> kept;
    const fs::path file(path);
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        if (entry.path().filename().string().starts_with(file.filename().string() + ".unreadable-"))
            kept.push_back(entry.path());
    }
    return kept;
}

TEST_P(OnlineFilesProgramTest, EveryDamageIsKeptAsideAndTheGameStarts) {
    const OnlineFile file = OnlineFiles()[GetParam()];
    {
        for (const Damage& damage : kDamages) {
            SCOPED_TRACE(std::string(file.path) + ": " + damage.what);
            ZrTest::TempDir scratch;
            ZrTest::TempDir home;
            fs::create_directory(home / "moregames");
            // An unfinished purchase waits in the store's queue, unless the
            // queue is what is damaged; a link's target holds another one.
            if (!file.holdsThePurchase) WriteText(home / "sandbox_store", Nuzo::SandboxQueueTextOf({Purchase("pending-1")}));
            const std::string elsewhere = scratch / "elsewhere";
            WriteText(elsewhere, file.holdsThePurchase ? Nuzo::SandboxQueueTextOf({Purchase("elsewhere-1")}) : file.whole);
            const std::string path = home / file.path;
            damage.plant(file, path, elsewhere);
            const std::string planted = ZrTest::DescribePath(path);
            const std::string plantedText = planted.starts_with("file of") && fs::file_size(path) < 4096 ? ReadText(path) : "";

            const Run run = RunProgram(home.Path(), scratch.Path());

            ASSERT_TRUE(run.menuAfter.has_value()) << run.output;
            EXPECT_LE(*run.menuAfter, kMenuLimit) << "the menu came late";
            EXPECT_TRUE(run.ended) << "the program did not end by itself";
            EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
            EXPECT_NE(ReadText(home / "L1_QokLog.txt").find(kLoginLine), std::string::npos) << "the login was reached";

            const std::vector<std::string> kept = KeptAside(path);
            ASSERT_EQ(kept.size(), 1u) << run.output;
            EXPECT_EQ(ZrTest::DescribePath(kept[0]), planted) << "kept as it was";
            if (!plantedText.empty()) EXPECT_EQ(ReadText(kept[0]), plantedText);
            EXPECT_NE(run.output.find(path + " "), std::string::npos) << "a line names the file";
            EXPECT_NE(run.output.find("it was kept as " + kept[0]), std::string::npos) << run.output;

            EXPECT_EQ(ReadText(elsewhere), file.holdsThePurchase ? Nuzo::SandboxQueueTextOf({Purchase("elsewhere-1")})
                                                                  : file.whole)
                << "a link's target is never touched";
            const std::string cache = ReadText(home / "turbo_cache");
            const std::string queue = ReadText(home / "sandbox_store");
            EXPECT_EQ(cache.find("elsewhere-1"), std::string::npos) << "a link's target is never read";
            if (!file.holdsThePurchase || damage.keepsThePurchase) {
                EXPECT_TRUE(cache.find("\"pending-1\"") != std::string::npos ||
                            queue.find("\"pending-1\"") != std::string::npos)
                    << "the unfinished purchase was lost";
            }
        }
    }
}

// One test per file, so that the runs of different files go side by side.
INSTANTIATE_TEST_SUITE_P(OnlineFiles, OnlineFilesProgramTest, ::testing::Range<size_t>(0, 5),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             const char* names[] = {"Cache", "StoreQueue", "Session", "Preferences", "ContentVersion"};
                             return std::string(names[info.param]);
                         });

} // namespace
