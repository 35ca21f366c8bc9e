// The real program, killed at moments spread over its start, its saves and
// its exit, thirty times in one home folder: the player's files are always
// exactly a complete old or a complete new version, never torn, and the
// temporary files a killed save leaves are gone after the next start.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "source/profile/Profile.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKilledRuns = 30;

// The program on the script.
ZrTest::ChildSetup ProgramOn(const std::string& home, const std::string& script) {
    ZrTest::ChildSetup setup;
    setup.args = {ZR_PROGRAM, "--headless", "--home", home, "--script", script};
    setup.out = ZrTest::ChildStream::DevNull;
    return setup;
}

// A whole run, to its script's end (the test's time limit is the only one).
::testing::AssertionResult RunsToItsEnd(const std::string& home, const std::string& script) {
    return ZrTest::ExitedWith(ZrTest::RunChild(ProgramOn(home, script)), 0);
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
    ASSERT_TRUE(RunsToItsEnd(home.Path(), script));
    const fs::path profilePath = fs::path(home.Path()) / "profile.dat";
    ASSERT_TRUE(fs::exists(profilePath));

    std::mt19937 random(20261214); // the same moments on every run of the test
    std::uniform_int_distribution<int> killAfterMs(5, 2500);
    // A fixed count of runs, each killed within 2.5 s: the test's length is
    // bounded without a budget of wall time that a busy machine could miss.
    for (int runs = 0; runs < kKilledRuns; ++runs) {
        const std::string before = home.ReadFile("profile.dat");
        ZrTest::RunChildWithin(ProgramOn(home.Path(), script), std::chrono::milliseconds(killAfterMs(random)));
        ASSERT_TRUE(fs::exists(profilePath)) << "run " << runs << " lost the profile";
        const std::string after = home.ReadFile("profile.dat");
        EXPECT_TRUE(after == before || ProfileReadsWhole(after)) << "run " << runs << " left a torn profile";
        for (const auto& entry : fs::directory_iterator(home.Path()))
            EXPECT_FALSE(entry.path().filename().string().starts_with("profile.dat.") &&
                         entry.path().filename().string().find(".tmp.") == std::string::npos)
                << "run " << runs << " moved the profile aside: " << entry.path();
    }

    // The next whole run starts by removing what killed saves left behind.
    ASSERT_TRUE(RunsToItsEnd(home.Path(), script));
    for (const auto& entry : fs::directory_iterator(home.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
    EXPECT_TRUE(ProfileReadsWhole(home.ReadFile("profile.dat")));
}

} // namespace
