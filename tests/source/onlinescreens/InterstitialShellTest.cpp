// The first-entry notices and the one-minute options as a player sees them,
// run by the headless shell through scripted touches: the coin bonus with its
// coin line, the update notice with OK above CANCEL, the options from the
// hub, and (developer builds) the server sheet that four fingers open there.

#include "tests/source/interface/TextContrast.h"
#include "tests/source/onlinescreens/InterstitialTestService.h"
#include "tests/source/onlinescreens/OnlineShellFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using ZrTest::kLegibleContrast;
using ZrTest::WhiteTextContrast;

// The rows of the body text on the portrait screens.
constexpr int kAwardTextTop = 180, kAwardTextBottom = 194;
constexpr int kNoticeTextTop = 168, kNoticeTextBottom = 210;
constexpr int kRewardTextTop = 232, kRewardTextBottom = 260;

class InterstitialShellTest : public ZrTest::OnlineShellFixture {
protected:
    // Pixels of the 25-pixel square at (x, y) whose channel (1 green, 2
    // blue) clearly leads the other two: a check mark, a medal's ribbon.
    static int PixelsLedBy(int channel, const Nuzo::CapturedFrame& frame, int x, int y, int lead = 60) {
        int count = 0;
        for (int dy = 0; dy < 25; ++dy)
            for (int dx = 0; dx < 25; ++dx) {
                const uint8_t* p = frame.PixelAt(x + dx, y + dy);
                const int others = channel == 1 ? std::max(p[0], p[2]) : std::max(p[0], p[1]);
                if (p[channel] > others + lead) ++count;
            }
        return count;
    }
};

// A tap on the main menu's TURBO button, then the rest of the script.
std::string AfterTurbo(const char* rest) {
    std::string script = "150 touch began 160 384\n152 touch ended 160 384\n";
    script.append(rest);
    return script;
}

TEST_F(InterstitialShellTest, CoinBonusThenTheHubsOptionsAndTheServerSheet) {
    // The coin bonus, its OK at the bottom, the hub's info button, four fingers.
    ASSERT_TRUE(Run(AfterTurbo("290 shot coin_award.png\n"
                        "300 touch began 160 462\n302 touch ended 160 462\n"
                        "450 touch began 280 455\n452 touch ended 280 455\n"
                        "560 shot options_hub.png\n"
                        "600 four-finger\n"
                        "680 shot server_sheet.png\n700 end\n"),
                    [] {
                        auto* service = new ZrTest::InterstitialTestService();
                        service->coinAward = true;
                        service->award = 1500;
                        service->awardMessage = L"Thanks for playing every day this week!";
                        return service;
                    }));
    Nuzo::CapturedFrame award = Shot("coin_award.png");
    EXPECT_EQ(Golden(award, "coin_award.png"), "");
    EXPECT_GE(WhiteTextContrast(award, kAwardTextTop, kAwardTextBottom), kLegibleContrast) << "the award's message";
    EXPECT_GT(Brightness(award, 160, 449), Brightness(award, 160, 387) + 150) << "OK alone at the bottom";
    const uint8_t* coin = award.PixelAt(160, 250);
    EXPECT_GT(coin[0], coin[2] + 60) << "the gold of the coin tray";
    Nuzo::CapturedFrame options = Shot("options_hub.png");
    EXPECT_EQ(Golden(options, "options_hub.png"), "");
    EXPECT_GT(PixelsLedBy(1, options, 280, 190), 10) << "Auto Hint is on: its green mark";
    EXPECT_EQ(PixelsLedBy(1, options, 280, 230), 0) << "Boost Auto-Renew is off: no mark";
#if ZR_SERVER_SELECT
    Nuzo::CapturedFrame sheet = Shot("server_sheet.png");
    EXPECT_EQ(Golden(sheet, "server_sheet.png"), "");
    EXPECT_LT(Brightness(sheet, 260, 117), 60) << "the AppKey field's black background";
    EXPECT_GT(Brightness(sheet, 140, 117), Brightness(sheet, 260, 117) + 300) << "the key's white text";
#endif
}

TEST_F(InterstitialShellTest, TheUpdateNoticeOffersOkAndCancel) {
    ASSERT_TRUE(Run(AfterTurbo("290 shot update_notice.png\n300 end\n"), [] {
        auto* service = new ZrTest::InterstitialTestService();
        service->clientUpdate = true;
        return service;
    }));
    EXPECT_EQ(mEndState, Nuzo::kStateClientUpdate);
    Nuzo::CapturedFrame notice = Shot("update_notice.png");
    EXPECT_EQ(Golden(notice, "update_notice.png"), "");
    EXPECT_GE(WhiteTextContrast(notice, kNoticeTextTop, kNoticeTextBottom), kLegibleContrast) << "the notice's message";
    EXPECT_GT(Brightness(notice, 160, 375), 450) << "OK above";
    EXPECT_GT(Brightness(notice, 160, 437), 450) << "CANCEL at the bottom";
}

TEST_F(InterstitialShellTest, AFreshMedalAfterAnOnlineGame) {
    // TURBO into the synchronised hub, PLAY, a whole untouched game.
    ASSERT_TRUE(Run(AfterTurbo("300 touch began 145 409\n302 touch ended 145 409\n"
                               "8050 shot reward.png\n8100 end\n"),
                    [] {
                        auto* service = new ZrTest::InterstitialTestService();
                        service->connected = service->reachable = true;
                        service->status = Nuzo::FB_SYNCHRONIZED;
                        service->freshMedal = true;
                        service->lastMedal = 3;
                        return service;
                    }));
    EXPECT_EQ(mEndState, Nuzo::kStateMedal);
    Nuzo::CapturedFrame reward = Shot("reward.png");
    EXPECT_EQ(Golden(reward, "reward.png"), "");
    EXPECT_GE(WhiteTextContrast(reward, kRewardTextTop, kRewardTextBottom), kLegibleContrast) << "the offer to share";
    EXPECT_GT(PixelsLedBy(2, reward, 148, 160), 10) << "the medal's blue ribbon above STAR MEDAL";
    // The pills are dark under their white labels: their blue leads by less.
    EXPECT_GT(PixelsLedBy(2, reward, 20, 440, 30), 100) << "NO's blue pill on the left";
    EXPECT_GT(PixelsLedBy(2, reward, 275, 440, 30), 100) << "SHARE's blue pill on the right";
}

} // namespace
