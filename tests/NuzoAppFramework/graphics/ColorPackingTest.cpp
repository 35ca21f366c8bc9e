/*
 * Checks how colours become premultiplied 32-bit values with alpha in the top byte, then blue,
 * green and red. The two entry points differ on alpha 0: a colour object becomes all zero, while a
 * packed ARGB value counts as opaque.
 */
#include "NuzoAppFramework/graphics/ColorPacking.h"

#include <gtest/gtest.h>

namespace Nuzo {
namespace {

TEST(ColorPackingTest, ColoursArePremultipliedWithRedInTheLowestByte) {
    // In the last row alpha 51 is a fifth of 255, so 10, 20, 30 become 2, 4, 6 and pack as
    // 0x33060402.
    struct Row {
        const char* name;
        Color colour;
        uint32_t packed;
    } const rows[] = {
        {"opaque white", Color(255, 255, 255, 255), 0xFFFFFFFF},
        {"opaque red", Color(255, 0, 0), 0xFF0000FF},
        {"half red rounds down", Color(255, 0, 0, 128), 0x80000080},
        {"transparent is all zero", Color(200, 100, 50, 0), 0x00000000},
        {"each channel scaled", Color(10, 20, 30, 51), 0x33060402},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PremultipliedColor(row.colour), row.packed);
    }
}

TEST(ColorPackingTest, PackedVertexColoursCountATopByteOfZeroAsOpaque) {
    struct Row {
        const char* name;
        uint32_t argb;
        uint32_t packed;
    } const rows[] = {
        {"top byte 0 is opaque", 0x00FF0000, 0xFF0000FF},
        {"opaque blue", 0xFF0000FF, 0xFFFF0000},
        {"half green", 0x8000FF00, 0x80008000},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PremultipliedPacked(row.argb), row.packed);
    }
}

} // namespace
} // namespace Nuzo
