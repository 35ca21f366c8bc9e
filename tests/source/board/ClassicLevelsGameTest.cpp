// Whole classic games from level 1, played through touches with every level
// change on the way: the board must show what the reference model expects
// before every move and after every new deal, keep the specials it carries,
// and end with "NO MOVES!" at the model's score.

#include "tests/source/board/BoardTestSupport.h"
#include "tests/source/board/ReferenceClassicGame.h"

#include "Resources/Resources.h"

#include "NuzoAppFramework/core/MTRand.h"

#include <gtest/gtest.h>

namespace {

using namespace Nuzo;

bool Ended(const CBoardLmx2& board) {
    return board.mState == CBoardLmx2::STATE_GAME_ENDING || board.mState == CBoardLmx2::STATE_GAME_OVER;
}

// Ticks until the board waits for a move with its score shown, then one
// tick more so the level test has looked at it; stops at a level change or
// the end.
void WaitForIdleOrLevelUp(ZrTest::BoardUnderTest& t) {
    for (int i = 0; i < 20000 && !Ended(t.board); ++i) {
        const int state = t.board.mState;
        if (state == CBoardLmx2::STATE_LEVEL_COMPLETE || state == CBoardLmx2::STATE_LEVEL_TRANSITION)
            return;
        const bool idle = state == CBoardLmx2::STATE_IDLE && t.board.mDisplayScore == t.board.mScore;
        t.board.Update();
        if (idle && t.board.mState == CBoardLmx2::STATE_IDLE)
            return;
    }
}

// Runs the level change to the new level's first rest and tells the model
// about it; the carried specials must match the model's count.
void FollowLevelChange(ZrTest::BoardUnderTest& t, ZrTest::ReferenceClassicGame& model) {
    const int powerGems = model.CountSpecials(false);
    const int cubes = model.CountSpecials(true);
    const int level = t.board.mLevel;
    for (int i = 0; i < 5000 && (t.board.mLevel == level || t.board.mState != CBoardLmx2::STATE_IDLE); ++i)
        t.board.Update();
    ASSERT_EQ(t.board.mLevel, level + 1);
    ASSERT_EQ(t.board.mState, CBoardLmx2::STATE_IDLE);
    model.NextLevel(t.board.mLevelIndex, 1.0 + 0.5 * t.board.mLevelIndex);
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            const CPieceLmx2* gem = t.board.mGrid[row][col].get();
            if (gem->IsHyperCube() || gem->mIsPower)
                model.PlaceSpecial(col, row, gem->IsHyperCube());
        }
    }
    EXPECT_EQ(model.CountSpecials(false), powerGems);
    EXPECT_EQ(model.CountSpecials(true), cubes);
}

using ZrTest::Tap;

class BoardClassicLevelsGameTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(BoardClassicLevelsGameTest, PlaysThroughItsLevelsToNoMoves) {
    const uint32_t seed = GetParam();
    gCommonMTRand.SRand(seed);
    ZrTest::BoardUnderTest t(0, seed);
    ZrTest::ReferenceClassicGame model(seed, 0, 1.0);
    int moves = 0;
    for (;;) {
        WaitForIdleOrLevelUp(t);
        if (Ended(t.board) || moves > 3000)
            break;
        if (t.board.mState != CBoardLmx2::STATE_IDLE) {
            FollowLevelChange(t, model);
            if (HasFatalFailure())
                return;
        }
        ASSERT_TRUE(model.mUnmodelled.empty()) << "seed " << seed << ": " << model.mUnmodelled;
        ASSERT_EQ(ZrTest::RenderGrid(t.board), model.Colours()) << "level " << t.board.mLevel << " move " << moves;
        ASSERT_EQ(t.board.mScore, model.mScore) << "move " << moves;
        ZrTest::ReferenceClassicGame::Swap swap{};
        ASSERT_TRUE(model.FirstMove(&swap));
        Tap(t, swap.col, swap.row);
        Tap(t, swap.col + swap.dCol, swap.row + swap.dRow);
        model.Play(swap);
        ++moves;
    }
    ASSERT_TRUE(model.mUnmodelled.empty()) << "seed " << seed << ": " << model.mUnmodelled;
    EXPECT_GE(t.board.mLevel, 2);
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_GAME_ENDING);
    EXPECT_EQ(t.board.mScore, model.mScore);
    EXPECT_EQ(t.services.mTexts.back(), L"NO MOVES!");
    EXPECT_EQ(t.services.CountSound(SOUND_NO_MORE_MOVES), 1);
    RecordProperty("level", t.board.mLevel);
    RecordProperty("score", t.board.mScore);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BoardClassicLevelsGameTest, ::testing::Values(1u, 2u, 4u, 5u));

} // namespace
