// Refill and removal: the multiplier gem a big move earns, a gap kept under
// a gem held by a swap, landing sounds, and a gem removed while it swaps.

#include "tests/source/turbo/TurboTestSupport.h"

#include "Resources/Resources.h"

#include <gtest/gtest.h>

namespace {

using namespace Nuzo;
using ZrTest::TurboUnderTest;

int CountFlag(const CBoardLmx3& board, int flag) {
    int n = 0;
    for (auto& row : board.mBoard)
        for (CPieceLmx3* gem : row)
            n += gem != nullptr && gem->IsFlagSet(flag);
    return n;
}

TEST(TurboFalling, ABigMoveEarnsOneMultiplierGemCountedOnce) {
    // What the refill drops depends on the seed, so the rule is tried on several.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        TurboUnderTest t(seed);
        t.board.mMoveData.push_back({0, 0, 0, 0, false, 3, {}});
        // This is the move's own count, separate from the board's mStats[5]. The 12 makes the move
        // big enough for the refill to add the gem, so the entry must be there before
        // FillInBlanks; the board's count below shows just the 3 removals.
        t.board.mMoveData.back().mStats[5] = 12;
        // Taken as a difference, so sounds from before the refill don't matter.
        const int soundsBefore = t.services.CountSound(SOUND_MULTIPLIER_MAKE);
        for (int col = 2; col < 5; ++col) {
            CPieceLmx3* gem = t.board.mBoard[7][col];
            t.board.DeletePiece(&gem);
        }
        t.board.FillInBlanks(true);
        EXPECT_EQ(CountFlag(t.board, CPieceLmx3::FLAG_MULTIPLIER), 1) << "seed " << seed;
        EXPECT_EQ(t.board.mMultiplierGemsMade, 1) << "seed " << seed;
        EXPECT_EQ(t.services.CountSound(SOUND_MULTIPLIER_MAKE) - soundsBefore, 1) << "seed " << seed;
        EXPECT_FALSE(t.board.mCanSpawnMultiplier);
        EXPECT_EQ(t.board.mMultiplierThreshold, 0);
        EXPECT_EQ(t.board.mStats[5], 3) << "the removed gems were counted";
    }
}

TEST(TurboFalling, NoMultiplierWithoutABigMove) {
    TurboUnderTest t(4);
    CPieceLmx3* gem = t.board.mBoard[7][3];
    // The same removal and refill as above on a smaller scale, but with no move entry to earn the
    // gem.
    t.board.DeletePiece(&gem);
    t.board.FillInBlanks(true);
    EXPECT_EQ(CountFlag(t.board, CPieceLmx3::FLAG_MULTIPLIER), 0);
}

TEST(TurboFalling, AGapStaysUnderAGemHeldByASwap) {
    TurboUnderTest t(4);
    CPieceLmx3* held = t.board.mBoard[5][3];
    // The swap is still open when the gem below is removed. The held gem must keep its cell, as
    // the swap still refers to it, so the refill leaves row 6 empty instead of dropping it in.
    ASSERT_TRUE(t.board.NormalTrySwap(held, 5, 4, false, true));
    CPieceLmx3* gem = t.board.mBoard[6][3];
    t.board.DeletePiece(&gem);
    t.board.FillInBlanks(true);
    EXPECT_EQ(t.board.mBoard[6][3], nullptr);
    EXPECT_EQ(t.board.mBoard[5][3], held);
}

TEST(TurboFalling, RemovingAGemOfAnOpenSwapDropsTheSwap) {
    TurboUnderTest t(4);
    CPieceLmx3* moved = t.board.mBoard[2][2];
    CPieceLmx3* target = t.board.mBoard[2][3];
    ASSERT_TRUE(t.board.NormalTrySwap(moved, 2, 3, false, true));
    t.Updates(20); // past the middle of the slide
    ASSERT_EQ(t.board.mSwapData.size(), 1u);
    // DeletePiece takes the address of the pointer and nulls it. It also has to close the swap,
    // which would otherwise keep a reference to a removed gem.
    t.board.DeletePiece(&target);
    EXPECT_EQ(target, nullptr);
    EXPECT_TRUE(t.board.mSwapData.empty());
    EXPECT_EQ(moved->mCol, 3) << "drawn nearer the other cell: it takes that cell";
    EXPECT_EQ(t.board.mBoard[2][3], moved);
    EXPECT_EQ(t.board.mBoard[2][2], nullptr);
    // The survivor is set squarely on its new cell, not left partway through the slide.
    EXPECT_EQ(moved->mX, 120.0f);
}

TEST(TurboFalling, HardLandingsSoundAtMostEveryEightUpdates) {
    TurboUnderTest t(4);
    // Emptying the whole bottom row makes all eight columns fall at once, so many landings compete
    // for the sound.
    for (int col = 0; col < 8; ++col) {
        CPieceLmx3* gem = t.board.mBoard[7][col];
        t.board.DeletePiece(&gem);
    }
    std::vector<int> soundTicks;
    for (int i = 0; i < 300; ++i) {
        const int before = t.services.CountSound(SOUND_GEM_HIT);
        t.board.DoUpdate();
        if (t.services.CountSound(SOUND_GEM_HIT) > before)
            soundTicks.push_back(t.board.mUpdateCnt);
    }
    ASSERT_FALSE(soundTicks.empty());
    // More than 7 means at least 8: a sound at update 100 allows the next at 108, not at 107.
    for (std::size_t i = 1; i < soundTicks.size(); ++i)
        EXPECT_GT(soundTicks[i] - soundTicks[i - 1], 7);
}

TEST(TurboFalling, AHypercubeNextToAnyGemIsAMove) {
    TurboUnderTest t;
    ZrTest::SetTurboGrid(t.board, {"45645645", "56456456", "64564564", "45645645", "56456456", "64564564", "45645645", "56456456"});
    // With no move on the grid beforehand, the one found below can come only from the hypercube.
    // The output may be null when just the answer is wanted.
    EXPECT_FALSE(t.board.FindMove(nullptr, 0, true, true, false));
    t.board.Hypergemify(t.board.mBoard[4][4]);
    int out[4];
    ASSERT_TRUE(t.board.FindMove(out, 0, true, true, false));
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[1], 4);
}

} // namespace
