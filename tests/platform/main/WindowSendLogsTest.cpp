// Send Logs in the real program in a window on an X server of the test's
// own, the mail client a stand-in first on PATH: nothing the game starts and
// no alert it shows holds its loop. A client killed, one that stays open
// with a mail of 300 KiB (its logs attached from a file), and one that
// refuses the mail are each said as what they are in the log file; with the
// refused mail's "Logs Saved" alert up and the open client still running,
// SIGTERM closes the game at once with its saves. Without any client the
// mail is kept, said and alerted, and SIGHUP closes the game as promptly.
// Earlier logs of 10 and 50 MiB go whole with every mail from a Documents
// folder named in Latin-1, to a client that holds no descriptor of the
// game's; and twenty mails, then new starts, leave the three newest
// attachments and the one a program left running still uses.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform/main/OwnXServer.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/CountOf.h"
#include "tests/support/DescriptorsOnceAsleep.h"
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

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string CurrentLog(const std::string& home) { return ReadWhole(home + "/L1_QokLog.txt"); }

bool LogSays(const std::string& home, const std::string& line) {
    return CurrentLog(home).find(line) != std::string::npos;
}
bool LogSays(const ZrTest::TempDir& home, const std::string& line) { return LogSays(home.Path(), line); }

// The game in a window on its own X server, the tools folder first on PATH
// (or alone on it: no mail client at all).
class SendLogsWindow {
public:
    SendLogsWindow(const std::string& home, const ZrTest::TempDir& tools, bool toolsOnly) : mHome(home) {
        mDisplay = mServer.Display(kSendLogsRunLimit);
        ZrTest::ChildSetup setup = ZrTest::ProgramInAWindowOn(home, mDisplay);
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
        if (sent && MailsGone() >= count) return true;
        const std::string log = CurrentLog(mHome);
        ADD_FAILURE() << "mail " << count << " did not go" << (mProgram->HasEnded() ? "; the program ended" : "")
                      << "; the log ends:\n"
                      << log.substr(log.size() - std::min<size_t>(log.size(), 3000)) << "\nits standard error:\n"
                      << mProgram->ErrSoFar();
        return false;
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
        const std::string log = CurrentLog(mHome);
        return ZrTest::CountOf(log, "log mail handed to") + ZrTest::CountOf(log, "no mail client:");
    }

    const std::string mHome;
    ZrTest::OwnXServer mServer;
    std::string mDisplay;
    std::unique_ptr<ZrTest::ChildProgram> mProgram;
    std::chrono::steady_clock::duration mCloseTime{};
};

// The process whose id a stand-in wrote to the file in the tools folder
// (a client left open, a program it left running) ends with the test,
// however the test ends.
struct EndedWithTheTest {
    const ZrTest::TempDir& tools;
    const char* file;
    ~EndedWithTheTest() {
        if (tools.Exists(file)) kill(std::stoi(tools.ReadFile(file)), SIGKILL);
    }
};

void ExpectClosedAtOnceWithItsSaves(const ZrTest::ChildEnd& end, std::chrono::steady_clock::duration took,
                                    const std::string& home, const char* closing) {
    EXPECT_EQ(end.exitCode, 0) << end.Describe() << "\n" << end.err;
    EXPECT_LE(took, kSendLogsCloseLimit) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                                         << " ms";
    const std::string log = CurrentLog(home);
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
    const EndedWithTheTest endOpenClient{tools, "open"};
    SendLogsWindow window(home.Path(), tools, false);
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
    ExpectClosedAtOnceWithItsSaves(end, window.CloseTime(), home.Path(), "closing on SIGTERM");
    EXPECT_EQ(kill(std::stoi(tools.ReadFile("open")), 0), 0) << "the open client was left running";
}

TEST(WindowSendLogs, WithoutAClientTheMailIsKeptAndASighupClosesWhileTheAlertIsUp) {
    if (!ZrTest::HaveDisplay()) {
        ASSERT_EQ(ZrTest::RunThisTestUnderXvfb(), 0) << "the window test failed under xvfb-run (is xvfb installed?)";
        return;
    }
    ZrTest::TempDir home, tools;
    SendLogsWindow window(home.Path(), tools, true);
    ASSERT_TRUE(window.MenuIsUp()) << window.Program().ErrSoFar();
    ASSERT_TRUE(window.SendLogs(1));
    EXPECT_TRUE(LogSays(home, "no mail client: xdg-email is not in PATH"));
    EXPECT_TRUE(
        ZrTest::WaitUntil([&] { return LogSays(home, "log mail written to " + home.Path() + "/QokLogMail-"); }));
    const ZrTest::ChildEnd end = window.CloseWith(SIGHUP);
    ExpectClosedAtOnceWithItsSaves(end, window.CloseTime(), home.Path(), "closing on SIGHUP");
}

