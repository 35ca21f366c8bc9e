// The real program started on a Documents folder that a running copy holds:
// by the same path, through a link, as "DIR/." and by a long path of deep
// folders, headless and for a window (on an X server of the test's own,
// where the refusal shows in a message box that must lie on the screen).
// Each second start ends with the reason in lines that fit a terminal and
// exit code 1 and leaves the folder as it was (no log rotated, no file
// written); the first copy plays on and saves its game. A refused start
// with its box up ends at once on a close signal, box and all. The holder
// is named on each local file system. A copy killed outright holds nothing
// after its end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/platform/main/FolderOnFileSystem.h"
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

// The refusal's words, on one line.
std::string InUseSentence(const std::string& home, pid_t holder) {
    return "zororare: the Documents folder " + home + " is in use by another zororare (process " +
           std::to_string(holder) + "); close that one first, or give another folder with --home";
}

// The widest line the refusal says.
constexpr size_t kColumns = 72;

// The text says the sentence in lines of at most kColumns characters, each
// line end standing for a space or, after a "/" (a path broken after one of
// its slashes), for nothing.
::testing::AssertionResult SaysInLinesThatFit(const std::string& text, const std::string& sentence) {
    if (!text.ends_with('\n')) return ::testing::AssertionFailure() << "no line end at the end:\n" << text;
    const auto differ = [&] { return ::testing::AssertionFailure() << "said:\n" << text << "not:\n" << sentence; };
    const std::string_view lines(text.data(), text.size() - 1);
    size_t at = 0, column = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const char c = lines[i];
        if (c == '\n') {
            column = 0;
            if (at < sentence.size() && sentence[at] == ' ') {
                ++at;
                continue;
            }
            if (i > 0 && lines[i - 1] == '/') continue;
            return ::testing::AssertionFailure() << "a line broken inside a word:\n" << text;
        }
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++column > kColumns)
            return ::testing::AssertionFailure() << "a line wider than " << kColumns << " characters:\n" << text;
        if (at >= sentence.size() || sentence[at] != c) return differ();
        ++at;
    }
    if (at != sentence.size()) return differ();
    return ::testing::AssertionSuccess();
}

