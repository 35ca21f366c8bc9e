// The real program in a window (Xvfb when there is no display), sent SIGHUP
// as a closing terminal sends it: the game closes as closing its window
// does, its caches saved and the window's picture written, and the program
// exits 0. The picture replaces the pipe that stood at its name.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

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

} // namespace
