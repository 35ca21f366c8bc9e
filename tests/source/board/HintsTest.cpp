// Hints and tips: the first hint after a swap costs points and the next is
// free; idling brings free hints when the player wants them; the power gem
// tip comes before the hyper cube tip; and an electrified power gem that is
// waiting for its blast bursts only once.

#include "tests/source/board/BoardTestSupport.h"

#include "NuzoAppFramework/core/MTRand.h"

#include <gtest/gtest.h>

namespace {

using namespace Nuzo;
using ZrTest::BoardUnderTest;

// Adding a bool to an int counts 1 for each gem whose mHintTicks is still running; the null check
// comes first because a cell can be empty while gems fall.
int MarkedGems(const CBoardLmx2& board) {
    int n = 0;
    for (auto& row : board.mGrid)
        for (const std::unique_ptr<CPieceLmx2>& gem : row)
            n += gem && gem->mHintTicks > 0;
    return n;
}

TEST(BoardHintsTest, TheFirstHintAfterASwapCostsPoints) {
    struct Step {
        bool swapBefore;
        int scoreAfter;
    };
    struct Mode {
        const char* name;
        int mode;
        int score;
        std::vector<Step> steps;
    };
    // The steps of a mode run in order on one board, so each score builds on the last. A paid hint
    // takes 50 in classic (120 to 70) and 500 in endless (1200 to 700), a repeat without a swap is
    // free, and the last classic step stops at 0 instead of going from 20 to -30.
    const Mode modes[] = {
        {"classic", 0, 120, {{false, 120}, {true, 70}, {false, 70}, {true, 20}, {true, 0}}},
        {"endless", 3, 1200, {{true, 700}, {false, 700}, {true, 200}}},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.name);
        BoardUnderTest t(m.mode, 4);
        // TryShowHint does nothing while gems fall, so the board must come to rest before the
        // steps begin.
        t.RunUntilRest();
        t.board.mScore = m.score;
        for (const Step& step : m.steps) {
            t.board.mMovedSinceHint = step.swapBefore;
            t.board.TryShowHint();
            EXPECT_EQ(t.board.mScore, step.scoreAfter);
        }
    }
}

TEST(BoardHintsTest, AHintMarksTheGemToMoveAndOnlyWhenIdle) {
    BoardUnderTest t(0, 4);
    t.board.mMovedSinceHint = true;
    t.board.mScore = 100;
    t.board.TryShowHint(); // still falling: nothing, for nothing
    EXPECT_EQ(MarkedGems(t.board), 0);
    EXPECT_EQ(t.board.mScore, 100);

    t.RunUntilRest();
    GridMove move;
    ASSERT_TRUE(FindFirstMove(t.board.mGrid, &move));
    // Any value but 0 will do here; it lets the last check prove that showing a hint restarts the
    // idle count.
    t.board.mIdleTicks = 77;
    t.board.TryShowHint();
    // A move names the cell where the run forms, and its direction points to the gem that slides
    // in. That neighbour is the gem to mark, not the one at (col, row).
    const CPieceLmx2* marked = t.board.mGrid[move.row + move.dRow][move.col + move.dCol].get();
    EXPECT_EQ(MarkedGems(t.board), 1);
    EXPECT_EQ(marked->mHintTicks, 290);
    EXPECT_EQ(marked->mAnimFrame, 1);
    EXPECT_EQ(t.board.mIdleTicks, 0);
}

