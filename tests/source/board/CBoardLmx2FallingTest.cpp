// Dealing, clearing, refill and falling: no runs in a new deal, repeatable
// colours from the seed, where new gems start, the required move and the
// draw cap of a refill, landing timing and the rest test.

#include "tests/source/board/BoardTestSupport.h"

#include "Resources/Resources.h"

#include <gtest/gtest.h>

namespace {

using namespace Nuzo;
using ZrTest::BoardRows;
using ZrTest::BoardUnderTest;


// Turns the gems into text rows, so that two boards can be compared by colour and not by gem
// pointers.
std::vector<std::string> Colours(const CBoardLmx2& board) { return ZrTest::RenderGrid(board); }

TEST(NewBoardTest, NeverDealsThreeInARowForManySeeds) {
    // Fixed seeds keep a failure repeatable, and the trace names the seed that caused it.
    for (uint32_t seed : {1u, 2u, 7u, 42u, 1000u, 4357u, 123456789u, 2026u}) {
        SCOPED_TRACE(seed);
        ZrTest::RecordingBoardServices services;
        CBoardLmx2 board(services, seed);
        // The check runs straight after construction, before any tick, so the deal itself has to
        // avoid runs; nothing has had a chance to clear them.
        EXPECT_FALSE(HasThreeInARow(board.mGrid)) << ZrTest::GridText(board);
        for (auto& row : board.mGrid)
            for (const std::unique_ptr<CPieceLmx2>& gem : row) {
                // The next line reads through the pointer, so an empty cell has to stop the test
                // here.
                ASSERT_NE(gem, nullptr);
                EXPECT_LT(gem->mY, static_cast<float>(gem->mRow * 40)); // every gem drops in from above
            }
    }
}

TEST(NewBoardTest, SameSeedDealsSameColoursAndOthersDiffer) {
    ZrTest::RecordingBoardServices services;
    // The three boards share one services object, which leaves the seed as the one thing that
    // differs between them.
    CBoardLmx2 a(services, 99), b(services, 99), c(services, 100);
    EXPECT_EQ(Colours(a), Colours(b));
    EXPECT_NE(Colours(a), Colours(c));
}

TEST(NewBoardTest, ForgetsTheSelectionSwapAndTipGems) {
    BoardUnderTest t(1);
    // These are plain pointers to gems owned by the grid. A new deal replaces those gems, so a
    // pointer that was kept would refer to freed memory.
    t.board.mSelectedPiece = t.board.mGrid[3][3].get();
    t.board.mSwapPiece1 = t.board.mGrid[3][4].get();
    t.board.mSwapPiece2 = t.board.mGrid[3][5].get();
    t.board.mTipGem = t.board.mGrid[4][4].get();
    t.board.NewBoard();
    EXPECT_EQ(t.board.mSelectedPiece, nullptr);
    EXPECT_EQ(t.board.mSwapPiece1, nullptr);
    EXPECT_EQ(t.board.mSwapPiece2, nullptr);
    EXPECT_EQ(t.board.mTipGem, nullptr);
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_FALLING);
}

TEST(NewBoardTest, ActionRedealAfterNoMovesLeavesNoDanglingSelection) {
    BoardUnderTest t(1);
    ZrTest::SetGrid(t.board, ZrTest::kStuckPosition);
    t.board.mSelectedPiece = t.board.mGrid[0][0].get();
    t.board.mState = CBoardLmx2::STATE_REDEAL;
    t.board.mHeight = 480;
    // The cap on the loop turns a redeal that never finishes into a failed check instead of a
    // hang.
    for (int i = 0; i < 3000 && t.board.mState == CBoardLmx2::STATE_REDEAL; ++i)
        t.board.Update();
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_FALLING);
    EXPECT_EQ(t.board.mSelectedPiece, nullptr);
    // A finished redeal leaves 200 ticks of grace, which is 2 seconds.
    EXPECT_EQ(t.board.mGraceTicks, 200);
    EXPECT_FALSE(HasThreeInARow(t.board.mGrid));
}

