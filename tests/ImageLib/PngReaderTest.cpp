/*
 * These tests build PNG files in memory and pass them to ImageLib::DecodePNG. They check that the
 * different sample layouts decode to the same kind of pixel word, that interlacing does not change
 * the picture, and that damaged or oversized files give no image. Expected colours are not
 * premultiplied, unlike those of GetImage.
 */
#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include "ImageLib/ImageLib.h"
#include "tests/ImageLib/DecodedPixels.h"
#include "tests/ImageLib/ImageFileBuilders.h"

namespace ZrTest {
namespace {

ImagePtr DecodedPng(const std::string& file) { return ImagePtr(ImageLib::DecodePNG(BytesOf(file), file.size())); }

// The row must be packed as the PNG stores it: two RGBA pixels take 8 bytes at depth 8 and 16
// bytes at depth 16.
PngSpec TwoPixels(int colorType, int bitDepth, std::vector<uint8_t> row) {
    PngSpec spec;
    spec.width = 2;
    spec.height = 1;
    spec.colorType = colorType;
    spec.bitDepth = bitDepth;
    spec.rows = {std::move(row)};
    return spec;
}

// One layout and the two pixel words it must decode to.
struct PngRow {
    const char* name;
    PngSpec spec;
    std::vector<uint32_t> pixels;
};

// Every colour type and depth comes out as 8-bit red, green, blue, alpha.
TEST(PngReaderTest, EveryLayoutBecomesEightBitRgba) {
    // The indices run backwards, 1 then 0, so a reader that ignored them and took palette entries
    // in order would fail.
    PngSpec palette = TwoPixels(PNG_COLOR_TYPE_PALETTE, 8, {1, 0});
    palette.palette = {{10, 20, 30}, {40, 50, 60}};
    PngSpec paletteAlpha = palette;
    // Alpha belongs to palette entries, not pixels: the first pixel uses entry 1 and gets alpha 0,
    // the second uses entry 0 and gets 128. The colour under alpha 0 is kept.
    paletteAlpha.paletteAlpha = {128, 0};
    // Pixels fill a byte from its high bits: 01 and 10 are indices 1 and 2, giving the colours 2,
    // 2, 2 and 3, 3, 3.
    PngSpec palette2Bit = TwoPixels(PNG_COLOR_TYPE_PALETTE, 2, {0b01100000});
    palette2Bit.palette = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    const PngRow rows[] = {
        {"RGBA 8", TwoPixels(PNG_COLOR_TYPE_RGBA, 8, {1, 2, 3, 4, 5, 6, 7, 8}), {Word(1, 2, 3, 4), Word(5, 6, 7, 8)}},
        {"RGB 8", TwoPixels(PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}), {Word(1, 2, 3, 255), Word(4, 5, 6, 255)}},
        {"grey 8", TwoPixels(PNG_COLOR_TYPE_GRAY, 8, {9, 200}), {Word(9, 9, 9, 255), Word(200, 200, 200, 255)}},
        {"grey 1", TwoPixels(PNG_COLOR_TYPE_GRAY, 1, {0b10000000}), {Word(255, 255, 255, 255), Word(0, 0, 0, 255)}},
        {"grey alpha 8", TwoPixels(PNG_COLOR_TYPE_GRAY_ALPHA, 8, {9, 100, 200, 50}),
         {Word(9, 9, 9, 100), Word(200, 200, 200, 50)}},
        {"palette", palette, {Word(40, 50, 60, 255), Word(10, 20, 30, 255)}},
        {"palette with transparency", paletteAlpha, {Word(40, 50, 60, 0), Word(10, 20, 30, 128)}},
        {"palette 2-bit", palette2Bit, {Word(2, 2, 2, 255), Word(3, 3, 3, 255)}},
        // 16-bit samples keep their high bytes.
        {"RGBA 16", TwoPixels(PNG_COLOR_TYPE_RGBA, 16, {1, 9, 2, 9, 3, 9, 4, 9, 5, 9, 6, 9, 7, 9, 8, 9}),
         {Word(1, 2, 3, 4), Word(5, 6, 7, 8)}},
        {"RGB 16", TwoPixels(PNG_COLOR_TYPE_RGB, 16, {1, 9, 2, 9, 3, 9, 4, 9, 5, 9, 6, 9}),
         {Word(1, 2, 3, 255), Word(4, 5, 6, 255)}},
        {"grey 16", TwoPixels(PNG_COLOR_TYPE_GRAY, 16, {7, 1, 250, 1}), {Word(7, 7, 7, 255), Word(250, 250, 250, 255)}},
        {"grey alpha 16", TwoPixels(PNG_COLOR_TYPE_GRAY_ALPHA, 16, {7, 1, 99, 1, 250, 1, 33, 1}),
         {Word(7, 7, 7, 99), Word(250, 250, 250, 33)}},
    };
    for (const PngRow& row : rows) {
        SCOPED_TRACE(row.name);
        const ImagePtr image = DecodedPng(PngBytes(row.spec));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->mWidth, 2);
        EXPECT_EQ(image->mHeight, 1);
        EXPECT_EQ(PixelsOf(image.get()), row.pixels);
    }
}

