/*
 * Checks ImageLib's TGA decoder with small files built in memory, so each test knows the header
 * fields and pixel bytes it feeds in. DecodedTga hands such bytes to the decoder and holds the
 * result; an accepted file is compared pixel by pixel as 32-bit words, a refused one must give a
 * null image. The last test goes through GetTGAImage instead, with paths in a temporary folder.
 */
#include <gtest/gtest.h>

#include "ImageLib/ImageLib.h"
#include "tests/ImageLib/DecodedPixels.h"
#include "tests/ImageLib/ImageFileBuilders.h"
#include "tests/support/TempDir.h"

namespace ZrTest {
namespace {

ImagePtr DecodedTga(const std::string& file) { return ImagePtr(ImageLib::DecodeTGA(BytesOf(file), file.size())); }

TEST(TgaReaderTest, KeepsTheFileByteOrderTopRowFirst) {
    const ImagePtr image = DecodedTga(TgaBytes(2, 2, {10, 20, 30, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->mWidth, 2);
    EXPECT_EQ(image->mHeight, 2);
    // Blue in the low byte, unlike a PNG of the same colour.
    EXPECT_EQ(PixelsOf(image.get()),
              (std::vector<uint32_t>{Word(10, 20, 30, 255), Word(1, 2, 3, 4), Word(5, 6, 7, 8), Word(9, 10, 11, 12)}));
}

TEST(TgaReaderTest, IgnoresBytesAfterThePixels) {
    std::string file = TgaBytes(1, 1, {1, 2, 3, 4});
    file += "TRUEVISION-XFILE.";
    const ImagePtr image = DecodedTga(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(PixelsOf(image.get()), std::vector<uint32_t>{Word(1, 2, 3, 4)});
}

struct RefusedTga {
    const char* name;
    std::string file;
};

TEST(TgaReaderTest, RefusesOtherLayoutsAndBadSizes) {
    // Sixteen bytes are exactly a 2 x 2 image at 4 bytes a pixel, so the rows that change only the
    // bit depth or the descriptor cannot be refused for missing pixels. The truncated file keeps
    // 15 of them.
    const std::vector<uint8_t> fourPixels(16, 0x7F);
    std::string truncated = TgaBytes(2, 2, fourPixels);
    truncated.pop_back();
    const RefusedTga rows[] = {
        {"24-bit pixels", TgaBytes(2, 2, fourPixels, 24)},
        {"bottom-left origin", TgaBytes(2, 2, fourPixels, 32, 0x08)},
        {"no alpha bits in descriptor", TgaBytes(2, 2, fourPixels, 32, 0x20)},
        {"one pixel byte short", truncated},
        {"header only", TgaBytes(2, 2, {})},
        {"short header", TgaBytes(2, 2, {}).substr(0, 17)},
        {"empty", ""},
        {"zero width", TgaBytes(0, 2, fourPixels)},
        {"zero height", TgaBytes(2, 0, fourPixels)},
        // 65535 x 65535 x 4 overflows 32-bit arithmetic; it must not allocate.
        {"huge sides", TgaBytes(65535, 65535, fourPixels)},
        {"above the side limit", TgaBytes(ImageLib::kMaxImageSide + 1, 1, fourPixels)},
    };
    for (const RefusedTga& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(DecodedTga(row.file));
    }
}

TEST(TgaReaderTest, ReadsFilesAndGivesNullForMissingOnes) {
    TempDir dir;
    dir.WriteFile("gem.tga", TgaBytes(1, 1, {1, 2, 3, 4}));
    const ImagePtr image(ImageLib::GetTGAImage(dir / "gem.tga"));
    ASSERT_TRUE(image);
    EXPECT_EQ(PixelsOf(image.get()), std::vector<uint32_t>{Word(1, 2, 3, 4)});
    EXPECT_FALSE(ImagePtr(ImageLib::GetTGAImage(dir / "missing.tga")));
    // On POSIX systems opening a folder for reading can succeed and only the read fail, so a null
    // here may take more than a check of the open call.
    EXPECT_FALSE(ImagePtr(ImageLib::GetTGAImage(dir.Path()))) << "a folder is not an image";
}

} // namespace
} // namespace ZrTest
