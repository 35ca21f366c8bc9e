// Send Logs in the real program in a window on an X server of the test's
// own, the mail client a stand-in first on PATH: nothing the game starts and
// no alert it shows holds its loop. A client killed, one that stays open
// with a mail of 300 KiB (its logs attached from a file), and one that
// refuses the mail are each said as what they are in the log file; with the
// refused mail's "Logs Saved" alert up and the open client still running,
// SIGTERM closes the game at once with its saves. Without any client the
// mail is kept, said and alerted, and SIGHUP closes the game as promptly.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/platform/main/OwnXServer.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/CountOf.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"
#include "tests/support/XvfbRerun.h"

namespace {

constexpr auto kSendLogsRunLimit = std::chrono::minutes(4);
// The close itself (saves, the window let go) takes half a second on an
// idle machine, several on a busy one; the client stays open for ten
// minutes and the alert until it is answered, so a close that waited for
// either would pass this by far.
constexpr auto kSendLogsCloseLimit = std::chrono::seconds(20);

// "Send Logs" on the log mailing sheet, near its right end: a click there
// while the menu is shown touches nothing of the menu.
constexpr int kSendLogsX = 290, kSendLogsY = 358;

bool LogSays(const ZrTest::TempDir& home, const std::string& line) {
    return home.ReadFile("L1_QokLog.txt").find(line) != std::string::npos;
}

// The game in a window on its own X server, the tools folder first on PATH
// (or alone on it: no mail client at all).
class SendLogsWindow {
public:
    SendLogsWindow(const ZrTest::TempDir& home, const ZrTest::TempDir& tools, bool toolsOnly) : mHome(home) {
        mDisplay = mServer.Display(kSendLogsRunLimit);
        ZrTest::ChildSetup setup = ZrTest::ProgramInAWindowOn(home.Path(), mDisplay);
        const char* path = std::getenv("PATH");
        setup.environment.emplace_back("PATH", toolsOnly ? tools.Path() : tools.Path() + ":" + (path ? path : ""));
        mProgram = std::make_unique<ZrTest::ChildProgram>(setup);
    }

    ZrTest::ChildProgram& Program() { return *mProgram; }

    bool MenuIsUp() {
        return ZrTest::WaitUntilWithin(kSendLogsRunLimit,
                                       [&] { return LogSays(mHome, "STATE CHANGE : 0->2") || mProgram->HasEnded(); }) &&
               !mProgram->HasEnded();
    }

    // Ctrl+F (the sheet) and a click on Send Logs in turn until the log says
    // the mail went its way for the count-th time.
    bool SendLogs(size_t count) {
        std::string error;
        bool keyNext = true;
        const bool sent = ZrTest::PumpUntilWithin(
            kSendLogsRunLimit,
            [&] {
                const bool done = keyNext ? mServer.PressCtrlKeyInTheWindow("f", error)
                                          : mServer.ClickInTheWindow(kSendLogsX, kSendLogsY, error);
                EXPECT_TRUE(done) << error;
                keyNext = !keyNext;
            },
            [&] { return MailsGone() >= count || mProgram->HasEnded(); }, std::chrono::milliseconds(100));
        return sent && MailsGone() >= count;
    }

    // Sends the signal; the program's end within the close's time.
    ZrTest::ChildEnd CloseWith(int signal) {
        mProgram->Signal(signal);
        const auto start = std::chrono::steady_clock::now();
        const ZrTest::ChildEnd end = mProgram->WaitWithin(kSendLogsRunLimit);
        mCloseTime = std::chrono::steady_clock::now() - start;
        return end;
    }
    std::chrono::steady_clock::duration CloseTime() const { return mCloseTime; }

private:
    size_t MailsGone() const {
        const std::string log = mHome.ReadFile("L1_QokLog.txt");
        return ZrTest::CountOf(log, "log mail handed to") + ZrTest::CountOf(log, "no mail client:");
    }

