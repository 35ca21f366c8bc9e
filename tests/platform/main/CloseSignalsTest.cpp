// The real program asked to end the ways a Unix system asks: SIGTERM (kill,
// a logout, a shutdown), SIGINT (Ctrl+C) and SIGHUP (a closed terminal)
// part-way through a classic game close it as its window's close does: the
// game is saved and CONTINUE brings it back; in a read-only home what is lost
// is said. A signal that comes before the loading ends closes the game at its
// first step and changes no file. A save past the file-size limit fails as
// on a full disk, and is said; a screenshot replaces whatever stands at its
// name without waiting on it or writing through it.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/main/SavedClassicGame.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/RefusedWrites.h"
#include "tests/support/SaveFailureCheck.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

namespace {

namespace fs = std::filesystem;

using ZrTest::ChildEnd;
using ZrTest::CountOf;

// A start and a thousand steps of a game, in the sanitizer tree on a busy
// machine, take a fraction of this: only a hang reaches it.
constexpr auto kRunLimit = std::chrono::minutes(4);

ZrTest::ChildSetup Program(const std::vector<std::string>& args) {
    ZrTest::ChildSetup setup;
    setup.args = {ZR_PROGRAM};
    setup.args.insert(setup.args.end(), args.begin(), args.end());
    return setup;
}

// Plays the script in the home folder until its shot is taken, then sends
// the signals, the given time apart: how the program ended.
ChildEnd SignalsAfterTheSwap(const ZrTest::TempDir& home, const std::vector<int>& signals,
                             std::chrono::milliseconds apart = std::chrono::milliseconds(0),
                             const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    ZrTest::TempDir shots;
    ZrTest::ChildSetup setup = Program(ZrTest::SwapThenPlayOnArgs(home, shots));
    setup.environment = environment;
    ZrTest::ChildProgram program(setup);
    EXPECT_TRUE(ZrTest::WaitUntilWithin(kRunLimit, [&] { return shots.Exists("played.png") || program.HasEnded(); }))
        << "no shot after the swap";
    EXPECT_FALSE(program.HasEnded()) << "the run ended before the signal: " << program.ErrSoFar();
    for (size_t i = 0; i < signals.size(); ++i) {
        // The pace of a person's keys or of the senders, not a wait for a state.
        if (i > 0) std::this_thread::sleep_for(apart);
        program.Signal(signals[i]);
    }
    return program.WaitWithin(kRunLimit);
}

ChildEnd SignalAfterTheSwap(const ZrTest::TempDir& home, int signal) { return SignalsAfterTheSwap(home, {signal}); }

using ZrTest::Describe;
using ZrTest::SavedClassicGame;

// Every file in the folder but the records of the runs (the logs, and the
// mark naming the last start), with its bytes.
std::map<std::string, std::string> FilesBesideTheLogs(const ZrTest::TempDir& home) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(home.Path())) {
        const std::string name = fs::relative(entry.path(), home.Path()).string();
        if (entry.is_regular_file() && !name.ends_with("_QokLog.txt") && name != "last_holder")
            files[name] = home.ReadFile(name);
    }
    return files;
}

// The classic game of the script, saved at its 30 points, and the close
// said once in the log.
void ExpectTheSwapSaved(const ZrTest::TempDir& home, const char* closing) {
    EXPECT_EQ(CountOf(home.ReadFile("L1_QokLog.txt"), closing), 1u) << home.ReadFile("L1_QokLog.txt");
    EXPECT_TRUE(home.Exists("profile.dat"));
    const std::optional<Nuzo::SavedGame> game = SavedClassicGame(home);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->level, 1);
    EXPECT_EQ(game->score, 30);
}

