// The real program: a window copy (on an X server of the test's own) idles
// on the main menu while its Documents folder is renamed or deleted and a
// backup copied in its place; a second copy starts there (headless, not
// refused) and plays an offline one-minute game whose earnings wait in the
// online cache for the server. The first copy is then closed by SIGTERM,
// once after the second copy's close and once while it still runs: its
// saves are refused and said lost at its close, and the second copy's
// earnings still wait in the folder, which the first copy left as it was.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

#include "source/online/cache/TurboCacheFile.h"
#include "tests/platform/main/LocalPlayer.h"
#include "tests/platform/main/OwnXServer.h"
#include "tests/platform/main/ReplacedFolder.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/CountOf.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

namespace {

using namespace ZrTest;

// A game of a minute of the program's clock, in the sanitizer tree on a
// busy machine, takes a fraction of this: only a hang reaches it.
constexpr auto kGameLimit = std::chrono::minutes(10);

// The coins and experience the online cache in the folder holds for the
// server, and whether its last game has ended; none while it holds no
// cache.
struct Waiting {
    int32_t coins = 0;
    int64_t xp = 0;
    bool operator==(const Waiting&) const = default;
};
void PrintTo(const Waiting& waiting, std::ostream* out) {
    *out << "{coins " << waiting.coins << ", xp " << waiting.xp << "}";
}
std::optional<Waiting> WaitingIn(const std::string& home, bool* gameEnded = nullptr) {
    std::unique_ptr<Nuzo::TurboCache> cache = Nuzo::ReadTurboCacheBytes(FileText(home + "/turbo_cache"));
    if (!cache) return std::nullopt;
    if (gameEnded) *gameEnded = cache->mCurrentGame && cache->mCurrentGame->mLifeCycle == Nuzo::GAME_COMPLETED;
    return Waiting{cache->mCoinsEarnedLocal, cache->mXpEarnedLocal};
}

// TURBO; PLAY OFFLINE on the sheet saying the social network cannot be
// reached; PLAY on the hub; PLAY OFFLINE on the sheet saying the network is
// unavailable; then quick drags until the game's end; the program then runs
// until it is closed.
std::string OfflineGameScript() {
    std::string script;
    for (auto [step, x, y] : {std::tuple{250, 160, 384}, {500, 160, 371}, {800, 145, 412}, {1100, 160, 309}})
        script += Tap(step, x, y);
    return script + QuickDrags(3, 1400, 8000) + "10000000 end\n";
}

TEST(ReplacedFolderGames, ASecondCopysEarningsOutliveTheFirstCopysClose) {
    OwnXServer server;
    const std::string display = server.Display(kReplacedFolderRunLimit);
    ASSERT_NE(display, "");
    TempDir scripts;
    scripts.WriteFile("offline.txt", OfflineGameScript());
    const struct {
        const char* name;
        OldFolder old;
        bool secondCopyRunsOn;
    } cases[] = {
        {"renamed, the second copy closed first", OldFolder::Renamed, false},
        {"deleted, the second copy still running", OldFolder::Deleted, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir place;
        const std::string home = place / "home";
        ASSERT_NO_FATAL_FAILURE(PlantLoggedInPlayer(home, place / "no-cache", "EAAlocal+1001/replaced-folder"));
        ChildProgram first(ProgramInAWindowOn(home, display));
        ASSERT_TRUE(OnTheMainMenu(first, home));
        ASSERT_NO_FATAL_FAILURE(ReplaceFolder(home, c.old, InItsPlace::BackupCopied));

        ChildSetup setup;
        setup.args = {ZR_PROGRAM,     "--headless", "--home", home, "--script", scripts / "offline.txt",
                      "--board-seed", "7"};
        ChildProgram second(setup);
        std::optional<Waiting> earned;
        ASSERT_TRUE(WaitUntilWithin(kGameLimit, [&] {
            bool ended = false;
            earned = WaitingIn(home, &ended);
            return (ended && earned && earned->coins > 0) || second.HasEnded();
        })) << "the second copy's game never ended";
        ASSERT_FALSE(second.HasEnded()) << second.ErrSoFar();
        if (!c.secondCopyRunsOn) {
            second.Signal(SIGTERM);
            EXPECT_TRUE(ExitedWith(second.WaitWithin(kReplacedFolderRunLimit), 0));
        }
        const FolderFiles before = FilesUnder(home);

        first.Signal(SIGTERM);
        const ChildEnd end = first.WaitWithin(kReplacedFolderRunLimit);
        EXPECT_TRUE(ExitedWith(end, 0));
        // What the first copy held waits for no later save: its start's
        // counters are lost, and its online cache held nothing new.
        auto lossLine = [&](const char* file) {
            return "zororare: " + home + "/" + file + " could not be saved (the Documents folder " + home +
                   "/ was replaced, and the folder there now was taken by another zororare (process " +
                   std::to_string(second.Pid()) + ") after this one started), and the game is closing; ";
        };
        EXPECT_EQ(CountOf(end.err, lossLine("profile.dat") + "lost: the play counters no screen shows\n"), 1u)
            << end.err;
        EXPECT_EQ(
            CountOf(end.err, lossLine("turbo_cache") +
                                 "nothing is lost, as this copy saved all of it before the folder was replaced\n"),
            1u)
            << end.err;
        EXPECT_EQ(WaitingIn(home), earned) << "the second copy's earnings";
        if (!c.secondCopyRunsOn) {
            EXPECT_EQ(ChangedFiles(before, FilesUnder(home)), "") << "by the first copy";
        } else {
            second.Signal(SIGTERM);
            EXPECT_TRUE(ExitedWith(second.WaitWithin(kReplacedFolderRunLimit), 0));
            EXPECT_EQ(WaitingIn(home), earned) << "the second copy's earnings after its close";
        }
    }
}

} // namespace
