// Version files: which lines are taken, how versions compare, when a check
// is due (file times set with utimes), and how paths and addresses join.

#include "MacDynamicContentLib/PathBuilder.h"
#include "MacDynamicContentLib/VersionFile.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <sys/time.h>

namespace {

using DynamicContent::PathBuilder;
using DynamicContent::VersionFile;

// A row passes only if version and interval change together or not at all. Each text is parsed
// into an object holding 9.9, a version no row contains, so a refused text shows by 9.9 still
// being there.
TEST(VersionFileTest, ParsesOnlyValidLines) {
    struct Case {
        std::string text;
        std::string version; // "-" when the defaults stay
        int interval;
    };
    const Case cases[] = {
        {"1.0.0.1,48\n", "1.0.0.1", 48},
        {"2 , \t 12", "2", 12},
        {"1.2.3.4,5,anything after", "1.2.3.4", 5},
        {"1.0,0", "1.0", 0},
        {"1.0,99999999999999999999999", "1.0", 8760}, // overflow clamps to a year
        {"1.0,8761", "1.0", 8760},
        {"1.0.0.0 24", "-", 0},   // no comma
        {"1.0.0.0,24h", "-", 0},  // a letter after the hours
        {" 1.0.0.0,24", "-", 0},  // leading space
        {"1.0.,24", "-", 0},      // version ends in '.'
        {"1..0,24", "-", 0},
        {"1.0,", "-", 0},
        {"1.0", "-", 0},
        {"", "-", 0},
        {"1.0,-5", "-", 0},
    };
    for (const Case& c : cases) {
        // A fresh object for each row keeps an accepted version from showing up in a later refused
        // one.
        VersionFile file("9.9", 24);
        file.parseVersionInfo(c.text);
        if (c.version == "-") {
            EXPECT_EQ(file.getVersion(), "9.9") << c.text;
            EXPECT_EQ(file.getUpdateInterval(), 24) << c.text;
        } else {
            EXPECT_EQ(file.getVersion(), c.version) << c.text;
            EXPECT_EQ(file.getUpdateInterval(), c.interval) << c.text;
        }
    }
}

TEST(VersionFileTest, ComparesPartsAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        bool newer;
    };
    const Case cases[] = {
        {"1.0.0.10", "1.0.0.9", true},   {"1.0.0.9", "1.0.0.10", false}, {"1.0.0.0.1", "1.0.0.0", true},
        {"1.0.0.0", "1.0.0.0.1", false}, {"1.0.0.0", "1.0.0.0", false},  {"01.0", "1.0", false},
        {"1.0", "01.0", false},          {"", "1.0", false},             {"1.0", "", true},
        {"4294967296", "4294967295", false}, // parts saturate rather than wrap
        {"3000000000", "2", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionFile(c.a, 24) > VersionFile(c.b, 24), c.newer) << c.a << " > " << c.b;
}

TEST(VersionFileTest, ACheckIsDueWhenTheFileIsOlderThanItsInterval) {
    ZrTest::TempDir temp;
    const std::string path = temp / "current.txt";
    // Taken once for all rows, so the ages drift by the test's own running time. The 8760-hour row
    // stops 60 seconds short of its interval to leave room for that.
    const time_t now = std::time(nullptr);
    struct Case {
        const char* text;
        long ageSeconds;
        bool due;
    };
    const Case cases[] = {
        {"1.0.0.0,24\n", 25 * 3600, true},  {"1.0.0.0,24\n", 23 * 3600, false},
        {"1.0.0.0,0\n", 5, true},           {"1.0.0.0,8760\n", 365L * 24 * 3600 - 60, false},
        {"bad text", 25 * 3600, true},      // the default interval of 24 hours stays
        {"bad text", 3600, false},
    };
    for (const Case& c : cases) {
        temp.WriteFile("current.txt", c.text);
        // utimes takes the access time and the modification time; both get the same age. This has
        // to follow WriteFile, because writing stamps the file with the present time.
        const struct timeval times[2] = {{now - c.ageSeconds, 0}, {now - c.ageSeconds, 0}};
        ASSERT_EQ(::utimes(path.c_str(), times), 0);
        VersionFile file("1.0.0.0", 24);
        file.load(path);
        EXPECT_EQ(file.updateCheckNeeded(), c.due) << c.text << " aged " << c.ageSeconds;
    }
    // With no file there is no time of a last check, so a check is due at once, and the version
    // given to the constructor stays.
    VersionFile missing("1.0.0.0", 24);
    missing.load(temp / "absent.txt");
    EXPECT_TRUE(missing.updateCheckNeeded());
    EXPECT_EQ(missing.getVersion(), "1.0.0.0");
}

TEST(VersionFileTest, OnlyTheFirst255CharactersOfTheFirstLineCount) {
    ZrTest::TempDir temp;
    // One object serves the whole test, so a refused text shows as the version of the load before
    // it.
    VersionFile file("1.0", 24);
    // "2.0," and 252 digits make 256 characters, with the x as the 257th. The first 255 hold 251
    // digits and no letter, so the line is valid; read whole, it would be refused for the letter
    // after the hours.
    temp.WriteFile("long.txt", "2.0," + std::string(252, '1') + "x\n");
    file.load(temp / "long.txt");
    EXPECT_EQ(file.getVersion(), "2.0") << "cut before the letter";
    // The first line is 3.0 without a comma and is refused, although the next line would supply
    // the comma and the hours.
    temp.WriteFile("two.txt", "3.0\n,5\n");
    file.load(temp / "two.txt");
    EXPECT_EQ(file.getVersion(), "2.0");

    // A text already in memory reads the same way.
    file.parseFileText("4.0," + std::string(252, '1') + "x\n");
    EXPECT_EQ(file.getVersion(), "4.0");
    file.parseFileText("5.0\n,5\n");
    EXPECT_EQ(file.getVersion(), "4.0");
}

TEST(VersionFileTest, AFileWithoutAVersionLineOrNoFileAtAllIsKeptAside) {
    struct Case {
        const char* what;
        std::function<void(const ZrTest::TempDir&)> plant;
        // True when load must move current.txt to a name beginning "current.txt.unreadable-".
        bool aside;
        bool due; // a damaged text still dates the last check; what is no file does not
    };
    // The damaged texts have just been written, so under the default 24 hours no check is due yet.
    // The pipe, links, folder and oversized file give no usable date, and a check is due at once.
    const Case cases[] = {
        {"a valid line", [](const ZrTest::TempDir& d) { d.WriteFile("current.txt", "2.0,12\n"); }, false, false},
        {"another format", [](const ZrTest::TempDir& d) { d.WriteFile("current.txt", "[{\"id\":1}]"); }, true, false},
        {"a line cut short", [](const ZrTest::TempDir& d) { d.WriteFile("current.txt", "2.0."); }, true, false},
        {"an empty file", [](const ZrTest::TempDir& d) { d.WriteFile("current.txt", ""); }, true, false},
        {"a named pipe", [](const ZrTest::TempDir& d) { ZrTest::MakeFifo(d / "current.txt"); }, true, true},
        {"a link to /dev/zero", [](const ZrTest::TempDir& d) { ZrTest::MakeSymlink(d / "current.txt", "/dev/zero"); },
         true, true},
        {"a link to a version elsewhere",
         [](const ZrTest::TempDir& d) { ZrTest::MakeSymlink(d / "current.txt", d / "elsewhere"); }, true, true},
        {"a folder", [](const ZrTest::TempDir& d) { std::filesystem::create_directory(d / "current.txt"); }, true,
         true},
        {"a 2.5 GB sparse file",
         [](const ZrTest::TempDir& d) { ZrTest::MakeSparseFile(d / "current.txt", 2500LL << 20); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZrTest::TempDir dir;
        // The target of one link is a valid version line, so following that link would show as
        // version 3.0.
        dir.WriteFile("elsewhere", "3.0,1\n");
        c.plant(dir);
        // Described before load, which may move it; the same description is expected afterwards
        // under the old name or the new one.
        const std::string planted = ZrTest::DescribePath(dir / "current.txt");
        VersionFile file("1.0", 24);
        // Created after planting and just before load, so that the bytes counted are those of
        // loading.
        const ZrTest::ReadCounter reads;
        file.load(dir / "current.txt");
        EXPECT_LT(reads.BytesRead(), 1 << 20) << "a huge or endless file is never read";
        EXPECT_EQ(file.getVersion(), c.aside ? "1.0" : "2.0");
        EXPECT_EQ(file.updateCheckNeeded(), c.due);
        EXPECT_EQ(ZrTest::DescribePath(dir / "current.txt"), c.aside ? "missing" : planted);
        int kept = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            // Only the prefix is compared, as the rest of the name is left open here.
            if (entry.path().filename().string().starts_with("current.txt.unreadable-")) {
                ++kept;
                EXPECT_EQ(ZrTest::DescribePath(entry.path()), planted);
            }
        }
        EXPECT_EQ(kept, c.aside ? 1 : 0);
        EXPECT_EQ(dir.ReadFile("elsewhere"), "3.0,1\n");
    }
}

// A slash is added only where the left side lacks one. An empty builder adds none, so an address
// put into it does not gain a leading slash.
TEST(PathBuilderTest, JoinsWithOneSlash) {
    EXPECT_EQ((PathBuilder("/home/u/") + "moregames").ToString(), "/home/u/moregames");
    EXPECT_EQ((PathBuilder("http://127.0.0.1:80") + "Product").ToString(), "http://127.0.0.1:80/Product");
    EXPECT_EQ((PathBuilder() + "http://h").ToString(), "http://h");
    PathBuilder built("http://h/");
    built += "P";
    EXPECT_EQ(built.ToStringWithTrailingSlash(), "http://h/P/");
    EXPECT_EQ(PathBuilder("a/").ToStringWithTrailingSlash(), "a/");
}

} // namespace
