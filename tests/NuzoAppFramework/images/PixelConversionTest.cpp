/*
 * Runs ConvertPixelsInPlace over a few known pixels and compares the buffer afterwards. Pixels
 * lays the colours out as 32-bit words, the conversion packs them at the front of the same buffer,
 * and PackedValues reads the 16-bit results back. The format is passed by reference and holds the
 * format really made after a successful call.
 */
#include "NuzoAppFramework/images/PixelConversion.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace Nuzo {
namespace {

// Words whose bytes in memory are red, green, blue, alpha.
std::vector<uint32_t> Pixels(std::initializer_list<std::array<uint8_t, 4>> rgba) {
    std::vector<uint32_t> words;
    for (const auto& p : rgba) {
        // Copying the bytes keeps red first in memory whatever the machine's byte order, which
        // shifting them into a word would not.
        uint32_t word;
        std::memcpy(&word, p.data(), 4);
        words.push_back(word);
    }
    return words;
}

std::vector<uint16_t> PackedValues(const std::vector<uint32_t>& words, std::size_t count) {
    std::vector<uint16_t> values(count);
    // Three packed values fill only the first 6 of the 12 bytes; count * 2 must not exceed the
    // size of the words.
    std::memcpy(values.data(), words.data(), count * 2);
    return values;
}

struct ConversionRow {
    const char* name;
    PixelFormat format;
    std::vector<uint16_t> expected; // white, half-transparent red, a mixed pixel
};

TEST(PixelConversionTest, PacksEachSixteenBitFormat) {
    // Channels keep their top bits. The mixed pixel in RGBA5551 is 0x1A >> 3 = 3, 0x3B >> 3 = 7,
    // 0x5C >> 3 = 11 and alpha 0x7D >> 7 = 0, which gives 0x1800 + 0x1C0 + 0x16 = 0x19D6.
    const ConversionRow rows[] = {
        {"RGBA4444", PIXEL_FORMAT_RGBA4444, {0xFFFF, 0x8008, 0x1357}},
        {"RGBA5551", PIXEL_FORMAT_RGBA5551, {0xFFFF, 0x8001, 0x19D6}},
        {"RGB565", PIXEL_FORMAT_RGB565, {0xFFFF, 0x8000, 0x19CB}},
    };
    for (const ConversionRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<uint32_t> words = Pixels({{255, 255, 255, 255}, {128, 0, 0, 128}, {0x1A, 0x3B, 0x5C, 0x7D}});
        PixelFormat format = row.format;
        ASSERT_TRUE(ConvertPixelsInPlace(words.data(), words.size(), format));
        EXPECT_EQ(format, row.format);
        EXPECT_EQ(PackedValues(words, 3), row.expected);
    }
}

TEST(PixelConversionTest, ThirtyTwoBitFormatsKeepThePixels) {
    for (PixelFormat asked : {PIXEL_FORMAT_UNSPECIFIED, PIXEL_FORMAT_RGBA8888}) {
        SCOPED_TRACE(asked);
        const std::vector<uint32_t> original = Pixels({{1, 2, 3, 4}, {5, 6, 7, 8}});
        std::vector<uint32_t> words = original;
        PixelFormat format = asked;
        ASSERT_TRUE(ConvertPixelsInPlace(words.data(), words.size(), format));
        // An unspecified format must come back as the real one.
        EXPECT_EQ(format, PIXEL_FORMAT_RGBA8888);
        EXPECT_EQ(words, original);
    }
}

TEST(PixelConversionTest, RefusesUnknownFormatsWithoutTouchingThePixels) {
    for (int value : {-1, 5, 7}) {
        SCOPED_TRACE(value);
        const std::vector<uint32_t> original = Pixels({{1, 2, 3, 4}});
        std::vector<uint32_t> words = original;
        PixelFormat format = static_cast<PixelFormat>(value);
        EXPECT_FALSE(ConvertPixelsInPlace(words.data(), words.size(), format));
        EXPECT_EQ(words, original);
    }
}

} // namespace
} // namespace Nuzo
