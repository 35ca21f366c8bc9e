// The hub in the whole program run by the headless shell: the one-minute
// button's way in, PLAY without a network, the offline game and the way back
// (all through scripted touches), and the hub's look in both orientations
// with a week of friends, held by reference screenshots and probe pixels;
// the players' names on the statistics panel's chart card.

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


// Whether the white letters in the box stand whole on the blue band: above
// the topmost white pixel of each column, past the letter's softened edge
// (white blended into the blue), lies the band, not the card's cream or
// anything the view cuts off. False too when the box holds no letter.
bool LettersStandOnTheBand(const Nuzo::CapturedFrame& frame, int left, int right, int top, int bottom) {
    auto band = [&](int x, int y) {
        const uint8_t* p = frame.PixelAt(x, y);
        return p[2] > p[0] + 120;
    };
    auto softEdge = [&](int x, int y) {
        const uint8_t* p = frame.PixelAt(x, y);
        return p[2] >= p[0] && !band(x, y);
    };
    int columns = 0;
    for (int x = left; x < right; ++x) {
        for (int y = top; y < bottom; ++y) {
            const uint8_t* p = frame.PixelAt(x, y);
            if (p[0] < 240 || p[1] < 240 || p[2] < 240) continue;
            while (y > top && softEdge(x, y - 1)) --y;
            if (y == top || !band(x, y - 1)) return false;
            ++columns;
            break;
        }
    }
    return columns > 0;
}

// A quick swipe left over the statistics cards, from the step on: they run
// on to the chart card.
std::string SwipeToTheChart(int step) {
    std::string steps;
    for (int i = 0; i < 4; ++i) {
        const char* phase = i == 0 ? " touch began " : i == 3 ? " touch ended " : " touch moved ";
        steps += std::to_string(step + 2 * i) + phase + std::to_string(280 - 50 * i) + " 250\n";
    }
    return steps;
}

TEST_F(HubShellTest, TheChartCardsShowThePlayersNamesWhole) {
    const auto service = [] {
        ZrTest::HubTestService* made = NewService(true);
        // The player second of the week, every friend called Ada.
        for (int row : {0, 2, 3, 4}) made->scrapbooks[row] = Nuzo::TurboScrapbook{{}, {412345}, L"Ada"};
        made->scrapbooks[1] = Nuzo::TurboScrapbook{{}, {234567}, L"Robin"};
        return made;
    };
    // TURBO; the player's own row and the chart card; turned to landscape;
    // upright again, BACK, a friend's row and the chart card again.
    ASSERT_TRUE(Run("150 touch began 160 384\n152 touch ended 160 384\n"
                    "290 touch began 160 125\n292 touch ended 160 125\n" +
                        SwipeToTheChart(400) +
                        "500 shot own_chart.png\n510 orientation 3\n700 shot own_chart_turned.png\n"
                        "710 orientation 1\n900 touch began 160 300\n902 touch ended 160 300\n"
                        "1100 touch began 160 81\n1102 touch ended 160 81\n" +
                        SwipeToTheChart(1200) + "1300 shot friend_chart.png\n1310 end\n",
                    service));
    struct Name {
        const char* shot;
        int left, right; // the name's columns on the screen
    };
    for (const Name& name : {Name{"own_chart.png", 120, 200}, Name{"own_chart_turned.png", 120, 200},
                             Name{"friend_chart.png", 80, 140}, Name{"friend_chart.png", 180, 240}}) {
        SCOPED_TRACE(std::string(name.shot) + " from x " + std::to_string(name.left));
        // The card scroller's view starts at y 118; the band holds the names.
        EXPECT_TRUE(LettersStandOnTheBand(Shot(name.shot), name.left, name.right, 119, 150));
    }
}

} // namespace