// A client stand-in that keeps its arguments ("args<n>" for the n-th
// mail, there whole once there) and ends with the shell line given for its
// mail number (in $n).
void InstallRecordingClient(const ZrTest::TempDir& tools, const std::string& end) {
    tools.WriteFile("xdg-email",
                    "#!/bin/sh\nd=\"$(dirname \"$0\")\"\nn=$(($(cat \"$d/calls\" 2>/dev/null || echo 0) + 1))\n"
                    "echo $n > \"$d/calls\"\n"
                    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$d/part\"; mv \"$d/part\" \"$d/args$n\"\n" +
                        end + "\n");
    chmod((tools / "xdg-email").c_str(), 0755);
}

// The file the n-th client was asked to attach.
std::string AttachedBy(const ZrTest::TempDir& tools, int n) {
    const std::string args = tools.ReadFile("args" + std::to_string(n));
    const size_t at = args.find("\n--attach\n");
    if (at == std::string::npos) return "<no attachment>";
    const size_t from = at + 10;
    return args.substr(from, args.find('\n', from) - from);
}

// The attachments in the Documents folder, sorted.
std::vector<std::string> Attachments(const std::string& home) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(home)) {
        const std::string name = entry.path().filename();
        if (name.rfind("QokLogMail-", 0) == 0 && entry.path().extension() == ".txt")
            found.push_back(entry.path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// What the rule leaves after the mails made so far: the three newest, and
// the first, which a program still runs for.
std::vector<std::string> NewestAndFirst(const std::vector<std::string>& made) {
    std::vector<std::string> left(made.end() - static_cast<long>(std::min<size_t>(made.size(), 3)), made.end());
    if (made.size() > 3) left.push_back(made.front());
    std::sort(left.begin(), left.end());
    return left;
}

// A log of the size with bytes of every kind, each 4 KiB numbered: a piece
// lost, doubled or moved shows.
std::string LargeLog(char mark, size_t size) {
    std::string text(size, '.');
    for (size_t at = 0; at < size; at += 4096) {
        const std::string label = std::string(1, mark) + std::to_string(at / 4096) + std::string(" \xE9\0\xFF\n", 5);
        text.replace(at, std::min(label.size(), size - at), label, 0, std::min(label.size(), size - at));
    }
    return text;
}

// Whether the text holds the part at the offset, and moves past it.
bool HoldsAt(const std::string& text, size_t& at, const std::string& part) {
    if (text.compare(at, part.size(), part) != 0) return false;
    at += part.size();
    return true;
}

TEST(WindowSendLogs, LargeEarlierLogsGoWholeWithEveryMailFromALatinFolderToAClientHoldingNoDescriptorOfTheGames) {
    if (!ZrTest::HaveDisplay()) {
        ASSERT_EQ(ZrTest::RunThisTestUnderXvfb(), 0) << "the window test failed under xvfb-run (is xvfb installed?)";
        return;
    }
    ZrTest::TempDir temporary, tools;
    const std::string home = temporary / "caf\xE9";
    std::filesystem::create_directory(home);
    // The two runs before: rotated to the second and third logs as the
    // game starts.
    const std::string second = LargeLog('b', size_t{10} << 20);
    const std::string third = LargeLog('c', size_t{50} << 20);
    std::ofstream(home + "/L2_QokLog.txt", std::ios::binary) << third;
    std::ofstream(home + "/L1_QokLog.txt", std::ios::binary) << second;
    // The first client stays open (a mail program it started, until the
    // test ends it); the others take their mail.
    InstallRecordingClient(tools, "[ $n = 1 ] && { echo $$ > \"$d/open\"; exec sleep 600; }\nexit 0");
    const EndedWithTheTest endOpenClient{tools, "open"};
    SendLogsWindow window(home, tools, false);
    ASSERT_TRUE(window.MenuIsUp()) << window.Program().ErrSoFar();

    std::vector<std::string> made;
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(window.SendLogs(static_cast<size_t>(n)));
        // Each client but the first has taken its mail before the next.
        ASSERT_TRUE(ZrTest::WaitUntil([&] {
            return tools.Exists("args" + std::to_string(n)) &&
                   ZrTest::CountOf(CurrentLog(home), "xdg-email took the log mail") == static_cast<size_t>(n - 1);
        }));
        made.push_back(AttachedBy(tools, n));
        EXPECT_EQ(made.back().rfind(home + "/QokLogMail-", 0), 0u) << made.back();
        EXPECT_EQ(Attachments(home), NewestAndFirst(made));
    }
    EXPECT_EQ(tools.ReadFile("calls"), "5\n");

    // The last mail holds all three logs, the older two byte for byte, and
    // the current one with the earlier mails' lines naming the folder as
    // its bytes are.
    const std::string attached = ReadWhole(made.back());
    size_t at = attached.find("\n\n\n<BEGIN LOG1>\n");
    ASSERT_NE(at, std::string::npos);
    const size_t log1End = attached.find("\n<END LOG1>", at);
    ASSERT_NE(log1End, std::string::npos);
    EXPECT_NE(attached.substr(at, log1End - at).find("the logs attached from " + made[3]), std::string::npos);
    at = log1End;
    EXPECT_TRUE(HoldsAt(attached, at, "\n<END LOG1>\n\n\n<BEGIN LOG2>\n") && HoldsAt(attached, at, second) &&
                HoldsAt(attached, at, "\n<END LOG2>\n\n\n<BEGIN LOG3>\n") && HoldsAt(attached, at, third) &&
                HoldsAt(attached, at, "\n<END LOG3>\n\n\n<END MESSAGE>") && at == attached.size())
        << "the logs went otherwise, from byte " << at << " of " << attached.size();

    // The open client has the game's standard streams and nothing else.
    const std::string open = tools.ReadFile("open");
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(ZrTest::DescriptorsOnceAsleep(std::stoi(open)), (std::vector<std::string>{"0", "1", "2"}));

    const ZrTest::ChildEnd end = window.CloseWith(SIGTERM);
    ExpectClosedAtOnceWithItsSaves(end, window.CloseTime(), home, "closing on SIGTERM");
}

TEST(WindowSendLogs, TwentyMailsAndNewStartsLeaveTheNewestAttachmentsAndTheOneStillInUse) {
    if (!ZrTest::HaveDisplay()) {
        ASSERT_EQ(ZrTest::RunThisTestUnderXvfb(), 0) << "the window test failed under xvfb-run (is xvfb installed?)";
        return;
    }
    ZrTest::TempDir home, tools;
    // The first client leaves a program running, as xdg-email leaves the
    // mail program it started, and takes its mail; so do the others.
    InstallRecordingClient(tools, "[ $n = 1 ] && { sleep 600 & echo $! > \"$d/left\"; }\nexit 0");
    const EndedWithTheTest endLeftProgram{tools, "left"};
    std::vector<std::string> made;
    {
        SendLogsWindow window(home.Path(), tools, false);
        ASSERT_TRUE(window.MenuIsUp()) << window.Program().ErrSoFar();
        for (int n = 1; n <= 20; ++n) {
            SCOPED_TRACE(n);
            ASSERT_TRUE(window.SendLogs(static_cast<size_t>(n)));
            ASSERT_TRUE(ZrTest::WaitUntil([&] {
                return ZrTest::CountOf(home.ReadFile("L1_QokLog.txt"), "xdg-email took the log mail") ==
                       static_cast<size_t>(n);
            }));
            made.push_back(AttachedBy(tools, n));
            EXPECT_EQ(Attachments(home.Path()), NewestAndFirst(made));
        }
        const ZrTest::ChildEnd end = window.CloseWith(SIGTERM);
        ExpectClosedAtOnceWithItsSaves(end, window.CloseTime(), home.Path(), "closing on SIGTERM");
    }
    const auto start = [&] {
        ZrTest::ChildSetup setup;
        setup.args = {ZR_PROGRAM, "--headless", "--home", home.Path(), "--steps", "300"};
        const ZrTest::ChildEnd end = ZrTest::RunChildWithin(setup, kSendLogsRunLimit);
        EXPECT_EQ(end.exitCode, 0) << end.Describe() << "\n" << end.err;
    };
    // A new start while the left program runs keeps its attachment.
    start();
    EXPECT_EQ(Attachments(home.Path()), NewestAndFirst(made));
    EXPECT_TRUE(LogSays(home, "older log mail attachments kept while a program started for them runs: " + made.front()))
        << home.ReadFile("L1_QokLog.txt");
    // Once it has ended, the next start removes it.
    const pid_t left = std::stoi(tools.ReadFile("left"));
    kill(left, SIGKILL);
    std::filesystem::remove(tools / "left");
    ASSERT_TRUE(ZrTest::WaitUntil([&] { return ReadWhole("/proc/" + std::to_string(left) + "/environ").empty(); }));
    start();
    std::vector<std::string> newest(made.end() - 3, made.end());
    std::sort(newest.begin(), newest.end());
    EXPECT_EQ(Attachments(home.Path()), newest);
    EXPECT_TRUE(LogSays(home, "older log mail attachments removed: " + made.front()))
        << home.ReadFile("L1_QokLog.txt");
}

} // namespace
