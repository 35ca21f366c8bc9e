// The real program in a window (Xvfb when there is no display), sent SIGHUP
// as a closing terminal sends it: the game closes as closing its window
// does, its caches saved and the window's picture written, and the program
// exits 0. The picture replaces the pipe that stood at its name. An X
// server that goes away under a game in progress closes it the same way,
// without drawing, the game saved again.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/platform/main/OwnXServer.h"
#include "tests/platform/main/SavedClassicGame.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/SaveFailureCheck.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"
#include "tests/support/XvfbRerun.h"

namespace {

// A window's start, or the headless run that saves the game, in the
// sanitizer tree on a busy machine, takes a fraction of this: only a hang
// reaches it.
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

// A classic game of 30 points saved in the folder by a headless run
// (CLASSIC, a row of three blues, the script's end once the gems are at rest
// again: a game saved while its run is still clearing loads with the holes
// refilled, a board that differs from the file's).
void SaveAClassicGameHeadless(const ZrTest::TempDir& home) {
    ZrTest::TempDir scripts;
    scripts.WriteFile("play.txt", "300 touch began 160 133\n302 touch ended 160 133\n"
                                  "1000 touch began 180 185\n1003 touch moved 140 185\n"
                                  "1006 touch ended 140 185\n1400 end\n");
    ZrTest::ChildSetup setup;
    setup.args = {ZR_PROGRAM, "--headless", "--home", home.Path(), "--board-seed", "7",
                  "--script", scripts / "play.txt", "--shots", scripts.Path()};
    const ZrTest::ChildEnd end = ZrTest::RunChildWithin(setup, kRunLimit);
    ASSERT_EQ(end.exitCode, 0) << end.Describe() << "\n" << end.err;
    ASSERT_TRUE(home.Exists("normal.sav"));
    // The windowed run's log alone tells when its menu is up.
    for (const char* log : {"L1_QokLog.txt", "L2_QokLog.txt"}) std::filesystem::remove(home / log);
}

bool LogHas(const ZrTest::TempDir& home, const char* line) {
    return home.ReadFile("L1_QokLog.txt").find(line) != std::string::npos;
}

// The file's inode: a save writes a new file and renames it over the old.
ino_t InodeOf(const std::filesystem::path& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// The window's points of the menu's CLASSIC and of CONTINUE on the sheet
// that offers the saved game (the window drawn at one pixel a point).
// CONTINUE is clicked near its right end, beside the menu's TURBO (whose
// middle it covers): a click there that reaches the menu, before the sheet
// is up, touches nothing.
constexpr int kClassicX = 160, kClassicY = 133;
constexpr int kContinueX = 290, kContinueY = 358;

// The board is up: the game continued (or another began).
bool BoardIsUp(const ZrTest::TempDir& home) { return LogHas(home, "STATE CHANGE : 2->21"); }

// The X server ended or killed under a classic game in progress in a window
// (CLASSIC, then CONTINUE on the saved game a headless run left), as a
// crashed display server, a closed remote display or a session torn down
// from outside end it, also just as a SIGTERM has begun the close: the close
// runs to its end, saves the caches and saves the game again (a new file,
// the same level, score and board), and the program exits 0 instead of
// Xlib's "fatal IO error" exit(1).
TEST(WindowCloseSignal, AGameWhoseDisplayGoesAwayClosesAndKeepsItsSave) {
    const struct {
        const char* name;
        int serverEnd;
        bool closingAlready; // a SIGTERM sent to the game just before
        const char* closing;
    } cases[] = {
        {"the server ended", SIGTERM, false, "closing: the display is gone"},
        {"the server killed", SIGKILL, false, "closing: the display is gone"},
        {"the server ended as a SIGTERM closes the game", SIGTERM, true, "closing on SIGTERM"},
    };
    // One headless run saves the game each case continues, in a copy of its
    // folder: the run is most of a case's time in the sanitizer tree. Its
    // failure ends the test, as every case would meet a folder without it.
    ZrTest::TempDir savedHome;
    ASSERT_NO_FATAL_FAILURE(SaveAClassicGameHeadless(savedHome));
    const std::optional<Nuzo::SavedGame> savedGame = ZrTest::SavedClassicGame(savedHome);
    ASSERT_TRUE(savedGame);
    const std::string saved = ZrTest::Describe(*savedGame);
    ASSERT_EQ(saved.substr(0, saved.find(':')), "level 1, 30 points");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZrTest::TempDir home;
        std::filesystem::copy(savedHome.Path(), home.Path(), std::filesystem::copy_options::recursive);
        ZrTest::OwnXServer server;
        const std::string display = server.Display(kRunLimit);
        ASSERT_NE(display, "");
        ZrTest::ChildProgram program(ZrTest::ProgramInAWindowOn(home.Path(), display));
        // The main menu is up once the loading has ended.
        ASSERT_TRUE(ZrTest::WaitUntilWithin(kRunLimit, [&] { return LogHas(home, "STATE CHANGE : 0->2") ||
                                                                    program.HasEnded(); }));
        ASSERT_FALSE(program.HasEnded()) << program.ErrSoFar();
        // Neither the menu as it slides in nor the sheet as it slides up
        // takes a click, and neither says when it does: CLASSIC and CONTINUE
        // are clicked in turn, one click a round, until the board is up. A
        // CLASSIC click lands on the menu before the sheet and on the sheet's
        // dimmer after it, a CONTINUE click on nothing of the menu and on the
        // sheet (which holds every touch, and takes none once closing) after
        // it. No click is sent once the board is up.
        std::string error;
        bool classicNext = true;
        ASSERT_TRUE(ZrTest::PumpUntilWithin(
            kRunLimit,
            [&] {
                if (BoardIsUp(home)) return;
                const bool clicked = classicNext ? server.ClickInTheWindow(kClassicX, kClassicY, error)
                                                 : server.ClickInTheWindow(kContinueX, kContinueY, error);
                EXPECT_TRUE(clicked) << error;
                classicNext = !classicNext;
            },
            [&] { return BoardIsUp(home) || program.HasEnded(); }, std::chrono::milliseconds(100)));
        ASSERT_FALSE(program.HasEnded()) << program.ErrSoFar();
        // The saved game was loaded into the board as the board came up; only
        // the close writes it again.
        const ino_t loaded = InodeOf(home / "normal.sav");
        ASSERT_NE(loaded, 0u);
        if (c.closingAlready) program.Signal(SIGTERM);
        server.End(c.serverEnd, kRunLimit);
        const ZrTest::ChildEnd end = program.WaitWithin(kRunLimit);
        EXPECT_EQ(end.exitCode, 0) << end.Describe() << "\n" << end.err;
        EXPECT_EQ(ZrTest::CountOf(end.err, "XIO"), 0u) << end.err;
        const std::string log = home.ReadFile("L1_QokLog.txt");
        EXPECT_EQ(ZrTest::CountOf(log, c.closing), 1u) << log;
        EXPECT_EQ(ZrTest::CountOf(log, "turbo cache saved"), 1u) << log;
        EXPECT_NE(InodeOf(home / "normal.sav"), loaded) << "the close did not save the game in progress\n" << log;
        const std::optional<Nuzo::SavedGame> closed = ZrTest::SavedClassicGame(home);
        ASSERT_TRUE(closed);
        EXPECT_EQ(ZrTest::Describe(*closed), saved) << "the game saved as the run closed is not the one continued";
    }
}

} // namespace
