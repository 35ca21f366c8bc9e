// The hub on the real online service against the local servers over
// loopback HTTP: after a login it shows the week the servers keep (names cut
// to 21 characters), the statistics panel charts the player's weekly scores
// on the scale the scores call for under the player's rank title, and a
// reported score that raises the rank opens the level-up screen once.

#include "source/online/FacebookInterface.h"
#include "source/online/service/FacebookImpl.h"
#include "source/onlinescreens/LeaderboardListWidget.h"
#include "source/onlinescreens/LeaderboardRow.h"
#include "source/onlinescreens/LeaderboardWidget.h"
#include "source/onlinescreens/LevelWidget.h"
#include "source/onlinescreens/RankTitles.h"
#include "source/onlinescreens/StatsWidget.h"
#include "source/onlinescreens/TurboLevelUpScreen.h"
#include "source/profile/Profile.h"
#include "tests/source/online/LocalServersFixture.h"

#include <algorithm>
#include <functional>

namespace {

using Nuzo::LeaderboardWidget;
using Nuzo::ZorORAre;

constexpr uint64_t kLocal = 1001;
// Experience of rank r: 125,000 x r x (r + 1).
constexpr uint64_t kRankThreeXp = 125000ULL * 3 * 4;

class HubServersTest : public ZrTest::LocalServersFixture {
protected:
    void SetUp() override {
        LocalServersFixture::SetUp();
        ZrFake::FakeOnlineWorld& world = mServer.World();
        world.Update(kLocal, [](ZrFake::FakePlayer& p) {
            p.weeklyScore = 234567;
            p.pastScores = {123456, 234567};
            p.xp = kRankThreeXp;
        });
        world.Update(1002, [](ZrFake::FakePlayer& p) { p.name = "Bartholomew Featherstonehaugh"; });  // 29 characters
        world.Update(1003, [](ZrFake::FakePlayer& p) { p.name = "Twenty One Characters"; });          // exactly 21
    }
    // Loaded, logged in and synchronised, in the hub with the week's rows.
    ZorORAre& InTheHub() {
        ZorORAre& app = Launched();
        EXPECT_TRUE(RunUntilLoaded(app));
        for (int hint : {8, 10, 11, 12}) app.mProfile->DisableHint(hint);
        EXPECT_TRUE(LogIn());
        app.GotoInterfaceState(Nuzo::kStateHub);
        // Until the week has arrived and the hub, its entry over, takes taps.
        EXPECT_TRUE(FramesUntil([&] {
            return app.mFacebookInterface->getLeaderboardSize() == 3 &&
                   app.mFacebookInterface->getStatus() == Nuzo::FB_SYNCHRONIZED && !Hub().mDisabled;
        }));
        return app;
    }
    LeaderboardWidget& Hub() { return *dynamic_cast<LeaderboardWidget*>(ZorORAre::Instance()->mInterfaceWidgets[8]); }
};

TEST_F(HubServersTest, TheHubShowsTheServersWeekChartAndRank) {
    ZorORAre& app = InTheHub();
    Nuzo::FacebookInterface& service = *app.mFacebookInterface.get();
    // The week in score order, names as the rows draw them.
    std::vector<std::wstring> shown;
    for (int row = 0; row < service.getLeaderboardSize(); ++row)
        shown.push_back(Nuzo::LeaderboardRowName(service.getLeaderboardName(row)));
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"Robin Local", L"Bartholomew Featherst...", L"Twenty One Characters"}));
    EXPECT_EQ(service.getLeaderboardScore(0), 234567);
    EXPECT_EQ(Hub().mLeaderboardList->mRows.size(), 3u) << "one list row per player of the week";

    // The player's own row opens the statistics panel.
    Hub().DialogButtonDepress(LeaderboardWidget::DIALOG_FRIENDS_LIST, 0);
    Nuzo::StatsWidget& stats = *Hub().mStatsWidget;
    ASSERT_EQ(Hub().mSubframe, LeaderboardWidget::SUBFRAME_STATS);
    EXPECT_EQ(stats.mChartMin, 120000);
    EXPECT_EQ(stats.mChartStep, 30000);
    EXPECT_EQ(stats.mLevelWidget->mRank, 3);
    EXPECT_EQ(stats.mLevelWidget->mTitle, Nuzo::LEVEL_DESCRIPTION[3]);
}

TEST_F(HubServersTest, AScoreThatRaisesTheRankOpensTheLevelUpOnce) {
    ZorORAre& app = InTheHub();
    std::vector<int> states;
    auto watch = [&] {
        if (states.empty() || states.back() != app.mCurrentState) states.push_back(app.mCurrentState);
        return false;
    };
    // The game ends: its score goes to the server while the post-game
    // screens show, then the player comes back to the hub. Rank 3 becomes
    // rank 4 (2,500,000 experience) with this game's points.
    Nuzo::FacebookInterface& service = *app.mFacebookInterface.get();
    service.endGame(1000000, 20, true, nullptr);
    ASSERT_TRUE(FramesUntil([&] {
        const std::vector<std::string> actions = mServer.ActionsReceived();
        return std::count(actions.begin(), actions.end(), "report_score") == 1 &&
               service.getStatus() == Nuzo::FB_SYNCHRONIZED;
    }));
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateHub) << "the hub shown during the report waits";
    app.GotoInterfaceState(Nuzo::kStateHubAfterGame);
    ASSERT_TRUE(FramesUntil([&] { return watch() || app.mCurrentState == Nuzo::kStateLevelUp; }))
        << "the level-up screen after the report";
    EXPECT_EQ(mServer.World().Player(kLocal)->xp, 2500000u);
    auto& levelUp = *dynamic_cast<Nuzo::TurboLevelUpScreen*>(app.mInterfaceWidgets[ZorORAre::SLOT_LEVEL_UP]);
    for (int frame = 0; frame < 30; ++frame) Frame();
    EXPECT_EQ(levelUp.mControl->mNewRank, 5) << "rank 4 shown as the fifth";
    // NEXT leads back to the hub; coming back and later refreshes never
    // bring the screen again: each step is waited for to its end, then the
    // screens have a second of frames to change their minds.
    auto settled = [&](const std::function<bool()>& done) {
        const bool ended = FramesUntil([&] { return watch() || (done() && app.mTransactionCount == 0); });
        for (int frame = 0; frame < 30; ++frame) {
            Frame();
            watch();
        }
        return ended;
    };
    levelUp.ButtonDepress(Nuzo::TurboLevelUpScreen::kNextButtonId);
    ASSERT_TRUE(settled([&] { return app.mCurrentState == Nuzo::kStateHubAfterGame; }));
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateHubAfterGame);
    auto& online = dynamic_cast<Nuzo::FacebookImpl&>(service);
    app.mFacebookInterface->refresh();
    ASSERT_TRUE(settled([&] {
        return online.OperationsInFlight() == 0 && online.RequestedOps() == 0 &&
               service.getStatus() == Nuzo::FB_SYNCHRONIZED;
    })) << "the refresh has been read";
    app.GotoInterfaceState(Nuzo::kStateHub);
    ASSERT_TRUE(settled([&] { return app.mCurrentState == Nuzo::kStateHub; }));
    EXPECT_EQ(std::count(states.begin(), states.end(), Nuzo::kStateLevelUp), 1);
    EXPECT_FALSE(app.mFacebookInterface->LeveledUp());
}

} // namespace
