// The hub's parts on their own: the leaderboard row texts, the rank titles
// and badges, the statistics panel's medal cards, chart scale and experience
// card, the coin counter's roll, and the strip's game-over page.

#include "AtlasResources/AtlasImageGlobals.h"
#include "source/interface/FancyTextWidget.h"
#include "source/interface/LabelWidget.h"
#include "source/interface/PodRoundButtons.h"
#include "source/onlinescreens/CoinsCounter.h"
#include "source/onlinescreens/LeaderboardRow.h"
#include "source/onlinescreens/LevelWidget.h"
#include "source/onlinescreens/RankTitles.h"
#include "source/onlinescreens/StatsWidget.h"
#include "source/onlinescreens/TurboLevelUpScreen.h"
#include "source/onlinescreens/TurboNotificationWidget.h"
#include "tests/source/onlinescreens/HubFixture.h"

#include <climits>

namespace {

using Nuzo::StatsWidget;
using Nuzo::ZorORAre;

// A name of up to 21 characters stays whole. A longer one keeps its first 21 and gets three dots,
// so the 22-character name comes out as 24, longer than it went in. The limit is on the characters
// kept, not on the length of the result.
TEST(LeaderboardRowTest, NamesAreCutAfterTwentyOneAndScoresBelowOneReadNoScore) {
    EXPECT_EQ(Nuzo::LeaderboardRowName(L"Twenty One Characters"), L"Twenty One Characters");
    EXPECT_EQ(Nuzo::LeaderboardRowName(L"Twenty Two Characters!"), L"Twenty Two Characters...");
    EXPECT_EQ(Nuzo::LeaderboardRowName(L""), L"");
    EXPECT_EQ(Nuzo::LeaderboardRowScore(0), L"NO SCORE THIS WEEK");
    EXPECT_EQ(Nuzo::LeaderboardRowScore(-5), L"NO SCORE THIS WEEK");
    EXPECT_EQ(Nuzo::LeaderboardRowScore(1234567), L"1,234,567");
}

// RankTitle takes the rank counted from 0, while RankBadgeId takes the shown rank, one higher. The
// badge moves on at each tenth shown rank: 8 is shown as 9 and keeps 10291, 9 is shown as 10 and
// gets 10292. From a shown 90 on it stays at 10300. Passing the same number to both functions
// would move each badge border by one.
TEST(RankTitlesTest, TitlesAndBadgesFollowTheRank) {
    struct Row {
        int rank;
        const wchar_t* title;
        int badge;  // of the shown rank, rank + 1
    } rows[] = {
        {-1, L"Novice", 10291},       {0, L"Novice", 10291},           {8, L"Gem Scraper", 10291},
        {9, L"Gem Grinder", 10292},   {19, L"Gemhunter Lv 1", 10293},  {88, L"Platinum Master", 10299},
        {89, L"Jr. Lumivexer", 10300}, {181, L"Videzidur Infinity", 10300}, {500, L"Videzidur Infinity", 10300},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Nuzo::RankTitle(row.rank), row.title) << row.rank;
        EXPECT_EQ(Nuzo::RankBadgeId(row.rank + 1), row.badge) << row.rank;
    }
    EXPECT_EQ(Nuzo::LEVEL_DESCRIPTION[150], L"Golden Avatar");
    EXPECT_EQ(Nuzo::LEVEL_DESCRIPTION[140], L"Gold Regent");
}

