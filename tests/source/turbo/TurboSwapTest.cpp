// Touches and swaps: a swap that makes a set is scored, one that does not
// slides back; the speed chain, its meter, fiery speed and the speed blast;
// and the credit of a cascade to the move that caused it.

#include "tests/source/turbo/TurboTestSupport.h"

#include "Resources/Resources.h"

#include <gtest/gtest.h>

namespace {

using namespace Nuzo;
using ZrTest::TurboRows;
using ZrTest::TurboUnderTest;

const TurboRows kThreeBySwap = {"45645645", "56456456", "64564564", "45645645",
                                "56456456", "64564564", "45045645", "00156456"};
const TurboRows kCascade = {"45645645", "56456456", "64564564", "45645645",
                            "56456456", "64564564", "41045645", "00116456"};

// Queues the swap of (col, row) one step and runs until it has been judged.
void SwapAndJudge(TurboUnderTest& t, int col, int row, int dCol, int dRow) {
    t.board.QueueMove(t.board.mBoard[row][col], row + dRow, col + dCol);
    for (int i = 0; i < 200; ++i) {
        t.board.DoUpdate();
        if (t.board.mSwapData.empty())
            return;
    }
    FAIL() << "the swap was never judged";
}

TEST(TurboSwap, ASwapThatMakesARunScoresIt) {
    TurboUnderTest t;
    ZrTest::SetTurboGrid(t.board, kThreeBySwap);
    SwapAndJudge(t, 2, 6, 0, 1);
    EXPECT_EQ(ZrTest::RenderTurboGrid(t.board)[7], "***56456");
    EXPECT_EQ(ZrTest::RenderTurboGrid(t.board)[6], "45145645");
    EXPECT_EQ(t.board.mStats[10], 1);
    EXPECT_EQ(t.board.mStats[11], 1);
    EXPECT_EQ(t.board.mStats[9], 0) << "no speed blast outside fiery speed";
    EXPECT_EQ(t.services.CountSound(SOUND_TRANSFER), 1);
    EXPECT_EQ(t.services.CountSound(SOUND_COMBO_2), 1);
}

TEST(TurboSwap, ASwapWithoutRunSlidesBack) {
    TurboUnderTest t;
    ZrTest::SetTurboGrid(t.board, kThreeBySwap);
    CPieceLmx3* moved = t.board.mBoard[0][4];
    SwapAndJudge(t, 4, 0, 1, 0);
    t.RunUntilRest();
    const std::vector<std::string> unchanged(kThreeBySwap.begin(), kThreeBySwap.end());
    EXPECT_EQ(ZrTest::RenderTurboGrid(t.board), unchanged);
    EXPECT_EQ(t.board.mBoard[0][4], moved);
    EXPECT_EQ(moved->mX, 160.0f);
    EXPECT_EQ(t.services.CountSound(SOUND_BAD), 1);
    EXPECT_EQ(t.board.mStats[10], 1);
    EXPECT_EQ(t.board.mStats[11], 0);
}

TEST(TurboSwap, IllegalRequestsOpenNoSwap) {
    TurboUnderTest t;
    ZrTest::SetTurboGrid(t.board, kThreeBySwap);
    CPieceLmx3* gem = t.board.mBoard[3][3];
    EXPECT_FALSE(t.board.IsSwapLegal(gem, 3, 5)) << "two cells away";
    EXPECT_FALSE(t.board.IsSwapLegal(gem, 4, 4)) << "diagonal";
    EXPECT_FALSE(t.board.NormalTrySwap(gem, 3, 8, false, true)) << "off the grid";
    gem->mFallVelocity = 1;
    EXPECT_FALSE(t.board.IsSwapLegal(gem, 3, 4)) << "a falling gem";
    gem->mFallVelocity = 0;
    ASSERT_TRUE(t.board.NormalTrySwap(gem, 3, 4, false, true));
    EXPECT_FALSE(t.board.NormalTrySwap(t.board.mBoard[3][4], 3, 5, false, true)) << "held by the open swap";
}

TEST(TurboSwap, TapsSelectSwapAndMoveTheSelection) {
    TurboUnderTest t;
    ZrTest::SetTurboGrid(t.board, kThreeBySwap);
    t.board.MouseDown(2 * 40 + 20, 6 * 40 + 20, 1); // select (2, 6)
    t.board.MouseUp(0, 0, 1);
    EXPECT_EQ(t.board.mSelectedPiece, t.board.mBoard[6][2]);
    EXPECT_TRUE(t.board.mBoard[6][2]->mSelected);
    t.board.MouseDown(5 * 40 + 20, 2 * 40 + 20, 1); // far away: the selection moves
    t.board.MouseUp(0, 0, 1);
    EXPECT_EQ(t.board.mSelectedPiece, t.board.mBoard[2][5]);
    EXPECT_TRUE(t.board.mQueuedMoves.empty());
    t.board.MouseDown(5 * 40 + 20, 2 * 40 + 20, 1); // the selected gem again: deselected
    EXPECT_EQ(t.board.mSelectedPiece, nullptr);
    t.board.MouseDown(2 * 40 + 20, 6 * 40 + 20, 1);
    t.board.MouseDown(2 * 40 + 20, 7 * 40 + 20, 1); // the neighbour: a swap is queued
    ASSERT_EQ(t.board.mQueuedMoves.size(), 1u);
    t.board.DoUpdate();
    EXPECT_EQ(t.board.mSwapData.size(), 1u);
}

TEST(TurboSwap, DragsPastTheThresholdQueueASwapOnce) {
    TurboUnderTest t;
    ZrTest::SetTurboGrid(t.board, kThreeBySwap);
    t.board.MouseDown(2 * 40 + 20, 6 * 40 + 20, 1);
    t.board.MouseDrag(2 * 40 + 20, 6 * 40 + 38);
    EXPECT_TRUE(t.board.mQueuedMoves.empty()) << "18 pixels is not yet a drag";
    t.board.MouseDrag(2 * 40 + 39, 6 * 40 + 39); // equal: vertical
    t.board.MouseDrag(2 * 40 + 39, 6 * 40 + 40);
    ASSERT_EQ(t.board.mQueuedMoves.size(), 2u);
    EXPECT_EQ(t.board.mQueuedMoves[0].mRow, 7);
    EXPECT_EQ(t.board.mQueuedMoves[0].mCol, 2);
    t.board.DoUpdate();
    EXPECT_EQ(t.board.mSwapData.size(), 1u) << "the second request finds the gem held";
    EXPECT_EQ(t.board.mMoveData.size(), 1u);
}

struct ChainStep {
    int gap;        // updates since the previous match
    int chainAfter; // mSpeedChain after MatchMade
};

TEST(TurboSwap, SpeedChainGrowsWithQuickMatchesAndEndsAfterAPause) {
    const ChainStep steps[] = {{100, 0}, {100, 1}, {250, 2}, {90, 3}};
    TurboUnderTest t;
    for (const ChainStep& s : steps) {
        t.board.mIdleTicks += s.gap;
        t.board.MatchMade(nullptr);
        EXPECT_EQ(t.board.mSpeedChain, s.chainAfter) << "gap " << s.gap;
    }
    // Chain of 3: it ends at a gap of 125 + 17.1875 x 4 = 193.75 updates.
    t.board.mIdleTicks = t.board.mLastMatchTick + 193;
    t.board.UpdateSpeedBonus();
    EXPECT_EQ(t.board.mSpeedChain, 3);
    t.board.mIdleTicks = t.board.mLastMatchTick + 194;
    t.board.UpdateSpeedBonus();
    EXPECT_EQ(t.board.mSpeedChain, 0);
    // After a long gap a chain needs two quick matches again.
    t.board.mIdleTicks += 20;
    t.board.MatchMade(nullptr);
    EXPECT_EQ(t.board.mSpeedChain, 0) << "194 + 20 > 300 fails; the gap is remembered";
}

TEST(TurboSwap, LongChainsFillTheMeterToFierySpeed) {
    TurboUnderTest t;
    t.board.mSpeedChain = 9;
    t.board.mLastMatchGap = 10;
    double previous = 0;
    int matches = 0;
    while (t.board.mFieryTimer == 0 && matches < 50) {
        t.board.mIdleTicks += 20; // under 100: the target takes its cap of 1.5
        t.board.MatchMade(nullptr);
        ++matches;
        EXPECT_GT(t.board.mSpeedMeter, previous);
        EXPECT_LE(t.board.mSpeedMeter - previous, 0.1 + 1e-9) << "at most 0.1 per match";
        previous = t.board.mSpeedMeter;
    }
    EXPECT_GT(matches, 10);
    EXPECT_EQ(t.board.mSpeedMeter, 1.0);
    EXPECT_EQ(t.board.mFieryTimer, 1.0f);
    EXPECT_EQ(t.services.CountSound(SOUND_BURNING_SPEED), 1);
    // Fiery speed lasts 800 updates.
    t.board.mSpeedChain = 0;
    t.Updates(790);
    EXPECT_GT(t.board.mFieryTimer, 0.0f);
    t.Updates(20);
    EXPECT_EQ(t.board.mFieryTimer, 0.0f);
    // A gap of 120 updates aims at 1.25: the meter then rises by a quarter
    // of the 0.075 rate of the difference.
    TurboUnderTest u;
    u.board.mSpeedChain = 9;
    u.board.mIdleTicks = 120;
    u.board.MatchMade(nullptr);
    EXPECT_NEAR(u.board.mSpeedMeter, 1.25 * 0.075, 1e-9);
}

TEST(TurboSwap, FierySpeedPutsASpeedBlastOnTheSwappedGemAndChainsPayBonus) {
    TurboUnderTest t;
    ZrTest::SetTurboGrid(t.board, kThreeBySwap);
    t.board.mFieryTimer = 0.5f;
    t.board.mSpeedChain = 2;
    t.board.mPointMultiplier = 2;
    SwapAndJudge(t, 2, 6, 0, 1);
    EXPECT_EQ(t.board.mStats[9], 1);
    // The blast went off in the same update; the swapped gem survives it.
    ASSERT_NE(t.board.mBoard[7][2], nullptr);
    EXPECT_FALSE(t.board.mBoard[7][2]->IsFlagSet(CPieceLmx3::FLAG_SPEED_BLAST));
    EXPECT_EQ(t.board.mSpeedChain, 3);
    EXPECT_EQ(t.board.mStats[16], 80 * 5 * 2) << "(chain + 1) x 20, times 5 and the multiplier";
    EXPECT_EQ(t.services.CountSound(SOUND_SPEED_1 + 2), 1);
    // Set 50 x 5 x 2, the chain's 80 x 5 x 2 added to its text, and 20 x 5 x 2
    // for each of the five other gems in the blast's 3 x 3.
    EXPECT_EQ(t.board.mPoints, 500 + 800 + 5 * 200);
}

TEST(TurboSwap, ACascadeIsCreditedToTheMoveThatCausedIt) {
    TurboUnderTest t;
    ZrTest::SetTurboGrid(t.board, kCascade);
    t.board.QueueMove(t.board.mBoard[6][2], 7, 2);
    int64_t sets = 0, cascades = 0, points = 0;
    for (int i = 0; i < 400; ++i) {
        t.board.DoUpdate();
        if (const CBoardLmx3::MoveData* move = t.board.FindMoveData(0)) {
            sets = move->mStats[12];
            cascades = move->mStats[15];
            points = move->mStats[4];
        }
    }
    EXPECT_GE(sets, 2) << ZrTest::TurboGridText(t.board);
    EXPECT_GE(cascades, 1);
    // 50 for the first set, 100 for the second of the same move, times 5.
    EXPECT_GE(points, 250 + 500);
    EXPECT_TRUE(t.board.mMoveData.empty()) << "retired once the board has settled";
}

} // namespace