TEST(BoardHintsTest, IdlingBringsAFreeHintWhenThePlayerWantsIt) {
    struct Row {
        const char* name;
        int mode;
        bool wanted;
        int ticksToHint;
    };
    // The hint is due on exactly this tick: the test expects no mark one tick earlier. The
    // switched-off row waits just as long and gets no mark, yet its idle count still returns to 0.
    const Row rows[] = {{"classic", 0, true, 1501}, {"action", 1, true, 1001}, {"classic, switched off", 0, false, 1501}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BoardUnderTest t(row.mode, 4);
        t.RunUntilRest();
        t.board.mGraceTicks = 1000000; // the action bar stays put
        // A set bit switches a hint off, so this mask leaves only hint 6 wanted.
        if (row.wanted)
            t.services.mHintsOff = ~(1u << 6);
        t.board.mScore = t.board.mDisplayScore = 100;
        // With a swap pending, a hint the player asked for would cost 50 here, so a score that
        // stays at 100 shows that the idle hint is free.
        t.board.mMovedSinceHint = true;
        t.Ticks(row.ticksToHint - 1);
        EXPECT_EQ(MarkedGems(t.board), 0);
        t.Ticks(1);
        EXPECT_EQ(MarkedGems(t.board), row.wanted ? 1 : 0);
        EXPECT_EQ(t.board.mIdleTicks, 0);
        EXPECT_EQ(t.board.mScore, 100); // never paid for
    }
}

TEST(BoardHintsTest, ThePowerGemTipComesBeforeTheHyperCubeTip) {
    BoardUnderTest t(0, 4);
    t.services.mHintsOff = 0;
    // The power gem in the top left corner and the cube at column 5, row 5 make both tips due at
    // once, so the order is the board's own choice.
    ZrTest::SetGrid(t.board, {"a1234560", "34560123", "60123456", "23456012", "56012345", "12345X01", "45601234",
                              "01234560"});
    t.board.mCrossPowerGem = true;
    t.board.CheckForHints();
    ASSERT_EQ(t.services.mTips.size(), 1u);
    EXPECT_EQ(t.services.mTips[0].dialogId, 28);
    EXPECT_EQ(t.services.mTips[0].heading, L"POWER GEM");
    EXPECT_EQ(t.services.mTips[0].body.rfind(L"Create POWER GEMS", 0), 0u);
    EXPECT_EQ(t.board.mTipGem, t.board.mGrid[0][0].get());

    // Answering the dialog lets go of the tip gem and switches hint 1 off, and the next check can
    // then move on to the cube.
    t.board.DialogButtonDepress(28, 1000);
    EXPECT_EQ(t.board.mTipGem, nullptr);
    EXPECT_FALSE(t.services.WantsHint(1));
    t.board.CheckForHints();
    ASSERT_EQ(t.services.mTips.size(), 2u);
    EXPECT_EQ(t.services.mTips[1].dialogId, 29);
    EXPECT_EQ(t.services.mTips[1].heading, L"HYPER CUBE");
    t.board.CheckForHints();
    EXPECT_EQ(t.services.mTips.size(), 2u); // each tip once per board
}

TEST(BoardHintsTest, AnUnwantedTipIsDealtWithQuietly) {
    BoardUnderTest t(0, 4);
    ZrTest::SetGrid(t.board, {"a1234560", "34560123", "60123456", "23456012", "56012345", "12345601", "45601234",
                              "01234560"});
    // The services start with this tip unwanted. The check still marks it as shown, although no
    // dialog was requested.
    t.board.CheckForHints();
    EXPECT_TRUE(t.services.mTips.empty());
    EXPECT_TRUE(t.board.mPowerTipShown);
}

TEST(BoardLightningTest, AWaitingElectrifiedPowerGemBurstsOnce) {
    gCommonMTRand.SRand(3u);
    BoardUnderTest t(0, 4);
    ZrTest::SetGrid(t.board, ZrTest::kStuckPosition);
    CPieceLmx2* gem = t.board.mGrid[4][4].get();
    gem->mIsPower = true;
    // The running timer stands for a blast already on its way, while the charge just below 1
    // brings the lightning burst within the next few updates.
    gem->mDetonateTimer = 10;
    gem->mIsElectrified = true;
    gem->mElectricCharge = 0.995f;
    t.board.mHyperColor = gem->mColor;
    t.board.mState = CBoardLmx2::STATE_LIGHTNING;
    t.board.mScore = 0;
    // Several updates give the gem the chance to burst again after its charge is full; a second
    // burst would push the score past 60.
    for (int i = 0; i < 4; ++i)
        t.board.UpdateLightning();
    EXPECT_EQ(t.board.mScore, 60);
}

} // namespace
