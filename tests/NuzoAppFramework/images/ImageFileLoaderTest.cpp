/*
 * Loads small picture files from a temporary folder and checks which file answers a name, which
 * pixel format the image takes, what is printed when a load is refused and which pixels reach the
 * screen. Tex and Png build the file bytes in memory, one pixel high, so the width alone can tell
 * which file was read. LoadImageFile serves the fixture's Load, while LoadOutsideImageFile adds a
 * size bound and a warning for what it leaves out. The out-of-memory test starts itself again as a
 * second process, because the limit it sets would hold for the whole test program.
 */
#include "NuzoAppFramework/images/ImageFileLoader.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "NuzoAppFramework/graphics/DDImage.h"
#include "NuzoAppFramework/graphics/FrameSetup.h"
#include "NuzoAppFramework/graphics/MemoryImage.h"
#include "NuzoAppFramework/graphics/RecordingGlCalls.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "tests/ImageLib/ImageFileBuilders.h"
#include "tests/NuzoAppFramework/graphics/HeadlessRendererFixture.h"
#include "tests/support/FreshRunLimits.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TempDir.h"

namespace Nuzo {
namespace {

// A ".tex" file of w by 1 pixels of format 1: bytes r, g, b, a each.
std::string Tex(int width, uint8_t format = 1, const std::vector<uint8_t>& pixels = {}) {
    // The header is four 16-bit fields, low byte first: magic, width, height 1 and format. Only
    // the low byte of the width is written, so callers must keep it below 256.
    std::string out = {'\x75', '\x0A', static_cast<char>(width), 0, 1, 0, static_cast<char>(format), 0};
    // Format 1 takes 4 bytes a pixel and the others 2, so Tex(2) is 8 + 2 * 4 = 16 bytes long.
    // Bytes that the caller doesn't give become 0x80.
    const std::size_t size = std::size_t(width) * (format == 1 ? 4 : 2);
    for (std::size_t i = 0; i < size; ++i)
        out += static_cast<char>(i < pixels.size() ? pixels[i] : 0x80);
    return out;
}

// A PNG one pixel high. Channels not given are filled with 0xFF, so Png(3) is three opaque white
// pixels; bytes beyond width * 4 are cut off.
std::string Png(int width, std::vector<uint8_t> rgba = {}) {
    rgba.resize(std::size_t(width) * 4, 0xFF);
    return ZrTest::RgbaPngBytes(width, 1, rgba);
}

class ImageFileLoaderTest : public HeadlessRendererFixture {
protected:
    // LoadImageFile hands over a raw pointer that the caller must delete; the unique_ptr does so,
    // and is empty when nothing was loaded.
    std::unique_ptr<DDImage> Load(const std::string& name, PixelFormat format = PIXEL_FORMAT_UNSPECIFIED) {
        return std::unique_ptr<DDImage>(LoadImageFile(mDir / name, format));
    }

