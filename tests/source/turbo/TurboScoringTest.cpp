// Scoring: the multiplier, score texts and their merging, the counting in
// steps of five, multiplier and coin gems, and the floating texts' life.

#include "tests/source/turbo/TurboTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Nuzo;
using ZrTest::TurboUnderTest;

// With the multiplier in use the score is points times multiplier times 5, so 20 points at
// multiplier 3 give 20 * 3 * 5 = 300; without it the 20 go in as they are. Zero and negative
// points score nothing and show no text, and an x of -1 scores but shows no text.
TEST(TurboScoring, AddPointsScalesShowsAndCounts) {
    struct Case {
        int points, multiplier;
        bool useMultiplier;
        int x, y;
        int scored;
        bool text;
        float textY;
        int counted; // counter 4
    } cases[] = {
        {20, 3, true, 100, 200, 300, true, 200, 300},
        {20, 3, false, 100, 200, 20, true, 200, 20},
        {7, 1, false, 100, 200, 7, true, 200, 5},
        {50, 1, true, 100, 50, 250, true, 120, 250},
        {50, 1, true, -1, 200, 250, false, 0, 250},
        {0, 1, true, 100, 200, 0, false, 0, 0},
        {-5, 1, true, 100, 200, 0, false, 0, 0},
    };
    // A new board for each case lets counter 4 be checked as a plain value instead of a
    // difference.
    for (const Case& c : cases) {
        TurboUnderTest t;
        t.board.mPointMultiplier = c.multiplier;
        const int before = t.board.mPoints;
        PointsLmx3* text = t.board.AddPoints(c.x, c.y, c.points, Color::White, -1, true, c.useMultiplier, -1);
        EXPECT_EQ(t.board.mPoints - before, c.scored) << c.points;
        EXPECT_EQ(text != nullptr, c.text) << c.points;
        if (text != nullptr) {
            // A text asked for at y 200 stays there, while one at y 50 is put at 120, lower on the
            // screen.
            EXPECT_EQ(text->mY, c.textY);
            EXPECT_EQ(text->mColor.mAlpha, 191);
        }
        // The counter takes the scored amount in whole fives: 7 points count as 5, while 300 goes
        // in complete.
        EXPECT_EQ(t.board.mStats[4], c.counted) << c.points;
    }
}

TEST(TurboScoring, PointsWithTheSamePopupIdMergeIntoOneText) {
    TurboUnderTest t;
    PointsLmx3* first = t.board.AddPoints(100, 200, 50, Color::White, 9, true, true, -1);
    PointsLmx3* second = t.board.AddPoints(140, 240, 30, Color::White, 9, true, true, -1);
    EXPECT_EQ(first, second);
    // One text now stands for both gains: (50 + 30) * 5 = 400 at multiplier 1.
    EXPECT_EQ(first->mPoints, 400);
    EXPECT_EQ(first->mText, L"400");
    EXPECT_EQ(first->mX, 120.0f) << "not drawn yet: moved halfway";
    first->mDrawn = true;
    t.board.AddPoints(200, 300, 1000, Color::White, 9, true, true, -1);
    // Without the drawn flag it would have moved to 160, halfway between 120 and 200.
    EXPECT_EQ(first->mX, 120.0f) << "once drawn it stays";
    EXPECT_NEAR(first->mLife, 2.2f, 1e-5) << "1080 raw points: the longest life";
    EXPECT_EQ(t.board.mPointsManager.mPoints.size(), 1u);
}

TEST(TurboScoring, MultiplierGemsRaiseTheMultiplierUpToEight) {
    TurboUnderTest t;
    CPieceLmx3* gem = t.board.mBoard[0][0];
    for (int expected : {2, 3, 4, 5, 6, 7, 8}) {
        // The same gem serves every step, so the flag has to be set again: IncPointMult clears it.
        gem->SetFlag(CPieceLmx3::FLAG_MULTIPLIER, true);
        const int before = t.board.mPoints;
        t.board.IncPointMult(gem);
        EXPECT_EQ(t.board.mPointMultiplier, expected);
        EXPECT_EQ(t.board.mPoints - before, 1000 * expected) << "1000 times the new multiplier";
        EXPECT_FALSE(gem->IsFlagSet(CPieceLmx3::FLAG_MULTIPLIER));
    }
    // At 8, another one still shows 9000 points and keeps 8.
    const int before = t.board.mPoints;
    // The loop's last pass cleared the flag, yet the call still pays: 1000 * (8 + 1) = 9000.
    t.board.IncPointMult(gem);
    EXPECT_EQ(t.board.mPointMultiplier, 8);
    EXPECT_EQ(t.board.mPoints - before, 9000);
    t.board.mTimeUpIdle = true;
    t.board.mPointMultiplier = 3;
    t.board.IncPointMult(gem);
    EXPECT_EQ(t.board.mPointMultiplier, 3) << "after time up only the points are given";
}

TEST(TurboScoring, TalliedGemsCountOnceAndPayTheirCoins) {
    TurboUnderTest t;
    CPieceLmx3* coin = t.board.mBoard[1][1];
    coin->SetFlag(CPieceLmx3::FLAG_COIN, true);
    coin->mValueIndex = 2;
    t.board.TallyPiece(coin);
    // The repeat must leave the counter, coins, points and flights below as one tally made them.
    t.board.TallyPiece(coin);
    EXPECT_EQ(t.board.mStats[5], 1);
    EXPECT_EQ(t.board.mCoinsEarned, 50);
    EXPECT_EQ(t.board.mPoints, 250 * 5);
    EXPECT_EQ(t.board.mCoinFlies.size(), 1u);
    EXPECT_TRUE(t.board.mCoinFlyActive);
    // The flight lands a second and a half later.
    const int balance = t.board.mCoinBalance;
    // The balance was read after the tally, so the 100 arrive during these updates, not when the
    // gem is tallied.
    t.Updates(200);
    EXPECT_TRUE(t.board.mCoinFlies.empty());
    EXPECT_EQ(t.board.mCoinBalance, balance + 100);
}

TEST(TurboScoring, ScoreTextsRiseLiveFadeAndGo) {
    PointsManager manager;
    manager.Add(std::make_unique<PointsLmx3>(nullptr, "10", 100, 60, 1.0f, Color::White));
    manager.Add(std::make_unique<PointsLmx3>(nullptr, "20", 100, 200, 0.05f, Color::White));
    manager.Update();
    EXPECT_EQ(manager.mPoints[0]->mY, 75.0f) << "moved down to 75 at once";
    for (int i = 0; i < 24; ++i)
        manager.Update();
    // At 0.01 s an update, 0.05 s of life is 5 updates; with 20 of fading that makes the 25 run so
    // far. The other text has 1 s to live and stays.
    ASSERT_EQ(manager.mPoints.size(), 1u) << "the short-lived text faded for 20 updates and went";
    EXPECT_EQ(manager.mPoints[0]->mText, L"10");
    manager.Pause(true, 0.4f);
    const float y = manager.mPoints[0]->mY;
    // While paused an update leaves the height alone, and the text shows the fade given to Pause.
    manager.Update();
    EXPECT_EQ(manager.mPoints[0]->mY, y);
    EXPECT_EQ(manager.mPoints[0]->mFade, 0.4f);
    manager.Pause(false, 1.0f);
    for (int i = 0; i < 200; ++i)
        manager.Update();
    EXPECT_TRUE(manager.mPoints.empty());
}

} // namespace
