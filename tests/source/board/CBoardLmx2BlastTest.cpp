// Power gem blasts: what a blast takes from its 3 x 3 block, what it scores,
// and how caught power gems chain.

#include "tests/source/board/BoardTestSupport.h"

#include "Resources/Resources.h"

#include <gtest/gtest.h>

namespace {

using namespace Nuzo;
using ZrTest::BoardRows;
using ZrTest::BoardUnderTest;

class BoardBlastTest : public ::testing::Test {
protected:
    // Puts the board in the middle of a clear at tick 90, with a multiplier of 2, so expected
    // scores are twice the base points. The fields are set after SetGrid because that starts a new
    // board, and the sounds are emptied last so that counts cover only the test's own blasts.
    void Load(const BoardRows& rows) {
        ZrTest::SetGrid(t.board, rows);
        t.board.mUpdateCount = 90;
        t.board.mState = CBoardLmx2::STATE_CLEARING;
        t.board.mPointMultiplier = 2.0;
        t.services.mSounds.clear();
    }
    std::vector<std::string> Rows() const { return ZrTest::RenderGrid(t.board); }

    BoardUnderTest t{0, 4};
};

TEST_F(BoardBlastTest, OrdinaryGemsOfTheBlockVanishWithoutPoints) {
    Load(ZrTest::kStuckPosition);
    t.board.ExplodeAt(3, 3);
    EXPECT_EQ(t.board.mScore, 0);
    // The block spans rows and columns 2 to 4 around (3,3). Its nine cells stay empty because
    // ExplodeAt itself does not refill them.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"01234560", "34560123", "60...456", "23...012", "56...345",
                                                "12345601", "45601234", "01234560"}));
    EXPECT_TRUE(t.board.mBlastSoundPending);
    EXPECT_EQ(t.board.mColBlastTick[3], 90);
}

TEST_F(BoardBlastTest, CubesInTheBlockScoreSeventyFiveAndSoundOncePerStep) {
    Load({"01234560", "34560123", "60X23456", "23456012", "56012X45", "12345601", "45601234", "01234560"});
    t.board.ExplodeAt(2, 3);
    // Each blast's block holds exactly one cube, at row 2, column 2 and at row 4, column 5, so
    // each adds 75 x 2 = 150. Both happen on the same tick, which gives two points widgets but a
    // single sound.
    t.board.ExplodeAt(4, 4);
    EXPECT_EQ(t.board.mScore, 2 * 150);
    EXPECT_EQ(t.services.CountSound(SOUND_HYPERGEM_DESTROYED), 1);
    ASSERT_EQ(t.board.mPointsWidgets.size(), 2u);
    EXPECT_EQ(t.board.mPointsWidgets[0]->mTextColor, Color(255, 255, 255));
}

TEST_F(BoardBlastTest, CaughtPowerGemsChainWithRisingPoints) {
    // The blast at (1,1) catches the power gem at (2,2); that one, when it
    // blows, catches (3,3) at the grown chain count.
    Load({"01234560", "34560123", "60f23456", "234d6012", "56012345", "12345601", "45601234", "01234560"});
    // The chain count starts at zero, so the first gem caught is worth 40 and the next 50.
    t.board.mExtraExplosions = 0;
    t.board.ExplodeAt(1, 1);
    // Points are added when a power gem is caught, not when it blows: the gem is still on the grid
    // here with its timer at 10.
    EXPECT_EQ(t.board.mScore, 80); // 40 x 2
    ASSERT_NE(t.board.mGrid[2][2], nullptr);
    EXPECT_EQ(t.board.mGrid[2][2]->mDetonateTimer, 10);
    for (int i = 0; i < 10; ++i) {
        // The tick is advanced by hand because UpdateFalling is called directly. Ten passes run
        // the timer of 10 down to the second blast.
        ++t.board.mUpdateCount;
        t.board.UpdateFalling();
    }
    EXPECT_EQ(t.board.mGrid[2][2], nullptr);
    EXPECT_EQ(t.board.mScore, 80 + 100); // then 50 x 2
    ASSERT_NE(t.board.mGrid[3][3], nullptr);
    EXPECT_GT(t.board.mGrid[3][3]->mDetonateTimer, 0);
}

TEST_F(BoardBlastTest, PrimedGemsAreSkippedByOtherBlasts) {
    Load(ZrTest::kStuckPosition);
    t.board.mGrid[3][4]->mIsPower = true;
    // Set to 6 rather than the 10 a fresh catch gives, so a restarted timer would show. The gem
    // lies inside the block around (3,3), yet it keeps its timer and earns no points.
    t.board.mGrid[3][4]->mDetonateTimer = 6;
    t.board.ExplodeAt(3, 3);
    ASSERT_NE(t.board.mGrid[3][4], nullptr);
    EXPECT_EQ(t.board.mGrid[3][4]->mDetonateTimer, 6);
    EXPECT_EQ(t.board.mScore, 0);
}

TEST_F(BoardBlastTest, TheRefillWaitsForPendingDetonations) {
    Load({"01234560", "34560123", "60f23456", "23456012", "56012345", "12345601", "45601234", "01234560"});
    t.board.ExplodeAt(1, 1);
    // Called while the gem at (2,2) is still counting down, so the clear must not end yet: the
    // state stays CLEARING and the blast's centre stays empty.
    t.board.DoneClearing();
    EXPECT_EQ(t.board.mGrid[1][1], nullptr); // holes stay while (2,2) is primed
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_CLEARING);
}

TEST_F(BoardBlastTest, TheBlastSoundPlaysOnceAtTheEndOfTheStep) {
    Load(ZrTest::kStuckPosition);
    t.board.ExplodeAt(1, 1);
    t.board.ExplodeAt(5, 5);
    t.board.mState = CBoardLmx2::STATE_FALLING;
    // The two blasts only leave the pending flag set. One full update plays the sound a single
    // time and lowers the flag, however many blasts raised it.
    t.Ticks(1);
    EXPECT_EQ(t.services.CountSound(SOUND_BOMB_EXPLODE), 1);
    EXPECT_FALSE(t.board.mBlastSoundPending);
}

} // namespace
