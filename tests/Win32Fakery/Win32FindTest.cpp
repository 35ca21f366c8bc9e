/*
 * Checks the Win32-style folder search: which names a pattern yields, which attributes and sizes
 * the records carry, and how bad input is refused. Most tests go through Enumerate, which runs a
 * whole search and returns a map from name to attributes. The others call the functions directly
 * to look at a single record or handle. The fixture gives each test a fresh folder with two text
 * files, a hidden file and a subfolder.
 */
#include "Win32Fakery/Win32Find.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace {

using namespace Win32Emulation;

// Every name a pattern yields, with its attributes.
std::map<std::string, DWORD> Enumerate(const std::string& pattern) {
    // The map sorts by name, so results do not depend on the folder's own order. A name reported
    // twice would show up only once.
    std::map<std::string, DWORD> found;
    _WIN32_FIND_DATAA record;
    HANDLE search = FindFirstFileA(pattern.c_str(), &record);
    if (search == INVALID_HANDLE_VALUE) return found;
    // The first call already fills the record, so it is stored before the next one is requested.
    do {
        found[record.cFileName] = record.dwFileAttributes;
    } while (FindNextFileA(search, &record));
    EXPECT_TRUE(FindClose(search));
    return found;
}

class Win32FindTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.WriteFile("a.txt", "alpha");
        dir.WriteFile("b.TXT", "beta");
        dir.WriteFile(".hidden", "");
        dir.WriteFile("sub/inner.txt", "x");
    }

    ZrTest::TempDir dir;
};

