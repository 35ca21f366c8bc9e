// Every prefix of a good file and every single-byte change near its start
// must decode to null or to a whole image, never crash or read out of bounds
// (run under AddressSanitizer).
#include <gtest/gtest.h>

#include "ImageLib/ImageLib.h"
#include "tests/ImageLib/DecodedPixels.h"
#include "tests/ImageLib/ImageFileBuilders.h"

namespace ZrTest {
namespace {

using Decoder = ImageLib::Image* (*)(const uint8_t*, std::size_t, std::size_t);

struct FormatRow {
    const char* name;
    Decoder decode;
    std::string good;
};

std::vector<FormatRow> Formats() {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 6 * 5; ++i)
        rgba.insert(rgba.end(), {uint8_t(i * 7), uint8_t(i * 3), uint8_t(255 - i), uint8_t(128 + i)});
    PngSpec interlaced;
    interlaced.width = 6;
    interlaced.height = 5;
    interlaced.interlaced = true;
    for (int y = 0; y < 5; ++y)
        interlaced.rows.emplace_back(rgba.begin() + y * 24, rgba.begin() + (y + 1) * 24);
    GifSpec gif;
    gif.width = 6;
    gif.height = 5;
    gif.interlaced = true;
    gif.minCodeSize = 3;
    gif.globalTable = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
    gif.transparentIndex = 2;
    for (int i = 0; i < 30; ++i)
        gif.indices.push_back(uint8_t(i % 5));
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 16 * 16; ++i)
        rgb.insert(rgb.end(), {uint8_t(i), uint8_t(i * 2), uint8_t(i * 3)});
    return {
        {"TGA", &ImageLib::DecodeTGA, TgaBytes(6, 5, rgba)},
        {"PNG", &ImageLib::DecodePNG, PngBytes(interlaced)},
        {"GIF", &ImageLib::DecodeGIF, GifBytes(gif)},
        {"JPEG", &ImageLib::DecodeJPEG, JpegBytes(16, 16, rgb)},
    };
}

void ExpectNullOrWhole(const ImagePtr& image) {
    if (!image)
        return;
    EXPECT_GT(image->mWidth, 0);
    EXPECT_GT(image->mHeight, 0);
    // Touch every pixel, so a short allocation shows under the sanitizer.
    uint32_t sum = 0;
    for (std::size_t i = 0; i < image->PixelCount(); ++i)
        sum += image->GetBits()[i];
    (void)sum;
}

TEST(DamagedImageTest, EveryPrefixGivesNullOrAWholeImage) {
    for (const FormatRow& format : Formats()) {
        SCOPED_TRACE(format.name);
        ASSERT_TRUE(ImagePtr(format.decode(BytesOf(format.good), format.good.size(), ImageLib::kMaxImagePixels)));
        for (std::size_t length = 0; length < format.good.size(); ++length) {
            // A copy of exactly this length, so reading past it is caught.
            const std::vector<uint8_t> prefix(format.good.begin(), format.good.begin() + length);
            ExpectNullOrWhole(ImagePtr(format.decode(prefix.data(), prefix.size(), ImageLib::kMaxImagePixels)));
        }
    }
}

TEST(DamagedImageTest, ChangedHeaderBytesGiveNullOrAWholeImage) {
    const uint8_t replacements[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};
    for (const FormatRow& format : Formats()) {
        SCOPED_TRACE(format.name);
        const std::size_t span = std::min<std::size_t>(format.good.size(), 64);
        for (std::size_t at = 0; at < span; ++at) {
            for (uint8_t value : replacements) {
                std::vector<uint8_t> bytes(format.good.begin(), format.good.end());
                bytes[at] = value;
                ExpectNullOrWhole(ImagePtr(format.decode(bytes.data(), bytes.size(), ImageLib::kMaxImagePixels)));
            }
        }
    }
}

// A caller's bound on the pixels: an image of exactly that many decodes, one
// pixel fewer allowed and every reader refuses it.
TEST(DamagedImageTest, EveryReaderKeepsToThePixelsItIsAllowed) {
    for (const FormatRow& format : Formats()) {
        SCOPED_TRACE(format.name);
        const ImagePtr whole(format.decode(BytesOf(format.good), format.good.size(), ImageLib::kMaxImagePixels));
        ASSERT_TRUE(whole);
        const std::size_t pixels = whole->PixelCount();
        EXPECT_TRUE(ImagePtr(format.decode(BytesOf(format.good), format.good.size(), pixels)));
        EXPECT_FALSE(ImagePtr(format.decode(BytesOf(format.good), format.good.size(), pixels - 1)));
    }
}

TEST(DamagedImageTest, NullInputGivesNull) {
    for (const FormatRow& format : Formats()) {
        SCOPED_TRACE(format.name);
        EXPECT_FALSE(ImagePtr(format.decode(nullptr, 0, ImageLib::kMaxImagePixels)));
    }
}

} // namespace
} // namespace ZrTest
