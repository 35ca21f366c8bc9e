// The real program on a Documents folder that has become read-only since an
// earlier run wrote it: as it closes, it says lost only what its files do
// not hold already. A run with no touch loses none of the settings (their
// file holds the volumes it would write); a classic game left with SAVE AND
// QUIT is still said lost.
#include "tests/support/ChildProgram.h"
#include "tests/support/RefusedWrites.h"
#include "tests/support/SaveFailureCheck.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Runs the program to its end (the test's time limit is the only one).
ZrTest::ChildEnd RunProgram(std::vector<std::string> args) {
    ZrTest::ChildSetup setup;
    setup.args = std::move(args);
    setup.args.insert(setup.args.begin(), ZR_PROGRAM);
    setup.out = ZrTest::ChildStream::DevNull;
    return ZrTest::RunChild(setup);
}

// CLASSIC on the deal of seed 7; the blue gem of row 3, column 4 moved left
// makes a row of three blues (30 points); MENU, QUIT, SAVE AND QUIT.
constexpr const char* kClassicSavedAndQuit = "300 touch began 160 133\n302 touch ended 160 133\n"
                                             "1000 touch began 180 185\n1003 touch moved 140 185\n"
                                             "1006 touch ended 140 185\n"
                                             "1300 touch began 63 430\n1302 touch ended 63 430\n"
                                             "1400 touch began 235 438\n1402 touch ended 235 438\n"
                                             "1500 touch began 160 358\n1502 touch ended 160 358\n1700 end\n";

TEST(ReadOnlyHomeRun, AsTheGameClosesOnlyWhatTheFilesLackIsSaidLost) {
    const struct {
        const char* name;
        const char* script; // none: 300 steps without a touch
        std::vector<std::string> said;
        std::vector<std::string> unsaid;
    } cases[] = {
        {"no touch",
         nullptr,
         {"preferences.txt could not be saved (", "; nothing is lost, as it already holds everything\n",
          "profile.dat could not be saved (", "; lost: the play counters no screen shows\n"},
         {"sound and music", "statistics", "normal.sav", "turbo_cache"}},
        {"a classic game left with SAVE AND QUIT",
         kClassicSavedAndQuit,
         {"normal.sav could not be saved (",
          "and the game is closing; lost: the classic game in progress (level 1, 30 points)\n",
          "; lost: the changes to your statistics, and the play counters no screen shows\n"},
         {"sound and music"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZrTest::TempDir home, outside;
        ASSERT_TRUE(ZrTest::ExitedWith(RunProgram({"--headless", "--home", home.Path(), "--steps", "300"}), 0))
            << "the run before, on a writable folder";
        const std::string preferences = home.ReadFile("preferences.txt");
        std::vector<std::string> args{"--headless", "--home", home.Path(), "--board-seed", "7"};
        if (c.script != nullptr) {
            outside.WriteFile("script.txt", c.script);
            args.insert(args.end(), {"--script", outside / "script.txt", "--shots", outside.Path()});
        } else {
            args.insert(args.end(), {"--steps", "300"});
        }
        ZrTest::ChildEnd end;
        {
            // Only this thread, and so the program it starts, sees the folder read-only.
            ZrTest::RefusedWrites refused(home.Path(), ZrTest::RefusedWrites::Way::ReadOnly);
            if (!refused.Refusing()) GTEST_SKIP() << refused.Why();
            end = RunProgram(args);
        }
        const std::string& errors = end.err;
        EXPECT_TRUE(ZrTest::ExitedWith(end, 0));
        EXPECT_EQ(home.ReadFile("preferences.txt"), preferences);
        for (const std::string& piece : c.said) EXPECT_EQ(ZrTest::CountOf(errors, piece), 1u) << piece << "\n" << errors;
        for (const std::string& piece : c.unsaid) EXPECT_EQ(ZrTest::CountOf(errors, piece), 0u) << piece << "\n" << errors;
    }
}

} // namespace
