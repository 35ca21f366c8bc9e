// The real program, run headless from scripts on one home folder: the
// options change the effects volume by touch, the help and more-games
// screens come and go, and after a restart "profile.dat" and the options
// screen hold the new volume. A run repeats to the pixel, loading screen
// included, on a processor that a spinning thread keeps busy.

#include "source/profile/Profile.h"
#include "tests/source/interface/GoldenPng.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the program with the script, on its first core when one is given;
// success when it exits with 0.
::testing::AssertionResult RunProgram(const std::string& script, const std::string& shots, const std::string& home,
                                      std::optional<int> cores = std::nullopt) {
    ZrTest::ChildSetup setup;
    setup.args = {ZR_PROGRAM, "--headless", "--script", script, "--shots", shots, "--home", home};
    setup.cores = cores;
    return ZrTest::ExitedWith(ZrTest::RunChild(setup), 0);
}

// The same, the program held to the first processor the test may use, on
// which a thread of this test spins all the while.
::testing::AssertionResult RunProgramOnABusyProcessor(const std::string& script, const std::string& shots,
                                                      const std::string& home) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return ::testing::AssertionFailure() << "no cores";
    int cpu = 0;
    while (!CPU_ISSET(cpu, &allowed)) ++cpu;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    std::atomic<bool> stop{false};
    std::thread hog([&] {
        pthread_setaffinity_np(pthread_self(), sizeof one, &one);
        while (!stop.load(std::memory_order_relaxed)) {
        }
    });
    ::testing::AssertionResult ran = RunProgram(script, shots, home, 1);
    stop = true;
    hog.join();
    return ran;
}

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ProgramRunTest, AVolumeSetByTouchInTheOptionsSurvivesARestart) {
    ZrTest::TempDir dir;
    const std::string home = dir / std::string("home"), shots = dir / std::string("shots");
    fs::create_directories(home);
    fs::create_directories(shots);
    const fs::path scripts = fs::path(ZR_SCREEN_SCRIPTS_DIR);
    ASSERT_TRUE(RunProgram((scripts / "options_help_more_games.txt").string(), shots, home));
    for (const char* shot : {"options.png", "options_after.png", "help.png", "more_games.png", "back_to_menu.png"})
        EXPECT_TRUE(fs::exists(fs::path(shots) / shot)) << shot;
    {
        Nuzo::Profile profile(home + "/profile.dat");
        EXPECT_NEAR(profile.mSfxVolume, 0.25, 0.01) << "the tap at a quarter of the slider";
    }
    ASSERT_TRUE(RunProgram((scripts / "options_after_restart.txt").string(), shots, home));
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

TEST(ProgramRunTest, ARunRepeatsToThePixelOnABusyProcessor) {
    ZrTest::TempDir dir;
    const fs::path root(dir.Path());
    const fs::path script = root / "shots.txt";
    const std::vector<std::string> shots = {"s010.png", "s040.png", "s070.png", "s100.png", "s150.png", "s300.png"};
    {
        std::ofstream out(script);
        // The loading screen's ring as it turns, the menu coming in, at rest.
        for (const std::string& shot : shots) out << std::stoi(shot.substr(1, 3)) << " shot " << shot << "\n";
        out << "300 end\n";
    }
    for (const char* run : {"idle", "busy"}) {
        fs::create_directories(root / run / "home");
        fs::create_directories(root / run / "shots");
    }
    const auto home = [&](const char* run) { return (root / run / "home").string(); };
    const auto shotsOf = [&](const char* run) { return (root / run / "shots").string(); };
    ASSERT_TRUE(RunProgram(script, shotsOf("idle"), home("idle")));
    ASSERT_TRUE(RunProgramOnABusyProcessor(script, shotsOf("busy"), home("busy")));
    for (const std::string& shot : shots) {
        const std::string idle = FileBytes(fs::path(shotsOf("idle")) / shot);
        EXPECT_FALSE(idle.empty()) << shot;
        EXPECT_TRUE(idle == FileBytes(fs::path(shotsOf("busy")) / shot)) << shot << " differs between the runs";
    }
}

} // namespace
