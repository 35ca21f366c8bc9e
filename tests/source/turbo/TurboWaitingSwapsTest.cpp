// Swaps that wait on each other: two quick swaps side by side, each with a
// gem of the other's run, are judged together once nothing else moves, and
// the game still ends at its time; and fast-played games whose swaps used to
// wait on each other for ever all reach their time up.

#include "tests/source/turbo/TurboTestSupport.h"

#include "Resources/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using namespace Nuzo;
using ZrTest::TurboRows;
using ZrTest::TurboUnderTest;

// Swapping (1, 3) down makes the 0s of row 3 a run through (2, 3); swapping
// (2, 3) down makes the 0s of row 4 a run through (1, 4). Each swap holds a
// gem of the other's run. Both made, only the second one's run is left.
const TurboRows kCrossedSwaps = {"45645645", "56456456", "64564564", "01045645",
                                 "50200456", "64564564", "45645645", "56456456"};

// Game updates until the condition holds; false when it never did.
template <typename Condition>
bool UpdateUntil(TurboUnderTest& t, Condition condition, int limit = 3000) {
    for (int i = 0; i < limit && !condition(); ++i)
        t.board.DoUpdate();
    return condition();
}

bool TimeUpShown(const TurboUnderTest& t) {
    const std::vector<std::wstring>& texts = t.services.mTexts;
    return std::find(texts.begin(), texts.end(), L"TIME UP!") != texts.end();
}

TEST(TurboWaitingSwaps, TwoSwapsHoldingEachOthersRunAreJudgedTogetherAndTheGameEnds) {
    TurboUnderTest t;
    ZrTest::SetTurboGrid(t.board, kCrossedSwaps);
    CBoardLmx3& b = t.board;
    b.mGameTicks = CBoardLmx3::kClockDelay + 6000 - 300; // three seconds left
    CPieceLmx3* first = b.mBoard[3][1];
    CPieceLmx3* second = b.mBoard[3][2];
    b.QueueMove(first, 4, 1);
    t.Updates(10);
    b.QueueMove(second, 4, 2);
    ASSERT_TRUE(UpdateUntil(t, [&] { return b.mSwapData.size() == 2 && b.mSwapData[0].mPending; }));
    EXPECT_FALSE(b.mSwapData[1].mPending) << "the second swap is still sliding";
    t.Updates(1);
    EXPECT_TRUE(b.mSwapData[0].mPending) << "no judging while the second swap slides";

    ASSERT_TRUE(UpdateUntil(t, [&] { return b.mSwapData.size() < 2; })) << "the two swaps waited on each other";
    ASSERT_EQ(b.mSwapData.size(), 1u);
    EXPECT_EQ(b.mSwapData[0].mPiece, first) << "the first swap made nothing and slides back";
    EXPECT_FALSE(b.mSwapData[0].mForward);
    EXPECT_EQ(ZrTest::RenderTurboGrid(b)[4], "50***456") << "the second swap's run, both swaps made";
    EXPECT_EQ(b.mStats[10], 2);
    EXPECT_EQ(b.mStats[11], 1);
    EXPECT_EQ(t.services.CountSound(SOUND_BAD), 1);

    ASSERT_TRUE(UpdateUntil(t, [&] { return b.mSwapData.empty(); }));
    EXPECT_EQ(first->mRow, 3) << "back in its cell";
    EXPECT_TRUE(UpdateUntil(t, [&] { return b.mTimeUp; })) << "the game never reached its end";
    EXPECT_TRUE(TimeUpShown(t));
}

// A game played as fast as a player can: every twelve updates a drag of 40
// points from a random point of the board in a random direction, until the
// time is up.
bool FastGameReachesTimeUp(uint32_t seed) {
    TurboUnderTest t(seed);
    CBoardLmx3& b = t.board;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> across(0, 319), direction(0, 3);
    const int steps[4][2] = {{40, 0}, {-40, 0}, {0, 40}, {0, -40}};
    for (int update = 0; update < 20000 && !b.mTimeUp; ++update) {
        if (update % 12 == 0 && b.TimeLeft() > 0) {
            const int x = b.mGridRect.mX + across(random), y = b.mGridRect.mY + across(random);
            const int d = direction(random);
            b.MouseDown(x, y, 1);
            b.MouseDrag(x + steps[d][0], y + steps[d][1]);
            b.MouseUp(x + steps[d][0], y + steps[d][1], 1);
        }
        b.DoUpdate();
    }
    return b.mTimeUp && TimeUpShown(t);
}

TEST(TurboWaitingSwaps, FastPlayedGamesAllReachTheirTimeUp) {
    // Games in which swaps came to wait on one another for ever.
    for (uint32_t seed : {13u, 23u, 24u, 26u, 39u, 57u})
        EXPECT_TRUE(FastGameReachesTimeUp(seed)) << "seed " << seed;
}

} // namespace