// Each border is tested from both sides where it is known: a count equal to the threshold already
// has the higher level, so 9 gives 1 and 10 gives 2. Negative counts have a level of their own, 0,
// below the level of an empty count.
TEST(StatsChartTest, MedalLevelsAndChartedScores) {
    struct Row {
        int count, level;
    } rows[] = {{-1, 0}, {0, 1}, {9, 1}, {10, 2}, {24, 2}, {25, 3}, {99, 4}, {100, 5}, {249, 5}, {250, 6}, {1000, 6}};
    for (const Row& row : rows) EXPECT_EQ(StatsWidget::MedalLevel(row.count), row.level) << row.count;
    // The scores run from oldest to newest, so the first two of seven drop out and the order of
    // the rest is kept.
    EXPECT_EQ(StatsWidget::ChartedScores({1, 2, 3, 4, 5, 6, 7}), (std::vector<int>{3, 4, 5, 6, 7}))
        << "the latest five";
    EXPECT_EQ(StatsWidget::ChartedScores({-40, 10}), (std::vector<int>{0, 10})) << "negative scores as 0";
}

TEST(CoinsCounterTest, RollsReachTheirTargetsExactly) {
    Nuzo::FacebookInterface service;
    // The counter is given the address of the service, which is declared first and so is destroyed
    // last.
    Nuzo::CoinsCounter counter(10, false, true, false, &service, nullptr);
    struct Row {
        const char* name;
        int from, to, ticks;  // ticks at most for the roll
    } rows[] = {
        {"a small rise", 0, 37, 37}, {"a large rise", 0, 100000, 100}, {"a fall", 5000, 4123, 110},
        {"a small fall", 10, 0, 10},
    };
    for (const Row& row : rows) {
        counter.SetCoinTotal(row.from, true);
        EXPECT_EQ(counter.mDisplayedCoins, row.from) << row.name << ": immediate";
        counter.SetCoinTotal(row.to, false);
        // The loop spends the whole tick budget even when the roll arrives early, so a roll that
        // steps past its target or swings around it fails as well as one that is too slow.
        for (int tick = 0; tick < row.ticks; ++tick) counter.Update();
        EXPECT_EQ(counter.mDisplayedCoins, row.to) << row.name;
    }
    // The register rolls apart from the coin total, and adjustments add up: 0 + 12 gives 12, then
    // 12 - 500 gives -488. The second change has 25 ticks, so it has to move by 20 a tick on
    // average, where the first can go by single coins.
    counter.SetRegisterTotal(0);
    counter.AdjustCoinTotal(12);
    for (int tick = 0; tick < 12; ++tick) counter.Update();
    EXPECT_EQ(counter.mDisplayedRegister, 12) << "a register change under 25 still arrives";
    counter.AdjustCoinTotal(-500);
    for (int tick = 0; tick < 25; ++tick) counter.Update();
    EXPECT_EQ(counter.mDisplayedRegister, -488);
    // The register is put back from -488 so that the purchase check meets the border case of
    // exactly 0.
    counter.SetRegisterTotal(0);
    EXPECT_TRUE(counter.canBuyBoost()) << "a register of 0 with a balance of 0";
}

class StatsPanelTest : public ZrTest::HubFixture {
protected:
    // The panel belongs to the hub of the running application, so a test has to call Loaded()
    // before it asks for it.
    StatsWidget& Panel() { return *Hub().mStatsWidget; }
};