TEST(BoardRefillTest, AColumnWithThreeHolesStacksNewGemsAbove) {
    BoardUnderTest t(0, 5);
    ZrTest::SetGrid(t.board, ZrTest::kStuckPosition);
    // Classic requires a move after a refill on level index 0. Index 1 avoids that, so the new
    // gems are drawn once.
    t.board.mLevelIndex = 1;
    for (int row = 5; row < 8; ++row)
        t.board.mGrid[row][0]->mIsClearing = true;
    t.board.mUpdateCount = 30; // divisible by 3, so every tick of clearing counts
    CPieceLmx2* topGem = t.board.mGrid[0][0].get();
    t.board.mState = CBoardLmx2::STATE_CLEARING;
    int ticks = 0;
    while (t.board.mState == CBoardLmx2::STATE_CLEARING && ticks < 100) {
        t.board.Update();
        ++ticks;
    }
    EXPECT_EQ(t.board.mGemsCleared, 3);
    // The holes are in rows 5 to 7, so the gems of rows 0 to 4 move down three cells in the grid
    // and the old top gem is now in row 3. Rows 0 to 2 are left for new gems.
    ASSERT_EQ(t.board.mGrid[3][0].get(), topGem);
    EXPECT_FLOAT_EQ(topGem->mY, 0.0f); // dropped in the grid, not yet moved on screen
    EXPECT_FLOAT_EQ(topGem->mFallVelocity, 1.0f);
    // New gems are stacked upward from the column's top gem at y 0, 58 pixels apart: -58, -116,
    // -174.
    EXPECT_FLOAT_EQ(t.board.mGrid[2][0]->mY, -58.0f);
    EXPECT_FLOAT_EQ(t.board.mGrid[1][0]->mY, -116.0f);
    EXPECT_FLOAT_EQ(t.board.mGrid[0][0]->mY, -174.0f);
    // Each new gem starts 0.55 slower than the one below it, counting from the column's speed of
    // 1: 0.45, -0.1, -0.65. A negative speed is upward.
    EXPECT_NEAR(t.board.mGrid[2][0]->mFallVelocity, 0.45f, 1e-6);
    EXPECT_NEAR(t.board.mGrid[1][0]->mFallVelocity, -0.1f, 1e-6);
    EXPECT_NEAR(t.board.mGrid[0][0]->mFallVelocity, -0.65f, 1e-6);
    EXPECT_EQ(t.board.mCascadeCount, 1);
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_FALLING);
}

TEST(BoardRefillTest, ANewGemInAnUnmovedColumnRisesBeforeItFalls) {
    BoardUnderTest t(0, 5);
    ZrTest::SetGrid(t.board, ZrTest::kStuckPosition);
    t.board.mLevelIndex = 1;
    t.board.mGrid[0][4].reset();
    t.board.DoneClearing();
    CPieceLmx2* gem = t.board.mGrid[0][4].get();
    ASSERT_NE(gem, nullptr);
    // Nothing else in this column moves, so the stacking starts from speed 0 instead of 1, and 0 -
    // 0.55 sends the gem upward first.
    EXPECT_FLOAT_EQ(gem->mFallVelocity, -0.55f);
    float start = gem->mY;
    for (int i = 0; i < 5; ++i)
        t.board.UpdateFalling();
    // After five ticks the speed has already turned downward, yet the gem is still above its
    // starting point. Both checks together show the rise and the turn.
    EXPECT_LT(gem->mY, start);
    EXPECT_GT(gem->mFallVelocity, 0.0f);
}

