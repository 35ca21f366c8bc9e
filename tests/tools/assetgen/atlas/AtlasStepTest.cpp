// The image step writes the sheets and whole images the game loads: right
// names and sizes, the same bytes on every run, nothing drawn outside a
// sub-image and nothing left blank inside one.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ImageLib/ImageLib.h"
#include "tests/support/TempDir.h"
#include "tools/assetgen/AssetGenSteps.h"
#include "tools/assetgen/atlas/AtlasCatalogue.h"
#include "tools/assetgen/atlas/AtlasLayout.h"

namespace AssetGen {
namespace {

// The fixture shares one written bundle between its tests, which decode the images and list the
// folders under sBundle. They must leave it as it is: a file added to images by one test would
// upset the entry counts another test checks.
class AtlasStepTest : public ::testing::Test {
protected:
    // One bundle for the suite: drawing six sheets takes a moment.
    static void SetUpTestSuite() {
        sBundle = new ZrTest::TempDir();
        std::string error;
        // The && stops at the first step that fails, so the error text comes from that step and is
        // not touched by the next one. The result is stored here and asserted in SetUp.
        sWritten = WriteAtlasSheets(sBundle->Path(), error) && WriteWholeImages(sBundle->Path(), error);
        sError = error;
    }
    static void TearDownTestSuite() {
        delete sBundle;
        sBundle = nullptr;
    }
    // A fatal failure in SetUp keeps the test body from running, so a failed write shows up with
    // the writer's own message and not as a row of missing images.
    void SetUp() override { ASSERT_TRUE(sWritten) << sError; }

    // The stem is a path below images without its extension and may include a folder, as in
    // "backdrops/landscape1h". The unique_ptr takes over the raw pointer from the reader; callers
    // check it for null before they touch the pixels.
    static std::unique_ptr<ImageLib::Image> Decode(const std::string& stem) {
        return std::unique_ptr<ImageLib::Image>(ImageLib::GetPNGImage(sBundle->Path() + "/images/" + stem + ".png"));
    }

    static ZrTest::TempDir* sBundle;
    static bool sWritten;
    static std::string sError;
};

ZrTest::TempDir* AtlasStepTest::sBundle = nullptr;
bool AtlasStepTest::sWritten = false;
std::string AtlasStepTest::sError;

// Pixels lie row by row, 32 bits each with alpha in the top byte, so 0xFF000000 gives 255. The
// index is y * width + x without a range check: an x past the right edge would silently read from
// the next row.
std::uint32_t AlphaAt(const ImageLib::Image& image, int x, int y) {
    return image.mBits[static_cast<size_t>(y) * image.mWidth + x] >> 24;
}

TEST_F(AtlasStepTest, SheetsAndWholeImagesHaveTheirFileNamesAndSizes) {
    struct Row {
        std::string stem;
        int width, height;
    };
    std::vector<Row> rows;
    // Expected sheet sizes come from the catalogue itself, while those of the four whole images
    // are spelled out below and must be edited by hand if the images change.
    for (const AtlasSheet& sheet : AtlasSheets())
        rows.push_back({sheet.fileStem, sheet.width, sheet.height});
    rows.push_back({"hyperspace", 256, 256});
    rows.push_back({"hyperspace_initial", 256, 256});
    rows.push_back({"mainmenu_bkg_portrait", 320, 480});
    rows.push_back({"mainmenu_bkg_landscape", 480, 320});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stem);
        auto image = Decode(row.stem);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->mWidth, row.width);
        EXPECT_EQ(image->mHeight, row.height);
    }
    // Ten images and the folder of backdrops.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sBundle->Path() + "/images"),
                            std::filesystem::directory_iterator{}),
              11);
}

TEST_F(AtlasStepTest, EighteenDistinctBackdropsInBothOrientations) {
    std::vector<std::string> landscapes;
    for (int n = 1; n <= 18; ++n) {
        for (const char* side : {"h", "v"}) {
            const std::string stem = "backdrops/landscape" + std::to_string(n) + side;
            SCOPED_TRACE(stem);
            auto image = Decode(stem);
            ASSERT_NE(image, nullptr);
            const bool landscape = side[0] == 'h';
            EXPECT_EQ(image->mWidth, landscape ? 480 : 320);
            EXPECT_EQ(image->mHeight, landscape ? 320 : 480);
            // A backdrop is opaque all over: nothing of the screen behind shows.
            EXPECT_EQ(AlphaAt(*image, 0, 0), 0xFFu);
            EXPECT_EQ(AlphaAt(*image, image->mWidth - 1, image->mHeight - 1), 0xFFu);
        }
        // Only the "h" file of each scene goes into the comparison for distinctness; the "v" file
        // is checked for size and corner alpha.
        landscapes.push_back(sBundle->ReadFile("images/backdrops/landscape" + std::to_string(n) + "h.png"));
    }
    // Compares every pair once, 18 * 17 / 2 = 153 in all. Indices start at 0 and scenes at 1,
    // hence the + 1 in the message.
    for (size_t i = 0; i < landscapes.size(); ++i)
        for (size_t j = i + 1; j < landscapes.size(); ++j)
            EXPECT_NE(landscapes[i], landscapes[j]) << "scenes " << i + 1 << " and " << j + 1 << " are the same";
    // 18 scenes in two orientations make 36 files, so a stray extra file fails here too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sBundle->Path() + "/images/backdrops"),
                            std::filesystem::directory_iterator{}),
              36);
}

