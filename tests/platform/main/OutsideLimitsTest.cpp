// The real program where what lies outside it fails or asks too much: its
// standard output closed early or failing, a banner in the Documents folder
// larger than memory allows under the address-space limit the README gives,
// and a bundle manifest whose count asks for gigabytes. The game plays on
// and saves, leaves the banner out, or refuses the bundle with its reason.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/ImageLib/ImageFileBuilders.h"
#include "tests/platform/main/TwoCoreLimit.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// How the child's standard output is set up, after fork and before exec.
enum class Output { File, ReaderLeaves, FullDisk, Closed };

struct Run {
    std::vector<std::string> args;
    Output output = Output::File;
    // Under `ulimit -v` of this many MiB on the first two cores.
    std::optional<uint64_t> addressSpaceMiB;
};

struct Ended {
    int exitCode = -1; // -1: ended by a signal
    int signal = 0;
    std::string err;
};

// Runs the program and waits for it (ctest's timeout is the only limit).
// With ReaderLeaves the test reads the first 100 bytes of its output and
// closes the pipe, as `zororare | head -c 100` does.
Ended RunProgram(const Run& run) {
    ZrTest::TempDir output;
    const std::string errPath = output / "err.txt";
    std::vector<std::string> words{ZR_PROGRAM};
    words.insert(words.end(), run.args.begin(), run.args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    int pipeEnds[2] = {-1, -1};
    if (run.output == Output::ReaderLeaves && pipe(pipeEnds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
        switch (run.output) {
        case Output::File: dup2(open((output / "out.txt").c_str(), O_WRONLY | O_CREAT, 0600), STDOUT_FILENO); break;
        case Output::ReaderLeaves: dup2(pipeEnds[1], STDOUT_FILENO); close(pipeEnds[0]); close(pipeEnds[1]); break;
        case Output::FullDisk: dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO); break;
        case Output::Closed: close(STDOUT_FILENO); break;
        }
        if (run.addressSpaceMiB) {
            const rlim_t bytes = *run.addressSpaceMiB << 20;
            const rlimit limit{bytes, bytes};
            if (setrlimit(RLIMIT_AS, &limit) != 0 || !ZrTest::KeepTwoCores()) _exit(126);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (run.output == Output::ReaderLeaves) {
        close(pipeEnds[1]);
        char bytes[100];
        for (size_t got = 0; got < sizeof bytes;) {
            const ssize_t read = ::read(pipeEnds[0], bytes + got, sizeof bytes - got);
            if (read <= 0) break;
            got += static_cast<size_t>(read);
        }
        close(pipeEnds[0]);
    }
    Ended ended;
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return ended;
    if (WIFEXITED(status)) ended.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
    ended.err = output.ReadFile("err.txt");
    return ended;
}

size_t CountOf(const std::string& text, const std::string& piece) {
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++count;
    return count;
}

// A classic game; MENU, QUIT, SAVE AND QUIT; the main menu.
constexpr const char* kSaveAndQuit = "300 touch began 160 133\n302 touch ended 160 133\n"
                                     "700 touch began 63 430\n702 touch ended 63 430\n"
                                     "800 touch began 235 438\n802 touch ended 235 438\n"
                                     "900 touch began 160 358\n902 touch ended 160 358\n"
                                     "1100 end\n";

TEST(OutsideLimits, AGameSavesAndEndsWellWhenItsStandardOutputFails) {
    struct Case {
        const char* what;
        Output output;
        const char* said; // on standard error, once; empty: nothing
    };
    const Case cases[] = {
        {"a pipe whose reader left after 100 bytes", Output::ReaderLeaves,
         "zororare: cannot write to standard output (Broken pipe); nothing more is written there\n"},
        {"a full disk", Output::FullDisk,
         "zororare: cannot write to standard output (No space left on device); nothing more is written there\n"},
        {"a descriptor closed before the start", Output::Closed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZrTest::TempDir home, scripts;
        scripts.WriteFile("save.txt", kSaveAndQuit);
        const Ended ended = RunProgram({{"--headless", "--home", home.Path(), "--script", scripts / "save.txt",
                                         "--shots", scripts.Path(), "--bundle", ZR_GAME_BUNDLE_DIR},
                                        c.output, std::nullopt});
        EXPECT_EQ(ended.signal, 0);
        EXPECT_EQ(ended.exitCode, 0) << ended.err;
        EXPECT_TRUE(fs::is_regular_file(home / "normal.sav")) << "the game was not saved";
        EXPECT_EQ(ended.err, c.said);
        // The log still holds the whole run.
        EXPECT_NE(home.ReadFile("L1_QokLog.txt").find("turbo cache saved"), std::string::npos);
    }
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
        const Ended ended = RunProgram({{"--headless", "--home", home.Path(), "--script", scripts / "menu.txt",
                                         "--shots", scripts.Path(), "--bundle", bundle},
                                        Output::File,
                                        TwoCoresLimitWhereItCanBeSet()});
        EXPECT_EQ(ended.signal, 0);
        EXPECT_EQ(ended.exitCode, 0) << ended.err;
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
    const Ended ended = RunProgram(
        {{"--headless", "--home", home.Path(), "--bundle", bundle}, Output::File, TwoCoresLimitWhereItCanBeSet()});
    EXPECT_EQ(ended.exitCode, 1);
    EXPECT_NE(ended.err.find("zororare: cannot start: Rows and cols must be 8192 or fewer."), std::string::npos)
        << ended.err;
}

} // namespace
