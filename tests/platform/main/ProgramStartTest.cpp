// The real program's answers before any game runs: --help, an unknown
// option, and a start short of address space (ulimit -v), which ends at
// once with the reason on standard error and in the log and a failure code,
// headless and in a window, never in a crash of the GL driver.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "NuzoAppFramework/images/ImageDecodePool.h"
#include "platform/main/AddressSpaceCheck.h"
#include "platform/main/CommandLine.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TempDir.h"
#include "tests/support/XvfbRerun.h"

namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;

struct ProgramEnd {
    int exitCode = -1; // -1: ended by a signal
    std::string out;
    std::string err;
};

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the program with the arguments, under an address-space limit when one
// is given, and waits for it to end (ctest's timeout is the only limit).
ProgramEnd RunZororare(const std::vector<std::string>& args, std::optional<uint64_t> addressSpaceLimit = {}) {
    ZrTest::TempDir output;
    const std::string outPath = output / "out.txt";
    const std::string errPath = output / "err.txt";
    std::vector<std::string> words{ZR_PROGRAM};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
        dup2(open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
        if (addressSpaceLimit) {
            const rlimit limit{*addressSpaceLimit, *addressSpaceLimit};
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    ProgramEnd end;
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return end;
    if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
    end.out = ReadText(outPath);
    end.err = ReadText(errPath);
    return end;
}

TEST(ProgramStart, HelpListsTheUsageAndAnUnknownOptionNamesItself) {
    const ProgramEnd help = RunZororare({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out, Nuzo::CommandLine::Usage());
    EXPECT_EQ(help.err, "");

    const ProgramEnd unknown = RunZororare({"--fast"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.err, std::string("zororare: unknown option --fast\n") + Nuzo::CommandLine::Usage());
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

TEST(AddressSpaceCheck, ALimitBelowTheStartsNeedIsRefusedWithBothFigures) {
    const uint64_t twoCores = Nuzo::StartAddressSpaceMiB(2);
    EXPECT_GT(Nuzo::StartAddressSpaceMiB(3), twoCores) << "more cores, more threads and arenas";
    struct Row {
        const char* name;
        uint64_t limitBytes;
        int cores;
        std::string reason;
    };
    const Row rows[] = {
        {"no limit", UINT64_MAX, 2, ""},
        {"just the need", twoCores * kMiB, 2, ""},
        {"a byte short of the need", twoCores * kMiB - 1, 2,
         "the address-space limit (ulimit -v) of " + std::to_string(twoCores - 1) + " MiB is below the " +
             std::to_string(twoCores) + " MiB the game needs on 2 cores"},
        {"one core", 256 * kMiB, 1,
         "the address-space limit (ulimit -v) of 256 MiB is below the " +
             std::to_string(Nuzo::StartAddressSpaceMiB(1)) + " MiB the game needs on 1 core"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Nuzo::AddressSpaceShortfall(row.limitBytes, row.cores), row.reason);
    }
}

// The limits: far below the need, the 1 GiB a machine of several cores does
// not run in, and just below the need on this machine's cores.
void ExpectEveryShortStartRefused(const std::vector<std::string>& shellArgs) {
    const uint64_t need = Nuzo::StartAddressSpaceMiB(Nuzo::ImageDecodePool::CoreCount());
    std::vector<uint64_t> limits{384, need - 64};
    if (need > 1024) limits.push_back(1024);
    for (uint64_t limit : limits) {
        SCOPED_TRACE(std::to_string(limit) + " MiB");
        ZrTest::TempDir home;
        std::vector<std::string> args{"--home", home.Path()};
        args.insert(args.end(), shellArgs.begin(), shellArgs.end());
        const ProgramEnd end = RunZororare(args, limit * kMiB);
        const std::string reason = "cannot start: the address-space limit (ulimit -v) of " + std::to_string(limit) +
                                   " MiB is below the " + std::to_string(need) + " MiB";
        EXPECT_EQ(end.exitCode, 1) << end.err;
        EXPECT_NE(end.err.find("zororare: " + reason), std::string::npos) << end.err;
        EXPECT_NE(home.ReadFile("L1_QokLog.txt").find(reason), std::string::npos);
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

} // namespace