    const ZrTest::TempDir& mHome;
    ZrTest::OwnXServer mServer;
    std::string mDisplay;
    std::unique_ptr<ZrTest::ChildProgram> mProgram;
    std::chrono::steady_clock::duration mCloseTime{};
};

void ExpectClosedAtOnceWithItsSaves(const ZrTest::ChildEnd& end, std::chrono::steady_clock::duration took,
                                    const ZrTest::TempDir& home, const char* closing) {
    EXPECT_EQ(end.exitCode, 0) << end.Describe() << "\n" << end.err;
    EXPECT_LE(took, kSendLogsCloseLimit) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                                         << " ms";
    const std::string log = home.ReadFile("L1_QokLog.txt");
    EXPECT_EQ(ZrTest::CountOf(log, closing), 1u) << log;
    EXPECT_EQ(ZrTest::CountOf(log, "turbo cache saved"), 1u) << log;
}

TEST(WindowSendLogs, EachClientsEndIsSaidAndASigtermClosesWhileAClientRunsAndTheAlertIsUp) {
    if (!ZrTest::HaveDisplay()) {
        ASSERT_EQ(ZrTest::RunThisTestUnderXvfb(), 0) << "the window test failed under xvfb-run (is xvfb installed?)";
        return;
    }
    ZrTest::TempDir home, tools;
    // The last run's log, of 300 KiB, goes with the mail as the older log.
    home.WriteFile("L1_QokLog.txt", "an older run\n" + std::string(300 * 1024, 'x') + "\n");
    // The first mail's client is killed, the second stays open (a mail
    // program it started, until the test ends it), the third refuses.
    tools.WriteFile("xdg-email",
                    "#!/bin/sh\nd=\"$(dirname \"$0\")\"\nn=$(($(cat \"$d/calls\" 2>/dev/null || echo 0) + 1))\n"
                    "echo $n > \"$d/calls\"\n"
                    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$d/args$n\"\n"
                    "while [ $# -gt 0 ]; do [ \"$1\" = --attach ] && cp \"$2\" \"$d/attached$n\"; shift; done\n"
                    "case $n in 1) kill -KILL $$;; 2) echo $$ > \"$d/open\"; exec sleep 600;; esac\nexit 1\n");
    chmod((tools / "xdg-email").c_str(), 0755);
    // The open client ends with the test, however the test ends.
    struct EndOpenClient {
        const ZrTest::TempDir& tools;
        ~EndOpenClient() {
            if (tools.Exists("open")) kill(std::stoi(tools.ReadFile("open")), SIGKILL);
        }
    } endOpenClient{tools};
    SendLogsWindow window(home, tools, false);
    ASSERT_TRUE(window.MenuIsUp()) << window.Program().ErrSoFar();

    ASSERT_TRUE(window.SendLogs(1));
    EXPECT_TRUE(ZrTest::WaitUntil([&] { return LogSays(home, "(killed by signal 9 (Killed)); the logs stay in "); }))
        << home.ReadFile("L1_QokLog.txt");

    ASSERT_TRUE(window.SendLogs(2));
    ASSERT_TRUE(ZrTest::WaitUntil([&] { return tools.Exists("open"); }));
    const std::string args = tools.ReadFile("args2");
    EXPECT_EQ(args.rfind("--utf8\n--subject\n", 0), 0u) << args;
    EXPECT_NE(args.find("\n--body\nThe logs are attached: QokLogMail-"), std::string::npos) << args;
    EXPECT_NE(args.find("\n--attach\n" + home.Path() + "/QokLogMail-"), std::string::npos) << args;
    EXPECT_NE(args.find(".txt\nzororare@localhost\n"), std::string::npos) << args;
    const std::string attached = tools.ReadFile("attached2");
    EXPECT_GT(attached.size(), size_t{300 * 1024});
    EXPECT_NE(attached.find("an older run\n"), std::string::npos);

    ASSERT_TRUE(window.SendLogs(3));
    // The refused mail is kept and its alert shown on the same pass.
    EXPECT_TRUE(
        ZrTest::WaitUntil([&] { return LogSays(home, "log mail written to " + home.Path() + "/QokLogMail-"); }));
    EXPECT_TRUE(LogSays(home, "xdg-email could not take the log mail (exit status 1)"));

    const ZrTest::ChildEnd end = window.CloseWith(SIGTERM);
    ExpectClosedAtOnceWithItsSaves(end, window.CloseTime(), home, "closing on SIGTERM");
    EXPECT_EQ(kill(std::stoi(tools.ReadFile("open")), 0), 0) << "the open client was left running";
}

TEST(WindowSendLogs, WithoutAClientTheMailIsKeptAndASighupClosesWhileTheAlertIsUp) {
    if (!ZrTest::HaveDisplay()) {
        ASSERT_EQ(ZrTest::RunThisTestUnderXvfb(), 0) << "the window test failed under xvfb-run (is xvfb installed?)";
        return;
    }
    ZrTest::TempDir home, tools;
    SendLogsWindow window(home, tools, true);
    ASSERT_TRUE(window.MenuIsUp()) << window.Program().ErrSoFar();
    ASSERT_TRUE(window.SendLogs(1));
    EXPECT_TRUE(LogSays(home, "no mail client: xdg-email is not in PATH"));
    EXPECT_TRUE(
        ZrTest::WaitUntil([&] { return LogSays(home, "log mail written to " + home.Path() + "/QokLogMail-"); }));
    const ZrTest::ChildEnd end = window.CloseWith(SIGHUP);
    ExpectClosedAtOnceWithItsSaves(end, window.CloseTime(), home, "closing on SIGHUP");
}

} // namespace
