// Reading difference packages: a good package is read whole; a table of
// hostile ones is refused without writing anything, whatever they claim.

#include "DiffArcLib/Archive.h"
#include "Common/CommonConversions.h"
#include "DiffArcLib/EntryPaths.h"
#include "tests/DiffArcLib/FolderSnapshot.h"
#include "tests/DiffArcLib/PackageWriter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using DiffArchive::Archive;
using ZrTest::PackageBody;

class ArchiveLoadTest : public ::testing::Test {
protected:
    // Writes the package under one fixed name and loads it into the shared mArchive. Later calls
    // in a test therefore overwrite the file and load into an archive that already holds the
    // earlier result.
    bool Load(const std::string& package) {
        mTemp.WriteFile("update.pca", package);
        return mArchive.LoadFromFile(NuzoCommon::UTF8StringToWString(mTemp / "update.pca"));
    }
    // Two cabinets of one entry each and the given instructions.
    static std::string WithInstructions(uint32_t count, const std::string& instructions) {
        // The body is laid out as old cabinet, new cabinet, instructions, each led by its count.
        // The old entry has index 1 and the new one index 2, so an instruction naming the wrong
        // cabinet's index can be told from a right one.
        return PackageBody().U32(1).Entry(1, u"a.txt", "old").U32(1).Entry(2, u"a.txt", "new").U32(count)
                   .Bytes(instructions).Text();
    }
    // A single old entry, an empty new cabinet and no instructions: the name is the one thing that
    // can get the package refused.
    static std::string OneEntry(const std::u16string& name) {
        return PackageBody().U32(1).Entry(1, name, "x").U32(0).U32(0).Text();
    }

    ZrTest::TempDir mTemp;
    Archive mArchive;
};

TEST_F(ArchiveLoadTest, AGoodPackageIsReadWhole) {
    // The indexes 7, 8 and 3 are neither dense nor in order, so finding an entry by its position
    // would fail. CHNG takes old entry 7 to new entry 3 with one block that carries the three
    // bytes "new"; DELE names old entry 8, and ADD names new entry 3 with no data.
    const std::string body = PackageBody().U32(2).Entry(7, u"feed/more_games.xml", "old feed").Entry(8, u"gone.png", "g")
        .U32(1).Entry(3, u"feed/more_games.xml", "new feed")
        .U32(3)
        .Tag("CHNG").U32(7).U32(3).U32(1).U32(0).U32(3).U32(0).U32(3).Bytes("new")
        .Tag("DELE").U32(8)
        .Tag("ADD ").U32(3).U32(0)
        .Text();
    ASSERT_TRUE(Load(ZrTest::MakePackage(body)));
    EXPECT_EQ(mArchive.OldCabinet().EntryCount(), 2u);
    ASSERT_NE(mArchive.OldCabinet().FindEntry(L"FEED/More_Games.XML"), nullptr) << "names match ignoring case";
    EXPECT_EQ(mArchive.OldCabinet().GetIndexedEntry(8)->mName, L"gone.png");
    EXPECT_EQ(mArchive.NewCabinet().GetIndexedEntry(3)->mAttributes, 0x80u);
    ASSERT_EQ(mArchive.Instructions().size(), 3u);
    auto* change = dynamic_cast<DiffArchive::ChangeFileInstruction*>(mArchive.Instructions()[0].get());
    ASSERT_NE(change, nullptr);
    ASSERT_EQ(change->BlockCount(), 1u);
    std::vector<std::pair<uint32_t, uint32_t>> blocks;
    // The blocks are handed over one at a time through the callback, so they are collected first
    // and compared afterwards.
    EXPECT_TRUE(change->ForEachBlock([&](const DiffArchive::ChangeFileInstruction::ChangeBlockInfo& block) {
        blocks.emplace_back(block.mLength, block.mDataLength);
        return true;
    }));
    EXPECT_EQ(blocks, (std::vector<std::pair<uint32_t, uint32_t>>{{3u, 3u}}));
    // The one file counted is update.pca, which Load wrote itself.
    EXPECT_EQ(ZrTest::SnapshotOf(mTemp.Path()).size(), 1u) << "the inflated body is kept in a file without a name";

    // Three zero counts make the smallest valid body; loading it into the same archive shows that
    // nothing of the first package remains.
    ASSERT_TRUE(Load(ZrTest::MakePackage(PackageBody().U32(0).U32(0).U32(0).Text())));
    EXPECT_EQ(mArchive.OldCabinet().EntryCount(), 0u) << "a second load forgets the first";
    EXPECT_TRUE(mArchive.Instructions().empty());
}

