// The real program on a Documents folder that has become read-only since an
// earlier run wrote it: as it closes, it says lost only what its files do
// not hold already. A run with no touch loses none of the settings (their
// file holds the volumes it would write); a classic game left with SAVE AND
// QUIT is still said lost.
#include "tests/support/RefusedWrites.h"
#include "tests/support/SaveFailureCheck.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program to its end with standard error in errPath; its exit code,
// -1 when it did not exit.
int RunWithErrorsTo(std::vector<std::string> args, const std::string& errPath) {
    args.insert(args.begin(), ZR_PROGRAM);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
        ASSERT_EQ(RunWithErrorsTo({"--headless", "--home", home.Path(), "--steps", "300"}, outside / "first.txt"), 0)
            << "the run before, on a writable folder";
        const std::string preferences = home.ReadFile("preferences.txt");
        std::vector<std::string> args{"--headless", "--home", home.Path(), "--board-seed", "7"};
        if (c.script != nullptr) {
            outside.WriteFile("script.txt", c.script);
            args.insert(args.end(), {"--script", outside / "script.txt", "--shots", outside.Path()});
        } else {
            args.insert(args.end(), {"--steps", "300"});
        }
        int exitCode = -1;
        {
            // Only this thread, and so the program it starts, sees the folder read-only.
            ZrTest::RefusedWrites refused(home.Path(), ZrTest::RefusedWrites::Way::ReadOnly);
            if (!refused.Refusing()) GTEST_SKIP() << refused.Why();
            exitCode = RunWithErrorsTo(args, outside / "errors.txt");
        }
        const std::string errors = outside.ReadFile("errors.txt");
        EXPECT_EQ(exitCode, 0) << errors;
        EXPECT_EQ(home.ReadFile("preferences.txt"), preferences);
        for (const std::string& piece : c.said) EXPECT_EQ(ZrTest::CountOf(errors, piece), 1u) << piece << "\n" << errors;
        for (const std::string& piece : c.unsaid) EXPECT_EQ(ZrTest::CountOf(errors, piece), 0u) << piece << "\n" << errors;
    }
}

} // namespace
