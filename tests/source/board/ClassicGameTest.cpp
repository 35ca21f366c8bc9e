// Whole classic games from fixed seeds, played through touches: before every
// move the board must show the colours the reference model expects, and the
// game must end with "NO MOVES!" at the score the rules give.

#include "tests/source/board/BoardTestSupport.h"
#include "tests/source/board/ReferenceClassicGame.h"

#include "Resources/Resources.h"

#include "NuzoAppFramework/core/MTRand.h"

#include <gtest/gtest.h>

namespace {

using namespace Nuzo;

// Later classic levels accept any refill, so a game can run out of moves
// there; level index 1 plays at multiplier 1.5.
constexpr int kLevelIndex = 1;
constexpr double kMultiplier = 1.5;
constexpr int kMoveLimit = 2000;

struct GameResult {
    int score = 0;
    int moves = 0;
    bool ended = false;
};

// Waits until the board is idle with the score rolled up, or the game ends.
bool WaitForIdle(ZrTest::BoardUnderTest& t) {
    for (int i = 0; i < 20000; ++i) {
        const int state = t.board.mState;
        if (state == CBoardLmx2::STATE_GAME_ENDING || state == CBoardLmx2::STATE_GAME_OVER)
            return false;
        if (state == CBoardLmx2::STATE_IDLE && t.board.mDisplayScore == t.board.mScore)
            return true;
        t.board.Update();
    }
    ADD_FAILURE() << "the board never came to rest";
    return false;
}

using ZrTest::Tap;

class BoardClassicGameTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(BoardClassicGameTest, PlaysToNoMovesWithTheScoreTheRulesGive) {
    const uint32_t seed = GetParam();
    gCommonMTRand.SRand(seed); // lightning draws from the shared generator
    ZrTest::BoardUnderTest t(0, seed);
    t.board.mLevelIndex = kLevelIndex;
    t.board.mPointMultiplier = kMultiplier;
    ZrTest::ReferenceClassicGame model(seed, kLevelIndex, kMultiplier);

    int moves = 0;
    while (WaitForIdle(t) && moves < kMoveLimit) {
        ASSERT_TRUE(model.mUnmodelled.empty()) << "seed " << seed << ": " << model.mUnmodelled;
        ASSERT_EQ(ZrTest::RenderGrid(t.board), model.Colours()) << "before move " << moves;
        ASSERT_EQ(t.board.mScore, model.mScore) << "before move " << moves;
        ZrTest::ReferenceClassicGame::Swap swap{};
        ASSERT_TRUE(model.FirstMove(&swap)) << "the model sees no move but the board is idle";
        Tap(t, swap.col, swap.row);
        Tap(t, swap.col + swap.dCol, swap.row + swap.dRow);
        ASSERT_NE(t.board.mState, CBoardLmx2::STATE_IDLE) << "the taps did not start a swap";
        model.Play(swap);
        ++moves;
    }
    ASSERT_TRUE(model.mUnmodelled.empty()) << "seed " << seed << ": " << model.mUnmodelled;
    ZrTest::ReferenceClassicGame::Swap none{};
    EXPECT_FALSE(model.FirstMove(&none));
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_GAME_ENDING);
    EXPECT_EQ(t.board.mScore, model.mScore);
    EXPECT_EQ(ZrTest::RenderGrid(t.board), model.Colours());
    EXPECT_EQ(t.services.mTexts.back(), L"NO MOVES!");
    EXPECT_EQ(t.services.CountSound(SOUND_NO_MORE_MOVES), 1);
    EXPECT_GT(moves, 0);
    RecordProperty("moves", moves);
    RecordProperty("score", t.board.mScore);
    RecordProperty("power_gem_blasts", model.mPowerGemBlasts);
    RecordProperty("chain_blasts", model.mChainBlasts);
    RecordProperty("hyper_swaps", model.mHyperSwaps);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BoardClassicGameTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

TEST(BoardClassicGameReplay, TheSameSeedPlaysTheSameGame) {
    auto play = [](uint32_t seed) {
        gCommonMTRand.SRand(seed);
        ZrTest::BoardUnderTest t(0, seed);
        t.board.mLevelIndex = kLevelIndex;
        t.board.mPointMultiplier = kMultiplier;
        GameResult result;
        while (WaitForIdle(t) && result.moves < 300) {
            GridMove move;
            if (!FindFirstMove(t.board.mGrid, &move))
                break;
            Tap(t, move.col, move.row);
            Tap(t, move.col + move.dCol, move.row + move.dRow);
            ++result.moves;
        }
        result.score = t.board.mScore;
        result.ended = t.board.mState == CBoardLmx2::STATE_GAME_ENDING;
        return result;
    };
    GameResult first = play(77);
    GameResult second = play(77);
    EXPECT_EQ(first.score, second.score);
    EXPECT_EQ(first.moves, second.moves);
    EXPECT_EQ(first.ended, second.ended);
}

} // namespace
