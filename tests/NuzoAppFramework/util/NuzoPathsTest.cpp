/*
 * Checks path joining, splitting, slash handling and the file system helpers. The joining table
 * goes through Nuzo::GetPathFrom and both widths of NuzoCommon::GetPathFrom, while backslashes are
 * tried on the Nuzo set alone. Two tests change process-wide state, the app data folder and the
 * umask, and put it back before they end.
 */
#include "NuzoAppFramework/util/NuzoPaths.h"

#include "Common/CommonPaths.h"
#include "tests/support/TempDir.h"
#include "tests/support/WideText.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using ZrTest::Wide;

struct JoinRow {
    const char* relative;
    const char* base;
    const char* expected;
};

// Both sets agree on paths without backslashes.
TEST(NuzoPaths, GetPathFromJoinsAndResolvesInBothSets) {
    // A leading .. takes one folder off the base, and those left over stay: ../../x onto a/ uses
    // up a and gives ../x. A final .. with no slash after it is kept as text, and a doubled slash
    // in the relative path discards what precedes it, so a//b gives /b.
    const JoinRow rows[] = {
        {"file.txt", "data/fonts", "data/fonts/file.txt"},
        {"../images/a.png", "data/fonts/", "data/images/a.png"},
        {"a/./b/../c.txt", "base/", "base/a/c.txt"},
        {"../../x", "a/b/", "x"},
        {"../../x", "a/", "../x"},
        {"../x", "../", "../../x"},
        {"/abs/file", "base/", "/abs/file"},
        {"a//b", "base/", "/b"},
        {"x/..", "base/", "base/x/.."},
        {"../x", "", "../x"},
        {"C:/x", "base/", "C:/x"},
        {"../x", "C:/dir/sub", "C:/dir/x"},
        {"name", "", "name"},
        {"", "dir", "dir/"},
    };
    for (const JoinRow& row : rows) {
        SCOPED_TRACE(std::string(row.relative) + " onto '" + row.base + "'");
        EXPECT_EQ(Nuzo::GetPathFrom(row.relative, row.base), row.expected);
        EXPECT_EQ(NuzoCommon::GetPathFrom(std::string(row.relative), std::string(row.base)), row.expected);
        EXPECT_EQ(NuzoCommon::GetPathFrom(Wide(row.relative), Wide(row.base)), Wide(row.expected));
    }
}

TEST(NuzoPaths, NuzoSetTreatsBackslashesAsOrdinaryCharacters) {
    EXPECT_EQ(Nuzo::GetPathFrom("a\\b", "base"), "base/a\\b");
    EXPECT_EQ(Nuzo::GetPathFrom("x", "//host/share/dir"), "//host/share/dir/x");
}

TEST(NuzoPaths, SplittingAndSlashes) {
    struct Row {
        const char* name;
        std::string got;
        std::string expected;
    };
    // The extension is sought after the last slash, so the dot in a.b/c does not start one. An
    // empty path stays empty when a slash is added, because a lone slash would mean the root
    // folder.
    const Row rows[] = {
        {"dir", Nuzo::GetFileDir("images/gems/red.png"), "images/gems"},
        {"dir with slash", Nuzo::GetFileDir("images/gems/red.png", true), "images/gems/"},
        {"dir of bare name", Nuzo::GetFileDir("red.png"), ""},
        {"dir of bare name with slash", Nuzo::GetFileDir("red.png", true), ""},
        {"name", Nuzo::GetFileName("images/gems/red.png"), "red.png"},
        {"name without extension", Nuzo::GetFileName("images/gems/red.png", true), "red"},
        {"dot in folder only", Nuzo::GetFileName("a.b/c", true), "c"},
        {"only last extension", Nuzo::GetFileName("x.tar.gz", true), "x.tar"},
        {"bare name", Nuzo::GetFileName("red.png"), "red.png"},
        {"remove one slash", Nuzo::RemoveTrailingSlash("a//"), "a/"},
        {"remove nothing", Nuzo::RemoveTrailingSlash("a"), "a"},
        {"remove from empty", Nuzo::RemoveTrailingSlash(""), ""},
        {"add to empty", Nuzo::AddTrailingSlash(""), ""},
        {"add", Nuzo::AddTrailingSlash("a"), "a/"},
        {"add to slashed", Nuzo::AddTrailingSlash("a/"), "a/"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.got, row.expected);
    }
}

TEST(NuzoPaths, AppDataFolderIsKeptEndingInSlash) {
    ZrTest::TempDir dir;
    const std::string previous = Nuzo::GetAppDataFolder();
    Nuzo::SetAppDataFolder(dir.Path());
    EXPECT_EQ(Nuzo::GetAppDataFolder(), dir.Path() + "/");
    Nuzo::SetAppDataFolder(dir.Path() + "/");
    EXPECT_EQ(Nuzo::GetAppDataFolder(), dir.Path() + "/");
    Nuzo::SetAppDataFolder(previous);
}

TEST(NuzoPaths, MkDirCreatesEveryFolderAndMayRunTwice) {
    ZrTest::TempDir dir;
    // With the umask at zero the folders get exactly the mode MkDir asks for. It is restored
    // before the assertions, since a failing ASSERT leaves the test at once.
    const mode_t previous = umask(0);
    Nuzo::MkDir(dir / "a/b/c");
    Nuzo::MkDir(dir / "a/b/c");
    umask(previous);
    struct stat status;
    ASSERT_EQ(stat((dir / "a/b/c").c_str(), &status), 0);
    // The mask drops the file type bits; 01755 is the sticky bit plus rwxr-xr-x, expected on the
    // first folder of the chain as well as the last.
    EXPECT_EQ(status.st_mode & 07777, 01755u);
    ASSERT_EQ(stat((dir / "a").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 01755u);
}

TEST(NuzoPaths, DeleteFileIsTrueWhenThePathIsGone) {
    ZrTest::TempDir dir;
    dir.WriteFile("f", "x");
    // The file inside makes full a non-empty folder, which DeleteFile is expected to refuse below.
    dir.WriteFile("full/g", "x");
    EXPECT_TRUE(Nuzo::DeleteFile((dir / "f").c_str()));
    EXPECT_FALSE(dir.Exists("f"));
    EXPECT_TRUE(Nuzo::DeleteFile((dir / "nothing").c_str()));
    EXPECT_FALSE(Nuzo::DeleteFile((dir / "full").c_str()));
    EXPECT_FALSE(Nuzo::DeleteFile(nullptr));
}

} // namespace