TEST(CloseSignals, EachSignalPartWayThroughAClassicGameSavesItAndContinueBringsItBack) {
    const struct {
        int signal;
        const char* name;
    } cases[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    ZrTest::TempDir homes[std::size(cases)];
    std::string saved;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const ZrTest::TempDir& home = homes[i];
        const ChildEnd end = SignalAfterTheSwap(home, cases[i].signal);
        EXPECT_EQ(end.exitCode, 0) << end.Describe() << "\n" << end.err;
        EXPECT_EQ(CountOf(end.err, "lost"), 0u) << end.err;
        const std::string log = home.ReadFile("L1_QokLog.txt");
        EXPECT_EQ(CountOf(log, std::string("closing on ") + cases[i].name), 1u);
        EXPECT_EQ(CountOf(log, "turbo cache saved"), 1u);
        const std::optional<Nuzo::SavedGame> game = SavedClassicGame(home);
        ASSERT_TRUE(game);
        EXPECT_EQ(game->level, 1);
        EXPECT_EQ(game->score, 30);
        if (saved.empty()) {
            saved = Describe(*game);
        } else {
            EXPECT_EQ(Describe(*game), saved) << "the same play saved otherwise";
        }
    }
    // SIGTERM's home, with its saved game, for what follows.
    const ZrTest::TempDir& kept = homes[0];

    {
        SCOPED_TRACE("a SIGTERM that came before the loading ended");
        const std::map<std::string, std::string> before = FilesBesideTheLogs(kept);
        ZrTest::ChildSetup setup = Program({"--headless", "--home", kept.Path(), "--steps", "300"});
        setup.args.insert(setup.args.begin(), {ZR_PENDING_SIGNAL_PROGRAM, std::to_string(SIGTERM)});
        const ChildEnd end = ZrTest::RunChildWithin(setup, kRunLimit);
        EXPECT_EQ(end.exitCode, 0) << end.Describe() << "\n" << end.err;
        EXPECT_EQ(end.err, "") << "no loading failure is said";
        EXPECT_EQ(CountOf(end.out, "zororare: headless run of 0 update steps in 0 frames\n"), 1u) << end.out;
        EXPECT_EQ(CountOf(kept.ReadFile("L1_QokLog.txt"), "closing on SIGTERM"), 1u);
        EXPECT_EQ(FilesBesideTheLogs(kept), before);
    }

    SCOPED_TRACE("CLASSIC, then CONTINUE, then the script's end");
    ZrTest::TempDir scripts;
    scripts.WriteFile("continue.txt", "300 touch began 160 133\n302 touch ended 160 133\n"
                                      "520 touch began 160 358\n522 touch ended 160 358\n1000 end\n");
    const ChildEnd end = ZrTest::RunChildWithin(
        Program({"--headless", "--home", kept.Path(), "--script", scripts / "continue.txt", "--shots", scripts.Path()}),
        kRunLimit);
    EXPECT_EQ(end.exitCode, 0) << end.Describe() << "\n" << end.err;
    const std::optional<Nuzo::SavedGame> continued = SavedClassicGame(kept);
    ASSERT_TRUE(continued) << "the continued game was not saved again as the run closed";
    EXPECT_EQ(Describe(*continued), saved);
}

TEST(CloseSignals, InAReadOnlyHomeTheGameASignalClosesIsSaidLost) {
    ZrTest::TempDir home;
    ChildEnd end;
    {
        // Only this thread, and so the program it starts, sees the folder read-only.
        ZrTest::RefusedWrites refused(home.Path(), ZrTest::RefusedWrites::Way::ReadOnly);
        if (!refused.Refusing()) GTEST_SKIP() << refused.Why();
        end = SignalAfterTheSwap(home, SIGTERM);
    }
    EXPECT_EQ(end.exitCode, 0) << end.Describe() << "\n" << end.err;
    EXPECT_EQ(CountOf(end.err, "normal.sav could not be saved ("), 1u) << end.err;
    EXPECT_EQ(CountOf(end.err, "and the game is closing; lost: the classic game in progress (level 1, 30 points)\n"),
              1u)
        << end.err;
    EXPECT_FALSE(home.Exists("normal.sav"));
}

// One request carried by several signals closes the game once: a closing
// terminal's two hang-ups (the shell's and the kernel's) and more, a
// doubled Ctrl+C, a kill sent twice.
TEST(CloseSignals, SignalsRepeatedWithinTheGapCloseTheGameOnceAndSaveIt) {
    const struct {
        int signal;
        int count;
        int millisecondsApart;
        const char* closing;
    } cases[] = {
        {SIGHUP, 3, 3, "closing on SIGHUP"},
        {SIGINT, 2, 50, "closing on SIGINT"},
        {SIGTERM, 2, 0, "closing on SIGTERM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closing);
        ZrTest::TempDir home;
        const ChildEnd end = SignalsAfterTheSwap(home, std::vector<int>(c.count, c.signal),
                                                 std::chrono::milliseconds(c.millisecondsApart));
        EXPECT_EQ(end.exitCode, 0) << end.Describe() << "\n" << end.err;
        ExpectTheSwapSaved(home, c.closing);
    }
}

// Ctrl+C held down through a close slowed past the gap (a slow disk): its
// repeats, 30 ms apart for 2 s, are the one request, and the close finishes
// with its saves.
TEST(CloseSignals, CtrlCHeldThroughASlowCloseIsOneRequestAndTheCloseSaves) {
    if (!ZR_SERVER_SELECT) GTEST_SKIP() << "only a developer build can be made to close slowly";
    ZrTest::TempDir home;
    const ChildEnd end = SignalsAfterTheSwap(home, std::vector<int>(67, SIGINT), std::chrono::milliseconds(30),
                                             {{"ZORORARE_CLOSE_DELAY_MS", "2100"}});
    EXPECT_EQ(end.exitCode, 0) << end.Describe() << "\n" << end.err;
    ExpectTheSwapSaved(home, "closing on SIGINT");
    EXPECT_EQ(CountOf(home.ReadFile("L1_QokLog.txt"), "turbo cache saved"), 1u);
}

// A terminal window closed under the game, its shell in job control: the
// shell resends its SIGHUP to the job and the kernel sends another as the
// shell goes, a few milliseconds apart; the game closed by the one it took
// first was killed by the other about half the time. Three terminals here;
// loop the test (--gtest_repeat) to be surer.
TEST(CloseSignals, ClosingTheTerminalThatRunsTheGameSavesIt) {
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("terminal " + std::to_string(run + 1));
        ZrTest::TempDir home, shots;
        std::string command = "'" + std::string(ZR_PROGRAM) + "'";
        for (const std::string& arg : ZrTest::SwapThenPlayOnArgs(home, shots)) command += " '" + arg + "'";
        ZrTest::ChildSetup setup;
        setup.args = {ZR_CLOSING_TERMINAL_PROGRAM, shots / "played.png",
                      std::to_string(std::chrono::seconds(kRunLimit).count()), command};
        const ChildEnd end = ZrTest::RunChildWithin(setup, kRunLimit * 3);
        EXPECT_EQ(end.out, "exit 0\n") << end.Describe() << "\n" << end.err;
        ExpectTheSwapSaved(home, "closing on SIGHUP");
    }
}

