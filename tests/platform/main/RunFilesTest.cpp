// The folders and files named on the command line, with what a careless or
// hostile launch puts there: shared and read-only folders, pipes, endless
// devices, folders in place of files and control characters.
#include "platform/main/RunFiles.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace Nuzo {
namespace {

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(RunFiles, DocumentsFolderIsMadePrivateAndAnExistingOneKeepsItsMode) {
    struct Case {
        const char* what;
        mode_t existing; // 0: the folder does not exist yet
        mode_t expected;
        bool warns;
    };
    const Case cases[] = {
        {"new folder", 0, 0700, false},
        {"shared sticky folder", 01777, 01777, true},
        {"read-only folder", 0555, 0555, false},
        {"group-writable folder", 0770, 0770, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZrTest::TempDir dir;
        const std::string documents = dir / "home/zororare/"; // as the program names it
        if (c.existing != 0) {
            ASSERT_TRUE(std::filesystem::create_directories(documents));
            ASSERT_EQ(chmod(documents.c_str(), c.existing), 0);
        }
        std::string warning, error;
        EXPECT_TRUE(PrepareDocumentsFolder(documents, warning, error)) << error;
        EXPECT_EQ(ModeOf(documents), c.expected);
        EXPECT_EQ(!warning.empty(), c.warns) << warning;
    }
}

// Named as the program names it, with a final "/"; a Documents folder that
// cannot be is refused with the reason, never taken for one.
TEST(RunFiles, ADocumentsFolderWhereNoneCanBeIsRefused) {
    struct Case {
        const char* what;
        std::string name; // under the test's folder, which holds a file "file"
        const char* before; // the error: before, the path, after
        const char* after;
    };
    const Case cases[] = {
        {"a regular file", "file/", "", " is not a folder"},
        {"a path under a regular file", "file/sub/", "cannot make the folder ", ": Not a directory"},
        {"a link to nothing", "dangling/", "", " is not a folder"},
        {"a name too long", std::string(300, 'x') + "/", "cannot make the folder ", ": File name too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZrTest::TempDir dir;
        dir.WriteFile("file", "x");
        std::filesystem::create_symlink(dir / "nowhere", dir / "dangling");
        std::string warning, error;
        EXPECT_FALSE(PrepareDocumentsFolder(dir / c.name, warning, error));
        EXPECT_EQ(error, c.before + (dir / c.name) + c.after);
        EXPECT_FALSE(std::filesystem::exists(dir / "nowhere")) << "made where the link points";
    }
}

// A folder named with "." and ".." is made as `mkdir -p` makes it: each
// folder named on the way, so a ".." steps out of one just made.
TEST(RunFiles, ADocumentsFolderNamedWithDotsIsMadeAsMkdirMakesIt) {
    struct Case {
        const char* name;     // under the test's folder
        const char* made;     // the Documents folder that results
        const char* wayThere; // a folder made on the way, or none
    };
    const Case cases[] = {
        {"a/../b//c/./", "b/c", "a"},
        {"d/./e/.", "d/e", nullptr},
        {"f/..", ".", "f"},
        {"g//h///", "g/h", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZrTest::TempDir dir;
        std::string warning, error;
        EXPECT_TRUE(PrepareDocumentsFolder(dir / c.name, warning, error)) << error;
        EXPECT_TRUE(std::filesystem::is_directory(dir / c.made));
        if (c.wayThere != nullptr) {
            EXPECT_TRUE(std::filesystem::is_directory(dir / c.wayThere));
        }
        if (std::string(c.made) != ".") {
            EXPECT_EQ(ModeOf(dir / c.made), 0700u) << "the Documents folder itself is private";
        }
    }
}

// The window's screenshot is written as the run ends: a path it cannot be
// written to is refused before the run, with the reason.
TEST(RunFiles, AWindowShotPathIsCheckedBeforeTheRun) {
    ZrTest::TempDir dir;
    dir.WriteFile("file", "x");
    std::filesystem::create_directory(dir / "folder");
    struct Case {
        std::string path;
        const char* reason; // none: taken
    };
    const Case cases[] = {
        {dir / "shot.png", nullptr},
        {dir / "folder/../shot.png", nullptr},
        {dir / "no-such-folder/shot.png", "No such file or directory"},
        {dir / "file/shot.png", "Not a directory"},
        {dir / "folder", "Is a directory"},
        {dir / "folder/", "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_EQ(CheckWindowShotPath(c.path, error), c.reason == nullptr) << error;
        if (c.reason != nullptr) {
            EXPECT_EQ(error, "cannot write the window shot " + c.path + ": " + c.reason);
        }
    }
    std::string error;
    EXPECT_TRUE(CheckWindowShotPath("shot.png", error)) << "a bare name is in the current folder: " << error;
}

TEST(RunFiles, ShotsFolderIsMadeAndNeverTheRoot) {
    ZrTest::TempDir dir;
    std::string error;
    EXPECT_FALSE(PrepareShotsFolder("", error));
    EXPECT_TRUE(PrepareShotsFolder(dir / "new/shots", error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "new/shots"));
    dir.WriteFile("file", "x");
    EXPECT_FALSE(PrepareShotsFolder(dir / "file", error));
    EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
}

TEST(RunFiles, OnlyARegularScriptOfReasonableSizeIsRead) {
    struct Case {
        const char* what;
        std::function<std::string(const ZrTest::TempDir&)> make;
        bool read;
    };
    const Case cases[] = {
        {"script", [](const ZrTest::TempDir& d) { d.WriteFile("s.txt", "10 end\n"); return d / "s.txt"; }, true},
        {"folder", [](const ZrTest::TempDir& d) { return d.Path(); }, false},
        {"endless device", [](const ZrTest::TempDir&) { return std::string("/dev/zero"); }, false},
        {"named pipe", [](const ZrTest::TempDir& d) { ZrTest::MakeFifo(d / "p"); return d / "p"; }, false},
        {"huge file",
         [](const ZrTest::TempDir& d) { ZrTest::MakeSparseFile(d / "big", kMaxScriptBytes + 1); return d / "big"; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZrTest::TempDir dir;
        const std::string path = c.make(dir);
        std::string text, error;
        // A reader that waited on the pipe or read the endless device would
        // hold the test up until ctest's limit.
        EXPECT_EQ(ReadScriptText(path, text, error), c.read) << error;
        if (!c.read) {
            EXPECT_NE(error.find(path), std::string::npos) << error;
        }
    }
}

TEST(RunFiles, ControlCharactersAreEscaped) {
    const struct {
        std::string raw, escaped;
    } cases[] = {
        {"plain text, UTF-8 \xC3\xA9", "plain text, UTF-8 \xC3\xA9"},
        {"a\nb\tc", "a\\nb\\tc"},
        {"\x1b[2Jcleared", "\\x1b[2Jcleared"},
        {std::string("nul\0bell\x07" "del\x7f", 13), "nul\\x00bell\\x07del\\x7f"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeControlCharacters(c.raw), c.escaped);
}

} // namespace
} // namespace Nuzo