// The expected scales fit one rule: the lowest charted score is rounded down to a multiple of
// 10,000, and a quarter of the remaining span is rounded up to one. For 123,456 and 234,567 the
// bottom is 120,000; the span of 114,567 gives 28,642 a step, rounded up to 30,000. Without scores
// the step is 1,000. In the two INT_MAX rows the top label is 2,147,520,000, more than an int
// holds, so the labels need wider arithmetic.
TEST_F(StatsPanelTest, TheChartScalesToTheScoresOfBothPlayers) {
    Loaded();
    FakeWeek();
    struct Row {
        const char* name;
        std::vector<int> mine, theirs;
        int min, step;
        std::vector<std::wstring> labels;   // none: not checked
    } rows[] = {
        {"no scores", {}, {}, 0, 1000, {}},
        {"the two examples", {123456}, {234567}, 120000, 30000, {L"120k", L"150k", L"180k", L"210k", L"240k"}},
        {"a sixth score is past", {900000, 1000, 2000, 3000, 4000, 5000}, {}, 0, 10000, {}},
        {"negative as zero", {-7000, 35000}, {}, 0, 10000, {}},
        {"a weekly score at the end of an int", {INT_MAX}, {}, 2147480000, 10000,
         {L"2147480k", L"2147490k", L"2147500k", L"2147510k", L"2147520k"}},
        {"the whole of an int", {1000, INT_MAX}, {}, 0, 536880000,
         {L"0k", L"536880k", L"1073760k", L"1610640k", L"2147520k"}},
    };
    for (const Row& row : rows) {
        // User 1 is the local player and user 0 the friend. Both scrapbooks are replaced before
        // SetupForUser, since the scale is taken from the two score lists together.
        mService->scrapbooks[1] = Nuzo::TurboScrapbook{{}, row.mine, L"Me"};
        mService->scrapbooks[0] = Nuzo::TurboScrapbook{{}, row.theirs, L"Ada"};
        Panel().SetupForUser(0);
        EXPECT_EQ(Panel().mChartMin, row.min) << row.name;
        EXPECT_EQ(Panel().mChartStep, row.step) << row.name;
        if (!row.labels.empty()) {
            EXPECT_EQ(Panel().ChartLabels(), row.labels) << row.name;
        }
    }
    // From here on the checks read what the last row of the loop left in the panel.
    EXPECT_EQ(mService->scrapbookRequests.back(), 0) << "a friend's fresh scrapbook is asked for";
    EXPECT_EQ(Panel().mTitleLabel->mText, L"ADA'S STATS");
    EXPECT_EQ(Panel().mChartColumnX, (std::vector<int>{76, 130, 184, 238, 292}));
    // The first row is the lowest one on the screen, matching the first label, which is the
    // chart's minimum. The last gap is 25 pixels and the others 24, because 97 pixels do not
    // divide by four.
    EXPECT_EQ(Panel().mChartRowY, (std::vector<int>{142, 118, 94, 70, 45}));
}

// A card shows its count against the threshold of the next level, so 10 has just reached rank 2
// and reads 10/25. The highest level has no next threshold: it reads GOLD, and its count may pass
// the 250 it is set against.
TEST_F(StatsPanelTest, MedalCardsReadTheirLevelAgainstTheNextThreshold) {
    Loaded();
    FakeWeek();
    mService->scrapbooks[1] = Nuzo::TurboScrapbook{{9, 10, 249, 250, 1000}, {}, L"Me"};
    Panel().SetupForUser(1);
    const std::vector<StatsWidget::MedalVisual>& cards = Panel().mMedalVisuals;
    // The size has to hold before the loop and the fixed indexes below use it.
    ASSERT_EQ(cards.size(), 5u);
    const std::pair<const wchar_t*, const wchar_t*> texts[] = {
        {L"RANK 1", L"9/10"}, {L"RANK 2", L"10/25"}, {L"RANK 5", L"249/250"}, {L"GOLD", L"250/250"}, {L"GOLD", L"1000/250"}};
    for (size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i].mLevelText, texts[i].first) << i;
        EXPECT_EQ(cards[i].mCountText, texts[i].second) << i;
    }
    EXPECT_EQ(cards[3].mTagImage, Nuzo::IMAGE_SCRAPBOOK_MEDAL_TAG_GOLD);
    EXPECT_EQ(cards[2].mTagImage, Nuzo::IMAGE_SCRAPBOOK_MEDAL_TAG);
    EXPECT_TRUE(mService->scrapbookRequests.empty()) << "looking at oneself asks for nothing";
}

