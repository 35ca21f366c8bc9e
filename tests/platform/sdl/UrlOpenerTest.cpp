// Opening URLs: only http and https reach the opener, as one argument of a
// program started without a shell; an opener that runs the browser in the
// foreground holds the game for a moment only. A program the game starts
// gets the signals at their defaults.
#include "platform/sdl/UrlOpener.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fstream>

#include "platform/sdl/ProgramRunner.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

using namespace Nuzo;

namespace {
// An opener that writes how many arguments it got and the first one. Open
// waits for its end however slow a loaded machine starts it (the game's
// one-second wait would count it as still showing the page), so what it
// wrote is whole when Open returns.
class FakeOpener : public ::testing::Test {
protected:
    void SetUp() override {
        mDir.WriteFile("opener", "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/opened\"\nexit " +
                                     std::to_string(mExitStatus) + "\n");
        chmod((mDir / "opener").c_str(), 0755);
    }
    UrlOpener Opener() const {
        return UrlOpener(mDir / "opener", std::chrono::duration_cast<std::chrono::milliseconds>(ZrTest::kHangLimit));
    }

    int mExitStatus = 0;
    ZrTest::TempDir mDir;
};

class FailingOpener : public FakeOpener {
protected:
    FailingOpener() { mExitStatus = 3; }
};
} // namespace

