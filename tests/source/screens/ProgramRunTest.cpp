// The real program, run headless from scripts on one home folder: the
// options change the effects volume by touch, the help and more-games
// screens come and go, and after a restart "profile.dat" and the options
// screen hold the new volume.

#include "source/profile/Profile.h"
#include "tests/source/interface/GoldenPng.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the program with the script; its exit status.
int RunProgram(const std::string& script, const std::string& shots, const std::string& home) {
    std::vector<std::string> args = {ZR_PROGRAM, "--headless", "--script", script, "--shots", shots, "--home", home};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramRunTest, AVolumeSetByTouchInTheOptionsSurvivesARestart) {
    ZrTest::TempDir dir;
    const std::string home = dir / std::string("home"), shots = dir / std::string("shots");
    fs::create_directories(home);
    fs::create_directories(shots);
    const fs::path scripts = fs::path(ZR_SCREEN_SCRIPTS_DIR);
    ASSERT_EQ(RunProgram((scripts / "options_help_more_games.txt").string(), shots, home), 0);
    for (const char* shot : {"options.png", "options_after.png", "help.png", "more_games.png", "back_to_menu.png"})
        EXPECT_TRUE(fs::exists(fs::path(shots) / shot)) << shot;
    {
        Nuzo::Profile profile(home + "/profile.dat");
        EXPECT_NEAR(profile.mSfxVolume, 0.25, 0.01) << "the tap at a quarter of the slider";
    }
    ASSERT_EQ(RunProgram((scripts / "options_after_restart.txt").string(), shots, home), 0);
    Nuzo::CapturedFrame frame;
    std::string error;
    ASSERT_TRUE(ZrTest::GoldenPng::Read((fs::path(shots) / "options_restart.png").string(), frame, error)) << error;
    // The effects slider's ball stands at a quarter of its track: bright
    // there, the track's dim grey at the far end.
    auto brightness = [&](int x, int y) {
        const uint8_t* p = frame.PixelAt(x, y);
        return (p[0] + p[1] + p[2]) / 3;
    };
    EXPECT_GT(brightness(10 + 22 + 64, 62), 120) << "the ball at a quarter";
    EXPECT_LT(brightness(10 + 256 + 22, 62), 120) << "no ball at the end";
}

} // namespace