// Rank n starts at 250,000 * n * (n + 1) / 2 points and is 250,000 * (n + 1) wide. Rank 40 starts
// at 205,000,000 and is 10,250,000 wide, so 1,234,567 points into it leave 9,015,433 to go.
TEST_F(StatsPanelTest, TheExperienceCardCountsToTheNextRank) {
    ZorORAre& app = Loaded();
    FakeWeek();
    Nuzo::LevelWidget card(&app);
    struct Row {
        const char* name;
        long long xp;  // -1: none held
        int rank;
        const wchar_t* toGo;
        float fill;
    } rows[] = {
        {"no experience held: an empty bar", -1, -1, L"1 points to go", 0.0f},
        {"a fresh player", 0, 0, L"250,000 points to go", 0.0f},
        {"half into rank 1", 250000 + 250000, 1, L"250,000 points to go", 0.5f},
        {"far on", 250000LL * 40 * 41 / 2 + 1234567, 40, L"9,015,433 points to go", 1234567.0f / 10250000.0f},
    };
    for (const Row& row : rows) {
        // Holding no experience is a missing entry, not a stored 0: the first gives rank -1, the
        // second rank 0.
        if (row.xp < 0) mService->xp.erase(1);
        else mService->xp[1] = row.xp;
        card.SetupUserXpInfo(L"ME", 1);
        EXPECT_EQ(card.mRank, row.rank) << row.name;
        EXPECT_EQ(card.PointsToGoText(), row.toGo) << row.name;
        EXPECT_NEAR(card.FillFraction(), row.fill, 1e-4) << row.name;
    }
}

TEST_F(StatsPanelTest, TheStripsResultPageMakesRoomForTheMedal) {
    Loaded();
    Nuzo::TurboNotificationWidget& strip = *Hub().mNotification;
    mService->lastScore = 123456;
    mService->lastMedal = 0;
    strip.SetupForGameOver(mService);
    // This first page is checked without any Update.
    EXPECT_EQ(strip.mText->mX + strip.mText->mWidth, strip.mWidth - 10) << "no medal: the score runs to the edge";
    EXPECT_FALSE(strip.mMedalButton->mVisible);
    EXPECT_EQ(strip.mBanner, Nuzo::IMAGE_LEADERBOARD_YOUR_SCORE);
    mService->lastMedal = 3;
    mService->newHigh = true;
    strip.SetupForGameOver(mService);
    // This page replaces one already shown, so it is checked only after the ticks of the flip.
    for (int tick = 0; tick < Nuzo::TurboNotificationWidget::kFlipTicks; ++tick) strip.Update();
    EXPECT_TRUE(strip.mMedalButton->mVisible);
    EXPECT_EQ(strip.mText->mX + strip.mText->mWidth, strip.mMedalButton->mX - 10);
    EXPECT_EQ(strip.mBanner, Nuzo::IMAGE_LEADERBOARD_NEW_HIGH_SCORE);
    // The service still reports medal 3 here, so the medal has to be hidden because of the kind of
    // page.
    strip.SetupForNews(L"news");
    for (int tick = 0; tick < Nuzo::TurboNotificationWidget::kFlipTicks; ++tick) strip.Update();
    EXPECT_FALSE(strip.mMedalButton->mVisible) << "a message page keeps the medal hidden";
}

TEST_F(StatsPanelTest, TheLevelUpScreenShowsTheNewRankAndLeadsOn) {
    ZorORAre& app = Loaded();
    FakeWeek();
    // The service counts ranks from 0 and the screen shows them from 1, so 9 appears as 10.
    mService->localRank = 9;
    app.GotoInterfaceState(Nuzo::kStateLevelUp);
    Settle();
    auto& screen = *dynamic_cast<Nuzo::TurboLevelUpScreen*>(app.mInterfaceWidgets[ZorORAre::SLOT_LEVEL_UP]);
    EXPECT_EQ(screen.mControl->mNewRank, 10);
    EXPECT_EQ(screen.mControl->mRankText, L"10");
    EXPECT_EQ(screen.mControl->mX, 0);
    EXPECT_EQ(screen.mControl->mY, 75);
    screen.ButtonDepress(Nuzo::TurboLevelUpScreen::kNextButtonId);
    Settle();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateHubAfterGame) << "NEXT: the after-game routing";
}

} // namespace
