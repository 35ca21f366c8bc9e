// The board's particles and shake: how many fragments, sparks and flashes a
// blast throws, when the board shakes, how particles live and end, and the
// backdrops loaded on a worker thread, also while the board goes away.

#include "tests/source/board/BackdropServices.h"
#include "tests/source/board/BoardTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using namespace Nuzo;
using ZrTest::BoardUnderTest;

int CountKind(const CBoardLmx2& board, int kind) {
    int n = 0;
    for (const auto& s : board.mShards)
        n += s->mKind == kind;
    return n;
}

TEST(BoardEffectsTest, ABlastOfEightGemsThrowsThinnedFragmentsSparksAndFlashes) {
    BoardUnderTest t;
    ZrTest::SetGrid(t.board, ZrTest::kStuckPosition);
    t.board.mUpdateCount = 90;
    t.board.ExplodeAt(3, 3);
    // 80 fragment steps at a rate of 0.75, then 14 spark steps carrying on.
    EXPECT_EQ(CountKind(t.board, Shard::KIND_FRAGMENT), 60);
    EXPECT_EQ(CountKind(t.board, Shard::KIND_SPARK), 10);
    EXPECT_NEAR(static_cast<int>(t.board.mEffects.size()), 72, 1);
    // Fragments start round the taken gems' centres, offset to their cel's corner.
    for (const auto& s : t.board.mShards) {
        EXPECT_GE(s->mX, t.board.mGridRect.mX + 2 * 40 - 7 - 12);
        EXPECT_LE(s->mX, t.board.mGridRect.mX + 5 * 40 + 12);
    }
    EXPECT_EQ(t.board.mShakeAmount, 0.0f) << "a lone blast does not shake the board";
}

TEST(BoardEffectsTest, ACaughtPowerGemShakesTheBoard) {
    BoardUnderTest t;
    ZrTest::SetGrid(t.board, ZrTest::kStuckPosition);
    t.board.mGrid[3][4]->mIsPower = true;
    t.board.mExtraExplosions = 0;
    t.board.ExplodeAt(3, 3);
    EXPECT_FLOAT_EQ(t.board.mShakeAmount, 1.4f);
    EXPECT_FLOAT_EQ(t.board.mShakeScale, 2.45f);
    int ticks = 0;
    for (; t.board.mShakeAmount > 0 && ticks < 200; ++ticks) {
        ++t.board.mUpdateCount;
        t.board.UpdateShake();
        EXPECT_LE(std::abs(t.board.mShakeX), 4);
        EXPECT_LE(std::abs(t.board.mShakeY), 4);
    }
    EXPECT_NEAR(ticks, 42, 3) << "0.1 less every third tick";
    t.board.UpdateShake();
    EXPECT_EQ(t.board.mShakeX, 0);
    EXPECT_EQ(t.board.mShakeY, 0);
}

TEST(BoardEffectsTest, ParticlesEndBySparkCelFallAndFlashCel) {
    BoardUnderTest t;
    struct Case {
        const char* name;
        Shard shard;
        int maxTicks;
    };
    Shard spark;
    spark.mKind = Shard::KIND_SPARK;
    spark.mX = 100;
    spark.mY = 100;
    spark.mFrameTicks = 3;
    Shard fragment;
    fragment.mX = 100;
    fragment.mY = 470; // just above the bottom of the 480-high board
    fragment.mFrameTicks = 1;
    const Case cases[] = {{"spark after 14 cels", spark, 3 * 14}, {"fragment below the board", fragment, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.board.mShards.push_back(std::make_unique<Shard>(c.shard));
        t.board.mUpdateCount = 0;
        int ticks = 0;
        while (!t.board.mShards.empty() && ticks < 500) {
            ++t.board.mUpdateCount;
            t.board.UpdateEffects();
            ++ticks;
        }
        EXPECT_TRUE(t.board.mShards.empty());
        EXPECT_LE(ticks, c.maxTicks);
    }
    t.board.mEffects.push_back(std::make_unique<Effect>());
    const Effect* flash = t.board.mEffects.back().get();
    t.board.mEffects.back()->mDelay = 3;
    t.board.mUpdateCount = 0;
    int ticks = 0;
    while (!t.board.mEffects.empty() && ticks < 500) {
        ++t.board.mUpdateCount;
        t.board.UpdateEffects();
        ++ticks;
        if (ticks <= 3) {
            EXPECT_EQ(flash->mFrame, 0) << "waits out its delay";
        }
    }
    EXPECT_NEAR(ticks, 3 + 40, 2) << "a cel every second tick up to cel 20";
}

TEST(BoardBackdropTest, TheLevelsPairLoadsAtOnceAndTheNextInTheBackground) {
    ZrTest::BackdropServices services;
    {
        CBoardLmx2 board(services, 1);
        board.mLevelIndex = 13;
        board.LoadBackdropsIfNeeded(board.mLevelIndex);
        EXPECT_FALSE(board.mNeedBackdrop);
        EXPECT_EQ(board.mBackdropIndex, 2) << "level 13 shows backdrop 13 mod 12, then loads the next";
        services.mWorker.WaitForTask();
        EXPECT_EQ(services.mLoads, (std::vector<std::string>{"landscape2h", "landscape2v", "landscape3h",
                                                             "landscape3v"}));
        // Images that failed to load keep the backdrops as they are.
        EXPECT_EQ(services.mInstalls, 0);
    }
}

TEST(BoardBackdropTest, ABoardDeletedWhileItsBackdropLoadsWaitsForTheLoad) {
    ZrTest::BackdropServices services;
    auto* board = new CBoardLmx2(services, 1);
    board->LoadBackdropsIfNeeded(0);
    // The next pair is loading into this board on the worker thread now.
    delete board;
    EXPECT_EQ(services.mLoads.size(), 4u) << "the load ended before the board was freed";
}

} // namespace
