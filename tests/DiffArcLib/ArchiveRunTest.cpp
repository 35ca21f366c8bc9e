// Applying packages to a folder: a table of packages with the result code
// and the folder's content afterwards. A package that fails leaves the
// folder exactly as it was, and no working folder stays behind.

#include "Common/CommonConversions.h"
#include "DiffArcLib/Archive.h"
#include "tests/DiffArcLib/FolderSnapshot.h"
#include "tests/DiffArcLib/PackageWriter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using ZrTest::Change;
using ZrTest::FolderSnapshot;
using ZrTest::PackageBody;

struct RunCase {
    const char* what;
    std::string package;
    // Run answers -1 when a package doesn't load, a value no row asks for, so a rejected package
    // can't pass as one that failed on the folder.
    int code;
    FolderSnapshot after; // for code 0; otherwise the folder stays as it was
};

class ArchiveRunTest : public ::testing::Test {
protected:
    // Runs before each test and again for each row of the table. It writes its own files but
    // clears nothing, so files added by a row have to be deleted by that row.
    void SetUp() override {
        mTemp.WriteFile("sentinel", "untouched");
        std::filesystem::create_directories(Folder() + "/feed");
        mTemp.WriteFile("content/a.txt", "alpha");
        mTemp.WriteFile("content/feed/more_games.xml", "<games/>");
    }
    std::string Folder() const { return mTemp / "content"; }

    // The package is written beside the content folder, not in it, so it stays out of that
    // folder's snapshots.
    int Run(const std::string& package) {
        mTemp.WriteFile("update.pca", package);
        DiffArchive::Archive archive;
        if (!archive.LoadFromFile(NuzoCommon::UTF8StringToWString(mTemp / "update.pca"))) return -1;
        return archive.RunInstructions(NuzoCommon::UTF8StringToWString(Folder()));
    }

    ZrTest::TempDir mTemp;
};

// Has to match what SetUp writes: the old digests in the packages come from this list, and a
// replacement from other content is expected to give code 1.
const std::vector<ZrTest::FileVersion> kStart = {{u"a.txt", "alpha"}, {u"feed/more_games.xml", "<games/>"}};

// In wrongChange the block puts "A" over one byte at offset 0, giving "Alpha", while the new entry
// carries the digest of "ALPHA", hence code 2. In blocks, "A" covers offset 0 and "PH" covers two
// bytes at offset 2; the "l" and the last "a" are kept, giving "AlPHa".
TEST_F(ArchiveRunTest, ResultCodesAndFolderStates) {
    // A change whose block gives other bytes than the new digest says.
    const std::string wrongChange = ZrTest::MakePackage(
        PackageBody().U32(1).Entry(1, u"a.txt", "alpha").U32(1).Entry(2, u"a.txt", "ALPHA").U32(1)
            .Tag("CHNG").U32(1).U32(2).U32(1).U32(0).U32(1).U32(0).U32(1).Bytes("A").Text());
    // Two blocks, and bytes of the old file kept between and after them.
    const std::string blocks = ZrTest::MakePackage(
        PackageBody().U32(1).Entry(1, u"a.txt", "alpha").U32(1).Entry(2, u"a.txt", "AlPHa").U32(1)
            .Tag("CHNG").U32(1).U32(2).U32(2).U32(0).U32(1).U32(0).U32(1).Bytes("A")
            .U32(2).U32(2).U32(0).U32(2).Bytes("PH").Text());
    const RunCase cases[] = {
        {"change of a file the folder lacks",
         ZrTest::MakePackageFor({{u"missing.txt", "m"}}, {{Change::Replace, u"missing.txt", "n"}}), 1, {}},
        {"change from the wrong content", ZrTest::MakePackageFor({{u"a.txt", "beta"}}, {{Change::Replace, u"a.txt", "x"}}),
         1, {}},
        {"change to a wrong result", wrongChange, 2, {}},
        {"removal then an add of the same name",
         ZrTest::MakePackageFor(kStart, {{Change::Remove, u"a.txt", ""}, {Change::Add, u"a.txt", "again"}}), 2, {}},
        {"change in place with two blocks", blocks, 0,
         {{"a.txt", "AlPHa"}, {"feed/", ""}, {"feed/more_games.xml", "<games/>"}}},
        {"remove, add in a new folder, replace",
         ZrTest::MakePackageFor(kStart, {{Change::Remove, u"a.txt", ""},
                                         {Change::Add, u"new/deep/b.png", "png"},
                                         {Change::Replace, u"feed/more_games.xml", "<games n='1'/>"}}),
         0,
         {{"feed/", ""}, {"feed/more_games.xml", "<games n='1'/>"}, {"new/", ""}, {"new/deep/", ""},
          {"new/deep/b.png", "png"}}},
        {"add over an existing file and remove a file that is not there",
         ZrTest::MakePackageFor({{u"gone.txt", "g"}}, {{Change::Add, u"a.txt", "replaced"}, {Change::Remove, u"gone.txt", ""}}),
         0, {{"a.txt", "replaced"}, {"feed/", ""}, {"feed/more_games.xml", "<games/>"}}},
    };
    for (const RunCase& c : cases) {
        SetUp();
        const FolderSnapshot before = ZrTest::SnapshotOf(Folder());
        EXPECT_EQ(Run(c.package), c.code) << c.what;
        EXPECT_EQ(ZrTest::SnapshotOf(Folder()), c.code == 0 ? c.after : before) << c.what;
        // Beside the folder: the sentinel and the package only.
        FolderSnapshot beside = ZrTest::SnapshotOf(mTemp.Path());
        // Drops the keys that begin with "content", the folder itself included. erase returns the
        // next iterator, so the loop must not advance again after it.
        for (auto it = beside.begin(); it != beside.end();)
            it = it->first.rfind("content", 0) == 0 ? beside.erase(it) : std::next(it);
        // Comes before the lookup of "sentinel", because operator[] would insert a missing key and
        // change the count.
        EXPECT_EQ(beside.size(), 2u) << c.what;
        EXPECT_EQ(beside["sentinel"], "untouched") << c.what;
        // Without this, new/deep/b.png from one row would still be there in the next row's
        // snapshots.
        std::filesystem::remove_all(Folder());
    }
}

TEST_F(ArchiveRunTest, APackageRunsAgainOnAFolderThatStillMatches) {
    const std::string package = ZrTest::MakePackageFor(kStart, {{Change::Add, u"c.txt", "c"}});
    mTemp.WriteFile("update.pca", package);
    DiffArchive::Archive archive;
    ASSERT_TRUE(archive.LoadFromFile(NuzoCommon::UTF8StringToWString(mTemp / "update.pca")));
    const std::wstring folder = NuzoCommon::UTF8StringToWString(Folder());
    EXPECT_EQ(archive.RunInstructions(folder), 0);
    EXPECT_EQ(archive.RunInstructions(folder), 0);
    EXPECT_EQ(mTemp.ReadFile("content/c.txt"), "c");
    EXPECT_EQ(archive.RunInstructions(NuzoCommon::UTF8StringToWString(mTemp / "absent")), 1);
}

} // namespace
