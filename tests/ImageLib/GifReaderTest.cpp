#include <gtest/gtest.h>

#include <random>

#include "ImageLib/ImageLib.h"
#include "tests/ImageLib/DecodedPixels.h"
#include "tests/ImageLib/ImageFileBuilders.h"

namespace ZrTest {
namespace {

ImagePtr Decode(const std::string& file) { return ImagePtr(ImageLib::DecodeGIF(BytesOf(file), file.size())); }

const std::vector<Rgb> kFourColours = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

uint32_t Opaque(const Rgb& c) { return Word(c.r, c.g, c.b, 255); }

GifSpec TwoByTwo() {
    GifSpec spec;
    spec.width = 2;
    spec.height = 2;
    spec.globalTable = kFourColours;
    spec.indices = {0, 1, 2, 3};
    return spec;
}

TEST(GifReaderTest, DecodesIndicesThroughTheGlobalTable) {
    const ImagePtr image = Decode(GifBytes(TwoByTwo()));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->mWidth, 2);
    EXPECT_EQ(image->mHeight, 2);
    EXPECT_EQ(PixelsOf(image.get()), (std::vector<uint32_t>{Opaque(kFourColours[0]), Opaque(kFourColours[1]),
                                                            Opaque(kFourColours[2]), Opaque(kFourColours[3])}));
}

TEST(GifReaderTest, TheLocalTableReplacesTheGlobalOne) {
    GifSpec spec = TwoByTwo();
    spec.localTable = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
    const ImagePtr image = Decode(GifBytes(spec));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetBits()[3], Word(10, 11, 12, 255));
}

TEST(GifReaderTest, TheTransparentIndexGivesTransparentBlack) {
    GifSpec spec = TwoByTwo();
    spec.indices = {3, 1, 3, 3};
    spec.transparentIndex = 3;
    const ImagePtr image = Decode(GifBytes(spec));
    ASSERT_TRUE(image);
    EXPECT_EQ(PixelsOf(image.get()), (std::vector<uint32_t>{0, Opaque(kFourColours[1]), 0, 0}));
}

TEST(GifReaderTest, Gif87aIsAccepted) {
    std::string file = GifBytes(TwoByTwo());
    file[4] = '7';
    EXPECT_TRUE(Decode(file));
}

// Each row holds its own row number as the colour index, so the rows show
// where each pass put them.
TEST(GifReaderTest, InterlacedRowsArriveInTheFourPasses) {
    struct Row {
        const char* name;
        int height;
    };
    const Row rows[] = {{"two rows", 2}, {"eight rows", 8}, {"eleven rows", 11}, {"three rows", 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GifSpec spec;
        spec.width = 3;
        spec.height = row.height;
        spec.interlaced = true;
        spec.minCodeSize = 4;
        for (int i = 0; i < 16; ++i)
            spec.globalTable.push_back({static_cast<uint8_t>(i), 0, 0});
        const int passes[4][2] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
        for (const auto& pass : passes)
            for (int y = pass[0]; y < row.height; y += pass[1])
                spec.indices.insert(spec.indices.end(), 3, static_cast<uint8_t>(y));
        const ImagePtr image = Decode(GifBytes(spec));
        ASSERT_TRUE(image);
        for (int y = 0; y < row.height; ++y)
            EXPECT_EQ(image->GetBits()[y * 3 + 2], Word(y, 0, 0, 255)) << "row " << y;
    }
}

// Enough varied pixels that the codes grow from 9 to 12 bits and the table
// fills and is cleared several times.
TEST(GifReaderTest, CodesGrowInWidthAndTheTableRestartsAfterAClearCode) {
    GifSpec spec;
    spec.width = 200;
    spec.height = 150;
    spec.minCodeSize = 8;
    for (int i = 0; i < 256; ++i)
        spec.globalTable.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7});
    std::mt19937 random(1234);
    for (int i = 0; i < spec.width * spec.height; ++i) {
        // Runs and repeats, so long strings are built as well as new ones.
        spec.indices.push_back(static_cast<uint8_t>(i % 7 == 0 ? random() % 256 : random() % 4));
    }
    const ImagePtr image = Decode(GifBytes(spec));
    ASSERT_TRUE(image);
    std::vector<uint32_t> expected;
    for (uint8_t index : spec.indices)
        expected.push_back(Opaque(spec.globalTable[index]));
    EXPECT_EQ(PixelsOf(image.get()), expected);
}