TEST(UrlOpenerSchemes, OnlyWebUrlsWithAHostAreAccepted) {
    struct Row {
        const char* name;
        const char* url;
        bool accepted;
    };
    const Row rows[] = {
        {"http", "http://example.com/a?b=c", true},
        {"https", "https://example.com", true},
        {"upper-case scheme", "HTTPS://Example.com/", true},
        {"file", "file:///etc/passwd", false},
        {"javascript", "javascript:alert(1)", false},
        {"custom scheme", "zororare://open", false},
        {"no host", "http://", false},
        {"path for host", "https:///etc/passwd", false},
        {"option-like", "--help", false},
        {"space", "https://example.com/a b", false},
        {"newline", "https://example.com/\nfile:///x", false},
        {"empty", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(UrlOpener::IsWebUrl(row.url), row.accepted);
    }
}

TEST_F(FakeOpener, TheUrlArrivesAsOneArgumentWithNothingExpanded) {
    const std::string url = "https://example.com/;touch${IFS}pwned&x=$(id)`id`";
    ASSERT_TRUE(Opener().Open(url));
    EXPECT_EQ(mDir.ReadFile("opened"), "1\n" + url);
    EXPECT_FALSE(mDir.Exists("pwned"));
}

TEST_F(FakeOpener, OtherSchemesNeverStartTheOpener) {
    EXPECT_FALSE(Opener().Open("file:///etc/passwd"));
    EXPECT_FALSE(Opener().Open("sms:12345"));
    EXPECT_FALSE(mDir.Exists("opened"));
}

TEST_F(FailingOpener, AnOpenerThatFailsMeansTheUrlWasNotOpened) {
    EXPECT_FALSE(Opener().Open("http://example.com"));
    EXPECT_TRUE(mDir.Exists("opened"));
}

TEST(UrlOpenerProgram, AnOpenerThatStaysInTheForegroundCountsAsShowingThePage) {
    // The browser shows the page and stays until the test lets it end (a
    // line on the pipe): an Open that waited for its end would never return.
    ZrTest::TempDir dir;
    ZrTest::MakeFifo(dir / "close");
    dir.WriteFile("browser", "#!/bin/sh\ncd \"$(dirname \"$0\")\"\necho \"$1\" > shown\nread line < close\n");
    chmod((dir / "browser").c_str(), 0755);
    UrlOpener opener(dir / "browser");
    EXPECT_TRUE(opener.Open("https://example.com/login"));
    EXPECT_TRUE(ZrTest::WaitUntil([&] { return dir.ReadFile("shown") == "https://example.com/login\n"; }));
    std::ofstream(dir / "close") << "closed\n";
}

// xdg-open that runs the browser itself fails only once the browser has
// failed: the page counted as shown is then said not to be, once. A browser
// that crashes ends the opener by a signal; one closed by the player ends it
// with 0, which is no failure.
TEST(UrlOpenerProgram, AnOpenerThatFailsAfterTheWaitIsToldLate) {
    struct Row {
        const char* name;
        const char* end;
        bool failed;
    };
    const Row rows[] = {
        {"exit status 3", "exit 3", true},
        {"killed by a signal", "kill -KILL $$", true},
        {"exit status 0", "exit 0", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ZrTest::TempDir dir;
        ZrTest::MakeFifo(dir / "end");
        // Its process id is written before it waits on the pipe, so it is
        // whole once the test's line has gone in.
        dir.WriteFile("browser", std::string("#!/bin/sh\ncd \"$(dirname \"$0\")\"\necho $$ > pid\nread line < end\n") +
                                     row.end + "\n");
        chmod((dir / "browser").c_str(), 0755);
        UrlOpener opener(dir / "browser", std::chrono::milliseconds(10));
        const std::string url = "https://example.com/login";
        ASSERT_TRUE(opener.Open(url));
        EXPECT_FALSE(opener.FailedLate(url));
        std::ofstream(dir / "end") << "end\n";
        const pid_t browser = std::stoi(dir.ReadFile("pid"));
        // Asked until it is told, or until the opener has collected the
        // browser's end (no process of that id is left, not even a zombie).
        bool told = false;
        EXPECT_TRUE(ZrTest::WaitUntil([&] {
            told = told || opener.FailedLate(url);
            return told || kill(browser, 0) != 0;
        }));
        EXPECT_EQ(told, row.failed);
        EXPECT_FALSE(opener.FailedLate(url)) << "told once";
    }
}

// While alive, this thread's signals are as the game's main thread has
// them: SIGPIPE and SIGXFSZ ignored, SIGTERM, SIGINT and SIGHUP blocked.
class GameSignals {
public:
    GameSignals() {
        mPipe = std::signal(SIGPIPE, SIG_IGN);
        mFileSize = std::signal(SIGXFSZ, SIG_IGN);
        sigset_t close;
        sigemptyset(&close);
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&close, signal);
        pthread_sigmask(SIG_BLOCK, &close, &mMask);
    }
    ~GameSignals() {
        pthread_sigmask(SIG_SETMASK, &mMask, nullptr);
        std::signal(SIGXFSZ, mFileSize);
        std::signal(SIGPIPE, mPipe);
    }
    GameSignals(const GameSignals&) = delete;
    GameSignals& operator=(const GameSignals&) = delete;

private:
    void (*mPipe)(int) = nullptr;
    void (*mFileSize)(int) = nullptr;
    sigset_t mMask{};
};

// The signals a line of /proc/<pid>/status sets ("SigIgn:\t<hex>"), but
// for the C library's own two below SIGRTMIN, which no program may use and
// which glibc's posix_spawn always hands on ignored.
uint64_t StatusSignals(const std::string& status, const std::string& field) {
    const size_t at = status.find(field + ":\t");
    if (at == std::string::npos) return ~uint64_t{0};
    uint64_t signals = std::stoull(status.substr(at + field.size() + 2, 16), nullptr, 16);
    for (int own = 32; own < SIGRTMIN; ++own) signals &= ~(uint64_t{1} << (own - 1));
    return signals;
}

// A helper the game starts (the URL opener, the mail client) must not
// inherit what the game set for itself: with SIGPIPE ignored `yes | head -c1`
// would run on, and with SIGTERM blocked the helper could not be stopped.
TEST(ProgramRunner, AProgramStartsWithEverySignalAtItsDefaultAndNoneBlocked) {
    ZrTest::TempDir dir;
    {
        const GameSignals game;
        // cp copies its own signals as the kernel shows them (a shell would
        // clear its mask as it starts).
        ASSERT_EQ(RunProgram("cp", {"/proc/self/status", dir / "status"}), 0);
    }
    const std::string status = dir.ReadFile("status");
    EXPECT_EQ(StatusSignals(status, "SigBlk"), 0u) << status;
    EXPECT_EQ(StatusSignals(status, "SigIgn"), 0u) << status;
}

TEST(UrlOpenerProgram, AMissingOpenerIsAFailureNotACrash) {
    EXPECT_FALSE(UrlOpener("/nonexistent/opener").Open("http://example.com"));
    EXPECT_EQ(RunProgram("zororare-no-such-program", {}), -1);
    EXPECT_FALSE(ProgramInPath("zororare-no-such-program"));
    EXPECT_TRUE(ProgramInPath("sh"));
}
