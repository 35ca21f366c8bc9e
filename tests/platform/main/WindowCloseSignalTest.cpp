// The real program in a window (Xvfb when there is no display), sent SIGHUP
// as a closing terminal sends it: the game closes as closing its window
// does, its caches saved and the window's picture written, and the program
// exits 0. The picture replaces the pipe that stood at its name. A display
// server that goes away under the game (ended, killed) closes it the same
// way, without drawing.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ChildProgram.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/SaveFailureCheck.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"
#include "tests/support/XvfbRerun.h"

namespace {

// A window's start, in the sanitizer tree on a busy machine, takes a
// fraction of this: only a hang reaches it.
constexpr auto kRunLimit = std::chrono::minutes(4);

TEST(WindowCloseSignal, ASighupClosesTheGameAsClosingItsWindowDoes) {
    if (!ZrTest::HaveDisplay()) {
        ASSERT_EQ(ZrTest::RunThisTestUnderXvfb(), 0) << "the window test failed under xvfb-run (is xvfb installed?)";
        return;
    }
    ZrTest::DisableLeakDetectionForWindowChild();
    ZrTest::TempDir home, shots;
    ZrTest::MakeFifo(shots / "window.png");
    ZrTest::ChildSetup setup;
    setup.args = {ZR_PROGRAM, "--home", home.Path(), "--window-shot", shots / "window.png"};
    ZrTest::ChildProgram program(setup);
    // The main menu is up once the loading has ended.
    EXPECT_TRUE(ZrTest::WaitUntilWithin(kRunLimit, [&] {
        return home.ReadFile("L1_QokLog.txt").find("STATE CHANGE : 0->2") != std::string::npos || program.HasEnded();
    }));
    ASSERT_FALSE(program.HasEnded()) << program.ErrSoFar();
    program.Signal(SIGHUP);
    const ZrTest::ChildEnd end = program.WaitWithin(kRunLimit);
    EXPECT_EQ(end.exitCode, 0) << end.Describe() << "\n" << end.err;
    const std::string log = home.ReadFile("L1_QokLog.txt");
    EXPECT_EQ(ZrTest::CountOf(log, "closing on SIGHUP"), 1u) << log;
    EXPECT_EQ(ZrTest::CountOf(log, "turbo cache saved"), 1u) << log;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(shots / "window.png")))
        << ZrTest::DescribePath(shots / "window.png");
    EXPECT_EQ(shots.ReadFile("window.png").substr(0, 4), "\x89PNG");
}

// An X server of the test's own, that the test can end: Xvfb says its
// display number once it takes clients.
class OwnXServer {
public:
    OwnXServer() : mServer(Setup()) {}
    // ":N", or "" when the server never said its number.
    std::string Display() {
        ZrTest::WaitUntilWithin(kRunLimit, [&] { return mServer.OutSoFar().find('\n') != std::string::npos ||
                                                        mServer.HasEnded(); });
        const std::string out = mServer.OutSoFar();
        const size_t end = out.find('\n');
        EXPECT_NE(end, std::string::npos) << "Xvfb: " << mServer.ErrSoFar();
        return end == std::string::npos ? "" : ":" + out.substr(0, end);
    }
    void End(int signal) {
        mServer.Signal(signal);
        mServer.WaitWithin(kRunLimit);
    }

private:
    static ZrTest::ChildSetup Setup() {
        ZrTest::ChildSetup setup;
        setup.args = {"/usr/bin/Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x1024x24"};
        return setup;
    }
    ZrTest::ChildProgram mServer;
};

// The saved game and the other files a first run left: a classic game of
// 30 points (CLASSIC, a row of three blues, the script's end).
void PlayAClassicGameHeadless(const ZrTest::TempDir& home) {
    ZrTest::TempDir scripts;
    scripts.WriteFile("play.txt", "300 touch began 160 133\n302 touch ended 160 133\n"
                                  "1000 touch began 180 185\n1003 touch moved 140 185\n"
                                  "1006 touch ended 140 185\n1100 end\n");
    ZrTest::ChildSetup setup;
    setup.args = {ZR_PROGRAM, "--headless", "--home", home.Path(), "--board-seed", "7",
                  "--script", scripts / "play.txt", "--shots", scripts.Path()};
    const ZrTest::ChildEnd end = ZrTest::RunChildWithin(setup, kRunLimit);
    ASSERT_EQ(end.exitCode, 0) << end.Describe() << "\n" << end.err;
    ASSERT_TRUE(home.Exists("normal.sav"));
}

// The X server ended (as a crashed display server, a closed remote display
// or a session torn down from outside end it) under the game at its main
// menu, the close under way or not: the close runs to its end, saves the
// caches and keeps the saved game, and the program exits 0 instead of
// Xlib's exit(1).
TEST(WindowCloseSignal, AGameWhoseDisplayGoesAwayClosesAndSaves) {
    const struct {
        const char* name;
        int serverEnd;
        bool closingAlready; // a SIGTERM sent to the game just before
        const char* closing;
    } cases[] = {
        {"the server ended", SIGTERM, false, "closing: the display is gone"},
        {"the server killed", SIGKILL, false, "closing: the display is gone"},
        {"the server ended as the game closes", SIGTERM, true, "closing on SIGTERM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZrTest::TempDir home;
        PlayAClassicGameHeadless(home);
        const std::string saved = home.ReadFile("normal.sav");
        OwnXServer server;
        const std::string display = server.Display();
        ASSERT_NE(display, "");
        ZrTest::DisableLeakDetectionForWindowChild();
        ZrTest::ChildSetup setup;
        setup.args = {ZR_PROGRAM, "--home", home.Path()};
        setup.environment = {{"DISPLAY", display}, {"WAYLAND_DISPLAY", ""}};
        ZrTest::ChildProgram program(setup);
        // The main menu is up once the loading has ended.
        EXPECT_TRUE(ZrTest::WaitUntilWithin(kRunLimit, [&] {
            return home.ReadFile("L1_QokLog.txt").find("STATE CHANGE : 0->2") != std::string::npos ||
                   program.HasEnded();
        }));
        ASSERT_FALSE(program.HasEnded()) << program.ErrSoFar();
        const std::string cacheBefore = home.ReadFile("turbo_cache");
        if (c.closingAlready) program.Signal(SIGTERM);
        server.End(c.serverEnd);
        const ZrTest::ChildEnd end = program.WaitWithin(kRunLimit);
        EXPECT_EQ(end.exitCode, 0) << end.Describe() << "\n" << end.err;
        EXPECT_EQ(ZrTest::CountOf(end.err, "X connection"), 0u) << end.err;
        EXPECT_EQ(ZrTest::CountOf(end.err, "XIO"), 0u) << end.err;
        const std::string log = home.ReadFile("L1_QokLog.txt");
        EXPECT_EQ(ZrTest::CountOf(log, c.closing), 1u) << log;
        EXPECT_EQ(ZrTest::CountOf(log, "turbo cache saved"), 1u) << log;
        EXPECT_EQ(home.ReadFile("normal.sav"), saved) << "the saved game was not kept";
    }
}

} // namespace
