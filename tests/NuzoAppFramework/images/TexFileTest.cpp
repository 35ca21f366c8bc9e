/*
 * Writes .tex files byte by byte and checks what ReadTexFile accepts, returns and prints. A file
 * passes only if its length is exactly the header plus the pixels that its sides and format call
 * for. TexHeader and TexFileBytes take every field and the data size separately, so a test can
 * make them disagree.
 */
#include "NuzoAppFramework/images/TexFile.h"

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace Nuzo {
namespace {

std::string TexHeader(uint16_t magic, uint16_t width, uint16_t height, uint16_t format) {
    std::string out;
    // Each field goes out low byte first, so 0x0A76 becomes the bytes 0x76, 0x0A.
    for (uint16_t field : {magic, width, height, format}) {
        out += static_cast<char>(field & 0xFF);
        out += static_cast<char>(field >> 8);
    }
    return out;
}

std::string TexFileBytes(uint16_t width, uint16_t height, uint16_t format, std::size_t dataSize) {
    std::string out = TexHeader(kTexMagic, width, height, format);
    for (std::size_t i = 0; i < dataSize; ++i)
        out += static_cast<char>(i * 13);
    return out;
}

struct TexRow {
    const char* name;
    std::string file;
    bool accepted;
    const char* printed; // what the reader prints
};

// A 2 by 2 file of format 2 must be exactly 16 bytes long.
TEST(TexFileTest, AcceptsOnlyTheExactSize) {
    // A bad magic, a zero side, or a file with no data after its header is refused silently; a
    // wrong size or format is reported. The last row's data fits its sides exactly, so only the
    // side limit can refuse it.
    const TexRow rows[] = {
        {"exact RGBA4444", TexFileBytes(2, 2, 2, 8), true, ""},
        {"exact RGBA8888", TexFileBytes(2, 2, 1, 16), true, ""},
        {"exact RGBA5551", TexFileBytes(3, 1, 3, 6), true, ""},
        {"exact RGB565", TexFileBytes(1, 3, 4, 6), true, ""},
        {"one byte short", TexFileBytes(2, 2, 2, 7), false, "LoadTexImage - invalid file shown.tex\n"},
        {"one byte long", TexFileBytes(2, 2, 2, 9), false, "LoadTexImage - invalid file shown.tex\n"},
        {"format 7", TexFileBytes(2, 2, 7, 8), false,
         "Unsupported pixel format!\nLoadTexImage - invalid file shown.tex\n"},
        {"format 0", TexFileBytes(2, 2, 0, 8), false,
         "Unsupported pixel format!\nLoadTexImage - invalid file shown.tex\n"},
        {"wrong magic", TexHeader(0x0A76, 2, 2, 2) + std::string(8, 'x'), false, ""},
        {"zero width", TexFileBytes(0, 2, 2, 8), false, ""},
        {"zero height", TexFileBytes(2, 0, 2, 8), false, ""},
        {"header only", TexFileBytes(2, 2, 2, 0), false, ""},
        {"short header", TexFileBytes(2, 2, 2, 0).substr(0, 5), false, ""},
        // 65535 x 65535 x 4 bytes overflow 32-bit arithmetic.
        {"huge sides", TexFileBytes(65535, 65535, 1, 4), false, "LoadTexImage - invalid file shown.tex\n"},
        {"side above the limit", TexFileBytes(kMaxTexSide + 1, 1, 4, (kMaxTexSide + 1) * 2), false,
         "LoadTexImage - invalid file shown.tex\n"},
    };
    for (const TexRow& row : rows) {
        SCOPED_TRACE(row.name);
        ZrTest::TempDir dir;
        dir.WriteFile("gem.tex", row.file);
        testing::internal::CaptureStdout();
        // The second argument is the name for messages. It differs from the file read, so the
        // output shows which of the two is printed.
        const std::optional<TexPixels> tex = ReadTexFile(dir / "gem.tex", "shown.tex");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), row.printed);
        // Must stop the test on a mismatch before the data is compared.
        ASSERT_EQ(tex.has_value(), row.accepted);
        if (tex) {
            EXPECT_EQ(tex->data.size(), row.file.size() - kTexHeaderSize);
            EXPECT_EQ(std::string(tex->data.begin(), tex->data.end()), row.file.substr(kTexHeaderSize));
        }
    }
}

TEST(TexFileTest, ReadsTheHeaderFields) {
    ZrTest::TempDir dir;
    // 3 * 5 pixels of 2 bytes make the 30 bytes. The sides differ so that swapped fields would
    // show.
    dir.WriteFile("gem.tex", TexFileBytes(3, 5, 4, 30));
    const std::optional<TexPixels> tex = ReadTexFile(dir / "gem.tex", "gem");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->layout.format, PIXEL_FORMAT_RGB565);
    EXPECT_EQ(tex->layout.width, 3);
    EXPECT_EQ(tex->layout.height, 5);
}

TEST(TexFileTest, MissingFilesAndFoldersGiveNothing) {
    ZrTest::TempDir dir;
    EXPECT_FALSE(ReadTexFile(dir / "missing.tex", "missing"));
    // A folder's path exists but holds no file data, and must give nothing just like a missing
    // file.
    EXPECT_FALSE(ReadTexFile(dir.Path(), "folder"));
}

} // namespace
} // namespace Nuzo