TEST(PngReaderTest, InterlacedImagesAreAssembledLikePlainOnes) {
    PngSpec plain;
    // Adam7 works in 8 by 8 blocks. 13 by 11 is a multiple of 8 in neither direction, so the
    // passes also meet partial blocks.
    plain.width = 13;
    plain.height = 11;
    std::vector<uint32_t> expected;
    for (int y = 0; y < plain.height; ++y) {
        std::vector<uint8_t> row;
        for (int x = 0; x < plain.width; ++x) {
            // Nothing wraps at this size: the largest red is 12 * 19 = 228 and the largest green
            // 10 * 23 = 230. Red fixes the column and green the row, so a misplaced pixel shows
            // up.
            const uint8_t r = uint8_t(x * 19), g = uint8_t(y * 23), b = uint8_t(x * y), a = uint8_t(255 - x - y);
            row.insert(row.end(), {r, g, b, a});
            expected.push_back(Word(r, g, b, a));
        }
        plain.rows.push_back(row);
    }
    PngSpec interlaced = plain;
    interlaced.interlaced = true;
    for (const PngSpec* spec : {&plain, &interlaced}) {
        SCOPED_TRACE(spec->interlaced ? "interlaced" : "plain");
        const ImagePtr image = DecodedPng(PngBytes(*spec));
        ASSERT_TRUE(image);
        EXPECT_EQ(PixelsOf(image.get()), expected);
    }
}

// Rewrites the IHDR chunk's width and height with a fresh CRC.
std::string WithHeaderSize(std::string file, uint32_t width, uint32_t height) {
    // PNG numbers are big-endian, so the highest byte goes first.
    auto put32 = [&](std::size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<char>(value >> (24 - 8 * i));
    };
    // The width follows the 8-byte signature and the chunk's length and type, 4 bytes each; the
    // height is next.
    put32(16, width);
    put32(20, height);
    // The CRC covers the chunk type and its 13 data bytes, 17 bytes from offset 12, and is stored
    // right after them at 29. It must be computed after both sizes are in place, or the file would
    // be refused for its checksum and not its size.
    const uLong crc = crc32(0, BytesOf(file) + 12, 17);
    put32(29, static_cast<uint32_t>(crc));
    return file;
}

TEST(PngReaderTest, RefusesDamagedFilesAndHugeSizes) {
    const std::string good = RgbaPngBytes(2, 2, std::vector<uint8_t>(16, 0x40));
    std::string badCrc = good;
    // Offset 30 lies inside the header's stored CRC, bytes 29 to 32, so the header fields
    // themselves stay valid.
    badCrc[30] ^= 0x55;
    std::string badMagic = good;
    badMagic[1] = 'Q';
    struct Row {
        const char* name;
        std::string file;
    };
    // Cutting at 20 ends the file right after the width. Removing the last 20 bytes takes the
    // 12-byte end chunk and the final 8 bytes of the image data chunk.
    const Row rows[] = {
        {"wrong magic", badMagic},
        {"header CRC wrong", badCrc},
        {"cut in the header", good.substr(0, 20)},
        {"cut in the data", good.substr(0, good.size() - 20)},
        {"empty", ""},
        {"width above the limit", WithHeaderSize(good, ImageLib::kMaxImageSide + 1, 2)},
        {"huge height", WithHeaderSize(good, 2, 0x7FFFFFFF)},
        {"zero width", WithHeaderSize(good, 0, 2)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(DecodedPng(row.file));
    }
    // Guards the size rows above: if the rewriter produced a bad CRC, they would pass for the
    // wrong reason.
    EXPECT_TRUE(DecodedPng(WithHeaderSize(good, 2, 2))) << "the size rewriter keeps a good file good";
}

} // namespace
} // namespace ZrTest
