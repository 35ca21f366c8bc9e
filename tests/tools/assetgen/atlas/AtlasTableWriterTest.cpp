/*
 * Checks the C++ text that AtlasTableSources generates for the atlas images, then the files that
 * WriteAtlasTables puts on disk. The fixture generates header and source anew before each test,
 * and the tests search those strings for exact text, so changed spacing in the generator fails
 * them just as a wrong number does. The file tests write into temporary folders, and the
 * successful one compares its files with the same strings.
 */
#include "tools/assetgen/atlas/AtlasTableWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/TempDir.h"

namespace AssetGen {
namespace {

class AtlasTableWriterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(AtlasTableSources(mHeader, mSource, mError)) << mError; }

    // Lines that start with the prefix and end with the suffix.
    static int CountLines(const std::string& text, const std::string& prefix, const std::string& suffix) {
        std::istringstream in(text);
        int count = 0;
        // rfind at position 0 matches only at the start of the line, so "extern Image*" does not
        // count as "Image*". The length test must come before compare: on a line shorter than the
        // suffix the unsigned subtraction would wrap.
        for (std::string line; std::getline(in, line);)
            count += line.rfind(prefix, 0) == 0 && line.size() >= prefix.size() + suffix.size() &&
                     line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0;
        return count;
    }

    std::string mHeader, mSource, mError;
};

// 358 is the sum of the row counts in the unpack calls tested below: 141 + 92 + 106 + 6 + 4 + 9.
TEST_F(AtlasTableWriterTest, DeclaresAndDefinesEverySubImageGlobalOnce) {
    EXPECT_EQ(CountLines(mHeader, "extern Image* IMAGE_", ";"), 358);
    EXPECT_EQ(CountLines(mSource, "Image* IMAGE_", " = nullptr;"), 358);
}

TEST_F(AtlasTableWriterTest, RowsCarryTheTellingRectanglesGridsAndAnimation) {
    // After the name come x, y, width, height, rows and columns: IMAGE_GEM_ADD is 400 by 280 in 7
    // rows of 10, which makes its cels 40 by 40.
    for (const char* row : {
             R"({&IMAGE_THROBBER, "IMAGE_THROBBER", 892, 197, 91, 208, 8, 1, 3, 50, 0, 0},)",
             R"({&IMAGE_MAINMENU_BUTTONS, "IMAGE_MAINMENU_BUTTONS", 1, 1, 265, 615, 5, 1, 0, 0, 0, 0},)",
             R"({&IMAGE_SMALL_BUTTONS, "IMAGE_SMALL_BUTTONS", 535, 1, 315, 104, 2, 3, 0, 0, 0, 0},)",
             R"({&IMAGE_GEM_ADD, "IMAGE_GEM_ADD", 1, 1, 400, 280, 7, 10, 0, 0, 0, 0},)",
             R"({&IMAGE_GEM0, "IMAGE_GEM0", 294, 707, 400, 40, 1, 10, 0, 0, 0, 0},)",
         }) {
        SCOPED_TRACE(row);
        EXPECT_NE(mSource.find(row), std::string::npos);
    }
}

TEST_F(AtlasTableWriterTest, EachUnpackFunctionCutsItsSheetFromTheResourceTable) {
    // Each string spans the function's opening line and its first statement, which ties the name
    // to its sheet number, row array and row count.
    for (const char* call : {
             "void UnpackShellAtlasImages() {\n    ExtractAtlasChildImages(GetImageById(0), kshellRows, 141);",
             "void UnpackShell2AtlasImages() {\n    ExtractAtlasChildImages(GetImageById(1), kshell2Rows, 92);",
             "void UnpackGameAtlasImages() {\n    ExtractAtlasChildImages(GetImageById(2), kgameRows, 106);",
             "void UnpackGame2AtlasImages() {\n    ExtractAtlasChildImages(GetImageById(3), kgame2Rows, 6);",
             "void UnpackExtrasAtlasImages() {\n    ExtractAtlasChildImages(GetImageById(4), kextrasRows, 4);",
             "void UnpackAdditivesAtlasImages() {\n    ExtractAtlasChildImages(GetImageById(5), kadditivesRows, 9);",
         }) {
        SCOPED_TRACE(call);
        EXPECT_NE(mSource.find(call), std::string::npos);
    }
}

TEST_F(AtlasTableWriterTest, LookupSlotsRunInAtlasNumberOrder) {
    // Matching two neighbouring slots in one string shows that they are adjacent; the closing
    // brace in the next search shows that 10358 is the last slot.
    const auto first = mSource.find("    &IMAGE_TUNNEL_END, // 10001\n    &IMAGE_FIRE_RING, // 10002\n");
    const auto last = mSource.find("    &IMAGE_VEVAREZ_FIRE5, // 10358\n};");
    // npos is the largest value, so the order check alone would pass with the last slot missing.
    EXPECT_NE(first, std::string::npos);
    EXPECT_NE(last, std::string::npos);
    EXPECT_LT(first, last);
}

TEST_F(AtlasTableWriterTest, WritesBothFilesAndLeavesUnchangedFilesAlone) {
    ZrTest::TempDir dir;
    const std::string folder = dir / "generated/AtlasResources";
    ASSERT_TRUE(WriteAtlasTables(folder, mError)) << mError;
    EXPECT_EQ(dir.ReadFile("generated/AtlasResources/AtlasImageGlobals.h"), mHeader);
    EXPECT_EQ(dir.ReadFile("generated/AtlasResources/AtlasTables.cpp"), mSource);

    // An old time stamp survives a second run: the build need not recompile.
    const auto source = std::filesystem::path(folder) / "AtlasTables.cpp";
    // A full hour back makes a rewrite visible even where file times are coarse.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(source, old);
    ASSERT_TRUE(WriteAtlasTables(folder, mError)) << mError;
    EXPECT_EQ(std::filesystem::last_write_time(source), old);
    EXPECT_FALSE(std::filesystem::exists(source.string() + ".part"));
}

TEST_F(AtlasTableWriterTest, AFolderThatCannotBeMadeFailsWithItsPath) {
    ZrTest::TempDir dir;
    dir.WriteFile("blocked", "a file, not a folder");
    EXPECT_FALSE(WriteAtlasTables(dir / "blocked", mError));
    EXPECT_NE(mError.find(dir / "blocked"), std::string::npos) << mError;
}

} // namespace
} // namespace AssetGen
