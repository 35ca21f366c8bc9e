// The program's own files are read without trusting what sits at the path:
// only a regular file within its cap is read, a link is never followed, and
// whatever cannot be read is moved aside as it is, with one log line.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "Common/FileBackup.h"
#include "Common/OwnFileReader.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/TempDir.h"

namespace {

using NuzoCommon::FileReadStatus;

TEST(OwnFileReader, WhatCannotBeReadIsKeptAsideAsItWasAndLoggedOnce) {
    struct Case {
        const char* what;
        // Puts the unreadable thing at "own" in the case's fresh folder.
        std::function<void(const ZrTest::TempDir&)> plant;
        FileReadStatus status;
    };
    const Case cases[] = {
        {"a folder", [](const ZrTest::TempDir& d) { std::filesystem::create_directory(d / "own"); },
         FileReadStatus::kNotRegularFile},
        {"a named pipe", [](const ZrTest::TempDir& d) { ZrTest::MakeFifo(d / "own"); },
         FileReadStatus::kNotRegularFile},
        {"a link to /dev/zero", [](const ZrTest::TempDir& d) { ZrTest::MakeSymlink(d / "own", "/dev/zero"); },
         FileReadStatus::kLink},
        {"a link to a readable file elsewhere",
         [](const ZrTest::TempDir& d) { ZrTest::MakeSymlink(d / "own", d / "elsewhere"); }, FileReadStatus::kLink},
        {"a 2.5 GB sparse file", [](const ZrTest::TempDir& d) { ZrTest::MakeSparseFile(d / "own", 2500LL << 20); },
         FileReadStatus::kTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZrTest::TempDir dir;
        // Two needs in one file: it is the target of the last link case, and its unchanged text
        // afterwards shows that moving a link aside leaves the target alone.
        dir.WriteFile("elsewhere", "not the program's");
        c.plant(dir);
        // Described before the read, because the read moves the thing away; the description is
        // compared below with what stands at the new place.
        const std::string planted = ZrTest::DescribePath(dir / "own");
        std::vector<std::string> lines;

        // Counting starts after planting and describing, so it covers the read and not the set-up.
        // The bound of 1 MiB is far below the 2,621,440,000 bytes of the sparse file, and
        // /dev/zero read without end would soon pass it.
        const ZrTest::ReadCounter reads;
        const NuzoCommon::OwnFileRead read = NuzoCommon::ReadOwnFile(
            dir / "own", 64, "it starts anew", [&](const std::string& line) { lines.push_back(line); });
        EXPECT_LT(reads.BytesRead(), 1 << 20) << "nothing at the path is read";

        EXPECT_EQ(read.status, c.status);
        // No partial content may come back with a failure status, or a caller could take the first
        // bytes for the file.
        EXPECT_TRUE(read.bytes.empty());
        EXPECT_EQ(ZrTest::DescribePath(dir / "own"), "missing") << "nothing left to write over";
        EXPECT_EQ(ZrTest::DescribePath(read.movedAsideTo), planted) << "kept as it was";
        // The kept file stays in the folder it was found in, under another name.
        EXPECT_EQ(std::filesystem::path(read.movedAsideTo).parent_path(), std::filesystem::path(dir.Path()));
        EXPECT_EQ(dir.ReadFile("elsewhere"), "not the program's");
        ASSERT_EQ(lines.size(), 1u);
        // The caller's third argument lands in the middle of the line, between the reason and the
        // new place. The path is joined first, since / binds tighter than +.
        EXPECT_EQ(lines[0], dir / "own" + " cannot be read (" + NuzoCommon::DescribeFileReadStatus(c.status) +
                                "); it starts anew; it was kept as " + read.movedAsideTo);
    }
}

TEST(OwnFileReader, ARegularFileIsReadAndNothingIsMissedOrLogged) {
    ZrTest::TempDir dir;
    int logged = 0;
    const NuzoCommon::FileLog count = [&](const std::string&) { ++logged; };
    dir.WriteFile("own", "bytes");
    // The cap of 5 is exactly the length of "bytes", so a file that just fills its cap is still
    // read.
    const NuzoCommon::OwnFileRead read = NuzoCommon::ReadOwnFile(dir / "own", 5, "", count);
    EXPECT_TRUE(read.Read());
    EXPECT_EQ(read.bytes, "bytes");
    EXPECT_TRUE(read.movedAsideTo.empty());
    // A file that is not there is the ordinary first start: it has its own status, and there is
    // nothing to move and nothing to say.
    const NuzoCommon::OwnFileRead missing = NuzoCommon::ReadOwnFile(dir / "absent", 5, "", count);
    EXPECT_EQ(missing.status, FileReadStatus::kMissing);
    EXPECT_TRUE(missing.movedAsideTo.empty());
    EXPECT_EQ(logged, 0);
}

TEST(OwnFileReader, DamagedFilesAreKeptOneBesideTheOther) {
    ZrTest::TempDir dir;
    std::vector<std::string> lines;
    const NuzoCommon::FileLog log = [&](const std::string& line) { lines.push_back(line); };
    dir.WriteFile("own", "first");
    // Moving the file aside frees the name, so the next WriteFile creates a new "own" and does not
    // touch the kept one.
    const std::string first = NuzoCommon::KeepDamagedFileAside(dir / "own", "is no list", log);
    dir.WriteFile("own", "second");
    // The same name is damaged a second time. The new place must differ from the first, or the
    // second file would replace the one already kept.
    const std::string second = NuzoCommon::KeepDamagedFileAside(dir / "own", "is no list", log);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    // The returned path is a full one while ReadFile takes a name inside the temporary folder,
    // hence filename().
    EXPECT_EQ(dir.ReadFile(std::filesystem::path(first).filename()), "first");
    EXPECT_EQ(dir.ReadFile(std::filesystem::path(second).filename()), "second");
    EXPECT_EQ(lines, (std::vector<std::string>{dir / "own" + " is no list; it was kept as " + first,
                                               dir / "own" + " is no list; it was kept as " + second}));
    // The second call has already moved "own" away, so this one finds nothing: it returns an empty
    // path, and the log line says so instead of naming a place.
    EXPECT_TRUE(NuzoCommon::KeepDamagedFileAside(dir / "own", "is gone", log).empty());
    EXPECT_EQ(lines.back(), dir / "own" + " is gone; it could not be moved aside");
}

// A file moved aside goes back where its owner reads it, but never over
// what has come to stand there since.
TEST(OwnFileReader, AFileKeptAsideGoesBackOnlyToAnEmptyPlace) {
    ZrTest::TempDir dir;
    dir.WriteFile("own", "kept");
    // The log may be null; the file is moved all the same, without a line.
    const std::string aside = NuzoCommon::KeepDamagedFileAside(dir / "own", "is short of memory", nullptr);
    ASSERT_FALSE(aside.empty());
    dir.WriteFile("own", "newer");
    // A refusal must leave both files as they were, so that neither the newer content nor the kept
    // one is lost.
    EXPECT_FALSE(NuzoCommon::PutBackFromBackup(aside, dir / "own"));
    EXPECT_EQ(dir.ReadFile("own"), "newer");
    EXPECT_EQ(dir.ReadFile(std::filesystem::path(aside).filename()), "kept");

    std::filesystem::remove(dir / "own");
    EXPECT_TRUE(NuzoCommon::PutBackFromBackup(aside, dir / "own"));
    EXPECT_EQ(dir.ReadFile("own"), "kept");
    // Putting back is a move and not a copy: nothing stays behind under the aside name.
    EXPECT_FALSE(std::filesystem::exists(aside));
}

} // namespace
