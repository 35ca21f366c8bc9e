/*
 * Exercises the Win32-style temp file and temp path calls against the real file system. Tests take
 * a fresh TempDir, override TMPDIR, or both, then compare the name or path that comes back; one
 * also checks the created file with stat. Environment and working folder belong to the whole
 * process, so two scope guards change them and put them back, even when a failed ASSERT ends a
 * test early.
 */
#include "Win32Fakery/Win32TempFiles.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace Win32Emulation;

// Sets an environment variable for the test and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : mName(name) {
        const char* previous = std::getenv(name);
        // Kept apart from mPrevious so that a variable set to an empty string comes back empty,
        // while an absent one is unset again.
        mHadValue = previous != nullptr;
        if (mHadValue) mPrevious = previous;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (mHadValue)
            setenv(mName, mPrevious.c_str(), 1);
        else
            unsetenv(mName);
    }

private:
    const char* mName;
    bool mHadValue;
    std::string mPrevious;
};

// Runs the test in another working folder and returns to the first after.
class ScopedWorkingFolder {
public:
    explicit ScopedWorkingFolder(const std::string& folder) {
        char here[4096];
        mPrevious = getcwd(here, sizeof here) ? here : "/";
        EXPECT_EQ(chdir(folder.c_str()), 0);
    }
    ~ScopedWorkingFolder() { EXPECT_EQ(chdir(mPrevious.c_str()), 0); }

private:
    std::string mPrevious;
};

void ExpectEmptyOwnerOnlyFile(const std::string& path) {
    struct stat status;
    // ASSERT returns from this helper only: status is not read after a failed stat, and the
    // calling test goes on.
    ASSERT_EQ(stat(path.c_str(), &status), 0) << path;
    EXPECT_EQ(status.st_size, 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(Win32TempFiles, TempFileNameIsPrefixAndSixUniqueCharacters) {
    ZrTest::TempDir dir;
    struct Row {
        const char* name;
        const char* prefix;
        std::string expectedStart;
    };
    const Row rows[] = {
        {"given prefix", "pfx", dir / "pfx"},
        {"empty prefix", "", dir / "tmp"},
        {"null prefix", nullptr, dir / "tmp"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string name;
        ASSERT_TRUE(GetTempFileName(dir.Path().c_str(), row.prefix, &name));
        EXPECT_EQ(name.size(), row.expectedStart.size() + 6);
        EXPECT_EQ(name.rfind(row.expectedStart, 0), 0u) << name;
        ExpectEmptyOwnerOnlyFile(name);
    }
}

TEST(Win32TempFiles, TempFileNameTakesBackslashesAsSlashesAndNeedsNoResult) {
    ZrTest::TempDir dir;
    dir.WriteFile("sub/keep", "");
    std::string backslashed = dir.Path() + "\\sub\\";
    std::string name;
    ASSERT_TRUE(GetTempFileName(backslashed.c_str(), "b", &name));
    EXPECT_EQ(name.rfind(dir / "sub/b", 0), 0u) << name;
    EXPECT_TRUE(GetTempFileName(dir.Path().c_str(), "n", nullptr));
    EXPECT_FALSE(GetTempFileName((dir / "missing").c_str(), "m", &name));
}

TEST(Win32TempFiles, EmptyFolderMeansTheWorkingFolder) {
    ZrTest::TempDir dir;
    // Declared after dir, so it is destroyed first and the process has left the folder before
    // dir's destructor runs.
    ScopedWorkingFolder inside(dir.Path());
    std::string name;
    ASSERT_TRUE(GetTempFileName("", "", &name));
    char here[4096];
    // Compared with getcwd rather than dir.Path(), which may differ where the path runs through a
    // symbolic link.
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    EXPECT_EQ(name.rfind(std::string(here) + "/tmp", 0), 0u) << name;
}

TEST(Win32TempFiles, WideTempFileNameFillsTheBuffer) {
    ZrTest::TempDir dir;
    const std::wstring folder(dir.Path().begin(), dir.Path().end());
    wchar_t buffer[1024];
    ASSERT_TRUE(GetTempFileNameW(folder.c_str(), L"w\u00E9", 0, buffer));
    const std::wstring name(buffer);
    EXPECT_EQ(name.rfind(folder + L"/w\u00E9", 0), 0u);
    EXPECT_EQ(name.size(), folder.size() + 3 + 6);
}

TEST(Win32TempFiles, TempPathIsTheUserTemporaryFolderEndingInSlash) {
    ZrTest::TempDir dir;
    ScopedEnv tmp("TMPDIR", dir.Path());
    const std::wstring expected = std::wstring(dir.Path().begin(), dir.Path().end()) + L"/";

    wchar_t buffer[1024];
    // The count includes the terminating null: /a/b/ would give 6.
    EXPECT_EQ(GetTempPathW(1024, buffer), expected.size() + 1);
    EXPECT_EQ(std::wstring(buffer), expected);

    // The known fill shows whether the call wrote to a buffer too short for the path.
    wchar_t small[4] = {L'k', L'k', L'k', L'k'};
    EXPECT_EQ(GetTempPathW(4, small), expected.size() + 1) << "a short buffer gets the size it needs";
    EXPECT_EQ(small[0], L'k');
}

TEST(Win32TempFiles, TempPathFallsBackToTmp) {
    ScopedEnv tmp("TMPDIR", "relative/not/used");
    wchar_t buffer[1024];
    EXPECT_EQ(GetTempPathW(1024, buffer), 6u);
    EXPECT_EQ(std::wstring(buffer), L"/tmp/");
}

} // namespace
