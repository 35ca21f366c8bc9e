/*
 * These tests write small image files into temporary folders and load them through
 * ImageLib::GetImage. They cover the file size limit, the choice of reader by name, premultiplied
 * colours, and the merging of a separate alpha image with the compose colour. The helpers build
 * one-row pictures of a single colour, so a width or one pixel is enough to show which file was
 * used. Table tests give each row its own folder, so files of one row cannot satisfy the search of
 * another.
 */
#include "ImageLib/ImageLib.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <latch>
#include <thread>

#include "Common/RegularFile.h"
#include "tests/ImageLib/DecodedPixels.h"
#include "tests/ImageLib/ImageFileBuilders.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/TempDir.h"

namespace ZrTest {
namespace {

// A w by 1 image of one colour in each format; the tests below tell the
// formats apart by their widths.
std::string Tga(int w, uint8_t grey = 90, uint8_t alpha = 255) {
    std::vector<uint8_t> bgra;
    for (int x = 0; x < w; ++x)
        bgra.insert(bgra.end(), {grey, grey, grey, alpha});
    return TgaBytes(w, 1, bgra);
}
std::string Png(int w, uint8_t grey = 90, uint8_t alpha = 255) {
    std::vector<uint8_t> rgba;
    for (int x = 0; x < w; ++x)
        rgba.insert(rgba.end(), {grey, grey, grey, alpha});
    return RgbaPngBytes(w, 1, rgba);
}
std::string Jpg(int w, uint8_t grey = 90) { return JpegBytes(w, 1, std::vector<uint8_t>(std::size_t(w) * 3, grey)); }
std::string Gif(int w, uint8_t grey = 90) {
    GifSpec spec;
    spec.width = w;
    // The second entry is never indexed; it brings the table to two colours, the smallest size a
    // GIF table can have.
    spec.globalTable = {{grey, grey, grey}, {0, 0, 0}};
    spec.indices.assign(std::size_t(w), 0);
    return GifBytes(spec);
}

class ImageLibTest : public ::testing::Test {
protected:
    ImagePtr Load(const std::string& name, bool lookForAlpha = true) {
        return ImagePtr(ImageLib::GetImage(mDir / name, lookForAlpha));
    }