TEST(GifReaderTest, MissingAndShortColourTablesGiveTransparentBlack) {
    GifSpec noTable = TwoByTwo();
    noTable.globalTable.clear();
    const ImagePtr withoutTable = Decode(GifBytes(noTable));
    ASSERT_TRUE(withoutTable);
    EXPECT_EQ(PixelsOf(withoutTable.get()), std::vector<uint32_t>(4, 0));

    GifSpec beyondTable = TwoByTwo();
    beyondTable.minCodeSize = 3;
    beyondTable.indices = {0, 7, 5, 1};
    const ImagePtr beyond = Decode(GifBytes(beyondTable));
    ASSERT_TRUE(beyond);
    EXPECT_EQ(PixelsOf(beyond.get()), (std::vector<uint32_t>{Opaque(kFourColours[0]), 0, 0, Opaque(kFourColours[1])}));
}

TEST(GifReaderTest, DataThatEndsEarlyLeavesTheRestTransparent) {
    GifSpec spec = TwoByTwo();
    spec.width = 4;
    spec.height = 4;
    spec.indices = {1, 1, 1, 1, 2};
    const ImagePtr image = Decode(GifBytes(spec));
    ASSERT_TRUE(image);
    std::vector<uint32_t> expected(16, 0);
    for (int i = 0; i < 4; ++i)
        expected[i] = Opaque(kFourColours[1]);
    expected[4] = Opaque(kFourColours[2]);
    EXPECT_EQ(PixelsOf(image.get()), expected);
}

// Replaces the LZW data of a 2 by 2 image (a code size byte, sub-blocks).
std::string WithImageData(const std::string& data) {
    const std::string file = GifBytes(TwoByTwo());
    const std::string original = GifImageData(TwoByTwo().indices, 2);
    const std::size_t at = file.find(original);
    return file.substr(0, at) + data + ";";
}

TEST(GifReaderTest, BadCodesStopDecodingAndKeepWhatCameBefore) {
    struct Row {
        const char* name;
        std::string data;
        std::vector<uint32_t> pixels;
    };
    const uint32_t red = Opaque(kFourColours[0]);
    // Three-bit codes, least significant bit first: clear (4), then codes.
    const Row rows[] = {
        // clear, 0, then 7 (above the next free code 6): stop after one pixel
        {"code above the next free code", std::string("\x02\x02\xC4\x01\x00", 5), {red, 0, 0, 0}},
        // clear, 0, end code 5: stop
        {"end code", std::string("\x02\x02\x44\x01\x00", 5), {red, 0, 0, 0}},
        // clear, then 6 with nothing before it
        {"string code right after clear", std::string("\x02\x01\x34\x00", 4), {0, 0, 0, 0}},
        // the zero-length block comes before any code
        {"no data", std::string("\x02\x00", 2), {0, 0, 0, 0}},
        // a block of 5 bytes holding only clear and 0, then the file's last
        // byte, whose bits read as clear and end
        {"file ends inside a block", std::string("\x02\x05\x04", 3), {red, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ImagePtr image = Decode(WithImageData(row.data));
        ASSERT_TRUE(image);
        EXPECT_EQ(PixelsOf(image.get()), row.pixels);
    }
}

TEST(GifReaderTest, RefusesBadHeadersSizesAndCodeSizes) {
    struct Row {
        const char* name;
        std::string file;
    };
    auto patched = [](std::size_t at, std::initializer_list<char> bytes) {
        std::string file = GifBytes(TwoByTwo());
        file.replace(at, bytes.size(), bytes);
        return file;
    };
    // The image descriptor starts after the 6-byte signature, the 7-byte
    // screen descriptor and the 12-byte table; its width is at +5.
    const std::size_t descriptor = 6 + 7 + 12;
    const std::size_t codeSize = descriptor + 10;
    const std::string file = GifBytes(TwoByTwo());
    const Row rows[] = {
        {"wrong signature", patched(0, {'G', 'I', 'F', '8', '8'})},
        {"not a GIF", "\x89PNG\r\n\x1A\n and more"},
        {"empty", ""},
        {"signature only", file.substr(0, 6)},
        {"trailer before the image", file.substr(0, descriptor) + ";"},
        {"end of file before the image", file.substr(0, descriptor)},
        {"descriptor cut short", file.substr(0, descriptor + 6)},
        {"zero width", patched(descriptor + 5, {0, 0})},
        {"zero height", patched(descriptor + 7, {0, 0})},
        // Read signed, 0x8000 and above would be negative sizes.
        {"width 0xFFFF", patched(descriptor + 5, {'\xFF', '\xFF'})},
        {"height 0x8000", patched(descriptor + 7, {0, '\x80'})},
        {"global table cut short", file.substr(0, 6 + 7 + 5)},
        {"code size 0", patched(codeSize, {0})},
        {"code size 1", patched(codeSize, {1})},
        {"code size 9", patched(codeSize, {9})},
        {"code size 12", patched(codeSize, {12})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(Decode(row.file));
    }
}

} // namespace
} // namespace ZrTest
