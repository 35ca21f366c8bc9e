/*
 * These tests encode pictures with JpegBytes and pass the bytes straight to ImageLib::DecodeJPEG,
 * without files. One compares the decoded pixels with the source within a tolerance; the other
 * damages a good file and expects no image.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ImageLib/ImageLib.h"
#include "tests/ImageLib/DecodedPixels.h"
#include "tests/ImageLib/ImageFileBuilders.h"

namespace ZrTest {
namespace {

ImagePtr DecodedJpeg(const std::string& file) { return ImagePtr(ImageLib::DecodeJPEG(BytesOf(file), file.size())); }

// A smooth picture, so that the lossy round trip stays close everywhere.
std::vector<uint8_t> Gradient(int width, int height) {
    // Values must stay within a byte to remain smooth. At 40 by 24, red ends at 40 + 39 * 4 = 196
    // and green at 200 - 23 * 3 = 131.
    std::vector<uint8_t> rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgb.insert(rgb.end(), {uint8_t(40 + x * 4), uint8_t(200 - y * 3), uint8_t(120)});
    return rgb;
}

TEST(JpegReaderTest, DecodesOpaqueRgbWithinTheCodecsTolerance) {
    const int width = 40, height = 24;
    const std::vector<uint8_t> rgb = Gradient(width, height);
    const ImagePtr image = DecodedJpeg(JpegBytes(width, height, rgb));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->mWidth, width);
    ASSERT_EQ(image->mHeight, height);
    int worst = 0;
    for (std::size_t i = 0; i < image->PixelCount(); ++i) {
        const uint32_t word = image->GetBits()[i];
        ASSERT_EQ(word >> 24, 255u) << "pixel " << i;
        // Red is the lowest byte of the word, so channel c sits 8 * c bits up, in the order of the
        // source bytes.
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int((word >> (8 * c)) & 0xFF) - int(rgb[i * 3 + c])));
    }
    EXPECT_LE(worst, 8);
}

TEST(JpegReaderTest, RefusesDamagedFilesAndHugeSizes) {
    const std::string good = JpegBytes(16, 16, Gradient(16, 16));
    // The frame header (SOF0, FF C0) holds the height and width after its
    // length and precision.
    std::string huge = good;
    const std::size_t sof = huge.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    // Offsets 5 and 7 from the marker are the high bytes of height and width. The low bytes stay
    // 0x10, so both sides become 0x7F10 = 32528.
    huge[sof + 5] = '\x7F';
    huge[sof + 7] = '\x7F';
    struct Row {
        const char* name;
        std::string file;
    };
    const Row rows[] = {
        {"not a JPEG", "GIF89a and then some"},
        {"empty", ""},
        {"start marker only", good.substr(0, 2)},
        {"cut before the frame header", good.substr(0, sof)},
        {"sides above the limit", huge},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(DecodedJpeg(row.file));
    }
}

} // namespace
} // namespace ZrTest