TEST(BoardRefillTest, RequiredMoveDecidesHowOftenColoursAreDrawn) {
    struct Row {
        const char* name;
        int mode;
        int levelIndex;
        bool mustHaveMove;
    };
    const Row rows[] = {{"classic first level", 0, 0, true},
                        {"classic later level", 0, 1, false},
                        {"action", 1, 3, true},
                        {"endless", 3, 2, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BoardUnderTest t(row.mode, 77);
        ZrTest::SetGrid(t.board, ZrTest::kStuckPosition);
        t.board.mLevelIndex = row.levelIndex;
        for (int col = 0; col < 3; ++col) {
            t.board.mGrid[0][col].reset();
        }
        // A copy of the generator lets the test replay the draws afterwards and compare states,
        // which shows how many numbers the refill used.
        MTRand before = t.board.mRand;
        t.board.DoneClearing();
        if (row.mustHaveMove) {
            // Where a move is required the number of attempts depends on the colours drawn, so the
            // outcome is checked and not the count.
            EXPECT_TRUE(t.board.HasMove()) << ZrTest::GridText(t.board);
        } else {
            // One attempt: three draws, whatever the board looks like.
            for (int i = 0; i < 3; ++i)
                before.Next();
            EXPECT_EQ(before.Serialize(), t.board.mRand.Serialize());
        }
    }
}

TEST(BoardRefillTest, DrawCapAcceptsTheBoardAndEndlessGetsAHyperCube) {
    // A lone new gem in the corner of the stuck pattern can make no move in
    // any colour, so every attempt fails until the cap.
    struct Row {
        const char* name;
        int mode;
        bool cube;
    };
    const Row rows[] = {{"classic first level", 0, false}, {"endless", 3, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BoardUnderTest t(row.mode, 8);
        ZrTest::SetGrid(t.board, ZrTest::kStuckPosition);
        t.board.mGrid[0][0].reset();
        MTRand before = t.board.mRand;
        t.board.DoneClearing();
        // With one hole an attempt costs one draw, so the cap on attempts equals the number of
        // draws to replay.
        for (int i = 0; i < CBoardLmx2::kRefillDrawCap; ++i)
            before.Next();
        EXPECT_EQ(before.Serialize(), t.board.mRand.Serialize());
        // In endless the cube replaces the failed colour without using another random number, as
        // the equal generator states show. The cube itself counts as a move, while the classic
        // board is accepted without one.
        EXPECT_EQ(t.board.mGrid[0][0]->IsHyperCube(), row.cube);
        EXPECT_EQ(t.board.HasMove(), row.cube);
    }
}

TEST(BoardFallingTest, AGemEightyPixelsUpLandsOnItsThirtyFirstTick) {
    BoardUnderTest t(0, 3);
    ZrTest::SetGrid(t.board, ZrTest::kStuckPosition);
    CPieceLmx2* gem = t.board.mGrid[4][2].get();
    // Row 4 rests at 4 * 40 = 160. From 80 pixels above, a steady speed of 1 would take 80 ticks;
    // gaining speed on the way cuts that to 31.
    gem->mY = 160 - 80;
    gem->mFallVelocity = 1.0f;
    t.board.mState = CBoardLmx2::STATE_IDLE; // only the motion, no rest test
    int ticks = 0;
    while (gem->mY != 160.0f && ticks < 100) {
        t.board.UpdateFalling();
        ++ticks;
    }
    EXPECT_EQ(ticks, 31);
    // The speed is checked after one further tick, so the test does not demand that it is zero on
    // the landing tick itself.
    t.board.UpdateFalling();
    EXPECT_FLOAT_EQ(gem->mFallVelocity, 0.0f);
}

TEST(BoardFallingTest, LandingSoundAtMostOncePerTenTicks) {
    BoardUnderTest t(0, 3);
    ZrTest::SetGrid(t.board, ZrTest::kStuckPosition);
    t.board.mState = CBoardLmx2::STATE_IDLE;
    t.board.mUpdateCount = 100;
    // A last hit 100 ticks ago leaves the first landing free to sound.
    t.board.mLastGemHitTick = 0;
    // Gems in three columns land on consecutive ticks.
    for (int col = 0; col < 3; ++col) {
        CPieceLmx2* gem = t.board.mGrid[7][col].get();
        // Row 7 rests at 280, so the gems hang 1, 2 and 3 pixels above it and column 0 lands
        // first.
        gem->mY = 280.0f - 1.0f - col;
        gem->mFallVelocity = 1.0f;
    }
    t.services.mSounds.clear();
    for (int i = 0; i < 5; ++i) {
        t.board.UpdateFalling();
        // The count has to advance by hand because UpdateFalling is called directly. The later
        // landings then come a few ticks after the first, inside the ten-tick gap.
        ++t.board.mUpdateCount;
    }
    EXPECT_EQ(t.services.CountSound(SOUND_GEM_HIT), 1);
    // The sound is panned to the centre of column 0, at 0 * 40 + 20.
    EXPECT_EQ(t.services.mSounds.front().pan, Board::GetPanPosition(20));
}

TEST(BoardFallingTest, RestWithoutMovesEndsClassicGame) {
    BoardUnderTest t(0, 3);
    ZrTest::SetGrid(t.board, ZrTest::kStuckPosition);
    t.board.mState = CBoardLmx2::STATE_FALLING;
    t.board.mSelectedPiece = t.board.mGrid[1][1].get();
    // With a move already made, the later IsInProgress check fails for the ended game and not for
    // an untouched one.
    t.board.mNoMoveYet = false;
    t.board.Update();
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_GAME_ENDING);
    EXPECT_EQ(t.board.mSelectedPiece, nullptr);
    EXPECT_EQ(t.services.CountSound(SOUND_NO_MORE_MOVES), 1);
    ASSERT_FALSE(t.services.mTexts.empty());
    EXPECT_EQ(t.services.mTexts.back(), L"NO MOVES!");
    EXPECT_FALSE(t.board.IsInProgress());
    // The gems tremble, burst and fall away; then the game-over route.
    for (int i = 0; i < 2000 && t.board.mState == CBoardLmx2::STATE_GAME_ENDING; ++i)
        t.board.Update();
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_GAME_OVER);
    EXPECT_EQ(t.services.mGameOvers.size(), 1u);
}

TEST(BoardFallingTest, RestWithoutMovesRedealsInAction) {
    BoardUnderTest t(1, 3);
    ZrTest::SetGrid(t.board, ZrTest::kStuckPosition);
    t.board.mState = CBoardLmx2::STATE_FALLING;
    // The grace is read first because the check below is about what the redeal adds, not the
    // total.
    const int graceBefore = t.board.mGraceTicks;
    t.board.Update();
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_REDEAL);
    // A move of no points still earns the base grace of 0.2 s.
    EXPECT_EQ(t.board.mGraceTicks, graceBefore + 20);
}

TEST(BoardFallingTest, DealtBoardFallsAndComesToRest) {
    BoardUnderTest t(0, 11);
    int ticks = t.RunUntilRest();
    // The bound catches a board that never settles.
    EXPECT_LT(ticks, 5000);
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_IDLE);
    for (auto& row : t.board.mGrid)
        for (const std::unique_ptr<CPieceLmx2>& gem : row)
            EXPECT_FLOAT_EQ(gem->mY, gem->mRow * 40.0f);
}

} // namespace
