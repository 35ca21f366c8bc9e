// The real program in a window (on an X server of the test's own), its
// Documents folder replaced under it while it idles on the main menu and no
// other copy comes: renamed with a backup copied or moved in its place, or
// deleted with nothing there. Closed by SIGTERM, it saves into the folder at
// the path, which it takes (it is made again where it was deleted), its log
// goes on there, and nothing more reaches the old folder.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "tests/platform/main/OwnXServer.h"
#include "tests/platform/main/ReplacedFolder.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/CountOf.h"
#include "tests/support/TempDir.h"

namespace {

using namespace ZrTest;

TEST(ReplacedFolder, ACopyAloneTakesTheFolderInItsPlaceAndSavesThere) {
    OwnXServer server;
    const std::string display = server.Display(kReplacedFolderRunLimit);
    ASSERT_NE(display, "");
    const struct {
        const char* name;
        OldFolder old;
        InItsPlace replacement;
        const char* said;
    } cases[] = {
        {"renamed, a backup copied back", OldFolder::Renamed, InItsPlace::BackupCopied,
         "was replaced under the running game: the game holds the folder there now and saves there"},
        {"renamed, a backup moved back", OldFolder::Renamed, InItsPlace::BackupMoved,
         "was replaced under the running game: the game holds the folder there now and saves there"},
        {"deleted, nothing in its place", OldFolder::Deleted, InItsPlace::Nothing,
         "was deleted under the running game: it is made again, and the game holds it and saves there"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir place;
        const std::string home = place / "home";
        ChildProgram copy(ProgramInAWindowOn(home, display));
        ASSERT_TRUE(OnTheMainMenu(copy, home));
        ASSERT_NO_FATAL_FAILURE(ReplaceFolder(home, c.old, c.replacement));
        FolderFiles oldBefore = FilesUnder(RenamedPath(home));

        copy.Signal(SIGTERM);
        const ChildEnd end = copy.WaitWithin(kReplacedFolderRunLimit);
        EXPECT_TRUE(ExitedWith(end, 0));
        EXPECT_EQ(CountOf(end.err, "could not be saved"), 0u) << end.err;
        EXPECT_EQ(CountOf(end.err, "cannot save"), 0u) << end.err;
        // The close's saves are in the folder at the path, held by the copy.
        FolderFiles saved = FilesUnder(home);
        for (const char* file : {"profile.dat", "preferences.txt", "turbo_cache"})
            EXPECT_EQ(saved.count(file), 1u) << file;
        EXPECT_EQ(CountOf(saved["last_holder"], "\nprocess " + std::to_string(copy.Pid()) + "\n"), 1u);
        // Said in the log, which goes on there.
        const std::string log = saved["L1_QokLog.txt"];
        EXPECT_EQ(CountOf(log, "the Documents folder " + home + "/ " + c.said), 1u) << log;
        // The old folder gained no file, and no file of it changed, but for
        // the lines its log took before the first save.
        FolderFiles oldAfter = FilesUnder(RenamedPath(home));
        oldBefore.erase("L1_QokLog.txt");
        oldAfter.erase("L1_QokLog.txt");
        EXPECT_EQ(ChangedFiles(oldBefore, oldAfter), "");
    }
}

} // namespace
