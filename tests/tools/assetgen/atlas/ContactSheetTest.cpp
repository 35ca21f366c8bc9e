/*
 * Runs WriteContactSheet in a temporary folder, once with a usable path, where the picture is
 * decoded again and measured, and once with a path below a regular file, where the call must
 * return false and name that path in its error.
 */
#include "tools/assetgen/atlas/ContactSheet.h"

#include <gtest/gtest.h>

#include <memory>

#include "ImageLib/ImageLib.h"
#include "tests/support/TempDir.h"

namespace AssetGen {
namespace {

TEST(ContactSheetTest, ShowsAllSixSheetsOnOnePicture) {
    ZrTest::TempDir dir;
    std::string error;
    ASSERT_TRUE(WriteContactSheet(dir / "contact.png", error)) << error;
    std::unique_ptr<ImageLib::Image> image(ImageLib::GetPNGImage(dir / "contact.png"));
    ASSERT_NE(image, nullptr);
    // Two columns and three rows of 1024-pixel sheets with their captions.
    EXPECT_GT(image->mWidth, 2 * 1024);
    // Strictly more than 3072, because the captions need room as well.
    EXPECT_GT(image->mHeight, 3 * 1024);
}

TEST(ContactSheetTest, AnUnwritablePathFailsWithAnErrorNamingIt) {
    ZrTest::TempDir dir;
    dir.WriteFile("taken", "a file where a folder is needed");
    std::string error;
    EXPECT_FALSE(WriteContactSheet(dir / "taken/contact.png", error));
    EXPECT_NE(error.find(dir / "taken/contact.png"), std::string::npos) << error;
}

} // namespace
} // namespace AssetGen