TEST_F(AtlasStepTest, TwoRunsWriteIdenticalBytes) {
    ZrTest::TempDir second;
    std::string error;
    ASSERT_TRUE(WriteAtlasSheets(second.Path(), error)) << error;
    ASSERT_TRUE(WriteWholeImages(second.Path(), error)) << error;
    const std::filesystem::path root(sBundle->Path());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "images")) {
        if (!entry.is_regular_file())
            continue;
        // Relative to the bundle root, the name keeps its "images/" prefix and so finds the
        // matching file in either folder.
        const std::string name = std::filesystem::relative(entry.path(), root).string();
        SCOPED_TRACE(name);
        const std::string first = sBundle->ReadFile(name);
        // Without this check, two files that both read back as empty would pass as identical.
        EXPECT_FALSE(first.empty());
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole PNG files into the
        // log.
        EXPECT_TRUE(first == second.ReadFile(name));
    }
}

TEST_F(AtlasStepTest, NothingIsDrawnBetweenSubImagesAndNoCelIsBlank) {
    for (const AtlasSheet& sheet : AtlasSheets()) {
        SCOPED_TRACE(sheet.sheetId);
        auto image = Decode(sheet.fileStem);
        ASSERT_NE(image, nullptr);
        std::vector<SpritePlacement> placements;
        std::string error;
        // The layout is worked out again here, and placements[i] is taken to belong to
        // sheet.sprites[i]. The checks below depend on that shared order.
        ASSERT_TRUE(LayOutSheet(sheet, placements, error)) << error;
        // One flag per sheet pixel, in the same row order as the image, set for whatever lies
        // inside some sub-image.
        std::vector<char> covered(static_cast<size_t>(sheet.width) * sheet.height, 0);
        for (size_t i = 0; i < placements.size(); ++i) {
            const AtlasSprite& s = sheet.sprites[i];
            SCOPED_TRACE(s.name);
            // Integer division: a strip 400 wide with 10 columns has cels 40 wide.
            const int celW = s.width / s.cols;
            const int celH = s.height / s.rows;
            // Cels are numbered along each row, then down. With 10 columns, cel 23 sits in column
            // 23 % 10 = 3 and row 23 / 10 = 2.
            for (int cel = 0; cel < s.rows * s.cols; ++cel) {
                const int x0 = placements[i].x + (cel % s.cols) * celW;
                const int y0 = placements[i].y + (cel / s.cols) * celH;
                bool visible = false;
                for (int y = y0; y < y0 + celH; ++y)
                    for (int x = x0; x < x0 + celW; ++x)
                        visible = visible || AlphaAt(*image, x, y) > 0;
                EXPECT_TRUE(visible) << "cel " << cel << " is blank";
            }
            // The whole rectangle is marked, transparent pixels included, since a sprite may draw
            // anywhere inside it.
            for (int y = placements[i].y; y < placements[i].y + s.height; ++y)
                for (int x = placements[i].x; x < placements[i].x + s.width; ++x)
                    covered[static_cast<size_t>(y) * sheet.width + x] = 1;
        }
        // Counting first gives one failure per sheet with the number of stray pixels, not one
        // failure for each pixel.
        int strayPixels = 0;
        for (int y = 0; y < sheet.height; ++y)
            for (int x = 0; x < sheet.width; ++x)
                strayPixels += !covered[static_cast<size_t>(y) * sheet.width + x] && AlphaAt(*image, x, y) > 0;
        EXPECT_EQ(strayPixels, 0);
    }
}

TEST_F(AtlasStepTest, TunnelTexturesAndBackdropsAreOpaque) {
    for (const char* stem : {"hyperspace", "hyperspace_initial", "mainmenu_bkg_portrait", "mainmenu_bkg_landscape"}) {
        SCOPED_TRACE(stem);
        auto image = Decode(stem);
        ASSERT_NE(image, nullptr);
        int seeThrough = 0;
        for (int y = 0; y < image->mHeight; ++y)
            for (int x = 0; x < image->mWidth; ++x)
                seeThrough += AlphaAt(*image, x, y) != 255;
        EXPECT_EQ(seeThrough, 0);
    }
}

// Uses a plain TEST because the fixture insists on a successful write. A regular file named images
// stands where the steps need a folder.
TEST(AtlasStepErrorTest, AnUnwritableBundleFailsWithAnErrorNamingThePath) {
    ZrTest::TempDir dir;
    dir.WriteFile("images", "a file where the images folder belongs");
    for (auto step : {WriteAtlasSheets, WriteWholeImages}) {
        // Declared inside the loop, so the second step cannot pass on the message left by the
        // first.
        std::string error;
        EXPECT_FALSE(step(dir.Path(), error));
        EXPECT_NE(error.find(dir.Path() + "/images/"), std::string::npos) << error;
    }
}

} // namespace
} // namespace AssetGen
