// The whole program in a real X window as a player starts it, with no sound
// system chosen for it: nothing reaches standard error, even on a machine
// without a sound card, and the log holds at most one line about the sound.
// Without a display the test runs itself again under Xvfb.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/XvfbRerun.h"

extern char** environ;

namespace {

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(QuietStartWindowTest, AWindowRunPrintsNothingOnStandardError) {
    if (!ZrTest::HaveDisplay()) {
        ASSERT_EQ(ZrTest::RunThisTestUnderXvfb(), 0) << "the window test failed under xvfb-run (is xvfb installed?)";
        return;
    }
    // As a player runs it: SDL picks the sound system.
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_VIDEODRIVER");
    ZrTest::TempDir dir;
    const std::string home = dir.Path() + "/home";
    const std::string errors = dir.Path() + "/stderr.txt";
    std::vector<std::string> args = {ZR_PROGRAM, "--home", home, "--run-ms", "3000"};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the program failed";
    EXPECT_EQ(dir.ReadFile("stderr.txt"), "");
    const std::string log = dir.ReadFile("home/L1_QokLog.txt");
    EXPECT_NE(log.find("BUILD VERSION:"), std::string::npos) << "the game started and logged";
    EXPECT_LE(Occurrences(log, "Sound: no sound output"), 1);
}

} // namespace
