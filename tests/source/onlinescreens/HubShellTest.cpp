// The hub in the whole program run by the headless shell: the one-minute
// button's way in, PLAY without a network, the offline game and the way back
// (all through scripted touches), and the hub's look in both orientations
// with a week of friends, held by reference screenshots and probe pixels.

#include "tests/source/onlinescreens/OnlineShellFixture.h"

namespace {

using Nuzo::ZorORAre;

ZrTest::HubTestService* NewService(bool fakeWeek) {
    auto* service = new ZrTest::HubTestService();
    if (!fakeWeek) return service;
    ZrTest::FillFakeWeek(*service);
    service->tournamentStart = 1700000000;  // 14 November 2023
    return service;
}

class HubShellTest : public ZrTest::OnlineShellFixture {};

TEST_F(HubShellTest, OfflineTheHubPlaysAGameAndTakesThePlayerBack) {
    // TURBO, PLAY, the no-network sheet's PLAY OFFLINE, a whole game.
    ASSERT_TRUE(Run("150 touch began 160 384\n152 touch ended 160 384\n"
                    "290 shot hub_offline.png\n"
                    "300 touch began 145 409\n302 touch ended 145 409\n"
                    "390 shot no_network.png\n"
                    "400 touch began 160 289\n402 touch ended 160 289\n"
                    "8100 end\n",
                    [] { return NewService(false); }));
    EXPECT_EQ(mEndState, Nuzo::kStateHubAfterGame) << "the finished game led back to the hub";
    Nuzo::CapturedFrame hub = Shot("hub_offline.png");
    // The player's own row alone, under the strip, on the darkened list.
    EXPECT_GT(Brightness(hub, 250, 110), Brightness(hub, 250, 220) + 100) << "the row over the dark area";
    EXPECT_EQ(Golden(hub, "hub_offline.png"), "");
    Nuzo::CapturedFrame sheet = Shot("no_network.png");
    EXPECT_EQ(Golden(sheet, "no_network.png"), "");
}

TEST_F(HubShellTest, AWeekOfFriendsInBothOrientations) {
    ASSERT_TRUE(Run("150 touch began 160 384\n152 touch ended 160 384\n290 shot hub_portrait.png\n300 end\n",
                    [] { return NewService(true); }));
    ASSERT_TRUE(Run(
        "150 touch began 358 210\n152 touch ended 358 210\n290 shot hub_landscape.png\n300 end\n",
        [] { return NewService(true); }, 3));
    for (const char* name : {"hub_portrait.png", "hub_landscape.png"}) {
        Nuzo::CapturedFrame frame = Shot(name);
        EXPECT_EQ(Golden(frame, name), "") << name;
    }
    // The player's row (second of the week) stands out from its neighbours'
    // rows, and the strip is above the list.
    Nuzo::CapturedFrame portrait = Shot("hub_portrait.png");
    EXPECT_GT(Brightness(portrait, 50, 120), 0);
    const uint8_t* player = portrait.PixelAt(250, 125);
    const uint8_t* friendRow = portrait.PixelAt(250, 185);
    EXPECT_GT(player[2], player[1] + 40) << "the player's row";
    EXPECT_LT(std::abs(friendRow[2] - friendRow[1]), 30) << "a friend's grey row";
}

} // namespace
