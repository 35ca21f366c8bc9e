// The runner every test of the real program stands on, with the shell as
// its child: what the child gets (arguments, environment, descriptors,
// limits, cores, permissions) and what the test learns of its end (exit
// code or signal, its output, why it could not start). A fault here would
// make those tests pass or fail for the runner's sake.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/ChildProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

namespace {

using ZrTest::ChildEnd;
using ZrTest::ChildSetup;
using ZrTest::ChildStream;

ChildSetup Shell(const std::string& command) {
    ChildSetup setup;
    setup.args = {"/bin/sh", "-c", command};
    return setup;
}

// What the child's standard output is, as the kernel names it; looked at
// first, before the shell opens anything that would take a closed number.
constexpr const char* kWhatIsOut =
    "test -e /proc/$$/fd/1 || { echo closed >&2; exit; }; out=$(readlink /proc/$$/fd/1); echo \"$out\" >&2";

TEST(ChildProgram, TheChildGetsWhatItsSetupSaysAndItsEndIsToldAsItWas) {
    ZrTest::TempDir folder;
    folder.WriteFile("unreadable", "x");
    chmod((folder / "unreadable").c_str(), 0);
    // A descriptor of the test's own that an exec would keep.
    const int kept = open("/dev/null", O_RDONLY);
    ASSERT_GE(kept, 0);
    struct Row {
        const char* what;
        ChildSetup setup;
        int exitCode;
        int signal;
        std::string out;
        std::string err;
    };
    const auto with = [](ChildSetup setup, auto change) {
        change(setup);
        return setup;
    };
    const Row rows[] = {
        {"its exit code and both streams", Shell("echo out; echo err >&2; exit 3"), 3, 0, "out\n", "err\n"},
        {"a variable set over the test's own",
         with(Shell("echo \"$HOME\""),
              [](ChildSetup& s) {
                  s.environment = {{"HOME", "/elsewhere"}};
              }),
         0, 0, "/elsewhere\n", ""},
        {"no descriptor of the test's but the standard three",
         Shell("test -e /proc/$$/fd/" + std::to_string(kept) + " && echo kept || echo closed"), 0, 0, "closed\n", ""},
        {"standard output closed", with(Shell(kWhatIsOut), [](ChildSetup& s) { s.out = ChildStream::Closed; }), 0, 0,
         "", "closed\n"},
        {"standard output /dev/full", with(Shell(kWhatIsOut), [](ChildSetup& s) { s.out = ChildStream::DevFull; }), 0,
         0, "", "/dev/full\n"},
        {"standard output /dev/null", with(Shell(kWhatIsOut), [](ChildSetup& s) { s.out = ChildStream::DevNull; }), 0,
         0, "", "/dev/null\n"},
        // SIGPIPE ends the writer as in a shell, whatever the test ignores.
        {"a reader that leaves after 10 bytes",
         with(Shell("while echo line; do :; done"),
              [](ChildSetup& s) {
                  s.out = ChildStream::ReaderLeaves;
                  s.readerBytes = 10;
              }),
         -1, SIGPIPE, "line\nline\n", ""},
        {"a file size limit",
         with(Shell("printf 12345678 > " + (folder / "big")), [](ChildSetup& s) { s.fileSizeBytes = 4; }), -1, SIGXFSZ,
         "", ""},
        {"an address-space limit", with(Shell("ulimit -v"), [](ChildSetup& s) { s.addressSpaceBytes = 512 << 20; }), 0,
         0, "524288\n", ""},
        {"one core", with(Shell("nproc"), [](ChildSetup& s) { s.cores = 1; }), 0, 0, "1\n", ""},
        {"without root's permission bypass",
         with(Shell("cat " + (folder / "unreadable") + " 2>/dev/null || echo refused"),
              [](ChildSetup& s) { s.withoutPermissionBypass = true; }),
         0, 0, "refused\n", ""},
    };
    const auto savedHandler = std::signal(SIGPIPE, SIG_IGN);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const ChildEnd end = ZrTest::RunChild(row.setup);
        ASSERT_TRUE(end.started) << end.startError;
        EXPECT_TRUE(end.ended);
        EXPECT_EQ(end.exitCode, row.exitCode) << end.Describe() << "\n" << end.err;
        EXPECT_EQ(end.signal, row.signal) << end.Describe();
        EXPECT_EQ(end.out, row.out);
        EXPECT_EQ(end.err, row.err);
    }
    std::signal(SIGPIPE, savedHandler);
    close(kept);
}

TEST(ChildProgram, AProgramThatCannotBeStartedSaysWhy) {
    ChildSetup setup;
    setup.args = {"/nonexistent/program"};
    const ChildEnd end = ZrTest::RunChild(setup);
    EXPECT_FALSE(end.started);
    EXPECT_EQ(end.startError, "cannot execute it: No such file or directory");
    EXPECT_EQ(end.Describe(), "not started: cannot execute it: No such file or directory");
}

// A test that signals the program part-way learns that the signal ended it,
// with what it wrote until then; one that waits with a limit kills it there.
TEST(ChildProgram, AStartedChildIsSignalledKilledAtTheLimitOrWithTheTest) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        ZrTest::ChildProgram child(Shell("echo ready; exec sleep 1000"));
        ASSERT_TRUE(child.Started()) << child.StartError();
        ASSERT_TRUE(ZrTest::WaitUntil([&] { return child.OutSoFar() == "ready\n"; }));
        EXPECT_FALSE(child.HasEnded());
        EXPECT_TRUE(child.Signal(signal));
        const ChildEnd end = child.Wait();
        EXPECT_TRUE(end.ended);
        EXPECT_EQ(end.signal, signal);
        EXPECT_EQ(end.exitCode, -1);
        EXPECT_EQ(end.out, "ready\n");
        EXPECT_FALSE(child.Signal(signal)) << "a child waited for is signalled no more";
    }
    const ChildEnd atTheLimit = ZrTest::RunChildWithin(Shell("exec sleep 1000"), std::chrono::milliseconds(1));
    EXPECT_FALSE(atTheLimit.ended);
    EXPECT_EQ(atTheLimit.signal, SIGKILL);
    {
        // What a child still running at the limit was doing is told: a
        // hang is named by its wait.
        ZrTest::ChildProgram child(Shell("echo ready; exec sleep 1000"));
        const std::string proc = "/proc/" + std::to_string(child.Pid());
        ASSERT_TRUE(ZrTest::WaitUntil([&] {
            std::ifstream stat(proc + "/stat");
            const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
            return line.find("(sleep) S ") != std::string::npos;
        }));
        const ChildEnd end = child.WaitWithin(std::chrono::milliseconds(1));
        EXPECT_FALSE(end.ended);
        EXPECT_NE(end.Describe().find("still running at the limit; its threads were:\nthread " +
                                      std::to_string(child.Pid()) + " \"sleep\" S, waits in "),
                  std::string::npos)
            << end.Describe();
    }
    pid_t pid = -1;
    {
        ZrTest::ChildProgram child(Shell("exec sleep 1000"));
        pid = child.Pid();
    }
    EXPECT_NE(kill(pid, 0), 0) << "the child outlived its object";
}

} // namespace
