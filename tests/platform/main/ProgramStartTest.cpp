// The real program's answers before any game runs: --help, an unknown
// option or a bad value, and a start that cannot go on (short of address
// space under ulimit -v, without a readable bundle or without a Documents
// folder), which ends at once with the reason on standard error (and in the
// log where there is a folder for it) and a failure code, headless and in a
// window, never in a crash of the GL driver.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "NuzoAppFramework/images/ImageDecodePool.h"
#include "platform/main/AddressSpaceCheck.h"
#include "platform/main/CommandLine.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TempDir.h"
#include "tests/support/XvfbRerun.h"

namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// How the program is started: under an address-space limit, on its first
// few cores, with LP_NUM_THREADS set (else as the test's), when each is given.
struct StartLimits {
    std::optional<uint64_t> addressSpace;
    std::optional<int> cores;
    const char* rendererThreads = nullptr;
};

// Runs the program with the arguments and waits for it to end (the test's
// time limit is the only one). It runs without root's power over
// permissions, so that a file no one may read is one under root too.
ZrTest::ChildEnd RunZororare(const std::vector<std::string>& args, const StartLimits& limits = {}) {
    ZrTest::ChildSetup setup;
    setup.args = {ZR_PROGRAM};
    setup.args.insert(setup.args.end(), args.begin(), args.end());
    setup.addressSpaceBytes = limits.addressSpace;
    setup.cores = limits.cores;
    if (limits.rendererThreads != nullptr) setup.environment = {{"LP_NUM_THREADS", limits.rendererThreads}};
    setup.withoutPermissionBypass = true;
    return ZrTest::RunChild(setup);
}

TEST(ProgramStart, HelpListsTheUsageAndABadOptionOrValueNamesItself) {
    for (const char* asked : {"--help", "-h"}) {
        SCOPED_TRACE(asked);
        const ZrTest::ChildEnd help = RunZororare({asked});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_EQ(help.out, Nuzo::CommandLine::Usage());
        EXPECT_EQ(help.err, "");
    }
    struct Row {
        std::vector<std::string> args;
        const char* message;
    };
    const Row rows[] = {
        {{"--fast"}, "unknown option --fast"},
        {{"--online-server", "ftp://x"}, "--online-server needs an http or https URL"},
        {{"--online-server", "http://example.com/"},
         "--online-server takes plain http only to a server on this machine: use https"},
        {{"--bundle", ""}, "--bundle needs a folder"},
        {{"--script", ""}, "--script needs a file"},
        {{"--steps", "+5"}, "--steps needs a positive number"},
        {{"--online-server", "http://localhost./"},
         "--online-server takes plain http to this machine only by the names localhost, 127.x.x.x or [::1]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        const ZrTest::ChildEnd refused = RunZororare(row.args);
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_EQ(refused.err, std::string("zororare: ") + row.message + "\n" + Nuzo::CommandLine::Usage());
    }
}

// The README's list of options is the usage, word for word.
TEST(ProgramStart, TheReadmeListsTheOptionsAsTheUsageDoes) {
    std::istringstream readme(ReadText(ZR_README));
    std::string line, listed;
    while (std::getline(readme, line) && line != "## Running the program") {
    }
    while (std::getline(readme, line) && !line.starts_with("    usage:")) {
    }
    for (; readme && line.starts_with("    "); std::getline(readme, line)) listed += line.substr(4) + "\n";
    EXPECT_EQ(listed, Nuzo::CommandLine::Usage());
}

// As the renderer counts its threads: one a core from two cores on, none on
// one, LP_NUM_THREADS when it holds a number, never more than 32.
TEST(AddressSpaceCheck, TheRendererThreadsFollowTheCoresAndLpNumThreads) {
    struct Row {
        int cores;
        const char* lpNumThreads;
        int threads;
    };
    const Row rows[] = {
        {1, nullptr, 0},  {2, nullptr, 2},  {8, nullptr, 8},   {31, nullptr, 31}, {64, nullptr, 32},
        {8, "0", 0},      {8, "1", 1},      {1, "4", 4},       {8, "16", 16},     {8, "33", 32},
        {8, "1000", 32},  {8, "-1", 32},    {8, "0x10", 16},   {8, "12abc", 12},  {8, "abc", 8},
        {1, "", 0},       {64, "3", 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.cores) + " cores, LP_NUM_THREADS " +
                     (row.lpNumThreads ? row.lpNumThreads : "unset"));
        EXPECT_EQ(Nuzo::RendererThreadCount(row.cores, row.lpNumThreads), row.threads);
    }
}

// The figures the measurement gave, one a row: more renderer threads or
// more cores, more address space; past 32 cores the renderer adds nothing.
TEST(AddressSpaceCheck, TheNeedFollowsTheDecodersAndTheRendererThreads) {
    struct Row {
        int cores;
        int rendererThreads;
        uint64_t mib;
    };
    const Row rows[] = {
        {1, 0, 712}, {2, 2, 1072}, {4, 4, 1504}, {8, 8, 2368}, {8, 0, 1216}, {8, 32, 5824}, {64, 32, 9856},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.cores) + " cores, " + std::to_string(row.rendererThreads) + " threads");
        EXPECT_EQ(Nuzo::StartAddressSpaceMiB(row.cores, row.rendererThreads), row.mib);
    }
}

