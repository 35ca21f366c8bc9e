// The real program in a window (Xvfb when there is no display), sent SIGHUP
// as a closing terminal sends it: the game closes as closing its window
// does, its caches saved and the window's picture written, and the program
// exits 0. The picture replaces the pipe that stood at its name. An X
// server that goes away under the game closes it the same way, without
// drawing, its saved game kept.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "tests/platform/main/OwnXServer.h"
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

// A classic game of 30 points saved in the folder by a headless run
// (CLASSIC, a row of three blues, the script's end).
void SaveAClassicGameHeadless(const ZrTest::TempDir& home) {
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
    // The windowed run's log alone tells when its menu is up.
    for (const char* log : {"L1_QokLog.txt", "L2_QokLog.txt"}) std::filesystem::remove(home / log);
}

bool LogHas(const ZrTest::TempDir& home, const char* line) {
    return home.ReadFile("L1_QokLog.txt").find(line) != std::string::npos;
}

// The X server ended or killed under the game in a window (as a crashed
// display server, a closed remote display or a session torn down from
// outside end it), also just as a SIGTERM has begun the close: the close
// runs to its end, saves the caches and keeps the saved classic game, and
// the program exits 0 instead of Xlib's "fatal IO error" exit(1).
TEST(WindowCloseSignal, AGameWhoseDisplayGoesAwayClosesAndKeepsItsSave) {
    const struct {
        const char* name;
        int serverEnd;
        bool closingAlready; // a SIGTERM sent to the game just before
        const char* closing;
    } cases[] = {
        {"the server ended", SIGTERM, false, "closing: the display is gone"},
        {"the server killed", SIGKILL, false, "closing: the display is gone"},
        {"the server ended as a SIGTERM closes the game", SIGTERM, true, "closing on SIGTERM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZrTest::TempDir home;
        SaveAClassicGameHeadless(home);
        const std::string saved = home.ReadFile("normal.sav");
        ZrTest::OwnXServer server;
        const std::string display = server.Display(kRunLimit);
        ASSERT_NE(display, "");
        ZrTest::DisableLeakDetectionForWindowChild();
        ZrTest::ChildSetup setup;
        setup.args = {ZR_PROGRAM, "--home", home.Path()};
        setup.environment = {{"DISPLAY", display}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "x11"}};
        ZrTest::ChildProgram program(setup);
        // The main menu is up once the loading has ended.
        ASSERT_TRUE(ZrTest::WaitUntilWithin(kRunLimit, [&] { return LogHas(home, "STATE CHANGE : 0->2") ||
                                                                    program.HasEnded(); }));
        ASSERT_FALSE(program.HasEnded()) << program.ErrSoFar();
        if (c.closingAlready) program.Signal(SIGTERM);
        server.End(c.serverEnd, kRunLimit);
        const ZrTest::ChildEnd end = program.WaitWithin(kRunLimit);
        EXPECT_EQ(end.exitCode, 0) << end.Describe() << "\n" << end.err;
        EXPECT_EQ(ZrTest::CountOf(end.err, "XIO"), 0u) << end.err;
        const std::string log = home.ReadFile("L1_QokLog.txt");
        EXPECT_EQ(ZrTest::CountOf(log, c.closing), 1u) << log;
        EXPECT_EQ(ZrTest::CountOf(log, "turbo cache saved"), 1u) << log;
        EXPECT_EQ(home.ReadFile("normal.sav"), saved) << "the saved game was not kept";
    }
}

} // namespace