    // The test framework builds a new fixture for each test, so tests do not share this folder.
    TempDir mDir;
};

// A file as large as a picture of the allowed pixels may be, trailing
// bytes and all, is read; a byte more, or a huge sparse file, is refused
// before it is read, and said once, whatever the format.
TEST_F(ImageLibTest, AFileLargerThanItsPixelsCanNeedIsRefusedUnread) {
    // Matches the 4 by 1 pictures below, so the pixel count itself is just within the allowance
    // and only the file size decides.
    const std::size_t pixels = 4;
    const uint64_t limit = ImageLib::MaxPictureFileBytes(pixels);
    std::vector<std::string> said;
    // The callback refers to the local vector, so it has to be removed before the test returns.
    NuzoCommon::SetOversizeLog([&](const std::string& line) { said.push_back(line); });
    for (const auto& [name, bytes] :
         FileList{{"a.tga", Tga(4)}, {"a.jpg", Jpg(4)}, {"a.png", Png(4)}, {"a.gif", Gif(4)}}) {
        SCOPED_TRACE(name);
        mDir.WriteFile(name, bytes);
        // Growing the file pads it with zero bytes after the image, which the readers must
        // tolerate.
        std::filesystem::resize_file(mDir / name, limit);
        EXPECT_TRUE(ImagePtr(ImageLib::GetImage(mDir / name, false, ImageLib::gAlphaComposeColor, pixels)));
        // Drops whatever the accepted load logged. The counter starts after that load, so it
        // covers just the two refused ones.
        said.clear();
        const ReadCounter reads;
        std::filesystem::resize_file(mDir / name, limit + 1);
        EXPECT_FALSE(ImagePtr(ImageLib::GetImage(mDir / name, false, ImageLib::gAlphaComposeColor, pixels)));
        // 8 << 30 is 8589934592 bytes, the number in the second expected message. Reading the file
        // would far exceed the 1 MiB allowed below.
        std::filesystem::resize_file(mDir / name, uint64_t{8} << 30);
        EXPECT_FALSE(ImagePtr(ImageLib::GetImage(mDir / name, false, ImageLib::gAlphaComposeColor, pixels)));
        EXPECT_LT(reads.BytesRead(), 1 << 20);
        // Comparing the whole list also proves that each refusal is logged exactly once.
        EXPECT_EQ(said, (std::vector<std::string>{mDir / name + ": too large: " + std::to_string(limit + 1) +
                                                      " bytes, at most " + std::to_string(limit),
                                                  mDir / name + ": too large: 8589934592 bytes, at most " +
                                                      std::to_string(limit)}));
    }
    NuzoCommon::SetOversizeLog(nullptr);
}

// One search case: the files present, the name asked for without its folder, and the width that
// identifies the file chosen.
struct SearchRow {
    const char* name;
    FileList files;
    const char* asked;
    int expectedWidth; // 0: no image
};

TEST_F(ImageLibTest, PicksTheReaderByExtensionOrSearchOrder) {
    // The JP2 and BMP rows hold valid PNG bytes, so their refusal comes from the extension and not
    // the content. The PNX rows hold PNG bytes as well, and load.
    const SearchRow rows[] = {
        {"only the PNG", {{"gem.png", Png(3)}}, "gem", 3},
        {"TGA before PNG", {{"gem.tga", Tga(1)}, {"gem.png", Png(3)}}, "gem", 1},
        {"JPEG before PNG", {{"gem.jpg", Jpg(2)}, {"gem.png", Png(3)}}, "gem", 2},
        {"PNX before GIF", {{"gem.pnx", Png(4)}, {"gem.gif", Gif(5)}}, "gem", 4},
        {"GIF last", {{"gem.gif", Gif(5)}}, "gem", 5},
        {"a damaged TGA falls through to the PNG", {{"gem.tga", "junk"}, {"gem.png", Png(3)}}, "gem", 3},
        {"extension given", {{"gem.tga", Tga(1)}, {"gem.png", Png(3)}}, "gem.png", 3},
        {"upper-case extension opens the lower-case file", {{"gem.png", Png(3)}}, "gem.PNG", 3},
        {"PNX is read as PNG", {{"gem.pnx", Png(4)}}, "gem.pnx", 4},
        {"JP2 has no reader", {{"gem.jp2", Png(3)}}, "gem.jp2", 0},
        {"unknown extension", {{"gem.bmp", Png(3)}}, "gem.bmp", 0},
        {"nothing there", {}, "gem", 0},
        {"extension of another format", {{"gem.png", Png(3)}}, "gem.gif", 0},
    };
    for (const SearchRow& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        WriteFiles(dir, row.files);
        // Alpha lookup is off, so the result depends on the colour file alone.
        const ImagePtr image(ImageLib::GetImage(dir / row.asked, false));
        if (row.expectedWidth == 0) {
            EXPECT_FALSE(image);
        } else {
            // Must be an ASSERT: the next line dereferences the image.
            ASSERT_TRUE(image);
            EXPECT_EQ(image->mWidth, row.expectedWidth);
        }
    }
}

TEST_F(ImageLibTest, PremultipliesEveryImage) {
    PngSpec spec;
    spec.width = 3;
    // The first pixel has alpha 128: 64 * 128 / 255 gives 32, 128 gives 64 and 255 gives 128.
    // Alpha 0 clears the pixel completely, and alpha 255 leaves the colour as it was.
    spec.rows = {{64, 128, 255, 128, 200, 100, 50, 0, 10, 20, 30, 255}};
    mDir.WriteFile("gem.png", PngBytes(spec));
    const ImagePtr image = Load("gem.png", false);
    ASSERT_TRUE(image);
    EXPECT_EQ(PixelsOf(image.get()), (std::vector<uint32_t>{Word(32, 64, 128, 128), 0u, Word(10, 20, 30, 255)}));
}

// One merge case; the expected word is already premultiplied.
struct AlphaRow {
    const char* name;
    FileList files;
    const char* asked;
    uint32_t expected; // the first pixel
};

TEST_F(ImageLibTest, MergesTheSeparateAlphaImage) {
    const uint32_t grey = Word(90, 90, 90, 255);
    // Grey 90 under alpha 200, premultiplied: 90 * 200 / 255 = 70.
    const uint32_t greyUnder200 = Word(70, 70, 70, 200);
    // The grey level of the alpha image becomes the alpha of the result. In the row where that
    // image has its own alpha, 200 * 128 / 255 gives 100 first, and white under 100 is then 100 in
    // each channel. In the row with both names, a result of 10 would mean that the second name had
    // won.
    const AlphaRow rows[] = {
        {"alpha image before the file name", {{"gem.png", Png(2)}, {"_gem.png", Png(2, 200)}}, "gem.png",
         greyUnder200},
        {"alpha name without extension tries every format",
         {{"gem.png", Png(2)}, {"_gem.gif", Gif(2, 200)}},
         "gem",
         greyUnder200},
        {"alpha image after the name", {{"gem.png", Png(2)}, {"gem_.png", Png(2, 200)}}, "gem", greyUnder200},
        {"the after-name form does not serve explicit extensions",
         {{"gem.png", Png(2)}, {"gem_.png", Png(2, 200)}},
         "gem.png",
         grey},
        {"first name wins", {{"gem.png", Png(2)}, {"_gem.png", Png(2, 200)}, {"gem_.png", Png(2, 10)}}, "gem",
         greyUnder200},
        {"alpha image of another size is ignored", {{"gem.png", Png(2)}, {"_gem.png", Png(3, 200)}}, "gem.png",
         grey},
        // A TGA's low byte is its blue byte.
        {"TGA alpha from its blue byte", {{"gem.png", Png(2)}, {"_gem.tga", TgaBytes(2, 1, {200, 1, 2, 255, 0, 0, 0, 255})}},
         "gem",
         greyUnder200},
        {"alpha image alone gives white", {{"gem_.png", Png(2, 200)}}, "gem", Word(200, 200, 200, 200)},
        {"alpha image's own alpha applies first", {{"_gem.png", Png(2, 200, 128)}}, "gem", Word(100, 100, 100, 100)},
        {"no alpha image", {{"gem.png", Png(2)}}, "gem", grey},
    };
    for (const AlphaRow& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        WriteFiles(dir, row.files);
        const ImagePtr image(ImageLib::GetImage(dir / row.asked, true));
        ASSERT_TRUE(image);
        // One pixel is enough, since the first pixel shows both the colour and the alpha used.
        EXPECT_EQ(image->GetBits()[0], row.expected);
    }
}

TEST_F(ImageLibTest, JpegColourWithJpegAlphaTakesTheRedByte) {
    mDir.WriteFile("gem.jpg", Jpg(8, 90));
    // 24 bytes are 8 pixels of three samples, the same size as the colour image; a different size
    // would make the alpha be ignored.
    mDir.WriteFile("_gem.jpg", JpegBytes(8, 1, std::vector<uint8_t>(24, 200)));
    const ImagePtr image = Load("gem.jpg");
    ASSERT_TRUE(image);
    // JPEG is lossy, so the colour is checked against the alpha that actually came out rather than
    // against 200. At exactly 200 the red byte would be 90 * 200 / 255 = 70.
    const uint32_t alpha = image->GetBits()[0] >> 24;
    EXPECT_NEAR(alpha, 200, 3);
    EXPECT_NEAR(image->GetBits()[0] & 0xFF, 90 * alpha / 255, 3);
}

TEST_F(ImageLibTest, AlphaLookupOffIgnoresTheAlphaImage) {
    mDir.WriteFile("gem.png", Png(2));
    mDir.WriteFile("_gem.png", Png(2, 200));
    mDir.WriteFile("alone_.png", Png(2, 200));
    // Had _gem.png been used, this would be grey 70 under alpha 200.
    EXPECT_EQ(Load("gem.png", false)->GetBits()[0], Word(90, 90, 90, 255));
    // Only the alpha file exists, so without the lookup there is nothing to load.
    EXPECT_FALSE(Load("alone", false));
}

TEST_F(ImageLibTest, TheComposeColourColoursAnAlphaImageAlone) {
    mDir.WriteFile("glow_.png", Png(1, 102));
    // The colour is passed with alpha 0, and the result takes its alpha from the image: red is 255
    // * 102 / 255 = 102.
    const ImagePtr red(ImageLib::GetImage(mDir / "glow", true, Word(255, 0, 0, 0)));
    ASSERT_TRUE(red);
    EXPECT_EQ(red->GetBits()[0], Word(102, 0, 0, 102));
    // Without a colour the default, white, applies.
    EXPECT_EQ(Load("glow")->GetBits()[0], Word(102, 102, 102, 102));
}

// Each load carries its own colour: two threads loading the same alpha image
// at once with different colours each get their own, every time.
TEST_F(ImageLibTest, LoadsOnTwoThreadsKeepTheirOwnComposeColours) {
    mDir.WriteFile("glow_.png", Png(64, 255));
    const std::string path = mDir / "glow";
    // Holds each thread until the other has arrived, so that their loads overlap.
    std::latch bothStarted(2);
    auto loadMany = [&](uint32_t colour, int& mismatches) {
        bothStarted.arrive_and_wait();
        for (int load = 0; load < 200; ++load) {
            const ImagePtr image(ImageLib::GetImage(path, true, colour));
            // Level 255 leaves the colour unscaled, so the expected pixel is the colour with full
            // alpha. Index 63 is the last of the 64 pixels. A failed load counts as a mismatch
            // too.
            if (!image || image->GetBits()[63] != (colour | 0xFF000000u)) ++mismatches;
        }
    };
    int redMismatches = 0;
    int blueMismatches = 0;
    // std::thread copies its arguments, so the counters need std::ref. Each thread writes only its
    // own counter, and they are read after both joins.
    std::thread red(loadMany, Word(255, 0, 0, 0), std::ref(redMismatches));
    std::thread blue(loadMany, Word(0, 0, 255, 0), std::ref(blueMismatches));
    red.join();
    blue.join();
    EXPECT_EQ(redMismatches, 0);
    EXPECT_EQ(blueMismatches, 0);
}

} // namespace
} // namespace ZrTest
