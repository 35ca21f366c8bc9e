/*
 * Checks the Win32-style file calls against real files in temporary folders: delete, copy, move,
 * attributes and opening by wide path. Results are read back through TempDir or plain POSIX calls,
 * so the calls under test do not vouch for themselves. Several tests look at what must stay
 * unchanged after a refusal, such as the old target or a file behind a link. FileSizeLimit forces
 * a copy to fail midway by changing a limit of the whole process, so it must be confined to a
 * short scope.
 */
#include "Win32Fakery/Win32Files.h"

#include "tests/support/TempDir.h"
#include "tests/support/WideText.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace Win32Emulation;

using ZrTest::Wide;

// Names in a folder, to see that no temporary copy was left behind.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // Directory iteration has no defined order, so the names are sorted to allow comparison with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// Returns the permission bits with the file type masked off, so results compare directly with
// values such as 0600. It follows links, so a link would give the mode of its target.
mode_t ModeOf(const std::string& path) {
    struct stat status;
    EXPECT_EQ(stat(path.c_str(), &status), 0);
    return status.st_mode & 07777;
}

// Limits how large this process may write a file, so that a write fails
// partway through a copy (first short, then with EFBIG). Restored on exit.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &mPrevious);
        // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write call returns an error instead.
        mPreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = mPrevious;
        // Only the soft limit is lowered. The hard limit stays, so an unprivileged process can
        // raise the soft one again in the destructor.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // The limit is lifted before the old handler returns, so no write can meet the limit with
        // the default action in force.
        setrlimit(RLIMIT_FSIZE, &mPrevious);
        std::signal(SIGXFSZ, mPreviousHandler);
    }

private:
    rlimit mPrevious;
    void (*mPreviousHandler)(int);
};

TEST(Win32Files, DeleteFileRemovesFilesLinksAndEmptyFolders) {
    ZrTest::TempDir dir;
    dir.WriteFile("file", "x");
    dir.WriteFile("full/inside", "x");
    ZrTest::TempDir outside;
    outside.WriteFile("target", "kept");
    ASSERT_EQ(symlink((outside / "target").c_str(), (dir / "link").c_str()), 0);
    std::filesystem::create_directory(dir / "empty");

    EXPECT_TRUE(DeleteFileA((dir / "file").c_str()));
    EXPECT_FALSE(dir.Exists("file"));
    // A file that does not exist counts as deleted, while the folder with content on the next line
    // is refused.
    EXPECT_TRUE(DeleteFileA((dir / "never-there").c_str()));
    EXPECT_FALSE(DeleteFileA((dir / "full").c_str()));
    EXPECT_TRUE(DeleteFileW(Wide(dir / "empty").c_str()));
    EXPECT_TRUE(DeleteFileA((dir / "link").c_str()));
    // Deleting the link removed only the link itself, not the file it points to.
    EXPECT_EQ(outside.ReadFile("target"), "kept");
}

TEST(Win32Files, CopyFileHonoursFailIfExists) {
    ZrTest::TempDir dir;
    dir.WriteFile("source", "new bytes");
    dir.WriteFile("target", "old");

    // The last argument is the fail-if-exists flag. When it is set, an existing target makes the
    // call fail with both files untouched.
    EXPECT_FALSE(CopyFileA((dir / "source").c_str(), (dir / "target").c_str(), 1));
    EXPECT_EQ(dir.ReadFile("target"), "old");
    EXPECT_EQ(dir.ReadFile("source"), "new bytes");

    EXPECT_TRUE(CopyFileW(Wide(dir / "source").c_str(), Wide(dir / "target").c_str(), 0));
    EXPECT_EQ(dir.ReadFile("target"), "new bytes");
}

TEST(Win32Files, CopyFileCopiesEveryByteWithOwnerOnlyAccess) {
    ZrTest::TempDir dir;
    std::string bytes;
    // The pattern repeats after 251 bytes, a prime, so it does not line up with power-of-two block
    // sizes. A block that was dropped, repeated or misplaced would change the result.
    for (int i = 0; i < 100000; ++i) bytes.push_back(static_cast<char>(i * 7 % 251));
    dir.WriteFile("source", bytes);
    dir.WriteFile("readonly-target", "old");
    ASSERT_EQ(chmod((dir / "readonly-target").c_str(), 0444), 0);

    ASSERT_TRUE(CopyFileA((dir / "source").c_str(), (dir / "copy").c_str(), 0));
    EXPECT_EQ(dir.ReadFile("copy"), bytes);
    EXPECT_EQ(ModeOf(dir / "copy"), 0600u);

    // A target without write permission is still replaced, and it ends with mode 0600 rather than
    // keeping its old 0444.
    ASSERT_TRUE(CopyFileA((dir / "source").c_str(), (dir / "readonly-target").c_str(), 0));
    EXPECT_EQ(dir.ReadFile("readonly-target"), bytes);
    EXPECT_EQ(ModeOf(dir / "readonly-target"), 0600u);
}

