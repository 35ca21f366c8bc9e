// Swaps that wait on each other: two quick swaps side by side, each with a
// gem of the other's run, are judged together once nothing else moves, and
// the game still ends at its time; a wait that something else ends, a swap
// sliding back or a held gem going off, is left to it; and fast-played games
// whose swaps used to wait on each other for ever all reach their time up.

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

// A gem moved one step, as a touch queues it.
struct GemMove {
    int col, row, dCol, dRow;
};

CPieceLmx3* MovedGemsPartner(const CBoardLmx3& b, const GemMove& m) { return b.mBoard[m.row + m.dRow][m.col + m.dCol]; }

void Queue(CBoardLmx3& b, const GemMove& m) { b.QueueMove(b.mBoard[m.row][m.col], m.row + m.dRow, m.col + m.dCol); }

// Two swaps ten updates apart, the second holding a gem of the first one's
// run, where the first one's wait ends without judging them together: the
// board plays on as it does for any waiting swap. Points and the swaps tried
// and matched are counted until no swap is open any more.
struct WaitEndedOtherwise {
    const char* what;
    TurboRows grid;
    GemMove first, second;
    // Above 0: once the first swap waits, its held target becomes a flame
    // counting down from this.
    int heldFlameTimer;
    int updatesUntilNoSwap; // from the first move
    int points, tried, matched;
};

const WaitEndedOtherwise kWaitsEndedOtherwise[] = {
    // The second swap makes nothing and its slide back ends at update 72;
    // the first is judged on its own one update later, as any waiting swap
    // is, and scores its column of 0s.
    {"the swap it waits on slides back",
     {"45645645", "56456456", "64564564", "45645645", "50156456", "64064564", "45045645", "56456456"},
     {1, 4, 1, 0}, {2, 6, 1, 0}, 0, 73, 250, 2, 1},
    // The flame goes off while both wait and takes both swaps with it: no
    // swap is tried or matched, only the blast scores.
    {"its held gem goes off", kCrossedSwaps, {1, 3, 0, 1}, {2, 3, 0, 1}, 40, 71, 1000, 0, 0},
};

TEST(TurboWaitingSwaps, AWaitThatSomethingElseEndsIsLeftToIt) {
    for (const WaitEndedOtherwise& c : kWaitsEndedOtherwise) {
        SCOPED_TRACE(c.what);
        TurboUnderTest t;
        ZrTest::SetTurboGrid(t.board, c.grid);
        CBoardLmx3& b = t.board;
        const int pointsBefore = b.mPoints;
        CPieceLmx3* firstTarget = MovedGemsPartner(b, c.first);
        Queue(b, c.first);
        t.Updates(10);
        Queue(b, c.second);
        int updates = 10;
        auto firstWaits = [&] { return b.mSwapData.size() == 2 && b.mSwapData[0].mPending; };
        for (; updates < 100 && !firstWaits(); ++updates)
            b.DoUpdate();
        ASSERT_TRUE(firstWaits()) << "the first swap never waited on the second";
        if (c.heldFlameTimer > 0) {
            firstTarget->SetFlag(CPieceLmx3::FLAG_FLAME, true);
            firstTarget->mDetonateTimer = c.heldFlameTimer;
        }
        for (; updates < 1000 && !b.mSwapData.empty(); ++updates)
            b.DoUpdate();
        EXPECT_EQ(updates, c.updatesUntilNoSwap);
        EXPECT_EQ(b.mPoints - pointsBefore, c.points);
        EXPECT_EQ(b.mStats[10], c.tried);
        EXPECT_EQ(b.mStats[11], c.matched);
    }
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