TEST(CloseSignals, ASaveBeyondTheFileSizeLimitFailsAsOnAFullDiskAndIsSaid) {
    ZrTest::TempDir home, scripts;
    // CLASSIC; MENU, QUIT, SAVE AND QUIT; the main menu. The saved game
    // (16,838 bytes) is the one file larger than the limit.
    scripts.WriteFile("save.txt", "300 touch began 160 133\n302 touch ended 160 133\n"
                                  "700 touch began 63 430\n702 touch ended 63 430\n"
                                  "800 touch began 235 438\n802 touch ended 235 438\n"
                                  "900 touch began 160 358\n902 touch ended 160 358\n1100 end\n");
    ZrTest::ChildSetup setup =
        Program({"--headless", "--home", home.Path(), "--script", scripts / "save.txt", "--shots", scripts.Path()});
    setup.fileSizeBytes = 16 * 1024;
    const ChildEnd end = ZrTest::RunChildWithin(setup, kRunLimit);
    EXPECT_EQ(end.exitCode, 0) << end.Describe() << "\n" << end.err;
    const std::string saved = home / "normal.sav";
    EXPECT_EQ(CountOf(end.err, "zororare: cannot save " + saved + ": File too large (write);"), 1u) << end.err;
    EXPECT_EQ(CountOf(end.err, "zororare: " + saved +
                                   " could not be saved (File too large (write)), and the game is closing; lost: "
                                   "the classic game in progress (level 1, 0 points)\n"),
              1u)
        << end.err;
    EXPECT_FALSE(home.Exists("normal.sav"));
    EXPECT_TRUE(home.Exists("profile.dat")) << "a file within the limit was not saved";
    for (const auto& entry : fs::directory_iterator(home.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
}

TEST(CloseSignals, AScreenshotReplacesWhatStandsAtItsNameWithoutWaitingOnItOrWritingThroughIt) {
    ZrTest::TempDir home, shots, outside;
    ZrTest::MakeFifo(shots / "pipe.png");
    ZrTest::MakeFifo(shots / "part.png.part"); // where a shot once went before its rename
    outside.WriteFile("kept.txt", "not a picture");
    ZrTest::MakeSymlink(shots / "link.png", outside / "kept.txt");
    shots.WriteFile("script.txt", "120 shot pipe.png\n120 shot part.png\n120 shot link.png\n121 end\n");
    const ChildEnd end = ZrTest::RunChildWithin(
        Program({"--headless", "--home", home.Path(), "--script", shots / "script.txt", "--shots", shots.Path()}),
        kRunLimit);
    EXPECT_EQ(end.exitCode, 0) << end.Describe() << "\n" << end.err;
    for (const char* shot : {"pipe.png", "part.png", "link.png"}) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(shots / shot)))
            << shot << ": " << ZrTest::DescribePath(shots / shot);
        EXPECT_EQ(shots.ReadFile(shot).substr(0, 4), "\x89PNG") << shot;
    }
    EXPECT_EQ(ZrTest::DescribePath(shots / "part.png.part"), "pipe");
    EXPECT_EQ(outside.ReadFile("kept.txt"), "not a picture");
}

} // namespace