    ZrTest::TempDir mDir;
};

// One lookup: the files put in the folder, the name asked for and the width of the file that must
// answer.
struct TexRuleRow {
    const char* name;
    ZrTest::FileList files;
    const char* asked;
    int expectedWidth; // 0: no image
};

TEST_F(ImageFileLoaderTest, RawTextureFilesComeFirstOnlyForNamesWithoutExtension) {
    // A width of 2 means the .tex answered, and 3 the .png. The bad .tex is cut to 15 of its 16
    // bytes, one short of what its header promises.
    const TexRuleRow rows[] = {
        {"no extension tries .tex first", {{"gem.tex", Tex(2)}, {"gem.png", Png(3)}}, "gem", 2},
        {"an explicit .png never looks for .tex", {{"gem.tex", Tex(2)}, {"gem.png", Png(3)}}, "gem.png", 3},
        {"an explicit .tex", {{"gem.tex", Tex(2)}}, "gem.tex", 2},
        {".TEX is no raw texture name", {{"gem.TEX", Tex(2)}}, "gem.TEX", 0},
        {"a bad .tex falls through to the loader", {{"gem.tex", Tex(2).substr(0, 15)}, {"gem.png", Png(3)}}, "gem",
         3},
        {"a dot in the folder is no extension", {{"set.v2/gem.tex", Tex(2)}}, "set.v2/gem", 2},
        {"nothing there", {}, "gem", 0},
    };
    for (const TexRuleRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A new folder for each row, or a file left by an earlier row could answer the lookup.
        ZrTest::TempDir dir;
        ZrTest::WriteFiles(dir, row.files);
        const std::unique_ptr<DDImage> image(LoadImageFile(dir / row.asked, PIXEL_FORMAT_UNSPECIFIED));
        if (row.expectedWidth == 0) {
            EXPECT_FALSE(image);
        } else {
            // ASSERT rather than EXPECT, since the next line reads through the pointer.
            ASSERT_TRUE(image);
            EXPECT_EQ(image->GetWidth(), row.expectedWidth);
        }
    }
}

// The message must carry the name as the caller gave it, "gem", not the "gem.tex" that was tried.
// The load still succeeds, from the .png.
TEST_F(ImageFileLoaderTest, ABadRawTextureNamesThePathAsked) {
    mDir.WriteFile("gem.tex", Tex(2).substr(0, 15));
    mDir.WriteFile("gem.png", Png(3));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(Load("gem"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "LoadTexImage - invalid file " + (mDir / "gem") + "\n");
}

TEST_F(ImageFileLoaderTest, DecodedImagesTakeTheAskedFormat) {
    mDir.WriteFile("gem.png", Png(2));
    // Pairs of the format asked for and the format the image must end up with. Only the
    // unspecified one changes, to RGBA8888.
    const std::pair<PixelFormat, PixelFormat> rows[] = {
        {PIXEL_FORMAT_UNSPECIFIED, PIXEL_FORMAT_RGBA8888},
        {PIXEL_FORMAT_RGBA8888, PIXEL_FORMAT_RGBA8888},
        {PIXEL_FORMAT_RGBA4444, PIXEL_FORMAT_RGBA4444},
        {PIXEL_FORMAT_RGBA5551, PIXEL_FORMAT_RGBA5551},
        {PIXEL_FORMAT_RGB565, PIXEL_FORMAT_RGB565},
    };
    for (const auto& [asked, made] : rows) {
        SCOPED_TRACE(asked);
        const std::unique_ptr<DDImage> image = Load("gem.png", asked);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->mPixelFormat, made);
        EXPECT_EQ(image->GetWidth(), 2);
        EXPECT_EQ(image->GetHeight(), 1);
    }
}

TEST_F(ImageFileLoaderTest, AnUnknownFormatIsRefusedWithAMessage) {
    mDir.WriteFile("gem.png", Png(2));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Load("gem.png", static_cast<PixelFormat>(7)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "NuzoAppBase::GetImage - unsupported pixel format for " + (mDir / "gem.png") + "\n");
}

// The bound lies at 4096 * 1024 = 4194304 pixels: that many still load, and one more row of 4096
// is refused, for a PNG and a raw texture alike. A damaged file gets the same warning.
TEST_F(ImageFileLoaderTest, AnOutsidePictureLoadsWithinItsBoundAndALargerOneIsLeftOutWithAWarning) {
    struct Row {
        const char* name;
        std::string bytes;
        bool loads;
    };
    // An empty byte string marks the row that writes a raw texture instead of a PNG.
    const Row rows[] = {
        {"the bound exactly", ZrTest::OneBitGreyPngBytes(4096, 1024), true},
        {"a row more", ZrTest::OneBitGreyPngBytes(4096, 1025), false},
        {"a raw texture of a row more", std::string(), false},
        {"damaged", Png(2).substr(0, 20), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ZrTest::TempDir dir;
        std::string path = dir / "banner.png";
        if (row.bytes.empty()) {
            // A header of 4096 x 1025 pixels of 2 bytes (format 4), and its pixels.
            std::string tex = {'\x75', '\x0A', 0, 0x10, 0x01, 0x04, 4, 0};
            // The pixels are really there, 4096 * 1025 * 2 = 8396800 bytes, so the file agrees
            // with its header and can't be refused as cut short.
            tex.resize(tex.size() + std::size_t{4096} * 1025 * 2, '\x40');
            dir.WriteFile("banner.tex", tex);
            path = dir / "banner.tex";
        } else {
            dir.WriteFile("banner.png", row.bytes);
        }
        testing::internal::CaptureStdout();
        const std::unique_ptr<DDImage> image(LoadOutsideImageFile(path, PIXEL_FORMAT_UNSPECIFIED, 0xFFFFFF));
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_EQ(image != nullptr, row.loads);
        // The warning must appear exactly when the image is missing, and must name the full path.
        EXPECT_EQ(said.find("left out: the picture " + path) != std::string::npos, !row.loads) << said;
    }
}

// Environment variable that tells the second process apart from the first; its value is the path
// of the picture to load.
constexpr const char* kNoMemoryRunPath = "ZR_NO_MEMORY_PICTURE";

// Memory for the pixels runs out although the picture is within its bound:
// the picture is left out with a warning, the caller goes on. The load runs
// in a fresh run of this test, 8 MiB (half the pixels) above what it maps.
TEST(OutsideImageFile, APictureThatFindsNoMemoryIsLeftOutWithAWarning) {
    // Only the second process enters here, and each way out is an _exit, so it never reaches the
    // part that starts another process. Exit code 0 means the picture was left out, 1 that it
    // loaded and 126 that the limit could not be set.
    if (const char* path = std::getenv(kNoMemoryRunPath)) {
        if (!ZrTest::LimitAddressSpaceToMappedPlus(rlim_t{8} << 20)) _exit(126);
        DDImage* image = LoadOutsideImageFile(path, PIXEL_FORMAT_UNSPECIFIED, 0xFFFFFF);
        // _exit does not flush stdio buffers, so without this the warning could be lost before the
        // first process reads it.
        std::fflush(stdout);
        _exit(image == nullptr ? 0 : 1);
    }
    if (ZrTest::kSanitizerEndsOnNoMemory) GTEST_SKIP() << "a sanitizer's allocator ends the process when memory runs out";
    ZrTest::TempDir dir;
    // 2048 * 2048 is again 4194304 pixels, so the size bound lets it through. At 4 bytes each they
    // need 16 MiB, twice what the limit leaves.
    dir.WriteFile("banner.png", ZrTest::OneBitGreyPngBytes(2048, 2048));
    const std::string path = dir / "banner.png";
    const int status = ZrTest::RunThisTestAgainWith(kNoMemoryRunPath, path, dir / "said.txt");
    const std::string said = dir.ReadFile("said.txt");
    // WIFEXITED comes first because the exit code means nothing if a signal ended the process.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ": " << said;
    EXPECT_NE(said.find("left out: no memory to load the picture " + path), std::string::npos) << said;
}

// The asked format applies to decoded pictures only: a .tex of format 4 stays RGB565 although
// RGBA8888 was asked for.
TEST_F(ImageFileLoaderTest, RawTexturesKeepTheirOwnFormat) {
    mDir.WriteFile("gem.tex", Tex(2, 4));
    const std::unique_ptr<DDImage> image = Load("gem", PIXEL_FORMAT_RGBA8888);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->mPixelFormat, PIXEL_FORMAT_RGB565);
}

// What reaches the screen: premultiplied pixels over transparent black.
TEST_F(ImageFileLoaderTest, LoadedPixelsReachTheScreenPremultiplied) {
    mDir.WriteFile("gem.png", Png(2, {64, 128, 255, 128, 10, 20, 30, 255}));
    mDir.WriteFile("raw.tex", Tex(2, 1, {1, 2, 3, 255, 40, 50, 60, 255}));
    mDir.WriteFile("white.png", Png(1));
    const std::unique_ptr<DDImage> png = Load("gem.png");
    const std::unique_ptr<DDImage> tex = Load("raw.tex");
    const std::unique_ptr<DDImage> white565 = Load("white.png", PIXEL_FORMAT_RGB565);
    ASSERT_TRUE(png && tex && white565);
    // Each image is one pixel high and gets its own screen row, so none covers another.
    const CapturedFrame frame = RenderFrame([&](Graphics& g) {
        g.DrawImage(png.get(), 0, 0);
        g.DrawImage(tex.get(), 0, 1);
        g.DrawImage(white565.get(), 0, 2);
    });
    // Colour times alpha / 255: 64 * 128 / 255 is about 32, 128 gives 64 and 255 gives 128. The
    // opaque pixels below keep their colours.
    EXPECT_PIXEL_NEAR(frame, 0, 0, (Rgba{32, 64, 128, 128}));
    EXPECT_PIXEL_NEAR(frame, 1, 0, (Rgba{10, 20, 30, 255}));
    EXPECT_PIXEL_NEAR(frame, 0, 1, (Rgba{1, 2, 3, 255}));
    EXPECT_PIXEL_NEAR(frame, 1, 1, (Rgba{40, 50, 60, 255}));
    EXPECT_PIXEL_NEAR(frame, 0, 2, (Rgba{255, 255, 255, 255}));
}

TEST_F(ImageFileLoaderTest, CopiesARectangleIntoANewRenderTarget) {
    std::vector<uint8_t> rgba;
    // Red and green follow the pixel's index, counted row by row, so every pixel differs and a
    // shifted copy shows. The largest index, 15, gives 240 and 15, which still fit a byte.
    for (int i = 0; i < 16; ++i)
        rgba.insert(rgba.end(), {uint8_t(i * 16), uint8_t(255 - i * 16), 7, 255});
    mDir.WriteFile("grid.png", ZrTest::RgbaPngBytes(4, 4, rgba));
    const std::unique_ptr<DDImage> grid = Load("grid.png");
    ASSERT_TRUE(grid);
    const std::unique_ptr<MemoryImage> copy(CopyImageRect(grid.get(), TRect<int>(1, 2, 2, 2)));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetWidth(), 2);
    EXPECT_EQ(copy->GetHeight(), 2);
    EXPECT_EQ(copy->mPixelFormat, PIXEL_FORMAT_RGBA8888);
    const CapturedFrame frame = RenderFrame([&](Graphics& g) { g.DrawImage(copy.get(), 0, 0); });
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            // Maps a pixel of the copy back to the grid, whose rectangle starts at column 1, row
            // 2. Copy pixel (0, 0) is index 2 * 4 + 1 = 9, so red 144 and green 111.
            const int i = (y + 2) * 4 + (x + 1);
            EXPECT_PIXEL_NEAR(frame, x, y, (Rgba{uint8_t(i * 16), uint8_t(255 - i * 16), 7, 255}));
        }
}

} // namespace
} // namespace Nuzo