TEST_F(ArchiveLoadTest, HostilePackagesAreRefusedAndWriteNothing) {
    // A valid but empty package, from which the damaged headers and streams below are cut.
    const std::string good = ZrTest::MakePackage(PackageBody().U32(0).U32(0).U32(0).Text());
    // The header is 12 bytes, 8 of tag and 4 of version; what follows is the compressed stream.
    const std::string goodStream = good.substr(12);
    // The largest 32-bit value: adding 1 to it in 32 bits gives 0, so a size check that wraps
    // would let it through.
    const uint32_t huge = 0xffffffffu;
    // Cabinets larger than any package may hold in memory (the entries'
    // bytes are there; their number is too large).
    const std::string tooManyEntries = PackageBody().U32(16385).Bytes(std::string(16385 * 44, '\0')).Text();
    // The two units of "a/" and 1,048,575 more make 1,048,577, one above 2^20.
    const std::u16string overlongName = u"a/" + std::u16string((1u << 20) - 1, u'n');
    struct Case {
        const char* what;
        std::string package;
    };
    // The entry rows of 44 bytes are index, attributes, 32 hash bytes and name length, 4 + 4 + 32
    // + 4, with an empty name. In "parent inside" the first .. cancels a and the second leaves the
    // folder. The inflate bomb truthfully states its 73,400,320 bytes, so it cannot be refused for
    // a wrong size. "More instructions than entries" repeats a valid DELE three times against two
    // entries, so only their number is wrong. DELE 2 and CHNG 1 to 1 name indexes that exist, but
    // in the other cabinet.
    const Case cases[] = {
        {"short header", good.substr(0, 11)},
        {"wrong tag", "DIFFARCX" + good.substr(8)},
        {"version 1", std::string("DIFFARCH\1\0\0\0", 12) + goodStream},
        {"parent segment", ZrTest::MakePackage(OneEntry(u"../x"))},
        {"parent inside", ZrTest::MakePackage(OneEntry(u"a/../../x"))},
        {"absolute", ZrTest::MakePackage(OneEntry(u"/x"))},
        {"empty segment", ZrTest::MakePackage(OneEntry(u"a//b"))},
        {"dot segment", ZrTest::MakePackage(OneEntry(u"./a"))},
        {"empty name", ZrTest::MakePackage(OneEntry(u""))},
        {"drive", ZrTest::MakePackage(OneEntry(u"C:x"))},
        {"backslash", ZrTest::MakePackage(OneEntry(u"a\\..\\x"))},
        {"control character", ZrTest::MakePackage(OneEntry(u"a\nb"))},
        {"U+012E, whose low byte is '.'", ZrTest::MakePackage(OneEntry(u"\u012E"))},
        {"case duplicates", ZrTest::MakePackage(
             PackageBody().U32(2).Entry(1, u"Feed.xml", "a").Entry(2, u"FEED.XML", "b").U32(0).U32(0).Text())},
        {"index twice", ZrTest::MakePackage(
             PackageBody().U32(2).Entry(1, u"a", "a").Entry(1, u"b", "b").U32(0).U32(0).Text())},
        {"entry count 2^32-1", ZrTest::MakePackage(PackageBody().U32(huge).Entry(1, u"a", "a").Text())},
        {"name length 2^32-1", ZrTest::MakePackage(PackageBody().U32(1).U32(1).U32(0).Bytes(std::string(32, 'h'))
                                                       .U32(huge).Bytes(std::string("a\0", 2)).Text())},
        {"instruction count 2^32-1", ZrTest::MakePackage(WithInstructions(huge, PackageBody().Tag("DELE").U32(1).Text()))},
        {"more instructions than entries", ZrTest::MakePackage(WithInstructions(3, PackageBody().Tag("DELE").U32(1)
                                                   .Tag("DELE").U32(1).Tag("DELE").U32(1).Text()))},
        {"block count 2^32-1", ZrTest::MakePackage(WithInstructions(1, PackageBody().Tag("CHNG").U32(1).U32(2)
                                                                             .U32(huge).Text()))},
        {"block data length 2^32-1", ZrTest::MakePackage(WithInstructions(1, PackageBody().Tag("CHNG").U32(1).U32(2)
                                                       .U32(1).U32(0).U32(0).U32(0).U32(huge).Text()))},
        {"add size 2^32-1", ZrTest::MakePackage(WithInstructions(1, PackageBody().Tag("ADD ").U32(2).U32(huge).Text()))},
        {"16,385 entries in a cabinet", ZrTest::MakePackage(tooManyEntries)},
        {"names of 2^20 + 1 units together", ZrTest::MakePackage(OneEntry(overlongName))},
        {"inflate bomb", ZrTest::MakePackage(WithInstructions(1, PackageBody().Tag("ADD ").U32(2).U32(70u << 20)
                                                 .Bytes(std::string(70u << 20, '\0')).Text()), 1)},
        {"cut before its checksum", good.substr(0, good.size() - 4)},
        {"bytes after the stream", good + "x"},
        {"inflated byte after the last instruction", ZrTest::MakePackage(WithInstructions(0, "x"))},
        {"DELE of an entry not in the old cabinet", ZrTest::MakePackage(WithInstructions(1, PackageBody().Tag("DELE").U32(2).Text()))},
        {"CHNG to an entry only in the old cabinet", ZrTest::MakePackage(WithInstructions(1, PackageBody()
                                                       .Tag("CHNG").U32(1).U32(1).U32(0).Text()))},
        {"lower-case tag", ZrTest::MakePackage(WithInstructions(1, PackageBody().Tag("dele").U32(1).Text()))},
        {"ADD without its space", ZrTest::MakePackage(WithInstructions(1, PackageBody().Tag("ADDX").U32(2).U32(0)
                                                                              .Text()))},
    };
    // The cases below bend one field of packages like these, which load.
    ASSERT_TRUE(Load(ZrTest::MakePackage(WithInstructions(1, PackageBody().Tag("DELE").U32(1).Text()))));
    // Shows that OneEntry packages load when the name is good, so the name rows fail for their
    // names and not for their shape.
    ASSERT_TRUE(Load(ZrTest::MakePackage(OneEntry(u"a/b.c"))));
    // Written before the first snapshot, so it belongs to the state that each refused load must
    // leave as it was.
    mTemp.WriteFile("sentinel", "untouched");
    for (const Case& c : cases) {
        // Taken anew for each case, so that a change is reported under the package that caused it.
        const ZrTest::FolderSnapshot before = ZrTest::SnapshotOf(mTemp.Path());
        EXPECT_FALSE(Load(c.package)) << c.what;
        ZrTest::FolderSnapshot after = ZrTest::SnapshotOf(mTemp.Path());
        // Load itself rewrites update.pca for every case, so it is taken out of both snapshots;
        // any other difference comes from reading the package.
        after.erase("update.pca");
        ZrTest::FolderSnapshot expected = before;
        expected.erase("update.pca");
        EXPECT_EQ(after, expected) << c.what;
    }
    EXPECT_EQ(mTemp.ReadFile("sentinel"), "untouched");
}

TEST(EntryPathTest, JoinedPathsStayInsideTheFolder) {
    EXPECT_EQ(DiffArchive::EntryPath("/data/net", L"feed/a.xml"), "/data/net/feed/a.xml");
    // A folder given with its closing slash gets no second one.
    EXPECT_EQ(DiffArchive::EntryPath("/data/net/", L"a"), "/data/net/a");
    // The name is judged by its segments and not by where it would end: a/.. would lead back to
    // the folder itself and is refused all the same. \x7f is the control character DEL, and \x012e
    // would turn into a dot if it were cut to its low byte.
    for (const wchar_t* name : {L"../a", L"a/..", L"/etc/x", L"a//b", L"C:x", L"a\\b", L"a\x7f", L"\x012e", L"."})
        EXPECT_FALSE(DiffArchive::EntryPath("/data/net", name)) << NuzoCommon::WStringToUTF8String(name);
}

} // namespace