// The one window shown, the refusal's box, lies wholly on the screen.
::testing::AssertionResult BoxOnTheScreen(const ZrTest::OwnXServer& server) {
    ZrTest::WindowPlace box;
    std::string error;
    if (!server.PlaceOfTheWindow(box, error)) return ::testing::AssertionFailure() << error;
    if (box.WhollyOnScreen()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the box, " << box.width << "x" << box.height << " at " << box.x << ","
                                         << box.y << ", passes the edge of the " << box.screenWidth << "x"
                                         << box.screenHeight << " screen";
}

// A link at the end of a path of deep folders, 150 characters and more, as
// a family's saved games may lie.
std::string DeepLinkTo(const std::string& folder, const ZrTest::TempDir& place) {
    const std::string deep = place / "saved-games/the-whole-family/zororare-and-other-match-three-gem-games/"
                                     "profiles-kept-since-the-first-computer/the-eldest-child/and-the-youngest";
    std::filesystem::create_directories(deep);
    const std::string link = deep + "/zororare-home";
    std::filesystem::create_directory_symlink(folder, link);
    return link;
}

// The test holds the folder as a running copy does (an exclusive flock on
// the folder itself), for as long as it lives.
class HeldFolder {
public:
    explicit HeldFolder(const std::string& path) : mDescriptor(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        EXPECT_TRUE(mDescriptor >= 0 && flock(mDescriptor, LOCK_EX | LOCK_NB) == 0) << path << ": " << strerror(errno);
    }
    ~HeldFolder() {
        if (mDescriptor >= 0) close(mDescriptor);
    }
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

private:
    int mDescriptor;
};

// A second start while a first copy plays a classic game: refused, however
// the folder is named and whatever the start is for, its words whole in a
// terminal and on the screen, and the first copy then saves its game as a
// SIGTERM closes it.
TEST(FolderInUse, ASecondStartIsRefusedAndTheFirstCopyPlaysOnAndSaves) {
    ZrTest::TempDir home, shots, links;
    ZrTest::ChildProgram first(ClassicGame(home, shots));
    ASSERT_TRUE(PlaysOnAfterTheSwap(first, shots));
    ASSERT_EQ(symlink(home.Path().c_str(), (links / "home").c_str()), 0);
    const std::string deep = DeepLinkTo(home.Path(), links);

    ZrTest::OwnXServer server;
    const std::string display = server.Display(kRunLimit);
    ASSERT_NE(display, "");
    ZrTest::DisableLeakDetectionForWindowChild();
    const struct {
        const char* name;
        std::string home;
        bool window;
    } cases[] = {
        {"the same path", home.Path(), false},        {"a link to it", links / "home", false},
        {"its path with /.", home / ".", false},      {"by a long path", deep, false},
        {"for a window", home.Path(), true},          {"for a window, through a link", links / "home", true},
        {"for a window, by a long path", deep, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::map<std::string, std::string> before = FolderFiles(home);
        ZrTest::ChildSetup setup = ZrTest::ProgramInAWindowOn(c.home, display);
        if (!c.window) setup.args.push_back("--headless");
        ZrTest::ChildProgram second(setup);
        // The start names the folder with a final "/", as the program keeps it.
        const std::string said = InUseSentence(c.home.ends_with("/") ? c.home : c.home + "/", first.Pid());
        if (c.window) {
            // A launcher shows no terminal: the words wait in a message box
            // until it is closed.
            EXPECT_TRUE(ZrTest::WaitUntilWithin(kRunLimit, [&] { return server.WindowShown() || second.HasEnded(); }));
            EXPECT_TRUE(SaysInLinesThatFit(second.ErrSoFar(), said));
            EXPECT_TRUE(BoxOnTheScreen(server));
            std::string error;
            EXPECT_TRUE(server.CloseTheWindow(error)) << error;
        }
        const ZrTest::ChildEnd end = second.WaitWithin(kRunLimit);
        EXPECT_TRUE(ZrTest::ExitedWith(end, 1));
        EXPECT_TRUE(SaysInLinesThatFit(end.err, said));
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

// The processes the process started, as the kernel lists them.
std::vector<pid_t> ChildrenOf(pid_t process) {
    std::ifstream list("/proc/" + std::to_string(process) + "/task/" + std::to_string(process) + "/children");
    std::vector<pid_t> children;
    for (pid_t child = 0; list >> child;) children.push_back(child);
    return children;
}

// The process has ended (it may wait to be reaped by whoever took it on).
bool HasEnded(pid_t process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const size_t name = line.rfind(')');
    return name == std::string::npos || line.compare(name, 3, ") Z") == 0;
}

// A refused start for a window waits on its box (SDL shows it from a
// process of its own). A desktop's logout or shutdown (SIGTERM, SIGKILL a
// little later), a Ctrl+C in the terminal it was started from, the
// terminal closed, a kill sent twice: each ends it at once with the
// refusal's exit code, box and all.
TEST(FolderInUse, ARefusedStartWithItsBoxUpEndsAtOnceOnACloseSignal) {
    ZrTest::TempDir home;
    const HeldFolder held(home.Path());
    ZrTest::OwnXServer server;
    const std::string display = server.Display(kRunLimit);
    ASSERT_NE(display, "");
    const struct {
        const char* name;
        std::vector<int> signals;
    } cases[] = {
        {"SIGTERM", {SIGTERM}},
        {"SIGINT", {SIGINT}},
        {"SIGHUP", {SIGHUP}},
        {"SIGTERM twice within a moment", {SIGTERM, SIGTERM}},
        {"SIGTERM, then SIGKILL", {SIGTERM, SIGKILL}},
    };
    // Far more than a process's end takes, on a busy machine too: a box that
    // waits to be closed never ends within it.
    constexpr auto kAtOnce = std::chrono::seconds(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZrTest::ChildProgram refused(ZrTest::ProgramInAWindowOn(home.Path(), display));
        ASSERT_TRUE(ZrTest::WaitUntilWithin(kRunLimit, [&] { return server.WindowShown() || refused.HasEnded(); }));
        ASSERT_FALSE(refused.HasEnded()) << refused.ErrSoFar();
        const std::vector<pid_t> box = ChildrenOf(refused.Pid());
        for (int signal : c.signals) refused.Signal(signal);
        const ZrTest::ChildEnd end = refused.WaitWithin(kAtOnce);
        EXPECT_TRUE(end.ended) << "still there " << kAtOnce.count() << " s after " << c.name;
        // A SIGKILL may come before the SIGTERM's end; either is the end.
        if (end.signal != SIGKILL || c.signals.back() != SIGKILL) {
            EXPECT_TRUE(ZrTest::ExitedWith(end, 1));
        }
        EXPECT_TRUE(SaysInLinesThatFit(end.err, InUseSentence(home.Path() + "/", getpid())));
        for (pid_t process : box)
            EXPECT_TRUE(ZrTest::WaitUntilWithin(kAtOnce, [&] { return HasEnded(process); }))
                << "the box's process " << process << " outlived the refused start";
    }
}

class FolderInUseOn : public ::testing::TestWithParam<ZrTest::LocalFileSystem> {};

// The refusal names the process that holds the folder on each local file
// system a Documents folder lies on: a btrfs subvolume (as /home often is)
// among them, whose folders report a device of the subvolume's own, not
// the one the kernel's table of locks names them by.
TEST_P(FolderInUseOn, TheRefusalNamesTheProcessHoldingTheFolder) {
    const ZrTest::FolderOnFileSystem folder(GetParam());
    if (folder.Path().empty())
        GTEST_SKIP() << "cannot make a folder on " << ZrTest::LocalFileSystemName(GetParam()) << ": "
                     << folder.WhyNot();
    const HeldFolder held(folder.Path());
    ZrTest::ChildSetup setup;
    setup.args = {ZR_PROGRAM, "--headless", "--home", folder.Path()};
    const ZrTest::ChildEnd end = ZrTest::RunChildWithin(setup, kRunLimit);
    EXPECT_TRUE(ZrTest::ExitedWith(end, 1));
    EXPECT_TRUE(SaysInLinesThatFit(end.err, InUseSentence(folder.Path() + "/", getpid())));
}

INSTANTIATE_TEST_SUITE_P(LocalFileSystems, FolderInUseOn,
                         ::testing::Values(ZrTest::LocalFileSystem::Tmpfs, ZrTest::LocalFileSystem::Overlayfs,
                                           ZrTest::LocalFileSystem::Ext4, ZrTest::LocalFileSystem::BtrfsSubvolume),
                         [](const auto& info) { return std::string(ZrTest::LocalFileSystemName(info.param)); });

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

// The last screen the log says the game went to: "2" the main menu, "3"
// the options; "" before the first.
std::string LastState(const ZrTest::TempDir& home) {
    const std::string log = home.ReadFile("L1_QokLog.txt");
    const size_t at = log.rfind("STATE CHANGE : ");
    if (at == std::string::npos) return "";
    const size_t to = log.find("->", at) + 2;
    return log.substr(to, log.find('\n', to) - to);
}

// The window's points (one pixel a point) of the menu's options button,
// the options' LEGAL and, on the sheet LEGAL brings up, EXIT, which opens
// the maker's support page in the desktop's browser. LEGAL's point is on
// EXIT once the sheet is up.
constexpr int kOptionsX = 287, kOptionsY = 447;
constexpr int kLegalX = 85, kLegalY = 377;

// A browser the game opened (the desktop's opener, here one that sleeps)
// runs on after the game has ended: it holds no lock on the folder, and the
// next start plays there.
TEST(FolderInUse, AProgramTheGameStartedHoldsNothingAfterTheGameEnds) {
    ZrTest::TempDir home, bin;
    // exec: the opener's process is the sleep, whose id it leaves.
    bin.WriteFile("xdg-open", "#!/bin/sh\necho $$ > " + bin / "opener.pid" + "\nexec sleep 600\n");
    ASSERT_EQ(chmod((bin / "xdg-open").c_str(), 0755), 0);
    const char* path = std::getenv("PATH");
    ZrTest::OwnXServer server;
    const std::string display = server.Display(kRunLimit);
    ASSERT_NE(display, "");
    ZrTest::ChildSetup setup = ZrTest::ProgramInAWindowOn(home.Path(), display);
    setup.environment.emplace_back("PATH", bin.Path() + ":" + (path ? path : "/usr/bin:/bin"));
    ZrTest::ChildProgram game(setup);
    // Neither a screen as it slides in nor a sheet as it slides up takes a
    // click, and neither says when it does: each is clicked, one click a
    // round, until the next is there. The options button is not clicked
    // once the options are up (BACK stands there).
    std::string error;
    ASSERT_TRUE(ZrTest::PumpUntilWithin(
        kRunLimit,
        [&] {
            if (LastState(home) == "2") {
                EXPECT_TRUE(server.ClickInTheWindow(kOptionsX, kOptionsY, error)) << error;
            }
        },
        [&] { return LastState(home) == "3" || game.HasEnded(); }, std::chrono::milliseconds(300)));
    ASSERT_TRUE(ZrTest::PumpUntilWithin(
        kRunLimit, [&] { EXPECT_TRUE(server.ClickInTheWindow(kLegalX, kLegalY, error)) << error; },
        [&] { return bin.Exists("opener.pid") || game.HasEnded(); }, std::chrono::milliseconds(300)));
    ASSERT_FALSE(game.HasEnded()) << game.ErrSoFar();
    ASSERT_TRUE(ZrTest::WaitUntilWithin(kRunLimit, [&] { return bin.ReadFile("opener.pid").ends_with("\n"); }));
    const pid_t opener = std::stoi(bin.ReadFile("opener.pid"));

    game.Signal(SIGTERM);
    EXPECT_TRUE(ZrTest::ExitedWith(game.WaitWithin(kRunLimit), 0));
    EXPECT_EQ(kill(opener, 0), 0) << "the opener did not outlive the game";
    ZrTest::ChildSetup next;
    next.args = {ZR_PROGRAM, "--headless", "--home", home.Path(), "--steps", "120"};
    const ZrTest::ChildEnd end = ZrTest::RunChildWithin(next, kRunLimit);
    EXPECT_TRUE(ZrTest::ExitedWith(end, 0));
    EXPECT_EQ(ZrTest::CountOf(end.err, "in use"), 0u) << end.err;
    kill(opener, SIGKILL);
}

// A folder the game may search and write to but not read (list) cannot be
// locked: the game starts there as ever, and says that it is not guarded.
TEST(FolderInUse, AFolderThatCannotBeLockedIsUsedWithAWarning) {
    ZrTest::TempDir place;
    const std::string home = place / "home";
    ASSERT_EQ(mkdir(home.c_str(), 0300), 0);
    ZrTest::ChildSetup setup;
    setup.args = {ZR_PROGRAM, "--headless", "--home", home, "--steps", "120"};
    setup.withoutPermissionBypass = true;
    const ZrTest::ChildEnd end = ZrTest::RunChildWithin(setup, kRunLimit);
    EXPECT_TRUE(ZrTest::ExitedWith(end, 0));
    EXPECT_EQ(ZrTest::CountOf(end.err, "zororare: warning: cannot lock the Documents folder " + home +
                                           "/ (Permission denied): another zororare started on it is not refused\n"),
              1u)
        << end.err;
    EXPECT_TRUE(std::filesystem::exists(home + "/L1_QokLog.txt"));
}

} // namespace