TEST(Win32Files, FailedCopyLeavesTheTargetAsItWasAndNoTemporaryFile) {
    ZrTest::TempDir dir;
    dir.WriteFile("source", std::string(200000, 's'));
    dir.WriteFile("target", "previous content");
    {
        // The source has 200000 bytes, so the copy can write only a quarter of it. The inner block
        // ends the limit before the checks below.
        FileSizeLimit limit(50000);
        EXPECT_FALSE(CopyFileA((dir / "source").c_str(), (dir / "target").c_str(), 0));
    }
    EXPECT_EQ(dir.ReadFile("target"), "previous content");
    // Exactly the two original names remain, so a partly written copy under another name would
    // fail here.
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"source", "target"}));
}

TEST(Win32Files, CopyFileRefusesWhatIsNotARegularFile) {
    ZrTest::TempDir dir;
    ZrTest::TempDir outside;
    outside.WriteFile("secret", "outside");
    ASSERT_EQ(symlink((outside / "secret").c_str(), (dir / "link").c_str()), 0);
    // Opening a pipe for reading normally waits for a writer. There is none here, so a copy that
    // simply opened its source would hang.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");

    for (const char* source : {"link", "pipe", "folder", "missing"}) {
        SCOPED_TRACE(source);
        EXPECT_FALSE(CopyFileA((dir / source).c_str(), (dir / "target").c_str(), 0));
        // Checked after each source, so a target left by one case cannot hide behind the next.
        EXPECT_FALSE(dir.Exists("target"));
    }
    // Here the source is a regular file and only the target's folder is missing, so the refusal
    // comes from the destination side.
    EXPECT_FALSE(CopyFileA((outside / "secret").c_str(), (dir / "missing-folder/target").c_str(), 0));
}

TEST(Win32Files, MoveFileReplacesOnlyWithTheReplaceFlag) {
    ZrTest::TempDir dir;
    dir.WriteFile("a", "first");
    dir.WriteFile("b", "second");

    EXPECT_FALSE(MoveFileExW(Wide(dir / "a").c_str(), Wide(dir / "b").c_str(), 0));
    EXPECT_EQ(dir.ReadFile("b"), "second");

    EXPECT_TRUE(MoveFileExW(Wide(dir / "a").c_str(), Wide(dir / "b").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(dir.ReadFile("b"), "first");
    EXPECT_FALSE(dir.Exists("a"));

    // The replace flag is not needed when nothing has the new name.
    EXPECT_TRUE(MoveFileExW(Wide(dir / "b").c_str(), Wide(dir / "c").c_str(), 0));
    EXPECT_EQ(dir.ReadFile("c"), "first");
    EXPECT_FALSE(MoveFileExW(Wide(dir / "gone").c_str(), Wide(dir / "d").c_str(), 1));
}

TEST(Win32Files, SetFileAttributesChangesNothing) {
    ZrTest::TempDir dir;
    dir.WriteFile("f", "x");
    const mode_t before = ModeOf(dir / "f");
    // Both calls report failure by returning 0, and the file's mode stays as it was.
    EXPECT_EQ(SetFileAttributesA((dir / "f").c_str(), 0x01), 0);
    EXPECT_EQ(SetFileAttributesW(Wide(dir / "f").c_str(), 0x01), 0);
    EXPECT_EQ(ModeOf(dir / "f"), before);
}

TEST(Win32Files, WideOpenUsesUtf8Paths) {
    ZrTest::TempDir dir;
    FILE* file = _wfopen((Wide(dir.Path()) + L"/\u00E9t\u00E9.txt").c_str(), L"wb");
    ASSERT_NE(file, nullptr);
    std::fputs("summer", file);
    std::fclose(file);
    EXPECT_EQ(dir.ReadFile("\xC3\xA9t\xC3\xA9.txt"), "summer");
    EXPECT_EQ(_wfopen((Wide(dir.Path()) + L"/x").c_str(), nullptr), nullptr) << "a null mode is empty";
}

} // namespace
