// The real program started on a Documents folder that a running copy holds:
// by the same path, through a link and as "DIR/.", headless and for a window
// (on an X server of the test's own, where the refusal shows in a message
// box). Each second start ends with one line and exit code 1 and leaves the
// folder as it was (no log rotated, no file written); the first copy plays
// on and saves its game. A copy killed outright holds nothing after its end.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/main/OwnXServer.h"
#include "tests/platform/main/SavedClassicGame.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/CountOf.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"
#include "tests/support/XvfbRerun.h"

namespace {

namespace fs = std::filesystem;

// A start and a swap, in the sanitizer tree on a busy machine, take a
// fraction of this: only a hang reaches it.
constexpr auto kRunLimit = std::chrono::minutes(4);

// Every file in the folder with its bytes.
std::map<std::string, std::string> FolderFiles(const ZrTest::TempDir& home) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(home.Path())) {
        const std::string name = fs::relative(entry.path(), home.Path()).string();
        files[name] = entry.is_regular_file() ? home.ReadFile(name) : "(not a file)";
    }
    return files;
}

// The folder holds what it held, but for the lines the first copy's log
// gained meanwhile.
void ExpectFolderAsItWas(const ZrTest::TempDir& home, std::map<std::string, std::string> before) {
    std::map<std::string, std::string> after = FolderFiles(home);
    const std::string log = after["L1_QokLog.txt"];
    EXPECT_TRUE(log.starts_with(before["L1_QokLog.txt"])) << "the first copy's log was replaced:\n" << log;
    before.erase("L1_QokLog.txt");
    after.erase("L1_QokLog.txt");
    EXPECT_EQ(after, before);
}

// A headless copy that plays a classic game in the folder, its swap and an
// hour of the game's time.
ZrTest::ChildSetup ClassicGame(const ZrTest::TempDir& home, const ZrTest::TempDir& shots) {
    ZrTest::ChildSetup setup;
    setup.args = {ZR_PROGRAM};
    for (const std::string& arg : ZrTest::SwapThenPlayOnArgs(home, shots)) setup.args.push_back(arg);
    return setup;
}

// The copy has made its swap, the board is at rest and it plays on.
::testing::AssertionResult PlaysOnAfterTheSwap(ZrTest::ChildProgram& copy, const ZrTest::TempDir& shots) {
    ZrTest::WaitUntilWithin(kRunLimit, [&] { return shots.Exists("played.png") || copy.HasEnded(); });
    if (copy.HasEnded()) return ::testing::AssertionFailure() << "the copy ended: " << copy.ErrSoFar();
    if (!shots.Exists("played.png")) return ::testing::AssertionFailure() << "the copy never made its swap";
    return ::testing::AssertionSuccess();
}

std::string InUseLine(const std::string& home, pid_t holder) {
    return "zororare: the Documents folder " + home + " is in use by another zororare (process " +
           std::to_string(holder) + "); close that one first, or give another folder with --home\n";
}

// A second start while a first copy plays a classic game: refused, however
// the folder is named and whatever the start is for, and the first copy
// then saves its game as a SIGTERM closes it.
TEST(FolderInUse, ASecondStartIsRefusedAndTheFirstCopyPlaysOnAndSaves) {
    ZrTest::TempDir home, shots, links;
    ZrTest::ChildProgram first(ClassicGame(home, shots));
    ASSERT_TRUE(PlaysOnAfterTheSwap(first, shots));
    ASSERT_EQ(symlink(home.Path().c_str(), (links / "home").c_str()), 0);

    ZrTest::OwnXServer server;
    const std::string display = server.Display(kRunLimit);
    ASSERT_NE(display, "");
    ZrTest::DisableLeakDetectionForWindowChild();
    const struct {
        const char* name;
        std::string home;
        bool window;
    } cases[] = {
        {"the same path", home.Path(), false},
        {"a link to it", links / "home", false},
        {"its path with /.", home / ".", false},
        {"for a window", home.Path(), true},
        {"for a window, through a link", links / "home", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::map<std::string, std::string> before = FolderFiles(home);
        ZrTest::ChildSetup setup;
        setup.args = {ZR_PROGRAM, "--home", c.home, "--scale", "1"};
        if (!c.window) setup.args.push_back("--headless");
        setup.environment = {{"DISPLAY", display}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "x11"}};
        ZrTest::ChildProgram second(setup);
        // The start names the folder with a final "/", as the program keeps it.
        const std::string said = InUseLine(c.home.ends_with("/") ? c.home : c.home + "/", first.Pid());
        if (c.window) {
            // A launcher shows no terminal: the words wait in a message box
            // until it is closed.
            EXPECT_TRUE(ZrTest::WaitUntilWithin(kRunLimit, [&] { return server.WindowShown() || second.HasEnded(); }));
            EXPECT_EQ(second.ErrSoFar(), said);
            std::string error;
            EXPECT_TRUE(server.CloseTheWindow(error)) << error;
        }
        const ZrTest::ChildEnd end = second.WaitWithin(kRunLimit);
        EXPECT_TRUE(ZrTest::ExitedWith(end, 1));
        EXPECT_EQ(end.err, said);
        EXPECT_EQ(end.out, "");
        ExpectFolderAsItWas(home, before);
    }

    ASSERT_FALSE(first.HasEnded()) << first.ErrSoFar();
    first.Signal(SIGTERM);
    EXPECT_TRUE(ZrTest::ExitedWith(first.WaitWithin(kRunLimit), 0));
    const std::string log = home.ReadFile("L1_QokLog.txt");
    EXPECT_EQ(ZrTest::CountOf(log, "closing on SIGTERM"), 1u) << log;
    EXPECT_FALSE(home.Exists("L2_QokLog.txt"));
    const std::optional<Nuzo::SavedGame> game = ZrTest::SavedClassicGame(home);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->level, 1);
    EXPECT_EQ(game->score, 30);
}

// A copy killed outright (SIGKILL: no close, no save) holds the folder no
// more once it has ended: the next start plays there.
TEST(FolderInUse, ACopyKilledOutrightLeavesTheFolderFree) {
    ZrTest::TempDir home, shots;
    ZrTest::ChildProgram first(ClassicGame(home, shots));
    ASSERT_TRUE(PlaysOnAfterTheSwap(first, shots));
    first.Signal(SIGKILL);
    EXPECT_EQ(first.WaitWithin(kRunLimit).signal, SIGKILL);
    ZrTest::ChildSetup next;
    next.args = {ZR_PROGRAM, "--headless", "--home", home.Path(), "--steps", "120"};
    const ZrTest::ChildEnd end = ZrTest::RunChildWithin(next, kRunLimit);
    EXPECT_TRUE(ZrTest::ExitedWith(end, 0));
    EXPECT_EQ(ZrTest::CountOf(end.err, "in use"), 0u) << end.err;
}

} // namespace
