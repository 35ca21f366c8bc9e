// Hyper cube swaps: accepted without a run test, 45 ticks long, a move that
// puts the game in progress, and lightning that clears one colour for 20
// points a gem. Two cubes swapped together must not read past the colour
// tables.

#include "tests/source/board/BoardTestSupport.h"

#include "Resources/Resources.h"
#include "source/board/GemColorTables.h"

#include "NuzoAppFramework/core/MTRand.h"

#include <gtest/gtest.h>

namespace {

using namespace Nuzo;
using ZrTest::BoardRows;
using ZrTest::BoardUnderTest;

const BoardRows kCubeBoard = {"01234560", "34560123", "60123456", "23456012",
                              "56012345", "12345601", "45601234", "X1234560"};

int CountColour(const CBoardLmx2& board, int colour) {
    int n = 0;
    for (auto& row : board.mGrid)
        for (const std::unique_ptr<CPieceLmx2>& gem : row)
            n += (gem && gem->mColor == colour);
    return n;
}

class BoardHyperSwapTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCommonMTRand.SRand(12345u); // the lightning's choices come from the shared generator
        ZrTest::SetGrid(t.board, kCubeBoard);
        t.board.mState = CBoardLmx2::STATE_IDLE;
        t.board.mUpdateCount = 500;
        t.services.mSounds.clear();
    }
    int RunLightning() {
        int ticks = 0;
        while (t.board.mState == CBoardLmx2::STATE_LIGHTNING && ticks < 5000) {
            t.board.Update();
            ++ticks;
        }
        return ticks;
    }
    BoardUnderTest t{0, 31};
};

TEST_F(BoardHyperSwapTest, IsAcceptedTakesFortyFiveTicksAndCountsAsAMove) {
    t.board.SwapPieces(t.board.mGrid[7][0].get(), t.board.mGrid[7][1].get());
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_SWAP);
    EXPECT_TRUE(t.board.mHyperSwap);
    EXPECT_EQ(t.board.mHyperColor, 1);
    EXPECT_EQ(t.services.CountSound(SOUND_ELECTRO_START), 1);
    t.Ticks(44);
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_SWAP);
    EXPECT_FALSE(t.board.mLightnings.empty()); // the first bolt crackles at the swapped gem
    t.Ticks(1);
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_LIGHTNING);
    // An accepted hyper swap puts the game in progress, so leaving for the
    // background saves it.
    EXPECT_FALSE(t.board.mNoMoveYet);
    EXPECT_TRUE(t.board.IsInProgress());
}

TEST_F(BoardHyperSwapTest, LightningClearsEveryGemOfTheColourForTwentyPointsEach) {
    const int ones = CountColour(t.board, 1);
    t.board.SwapPieces(t.board.mGrid[7][0].get(), t.board.mGrid[7][1].get());
    t.Ticks(45);
    int ticks = RunLightning();
    EXPECT_LT(ticks, 5000);
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_FALLING);
    EXPECT_EQ(t.board.mScore, 20 * ones);
    EXPECT_EQ(t.services.CountSound(SOUND_ELECTRO_EXPLODE), ones);
    EXPECT_EQ(t.board.mFallDelay, 50);
    // The refill ran: the board is full again and the cube is gone.
    for (auto& row : t.board.mGrid)
        for (const std::unique_ptr<CPieceLmx2>& gem : row)
            ASSERT_NE(gem, nullptr);
    EXPECT_EQ(t.board.mSelectedPiece, nullptr);
}

TEST_F(BoardHyperSwapTest, TwoCubesMeetingScoreInWhiteInsteadOfReadingPastTheTables) {
    ZrTest::SetGrid(t.board, {"01234560", "34560123", "60123456", "23456012", "56012345", "12345601", "45601234",
                              "XX234560"});
    t.board.mState = CBoardLmx2::STATE_IDLE;
    t.board.SwapPieces(t.board.mGrid[7][0].get(), t.board.mGrid[7][1].get());
    EXPECT_EQ(t.board.mHyperColor, kHyperCubeColor);
    t.Ticks(45);
    RunLightning();
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_FALLING);
    ASSERT_FALSE(t.board.mPointsWidgets.empty());
    for (const auto& text : t.board.mPointsWidgets)
        EXPECT_EQ(text->mTextColor, Color(255, 255, 255));
}

TEST(BoardGemColorTablesTest, LookupsAnswerOutOfTableColoursWithWhite) {
    struct Row {
        const char* name;
        int colour;
        Color point;
        Color elect;
    };
    const Row rows[] = {{"blue", 2, Color(64, 128, 255), Color(64, 128, 255)},
                        {"last entry", 9, Color(255, 255, 255), Color(255, 255, 255)},
                        {"hyper cube", kHyperCubeColor, Color(255, 255, 255), Color(255, 255, 255)},
                        {"negative", -1, Color(255, 255, 255), Color(255, 255, 255)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PointColorOf(row.colour), row.point);
        EXPECT_EQ(ElectColorOf(row.colour), row.elect);
    }
    EXPECT_EQ(GemColorOf(kHyperCubeColor), Color(255, 255, 255));
    EXPECT_EQ(GemColorOf(5), Color(255, 128, 0));
}

} // namespace