TEST(AddressSpaceCheck, ALimitBelowTheNeedIsRefusedOnTheCoresMeasuredAndWarnedOfBeyond) {
    const uint64_t twoCores = Nuzo::StartAddressSpaceMiB(2, 2);
    const uint64_t manyCores = Nuzo::StartAddressSpaceMiB(64, 32);
    const std::string below = "the address-space limit (ulimit -v) of ";
    struct Row {
        const char* name;
        uint64_t limitBytes;
        int cores;
        int rendererThreads;
        std::string refusal;
        std::string warning;
    };
    const Row rows[] = {
        {"no limit", UINT64_MAX, 2, 2, "", ""},
        {"just the need", twoCores * kMiB, 2, 2, "", ""},
        {"a byte short of the need", twoCores * kMiB - 1, 2, 2,
         below + std::to_string(twoCores - 1) + " MiB is below the " + std::to_string(twoCores) +
             " MiB the game needs on 2 cores with 2 renderer threads",
         ""},
        {"one core", 256 * kMiB, 1, 0,
         below + "256 MiB is below the 712 MiB the game needs on 1 core with 0 renderer threads", ""},
        {"the most cores measured", 1024 * kMiB, 8, 1,
         below + "1024 MiB is below the 1360 MiB the game needs on 8 cores with 1 renderer thread", ""},
        {"more cores than measured", 1024 * kMiB, 64, 32, "",
         below + "1024 MiB is below the " + std::to_string(manyCores) +
             " MiB the game needs on 64 cores with 32 renderer threads, a figure measured up to 8 cores and "
             "extrapolated beyond: starting all the same"},
        {"more cores than measured, the limit enough", manyCores * kMiB, 64, 32, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Nuzo::AddressSpaceVerdict verdict = Nuzo::CheckAddressSpace(row.limitBytes, row.cores, row.rendererThreads);
        EXPECT_EQ(verdict.refusal, row.refusal);
        EXPECT_EQ(verdict.warning, row.warning);
    }
}

// The limits: far below the need, the 1 GiB a machine of several cores does
// not run in, and just below the need on this machine's cores (at most the
// cores measured), by default and with the renderer's threads set.
void ExpectEveryShortStartRefused(const std::vector<std::string>& shellArgs) {
    const int cores = std::min(Nuzo::ImageDecodePool::CoreCount(), Nuzo::kAddressSpaceMeasuredCores);
    // The test's own environment (the tests run the renderer on one thread)
    // and the renderer's cap.
    for (const char* rendererThreads : {static_cast<const char*>(std::getenv("LP_NUM_THREADS")), "32"}) {
        const int threads = Nuzo::RendererThreadCount(cores, rendererThreads);
        const uint64_t need = Nuzo::StartAddressSpaceMiB(cores, threads);
        std::vector<uint64_t> limits{384, need - 64};
        if (need > 1024) limits.push_back(1024);
        for (uint64_t limit : limits) {
            SCOPED_TRACE(std::to_string(limit) + " MiB, " + std::to_string(threads) + " renderer threads");
            ZrTest::TempDir home;
            std::vector<std::string> args{"--home", home.Path()};
            args.insert(args.end(), shellArgs.begin(), shellArgs.end());
            const ZrTest::ChildEnd end = RunZororare(args, {limit * kMiB, cores, rendererThreads});
            const std::string reason = "cannot start: the address-space limit (ulimit -v) of " + std::to_string(limit) +
                                       " MiB is below the " + std::to_string(need) + " MiB";
            EXPECT_EQ(end.exitCode, 1) << end.err;
            EXPECT_NE(end.err.find("zororare: " + reason), std::string::npos) << end.err;
            EXPECT_NE(home.ReadFile("L1_QokLog.txt").find(reason), std::string::npos);
        }
    }
}

TEST(ProgramStart, AStartShortOfAddressSpaceEndsWithItsReasonHeadless) {
    if (ZrTest::kAddressSanitizer) GTEST_SKIP() << "the sanitizer's own reservations need an unlimited address space";
    ExpectEveryShortStartRefused({"--headless"});
}

TEST(ProgramStart, AStartShortOfAddressSpaceEndsWithItsReasonInAWindow) {
    if (ZrTest::kAddressSanitizer) GTEST_SKIP() << "the sanitizer's own reservations need an unlimited address space";
    if (!ZrTest::HaveDisplay()) {
        ASSERT_EQ(ZrTest::RunThisTestUnderXvfb(), 0) << "the window test failed under xvfb-run (is xvfb installed?)";
        return;
    }
    ExpectEveryShortStartRefused({"--run-ms", "60000"});
}

// A bundle folder that is missing, or whose manifest is missing or cannot
// be read, is refused before anything starts; so is a Documents folder that
// cannot be one, whose reason then has no log to go to.
void ExpectEveryStartThatCannotGoOnRefused(const std::vector<std::string>& shellArgs) {
    struct Case {
        const char* what;
        // The --bundle value (a usable Documents folder beside it), or with
        // home set the --home value (before any bundle is looked at).
        std::function<std::string(const ZrTest::TempDir&)> make;
        std::function<std::string(const std::string&)> reason;
        bool home = false;
    };
    const Case cases[] = {
        {"no folder", [](const ZrTest::TempDir&) { return std::string("/nonexistent"); },
         [](const std::string&) { return std::string("cannot open the bundle /nonexistent/: No such file or directory"); }},
        {"a file, not a folder",
         [](const ZrTest::TempDir& d) { d.WriteFile("bundle", "x"); return d / "bundle"; },
         [](const std::string& dir) { return "cannot open the bundle " + dir + "/: Not a directory"; }},
        {"no manifest", [](const ZrTest::TempDir& d) { return d.Path(); },
         [](const std::string& dir) { return "the bundle " + dir + "/ has no resources.xml"; }},
        {"a folder for the manifest",
         [](const ZrTest::TempDir& d) { std::filesystem::create_directory(d / "resources.xml"); return d.Path(); },
         [](const std::string& dir) { return "cannot read " + dir + "/resources.xml (not a regular file)"; }},
        {"a pipe for the manifest",
         [](const ZrTest::TempDir& d) { ZrTest::MakeFifo(d / "resources.xml"); return d.Path(); },
         [](const std::string& dir) { return "cannot read " + dir + "/resources.xml (not a regular file)"; }},
        {"a manifest no one may read",
         [](const ZrTest::TempDir& d) {
             d.WriteFile("resources.xml", "<ResourceManifest/>");
             chmod((d / "resources.xml").c_str(), 0);
             return d.Path();
         },
         [](const std::string& dir) { return "cannot read " + dir + "/resources.xml: Permission denied"; }},
        {"a home that is a regular file",
         [](const ZrTest::TempDir& d) { d.WriteFile("home", "x"); return d / "home"; },
         [](const std::string& dir) { return dir + "/ is not a folder"; }, true},
        {"a home under a regular file",
         [](const ZrTest::TempDir& d) { d.WriteFile("file", "x"); return d / "file/home"; },
         [](const std::string& dir) { return "cannot make the folder " + dir + "/: Not a directory"; }, true},
        {"a home whose name is too long to make",
         [](const ZrTest::TempDir& d) { return d / std::string(300, 'h'); },
         [](const std::string& dir) { return "cannot make the folder " + dir + "/: File name too long"; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZrTest::TempDir home, place;
        const std::string made = c.make(place);
        std::vector<std::string> args{"--home", c.home ? made : home.Path()};
        if (!c.home) args.insert(args.end(), {"--bundle", made});
        args.insert(args.end(), shellArgs.begin(), shellArgs.end());
        const ZrTest::ChildEnd end = RunZororare(args);
        const std::string reason = "cannot start: " + c.reason(made);
        EXPECT_EQ(end.exitCode, 1) << end.err;
        EXPECT_EQ(end.err, "zororare: " + reason + "\n");
        if (!c.home) {
            EXPECT_NE(home.ReadFile("L1_QokLog.txt").find(reason), std::string::npos);
        }
    }
}

TEST(ProgramStart, AStartThatCannotGoOnEndsWithItsReasonHeadless) {
    ExpectEveryStartThatCannotGoOnRefused({"--headless"});
}

TEST(ProgramStart, AStartThatCannotGoOnEndsWithItsReasonInAWindow) {
    if (!ZrTest::HaveDisplay()) {
        ASSERT_EQ(ZrTest::RunThisTestUnderXvfb(), 0) << "the window test failed under xvfb-run (is xvfb installed?)";
        return;
    }
    ExpectEveryStartThatCannotGoOnRefused({"--run-ms", "60000"});
}

// A Documents folder named in a folder that does not exist yet is made with
// its parents, and the game starts and loads there; a run too short for the
// loading says so with the steps it was given.
TEST(ProgramStart, ADocumentsFolderIsMadeWithItsParentsAndAShortRunSaysItsSteps) {
    ZrTest::TempDir place;
    const std::string home = place / "new/parents/home";
    const ZrTest::ChildEnd started =
        RunZororare({"--headless", "--home", home, "--bundle", ZR_GAME_BUNDLE_DIR, "--steps", "120"});
    EXPECT_EQ(started.exitCode, 0) << started.err;
    EXPECT_NE(ReadText(home + "/L1_QokLog.txt"), "");
    for (const char* steps : {"1", "10"}) {
        SCOPED_TRACE(steps);
        const ZrTest::ChildEnd cut =
            RunZororare({"--headless", "--home", home, "--bundle", ZR_GAME_BUNDLE_DIR, "--steps", steps});
        EXPECT_EQ(cut.exitCode, 1);
        const std::string said = std::string("zororare: loading did not finish within ") + steps +
                                 (std::string(steps) == "1" ? " update step\n" : " update steps\n");
        EXPECT_EQ(cut.err, said);
    }
}

} // namespace
