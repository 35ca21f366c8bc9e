/*
 * Checks NuzoCommon's FileExists, CopyDirectory and ClearDir on real files. Before each test the
 * fixture plants a nested src tree in its own temporary folder; copies go to dst beside it, and
 * results are read back through the same TempDir. The tests with symbolic links add a second
 * temporary folder, whose files show whether an operation has reached outside the tree it was
 * given.
 */
#include "CommonTree/DirectoryTree.h"

#include "Common/CommonPaths.h"

#include "tests/support/TempDir.h"
#include "tests/support/WideText.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using ZrTest::Wide;

// A source tree with files at two depths, built in a fresh temporary folder.
class DirectoryTreeTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a test may change or empty src without
    // harm to the next.
    void SetUp() override {
        dir.WriteFile("src/top.txt", "top");
        // The length is given because the bytes begin with a zero: built from the literal alone,
        // the string would be empty.
        dir.WriteFile("src/sub/inner.bin", std::string("\0\1\2", 3));
        dir.WriteFile("src/sub/deeper/leaf.txt", "leaf");
    }

    ZrTest::TempDir dir;
};

TEST_F(DirectoryTreeTest, FileExistsForFilesAndFoldersNamedWithAFolderPart) {
    EXPECT_TRUE(NuzoCommon::FileExists(Wide(dir / "src/top.txt")));
    EXPECT_TRUE(NuzoCommon::FileExists(Wide(dir / "src/sub")));
    EXPECT_FALSE(NuzoCommon::FileExists(Wide(dir / "src/missing.txt")));
    EXPECT_FALSE(NuzoCommon::FileExists(L"top.txt"));
}

TEST_F(DirectoryTreeTest, CopyDirectoryCopiesTheWholeTree) {
    ASSERT_TRUE(NuzoCommon::CopyDirectory(dir / "src", dir / "dst"));
    EXPECT_EQ(dir.ReadFile("dst/top.txt"), "top");
    // The zero byte must survive, so a copy that treated the content as C text would fail here.
    EXPECT_EQ(dir.ReadFile("dst/sub/inner.bin"), std::string("\0\1\2", 3));
    EXPECT_EQ(dir.ReadFile("dst/sub/deeper/leaf.txt"), "leaf");
}

TEST_F(DirectoryTreeTest, CopyDirectoryOverwritesSameNamesAndKeepsOtherTargetFiles) {
    dir.WriteFile("dst/top.txt", "old");
    dir.WriteFile("dst/own.txt", "mine");
    // Copying onto an existing folder merges: top.txt is in both and is replaced, own.txt is in
    // the target alone and stays.
    ASSERT_TRUE(NuzoCommon::CopyDirectory(Wide(dir / "src"), Wide(dir / "dst")));
    EXPECT_EQ(dir.ReadFile("dst/top.txt"), "top");
    EXPECT_EQ(dir.ReadFile("dst/own.txt"), "mine");
}

TEST_F(DirectoryTreeTest, CopyDirectoryOfAMissingSourceCreatesNoTarget) {
    // The source must be looked at before the target is made, or a failed copy would leave an
    // empty dst.
    EXPECT_FALSE(NuzoCommon::CopyDirectory(dir / "nothing", dir / "dst"));
    EXPECT_FALSE(dir.Exists("dst"));
}

TEST_F(DirectoryTreeTest, CopyDirectoryOfAnEmptySourceCreatesTheTarget) {
    NuzoCommon::MkDir(dir / "empty");
    EXPECT_TRUE(NuzoCommon::CopyDirectory(dir / "empty", dir / "dst"));
    EXPECT_TRUE(dir.Exists("dst"));
}

TEST_F(DirectoryTreeTest, CopyDirectoryStopsAtASymbolicLinkInsteadOfFollowingIt) {
    ZrTest::TempDir outside;
    outside.WriteFile("secret.txt", "outside");
    ASSERT_EQ(symlink(outside.Path().c_str(), (dir / "src/link").c_str()), 0);
    // The link makes the whole copy report failure. What was copied before reaching it is left
    // open here; only the file behind the link must not arrive.
    EXPECT_FALSE(NuzoCommon::CopyDirectory(dir / "src", dir / "dst"));
    EXPECT_FALSE(dir.Exists("dst/link/secret.txt"));
}

TEST_F(DirectoryTreeTest, ClearDirEmptiesTheFolderAndKeepsIt) {
    // A name with a leading dot is an ordinary entry and must go too.
    dir.WriteFile("src/.hidden", "h");
    EXPECT_TRUE(NuzoCommon::ClearDir(dir / "src"));
    EXPECT_TRUE(dir.Exists("src"));
    EXPECT_FALSE(dir.Exists("src/top.txt"));
    EXPECT_FALSE(dir.Exists("src/sub"));
    EXPECT_FALSE(dir.Exists("src/.hidden"));
}

TEST_F(DirectoryTreeTest, ClearDirAcceptsATrailingSeparator) {
    EXPECT_TRUE(NuzoCommon::ClearDir(dir / "src/"));
    EXPECT_FALSE(dir.Exists("src/sub"));
}

TEST_F(DirectoryTreeTest, ClearDirRefusesPathsShorterThanTwoCharacters) {
    // Without the length rule "/" would mean emptying the whole file system.
    for (const char* path : {"", "/", "x"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(NuzoCommon::ClearDir(path));
    }
    EXPECT_EQ(dir.ReadFile("src/top.txt"), "top");
}

TEST_F(DirectoryTreeTest, ClearDirOfAMissingFolderFails) {
    EXPECT_FALSE(NuzoCommon::ClearDir(dir / "nothing"));
}

// The walk must unlink a link, never descend through it: the files it
// points to lie outside the folder being cleared.
TEST_F(DirectoryTreeTest, ClearDirRemovesLinksButNeverWhatTheyPointTo) {
    ZrTest::TempDir outside;
    outside.WriteFile("keep/precious.txt", "outside");
    outside.WriteFile("single.txt", "alone");
    ASSERT_EQ(symlink((outside / "keep").c_str(), (dir / "src/sub/folder-link").c_str()), 0);
    ASSERT_EQ(symlink((outside / "single.txt").c_str(), (dir / "src/file-link").c_str()), 0);
    // This target never existed, so a removal that first asked whether the target exists would
    // leave the link behind.
    ASSERT_EQ(symlink((outside / "gone").c_str(), (dir / "src/dangling").c_str()), 0);

    EXPECT_TRUE(NuzoCommon::ClearDir(dir / "src"));

    EXPECT_EQ(outside.ReadFile("keep/precious.txt"), "outside");
    EXPECT_EQ(outside.ReadFile("single.txt"), "alone");
    EXPECT_FALSE(dir.Exists("src/sub"));
    EXPECT_FALSE(dir.Exists("src/file-link"));
    EXPECT_FALSE(dir.Exists("src/dangling"));
}

} // namespace
