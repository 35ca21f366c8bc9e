/*
 * Checks how NuzoCommon joins a relative path onto a base, cuts a path down to its folder, and
 * creates chains of folders. Joining and cutting are string work, compared against fixed results;
 * the MkDir cases run in a fresh temporary folder and look at what stands on disk afterwards.
 */
#include "Common/CommonPaths.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The rows shared with the Nuzo set are run against both sets in
// NuzoPathsTest; these are the backslash and network-share cases of
// NuzoCommon alone. B stands for a backslash to keep the rows readable.
std::string Backslashed(std::string text) {
    for (char& c : text)
        if (c == 'B') c = '\\';
    return text;
}

struct JoinRow {
    const char* relative;
    const char* base;
    const char* expected;
};

TEST(CommonPaths, GetPathFromChoosesTheBackslashWhenEitherArgumentHasOne) {
    // The base counts as a folder: ..Bc.txt onto baseBdir drops dir and gives baseBc.txt. A first
    // argument already rooted, by a drive or by two leading separators, comes back unchanged.
    const JoinRow rows[] = {
        {"aBbBc.txt", "base/", "baseBaBbBc.txt"},
        {"..Bc.txt", "baseBdir", "baseBc.txt"},
        {"x", "BBhostBshareBdir", "BBhostBshareBdirBx"},
        {"..Bx", "BBhostBshareBdir", "BBhostBshareBx"},
        {"BBserverBfile", "anyBbase", "BBserverBfile"},
        {"//server/file", "any/base", "//server/file"},
        {"x", "BBhostonly", "BBhostonlyBx"},
        {"a/bBc", "dir", "dirBaBbBc"},
        {"C:Bx", "base", "C:Bx"},
    };
    for (const JoinRow& row : rows) {
        const std::string relative = Backslashed(row.relative);
        const std::string base = Backslashed(row.base);
        const std::string expected = Backslashed(row.expected);
        SCOPED_TRACE(relative + " onto " + base);
        EXPECT_EQ(NuzoCommon::GetPathFrom(relative, base), expected);
        EXPECT_EQ(NuzoCommon::GetPathFrom(std::wstring(relative.begin(), relative.end()),
                                          std::wstring(base.begin(), base.end())),
                  std::wstring(expected.begin(), expected.end()));
    }
}

TEST(CommonPaths, GetFileDirSplitsAtTheLaterOfEitherSeparator) {
    EXPECT_EQ(NuzoCommon::GetFileDir(L"a\\b/c"), L"a\\b");
    EXPECT_EQ(NuzoCommon::GetFileDir(L"a/b\\c"), L"a/b");
    EXPECT_EQ(NuzoCommon::GetFileDir(L"name.txt"), L"");
    EXPECT_EQ(NuzoCommon::GetFileDir(L"/top"), L"");
}

TEST(CommonPaths, MkDirCreatesTheChainWithOwnerOnlyAccess) {
    ZrTest::TempDir dir;
    // With the mask cleared, the 0700 checked below comes from MkDir itself and not from the
    // shell's settings.
    const mode_t previous = umask(0);
    EXPECT_TRUE(NuzoCommon::MkDir(dir / "a\\b/c"));
    // A chain that already exists counts as success.
    EXPECT_TRUE(NuzoCommon::MkDir(dir / "a\\b/c"));
    umask(previous);
    struct stat status;
    ASSERT_EQ(stat((dir / "a\\b/c").c_str(), &status), 0);
    // This second stat overwrites status, so the mode checked is that of a, the chain's first
    // folder.
    ASSERT_EQ(stat((dir / "a").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);
}

TEST(CommonPaths, WideMkDirReachesTheFileSystemAsUtf8) {
    ZrTest::TempDir dir;
    const std::wstring base(dir.Path().begin(), dir.Path().end());
    // U+00E9 must become the two bytes C3 A9 in the folder's name.
    EXPECT_TRUE(NuzoCommon::MkDir(base + L"/caf\u00E9/d"));
    EXPECT_TRUE(dir.Exists("caf\xC3\xA9/d"));
}

} // namespace
