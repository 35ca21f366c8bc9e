// The real program, killed at moments spread over its start, its saves and
// its exit, thirty times in one home folder: the player's files are always
// exactly a complete old or a complete new version, never torn, and the
// temporary files a killed save leaves are gone after the next start.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <thread>

#include "source/profile/Profile.h"
#include "tests/support/QuietProgram.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKilledRuns = 30;

// Runs the program on the script; kills it after `killAfter` unless it has
// ended by then. True when it ended by itself.
bool RunProgram(const std::string& home, const std::string& script, std::chrono::milliseconds killAfter) {
    const pid_t pid = ZrTest::StartQuietProgram({ZR_PROGRAM, "--headless", "--home", home, "--script", script});
    const auto deadline = std::chrono::steady_clock::now() + killAfter;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
}

// A profile that reads back whole: the copy is loaded in its own folder, so
// the check itself writes nothing into the home folder.
bool ProfileReadsWhole(const std::string& bytes) {
    ZrTest::TempDir copy;
    copy.WriteFile("profile.dat", bytes);
    Nuzo::Profile profile(copy / "profile.dat");
    return !profile.LoadedDamagedFile() && profile.MovedAsidePath().empty();
}

TEST(KilledRuns, EveryFileIsExactlyOldOrNewAfterThirtyKills) {
    ZrTest::TempDir home;
    ZrTest::TempDir scripts;
    // Saves at every trip to the background, then a normal exit.
    std::string lines;
    for (int step = 20; step <= 200; step += 20) lines += std::to_string(step) + " background\n";
    lines += "240 end\n";
    scripts.WriteFile("saves.txt", lines);
    const std::string script = scripts / "saves.txt";

    // A first whole run: the files every later run starts from.
    ASSERT_TRUE(RunProgram(home.Path(), script, std::chrono::seconds(60))) << "the program did not end";
    const fs::path profilePath = fs::path(home.Path()) / "profile.dat";
    ASSERT_TRUE(fs::exists(profilePath));

    std::mt19937 random(20261214); // the same moments on every run of the test
    std::uniform_int_distribution<int> killAfterMs(5, 2500);
    // A fixed count of runs, each killed within 2.5 s: the test's length is
    // bounded without a budget of wall time that a busy machine could miss.
    for (int runs = 0; runs < kKilledRuns; ++runs) {
        const std::string before = home.ReadFile("profile.dat");
        RunProgram(home.Path(), script, std::chrono::milliseconds(killAfterMs(random)));
        ASSERT_TRUE(fs::exists(profilePath)) << "run " << runs << " lost the profile";
        const std::string after = home.ReadFile("profile.dat");
        EXPECT_TRUE(after == before || ProfileReadsWhole(after)) << "run " << runs << " left a torn profile";
        for (const auto& entry : fs::directory_iterator(home.Path()))
            EXPECT_FALSE(entry.path().filename().string().starts_with("profile.dat.") &&
                         entry.path().filename().string().find(".tmp.") == std::string::npos)
                << "run " << runs << " moved the profile aside: " << entry.path();
    }

    // The next whole run starts by removing what killed saves left behind.
    ASSERT_TRUE(RunProgram(home.Path(), script, std::chrono::seconds(60)));
    for (const auto& entry : fs::directory_iterator(home.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
    EXPECT_TRUE(ProfileReadsWhole(home.ReadFile("profile.dat")));
}

} // namespace
