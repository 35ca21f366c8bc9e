// Friends' pictures are outside bytes: only small pictures with honest
// headers are decoded.
#include "source/online/results/FriendPicture.h"

#include "ImageLib/ImageLib.h"

#include "tests/source/online/results/TestPicture.h"

#include <gtest/gtest.h>

using namespace Nuzo;

namespace {

// Tests the picture decoder with one valid PNG and with damaged or misleading variants, and the
// size probe with a hand-made JPEG header. This helper takes its picture by value and overwrites
// the size fields, leaving the shared sample as it was.
std::string WithSize(std::string png, uint32_t width, uint32_t height) {
    // A PNG header stores width at byte 16 and height at byte 20, high byte first: 0x7FFFFFF0 is
    // written as 7F FF FF F0.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    return png;
}

} // namespace

TEST(FriendPicture, OnlySmallHonestPicturesDecode) {
    // The unchanged sample has to decode, or the refusals below would prove nothing.
    auto good = DecodeFriendPicture(ZrTest::kOnePixelPng);
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->mWidth, 1);
    EXPECT_EQ(good->mHeight, 1);

    // The cut PNG keeps its whole size field, which ends at byte 24, but lacks image data.
    // Literals holding zero bytes need an explicit length, or they would end at the first zero.
    struct Case {
        const char* what;
        std::string bytes;
    } refused[] = {
        {"huge header", WithSize(ZrTest::kOnePixelPng, 0x7FFFFFF0, 0x7FFFFFF0)},
        {"header past the side limit", WithSize(ZrTest::kOnePixelPng, kMaxPictureSide + 1, 4)},
        {"zero width", WithSize(ZrTest::kOnePixelPng, 0, 1)},
        {"garbage", "this is not a picture at all"},
        {"empty", ""},
        {"cut PNG", ZrTest::kOnePixelPng.substr(0, 30)},
        {"over the byte limit", ZrTest::kOnePixelPng + std::string(kMaxPictureBytes, '\0')},
        {"GIF header claiming 65535 x 65535", std::string("GIF89a\xff\xff\xff\xff", 10) + std::string(20, '\0')},
        {"JPEG without a frame", std::string("\xff\xd8\xff\xe0\x00\x04\x00\x00", 8)},
    };
    for (const Case& c : refused) EXPECT_EQ(DecodeFriendPicture(c.bytes), nullptr) << c.what;
}

TEST(FriendPicture, JpegFrameSizeIsFoundPastOtherSegments) {
    // The first segment's length of 4 counts its own two bytes, so the probe steps over it to the
    // frame at FF C0. There height comes before width: 00 30, then 00 40, or 64 wide and 48 high.
    std::string jpeg("\xff\xd8\xff\xe0\x00\x04\x00\x00\xff\xc0\x00\x11\x08\x00\x30\x00\x40", 17);
    std::optional<PictureSize> size = ProbePictureSize(jpeg);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 0x40);
    EXPECT_EQ(size->height, 0x30);
}