TEST_F(Win32FindTest, StarDotStarYieldsEveryEntryWithDotsAndHiddenNames) {
    const auto found = Enumerate(dir / "*.*");
    // Four entries of the fixture plus "." and "..". The file inside "sub" is not counted, as the
    // search does not descend. "sub" matches "*.*" although it has no dot.
    EXPECT_EQ(found.size(), 6u);
    for (const char* name : {".", "..", "a.txt", "b.TXT", ".hidden", "sub"}) EXPECT_TRUE(found.count(name)) << name;
    EXPECT_EQ(found.at("sub"), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(found.at(".hidden"), FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(found.at("a.txt"), 0u);
    EXPECT_EQ(Enumerate(dir.Path() + "/").size(), 6u) << "an empty name pattern means every entry";
}

TEST_F(Win32FindTest, NamePatternsMatchCaseSensitively) {
    struct Row {
        const char* pattern;
        std::vector<std::string> names;
    };
    // The expected names are in byte order, because they are compared with the keys of a sorted
    // map. For "?.*" the second character must be a dot, which admits ".." but neither "." nor
    // ".hidden".
    const Row rows[] = {
        {"*.txt", {"a.txt"}},
        {"*.TXT", {"b.TXT"}},
        {"?.*", {"..", "a.txt", "b.TXT"}}, // no rule keeps a leading dot from matching
        {"[ab].txt", {"a.txt"}},
        {"a.txt", {"a.txt"}},
        {"nothing*", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pattern);
        std::vector<std::string> names;
        for (const auto& [name, attributes] : Enumerate(dir / row.pattern)) names.push_back(name);
        EXPECT_EQ(names, row.names);
    }
}

TEST_F(Win32FindTest, NoMatchAndBadPatternsGiveTheInvalidHandle) {
    _WIN32_FIND_DATAA record;
    // Cleared first, so the ENOENT checked below cannot be left over from an earlier call.
    errno = 0;
    EXPECT_EQ(FindFirstFileA((dir / "*.png").c_str(), &record), INVALID_HANDLE_VALUE);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(FindFirstFileA("*.txt", &record), INVALID_HANDLE_VALUE) << "a pattern needs a folder part";
    EXPECT_EQ(FindFirstFileA((dir / "missing/*").c_str(), &record), INVALID_HANDLE_VALUE);
    EXPECT_EQ(FindFirstFileA(nullptr, &record), INVALID_HANDLE_VALUE);
}

TEST_F(Win32FindTest, InvalidHandlesAreRejected) {
    _WIN32_FIND_DATAA record;
    // Both the invalid marker and null must be refused without being used as a search.
    EXPECT_FALSE(FindNextFileA(INVALID_HANDLE_VALUE, &record));
    EXPECT_FALSE(FindNextFileA(nullptr, &record));
    EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
    EXPECT_FALSE(FindClose(nullptr));
}

TEST_F(Win32FindTest, RecordCarriesSizeHalvesTimesAndReadOnly) {
    const std::string big = dir / "big.bin";
    dir.WriteFile("big.bin", "");
    // The size is 2^32 + 5, one more than 32 bits can hold, so the record must split it into a
    // high half of 1 and a low half of 5.
    ASSERT_EQ(truncate(big.c_str(), (int64_t{1} << 32) + 5), 0) << "a sparse file takes no space";
    const utimbuf times{1000000000, 1000000000};
    // The time is set after the resize, which would change it, and write permission is removed
    // last, since the resize needs it.
    ASSERT_EQ(utime(big.c_str(), &times), 0);
    ASSERT_EQ(chmod(big.c_str(), 0444), 0);

    _WIN32_FIND_DATAA record;
    HANDLE search = FindFirstFileA(big.c_str(), &record);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    // The search can be closed at once, because the record is the caller's own and is only read
    // from here on.
    FindClose(search);
    EXPECT_EQ(record.nFileSizeHigh, 1u);
    EXPECT_EQ(record.nFileSizeLow, 5u);
    EXPECT_EQ(record.dwFileAttributes, FILE_ATTRIBUTE_READONLY);
    // File times count 100-nanosecond steps from 1601, Unix times seconds from 1970. The seconds
    // are multiplied by ten million and the gap between the two epochs is added, giving
    // 126444736000000000.
    const uint64_t expected = 1000000000ull * 10000000ull + 116444736000000000ull;
    const uint64_t written = (uint64_t{record.ftLastWriteTime.dwHighDateTime} << 32) | record.ftLastWriteTime.dwLowDateTime;
    EXPECT_EQ(written, expected);
}

TEST_F(Win32FindTest, DevicesCarryTheDeviceAttribute) {
    // Only the device bit is compared, so other attributes may be set as well. If the name were
    // not found, at() would throw and fail the test.
    EXPECT_EQ(Enumerate("/dev/null").at("null") & FILE_ATTRIBUTE_DEVICE, FILE_ATTRIBUTE_DEVICE);
}

// A link is reported as itself so that walks never leave their folder.
TEST_F(Win32FindTest, SymbolicLinksAreReparsePointsNotFolders) {
    ZrTest::TempDir outside;
    ASSERT_EQ(symlink(outside.Path().c_str(), (dir / "to-folder").c_str()), 0);
    ASSERT_EQ(symlink((outside / "none").c_str(), (dir / "dangling").c_str()), 0);
    const auto found = Enumerate(dir / "*");
    // The comparison is exact, so a link to a folder must not carry the directory bit as well.
    EXPECT_EQ(found.at("to-folder"), FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(found.at("dangling"), FILE_ATTRIBUTE_REPARSE_POINT) << "a dangling link is still listed";
}

TEST_F(Win32FindTest, WideCallsConvertNamesFromUtf8) {
    dir.WriteFile("caf\xC3\xA9.txt", "c");
    const std::string pattern = dir / "caf*";
    _WIN32_FIND_DATAW record;
    // This widens the pattern byte by byte, which is right only for ASCII. The accented letter is
    // therefore left to the star and appears only in the name that comes back.
    HANDLE search = FindFirstFileW(std::wstring(pattern.begin(), pattern.end()).c_str(), &record);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(std::wstring(record.cFileName), L"caf\u00E9.txt");
    // Only one name matches, so the search ends after the first record, but its handle still has
    // to be closed.
    EXPECT_FALSE(FindNextFileW(search, &record));
    EXPECT_TRUE(FindClose(search));
}

} // namespace
