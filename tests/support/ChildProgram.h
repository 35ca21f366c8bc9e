#pragma once
// A program a test runs as a child process, the real game most often: its
// arguments, the variables it gets over the test's environment, where its
// standard output and error go, the limits it runs under, and whether it
// keeps root's power over file permissions. The child starts as from a
// shell: none of the test's descriptors beyond the standard three (standard
// input is the test's own), no signal blocked or ignored; and it is killed
// with the test should the test die first.
//
// Two forms: RunChild runs it and waits for its end; ChildProgram starts it
// and leaves the test to signal it, read what it wrote so far and wait for
// its end later. A ChildProgram still running when it goes out of scope is
// killed and reaped.
//
// Start it from a thread that outlives it (the test's own): the kernel's
// "kill with the parent" follows the thread that forked.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/TempDir.h"

namespace ZrTest {

// Where one of the child's standard streams goes.
enum class ChildStream {
    // A file in the run's own temporary folder, read back at the end.
    File,
    DevNull,
    // /dev/full: every write fails with "No space left on device".
    DevFull,
    // A pipe whose reader takes the first readerBytes and then closes it,
    // as `zororare | head -c N` does; what it took is the stream's text.
    ReaderLeaves,
    // Closed before the start: the first descriptor the program opens gets
    // its number.
    Closed,
};

struct ChildSetup {
    // args[0] is the program's path.
    std::vector<std::string> args;
    // Set in the child's environment over the test's own.
    std::vector<std::pair<std::string, std::string>> environment;
    ChildStream out = ChildStream::File;
    ChildStream err = ChildStream::File;
    size_t readerBytes = 100;
    // RLIMIT_AS (`ulimit -v`), in bytes.
    std::optional<uint64_t> addressSpaceBytes;
    // RLIMIT_FSIZE (`ulimit -f`), in bytes. A write past it raises SIGXFSZ,
    // which ends the program unless it ignores or handles the signal.
    std::optional<uint64_t> fileSizeBytes;
    // Held to the first this many of the cores the test may use.
    std::optional<int> cores;
    // Without the capabilities by which root reads, writes and searches
    // whatever the permissions say (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH,
    // CAP_FOWNER), so that a file no one may read is one the program cannot
    // read, even under root. The program keeps its user: it reaches its
    // own path, its bundle and the test's folders wherever they sit, as
    // root owns them. Nothing changes for a user who never had them.
    bool withoutPermissionBypass = false;
};

// How a child ended, and what it wrote to its File and ReaderLeaves streams.
struct ChildEnd {
    // False when it could not be started (startError says why).
    bool started = false;
    // False when it was still running at the wait's limit and was killed.
    bool ended = false;
    // Its exit code when it exited, else -1.
    int exitCode = -1;
    // The signal that ended it (its own or the kill at the limit), else 0.
    int signal = 0;
    // Its peak resident memory, once it was waited for.
    long maxResidentKiB = 0;
    std::string out;
    std::string err;
    std::string startError;
    // What its threads were doing when the limit passed, while it still ran.
    std::string threadsAtTheLimit;

    // "exit 0", "signal 15", "still running at the limit" (with what its
    // threads were doing), "not started: <why>", for a failure's message.
    std::string Describe() const;
};

class ChildProgram {
public:
    explicit ChildProgram(const ChildSetup& setup);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    bool Started() const { return mPid > 0; }
    const std::string& StartError() const { return mStartError; }
    pid_t Pid() const { return mPid; }
    // Sends the signal; false once the child was waited for.
    bool Signal(int signal) const;
    // True when the child has ended (it is then waited for), without
    // blocking: for a test that waits on the child beside something else.
    bool HasEnded();
    // Waits for the end, as long as it takes (the test's own time limit is
    // then the only one).
    ChildEnd Wait();
    // Waits at most limit; a child still running then is killed, and its
    // end says it did not end by itself.
    ChildEnd WaitWithin(std::chrono::steady_clock::duration limit);

    // What a File stream holds so far, while the child runs.
    std::string OutSoFar() const { return mFolder.ReadFile("out.txt"); }
    std::string ErrSoFar() const { return mFolder.ReadFile("err.txt"); }

private:
    // The reading end of a ReaderLeaves stream, and what it took.
    struct Reader {
        std::thread thread;
        std::string text;
    };

    void Start(const ChildSetup& setup);
    void StartReader(Reader& reader, int descriptor, size_t bytes);
    std::string StreamText(ChildStream stream, Reader& reader, const char* fileName);
    ChildEnd Collect(bool ended);

    TempDir mFolder;
    ChildStream mOut;
    ChildStream mErr;
    pid_t mPid = -1;
    int mWaitStatus = 0;
    rusage mUsage{};
    bool mWaited = false;
    std::string mStartError;
    Reader mOutReader;
    Reader mErrReader;
};

// For EXPECT_TRUE and ASSERT_TRUE: the child exited with the code; else
// the failure says how it ended and what it wrote to standard error.
::testing::AssertionResult ExitedWith(const ChildEnd& end, int code);

// Runs the child and waits for its end.
ChildEnd RunChild(const ChildSetup& setup);
// Runs the child and waits for its end, killing it at the limit.
ChildEnd RunChildWithin(const ChildSetup& setup, std::chrono::steady_clock::duration limit);

} // namespace ZrTest
