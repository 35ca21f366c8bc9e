// Friends' pictures are made for the rows drawn, a few at a time, on a real
// GL context: the one drawn longest ago is given up first, one whose user's
// picture changed is made anew, and bytes that are no picture give none.
#include "source/online/results/Leaderboard.h"

#include "tests/platform/egl/EglPlatformFixture.h"
#include "tests/source/online/results/TestPicture.h"

using namespace Nuzo;

namespace {

using LeaderboardPicturesTest = EglPlatformFixture;

// Asked without bytes, a held picture still comes back; one not held is
// none.
bool Holds(LeaderboardPictures& pictures, uint64_t uid) { return pictures.Picture(uid, std::nullopt) != nullptr; }

TEST_F(LeaderboardPicturesTest, AFewAreHeldAndTheOneDrawnLongestAgoGoesFirst) {
    constexpr uint64_t kHeld = LeaderboardPictures::kHeld;
    LeaderboardPictures pictures;
    const std::optional<Bytes> png = ZrTest::kOnePixelPng;
    std::vector<Image*> made;
    for (uint64_t uid = 1; uid <= kHeld; ++uid) made.push_back(pictures.Picture(uid, png));
    for (Image* picture : made) ASSERT_NE(picture, nullptr);
    EXPECT_EQ(pictures.Picture(1, png), made[0]) << "a held picture is not made again";

    // A new row drawn: the one drawn longest ago (2, as 1 was drawn again)
    // is given up.
    EXPECT_NE(pictures.Picture(kHeld + 1, png), nullptr);
    EXPECT_EQ(pictures.Held(), kHeld);
    EXPECT_FALSE(Holds(pictures, 2));
    EXPECT_TRUE(Holds(pictures, 1));
    EXPECT_TRUE(Holds(pictures, 3));

    // A user whose picture changed is made anew at the next draw.
    pictures.Forget(3);
    EXPECT_FALSE(Holds(pictures, 3));
    // Bytes that are no picture give none, and are not decoded again while held.
    EXPECT_EQ(pictures.Picture(50, std::optional<Bytes>("<html>")), nullptr);
    EXPECT_EQ(pictures.Held(), kHeld);
    pictures.Clear();
    EXPECT_EQ(pictures.Held(), 0u);
}

// The local player's picture is held by the TURBO button across frames:
// however many other rows are drawn, it is never the one given up.
TEST_F(LeaderboardPicturesTest, ThePictureKeptAlwaysOutlivesEveryOtherRow) {
    LeaderboardPictures pictures;
    const std::optional<Bytes> png = ZrTest::kOnePixelPng;
    pictures.KeepAlways(7);
    Image* kept = pictures.Picture(7, png);
    ASSERT_NE(kept, nullptr);
    for (uint64_t uid = 100; uid < 100 + 3 * LeaderboardPictures::kHeld; ++uid) pictures.Picture(uid, png);
    EXPECT_EQ(pictures.Held(), LeaderboardPictures::kHeld);
    EXPECT_EQ(pictures.Picture(7, std::nullopt), kept);
}

} // namespace
