// The real program started for a window on a display it cannot use, or on
// an X server of the test's own that goes away as the window starts. SDL
// would fall back on its off-screen driver and run a window shown nowhere
// for ever, and Xlib would end the program with exit(1) and a word of its
// own: instead a display that cannot be used is said in one line naming it,
// with SDL's reason, and the start ends (status 1); once the game runs, the
// display's going away closes it as it closes a game in progress (status 0).
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/platform/main/OwnXServer.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/CountOf.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"
#include "tests/support/XvfbRerun.h"

namespace {

// A display number no server takes: neither its socket nor its lock is there.
std::string UnservedDisplay() {
    for (int number = 4000;; ++number) {
        const std::string n = std::to_string(number);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + n) && !std::filesystem::exists("/tmp/.X" + n + "-lock"))
            return ":" + n;
    }
}

// An X authority file of one cookie, in the format xauth writes: a server
// given it takes no client that lacks the cookie.
void WriteAuthority(const ZrTest::TempDir& folder, const std::string& name) {
    std::string entry = "\x01"; // the local family, 256, high byte first
    entry += '\0';
    for (const std::string& field :
         {std::string("localhost"), std::string("0"), std::string("MIT-MAGIC-COOKIE-1"), std::string(16, 'Z')}) {
        entry += static_cast<char>(field.size() >> 8);
        entry += static_cast<char>(field.size() & 0xff);
        entry += field;
    }
    folder.WriteFile(name, entry);
}

// The program for a window on the display, with no other display named and
// SDL's driver left to the program unless the case names one.
ZrTest::ChildSetup WindowRun(const ZrTest::TempDir& home, const std::string& display,
                             const std::string& videoDriver = "") {
    return ZrTest::ProgramInAWindowOn(home.Path(), display, videoDriver);
}

// The start refused: one line on standard error naming the display with
// SDL's reason, the same in the log, status 1, nothing from Xlib's exit.
void ExpectTheStartRefused(const ZrTest::ChildEnd& end, const ZrTest::TempDir& home, const std::string& line) {
    EXPECT_EQ(end.exitCode, 1) << end.Describe() << "\n" << end.err;
    EXPECT_EQ(ZrTest::CountOf(end.err, "zororare: cannot start: " + line + "\n"), 1u) << end.err;
    EXPECT_EQ(ZrTest::CountOf(end.err, "zororare:"), 1u) << end.err;
    EXPECT_EQ(ZrTest::CountOf(end.err, "XIO"), 0u) << end.err;
    EXPECT_EQ(ZrTest::CountOf(home.ReadFile("L1_QokLog.txt"), "cannot start: " + line), 1u)
        << home.ReadFile("L1_QokLog.txt");
}

// A display named that cannot be used: none answers at its name, or its
// server refuses the program, which lacks its authority (a stale $DISPLAY,
// another user's display under sudo).
TEST(WindowStartDisplay, ADisplayThatCannotBeUsedIsSaidAndEndsTheStart) {
    {
        SCOPED_TRACE("no server at the display's name");
        ZrTest::TempDir home;
        const std::string display = UnservedDisplay();
        const ZrTest::ChildEnd end = ZrTest::RunChildWithin(WindowRun(home, display), ZrTest::kHangLimit);
        ExpectTheStartRefused(end, home, "the display " + display + " cannot be used (x11 not available)");
    }
    {
        SCOPED_TRACE("a server whose authority the program lacks");
        ZrTest::TempDir home, authority;
        WriteAuthority(authority, "server");
        ZrTest::OwnXServer server(authority / "server");
        const std::string display = server.Display(ZrTest::kHangLimit);
        ASSERT_NE(display, "");
        ZrTest::ChildSetup setup = WindowRun(home, display);
        setup.environment.emplace_back("XAUTHORITY", authority / "none");
        const ZrTest::ChildEnd end = ZrTest::RunChildWithin(setup, ZrTest::kHangLimit);
        ExpectTheStartRefused(end, home, "the display " + display + " cannot be used (x11 not available)");
    }
}

// SDL's off-screen driver is the user's to choose: named, it runs the
// window whatever the display named.
TEST(WindowStartDisplay, SdlsOffScreenDriverNamedByTheUserRunsTheWindow) {
    ZrTest::TempDir home;
    ZrTest::ChildSetup setup = WindowRun(home, UnservedDisplay(), "offscreen");
    setup.args.insert(setup.args.end(), {"--run-ms", "1"});
    const ZrTest::ChildEnd end = ZrTest::RunChildWithin(setup, ZrTest::kHangLimit);
    EXPECT_EQ(end.exitCode, 0) << end.Describe() << "\n" << end.err;
    EXPECT_EQ(ZrTest::CountOf(end.out + end.err, "zororare:"), 0u) << end.out << end.err;
}

// The test's X server ended 0.1 to 0.3 s after the program's start, a
// moment of the start that differs with the machine's speed: before the
// program reaches the server, as SDL's video starts on it, as the window
// and its GL contexts are made or once the game runs. The start ends as on
// a display that cannot be used, or the game closes as README says; it
// never runs on unseen nor ends through Xlib's exit(1).
TEST(WindowStartDisplay, AServerThatEndsAsTheWindowStartsEndsTheRunWithinSeconds) {
    for (const int milliseconds : {100, 200, 300}) {
        SCOPED_TRACE(std::to_string(milliseconds) + " ms after the start");
        ZrTest::TempDir home;
        ZrTest::OwnXServer server;
        const std::string display = server.Display(ZrTest::kHangLimit);
        ASSERT_NE(display, "");
        ZrTest::ChildProgram program(WindowRun(home, display));
        // The moment of the server's end is the case, not a wait for a state.
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        server.End(SIGTERM, ZrTest::kHangLimit);
        const ZrTest::ChildEnd end = program.WaitWithin(ZrTest::kHangLimit);
        ASSERT_TRUE(end.ended) << end.Describe() << "\n" << end.err << home.ReadFile("L1_QokLog.txt");
        EXPECT_EQ(ZrTest::CountOf(end.err, "XIO"), 0u) << end.err;
        const std::string log = home.ReadFile("L1_QokLog.txt");
        if (end.exitCode == 0) {
            EXPECT_EQ(ZrTest::CountOf(log, "closing: the display is gone"), 1u) << log;
        } else {
            EXPECT_EQ(end.exitCode, 1) << end.Describe() << "\n" << end.err;
            EXPECT_EQ(ZrTest::CountOf(end.err, "zororare: cannot start: the display " + display), 1u) << end.err;
        }
    }
}

} // namespace
