/*
 * Checks the conversions between a four-channel colour and one packed 32-bit integer, along with
 * equality, the array constructor and the shared constants. Table rows hold packed values as
 * unsigned bit patterns, and Packed turns them into the signed int that the colour takes and
 * returns. The two directions are not exact inverses: a zero top byte unpacks as alpha 255, while
 * alpha 0 packs to a zero top byte, so a fully transparent colour does not survive a round trip.
 */
#include "NuzoAppFramework/geometry/Color.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/NuzoAppFramework/geometry/GeometryPrinters.h"

namespace Nuzo {
namespace {

// Packed values are written as their unsigned bit pattern for readability.
int Packed(std::uint32_t bits) { return static_cast<int>(bits); }

struct UnpackRow {
    std::string name;
    std::uint32_t packed;
    Color expected;
};

TEST(ColorTest, UnpacksAARRGGBBWithZeroAlphaMeaningOpaque) {
    const UnpackRow rows[] = {
        {"zero is opaque black", 0x00000000u, Color(0, 0, 0, 255)},
        {"top byte 0x80 with full red", 0x80FF0000u, Color(255, 0, 0, 128)},
        {"opaque FF 10 20 30", 0xFF102030u, Color(16, 32, 48, 255)},
        {"zero alpha with colour stays opaque", 0x00102030u, Color(16, 32, 48, 255)},
        {"alpha 1 is kept", 0x01000000u, Color(0, 0, 0, 1)},
        {"all bits set", 0xFFFFFFFFu, Color(255, 255, 255, 255)},
    };
    for (const UnpackRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Color(Packed(row.packed)), row.expected);
    }
}

struct PackRow {
    std::string name;
    Color color;
    std::uint32_t expected;
};

TEST(ColorTest, PacksToAARRGGBB) {
    const PackRow rows[] = {
        {"opaque 16 32 48 is negative", Color(16, 32, 48, 255), 0xFF102030u},
        {"transparent keeps a zero top byte", Color(1, 2, 3, 0), 0x00010203u},
        {"default is opaque black", Color(), 0xFF000000u},
        {"three-channel constructor is opaque", Color(0x12, 0x34, 0x56), 0xFF123456u},
    };
    for (const PackRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Alpha 255 sets the sign bit, so opaque colours pack to negative ints; Packed makes the
        // expected side signed too.
        EXPECT_EQ(row.color.ToInt(), Packed(row.expected));
    }
}

TEST(ColorTest, PackingIsNotMasked) {
    // Out-of-range channels spill into their neighbours rather than being
    // clipped: callers own the 0..255 range.
    EXPECT_EQ(Color(0, 0, 256, 0).ToInt(), 0x00000100);
    // Minus one has all 32 bits set, so the blue channel alone fills every byte although the other
    // three are 0.
    EXPECT_EQ(Color(0, 0, -1, 0).ToInt(), -1);
}

TEST(ColorTest, ConstructsFromRgbArrayAsOpaque) {
    const int rgb[] = {10, 20, 30};
    EXPECT_EQ(Color(rgb), Color(10, 20, 30, 255));
}

TEST(ColorTest, SharedConstants) {
    EXPECT_EQ(Color::Black, Color(0, 0, 0, 255));
    EXPECT_EQ(Color::White, Color(255, 255, 255, 255));
}

TEST(ColorTest, InequalitySeesEveryChannel) {
    // Each comparison below changes one channel by one, so an operator that skipped a channel
    // would fail on exactly one line.
    const Color base(10, 20, 30, 40);
    EXPECT_FALSE(base != Color(10, 20, 30, 40));
    EXPECT_TRUE(base != Color(11, 20, 30, 40));
    EXPECT_TRUE(base != Color(10, 21, 30, 40));
    EXPECT_TRUE(base != Color(10, 20, 31, 40));
    EXPECT_TRUE(base != Color(10, 20, 30, 41));
}

} // namespace
} // namespace Nuzo
