// Touches and swaps: selection with the touch help, second taps, drags, the
// swap and swap-back timing in ticks with the bad-move sound.

#include "tests/source/board/BoardTestSupport.h"

#include "Resources/Resources.h"

#include "NuzoAppFramework/widgets/WidgetManager.h"

#include <gtest/gtest.h>

namespace {

using namespace Nuzo;
using ZrTest::BoardRows;
using ZrTest::BoardUnderTest;

// The stuck pattern with two moves in the bottom rows: (2,7) right, and the
// 1 at (2,6) down.
const BoardRows kTwoMoves = {"01234560", "34560123", "60123456", "23456012",
                             "56012345", "12345601", "45101234", "11314560"};

// The board idle on kTwoMoves, grid at the widget's top-left.
class BoardSwapTest : public ::testing::Test {
protected:
    // Some tests also call this by hand for every table row, to put back the gems, state and
    // sounds that the previous row changed.
    void SetUp() override {
        ZrTest::SetGrid(t.board, kTwoMoves);
        t.board.mState = CBoardLmx2::STATE_IDLE;
        // This is past the level banner at tick 80 and the go signal at tick 300, so neither can
        // add sounds to those the tests count.
        t.board.mUpdateCount = 1000;
        t.services.mSounds.clear();
    }
    // Takes the column first, while the grid is indexed by row first.
    CPieceLmx2* Gem(int col, int row) { return t.board.mGrid[row][col].get(); }
    static int CentreX(int col) { return col * 40 + 20; }
    static int CentreY(int row) { return row * 40 + 20; }

    BoardUnderTest t{0, 21};
};

TEST_F(BoardSwapTest, ASwapWithoutRunGoesThereAndBackWithTheBadSound) {
    // Swapping the 4 and the 5 in the bottom row lines up no three equal gems, so the swap is
    // known to fail before it starts.
    CPieceLmx2* a = Gem(4, 7);
    CPieceLmx2* b = Gem(5, 7);
    t.board.SwapPieces(a, b);
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_SWAP_NO_RUN);
    t.Ticks(35);
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_SWAP_NO_RUN);
    EXPECT_EQ(t.services.CountSound(SOUND_BAD), 0);
    // The slide turns 5 degrees a tick, so 180 degrees take 36 ticks. The way back takes another
    // 36.
    t.Ticks(1);
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_SWAP_BACK);
    EXPECT_EQ(t.services.CountSound(SOUND_BAD), 1);
    EXPECT_EQ(Gem(5, 7), a); // arrived before turning
    t.Ticks(35);
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_SWAP_BACK);
    t.Ticks(1);
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_IDLE);
    EXPECT_EQ(Gem(4, 7), a);
    EXPECT_EQ(Gem(5, 7), b);
    EXPECT_FLOAT_EQ(a->mX, 160.0f);
    EXPECT_EQ(t.board.mRunsThisMove, 0);
    EXPECT_EQ(t.board.mCascadeCount, 0);
    EXPECT_EQ(t.board.mSwapPiece1, nullptr);
    // A swap that was undone does not count as the first move, and the run and cascade counters
    // stay at 0.
    EXPECT_TRUE(t.board.mNoMoveYet);
}

TEST_F(BoardSwapTest, ASwapThatMakesARunClearsAfterThirtySixTicks) {
    // The bottom row 11314560 becomes 11134560, which puts three 1s side by side.
    t.board.SwapPieces(Gem(2, 7), Gem(3, 7));
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_SWAP);
    t.Ticks(35);
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_SWAP);
    t.Ticks(1);
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_CLEARING);
    EXPECT_EQ(t.board.mRunsThisMove, 1);
    // One run of three is worth 10 points at the classic multiplier of 1.
    EXPECT_EQ(t.board.mScore, 10);
    EXPECT_FALSE(t.board.mNoMoveYet);
    EXPECT_TRUE(t.board.IsInProgress());
}

TEST_F(BoardSwapTest, GemsSlideWithACosineEaseAndPassAtNinetyDegrees) {
    CPieceLmx2* a = Gem(2, 7);
    CPieceLmx2* b = Gem(3, 7);
    t.board.SwapPieces(a, b);
    // The gems start at x 80 and 120, so the midpoint is 100 and the first gem's offset from it is
    // 80 - 100 = -20. Its position is 100 - 20 * cos(angle).
    EXPECT_EQ(t.board.mSwapMidX, 100);
    EXPECT_EQ(a->mSwapOffsetX, -20);
    t.Ticks(18); // 90 degrees: cos(90 * 3.14159 / 180) is a hair above 0 and positions truncate
    EXPECT_FLOAT_EQ(a->mX, 99.0f);
    EXPECT_FLOAT_EQ(b->mX, 100.0f);
    t.Ticks(17);
    // At tick 35 the angle is 175 degrees with a cosine of about -0.996, so x is 119.92, cut to
    // 119.
    EXPECT_FLOAT_EQ(a->mX, 119.0f);
}

TEST_F(BoardSwapTest, GemsThatAreNotSideBySideOnlyPlayTheBadSound) {
    t.board.SwapPieces(Gem(0, 0), Gem(1, 1));
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_IDLE);
    EXPECT_EQ(t.services.SoundIds(), std::vector<int>{SOUND_BAD});
}

TEST_F(BoardSwapTest, TouchHelpSelectsTheNeighbourThatHasAMove) {
    // (4,7) has no move; its left neighbour (3,7) does and is 2 pixels away.
    t.board.MouseDown(161, 310, 1);
    EXPECT_EQ(t.board.mSelectedPiece, Gem(3, 7));
    ASSERT_EQ(t.services.mSounds.size(), 1u);
    // The pan follows the centre of the gem that was chosen, 3 * 40 + 20 = 140, and not the finger
    // at 161.
    EXPECT_EQ(t.services.mSounds[0], (ZrTest::PlayedSound{SOUND_SELECT, Board::GetPanPosition(140)}));
}

TEST_F(BoardSwapTest, SecondTapDecidesByOffsetFromTheSelectedCentre) {
    struct Row {
        const char* name;
        int dx;
        int dy;
        int state;
    };
    // The selected centre is (140, 300). The tap 20 up lands at y 280, still inside row 7, yet it
    // swaps upward: the offset decides, not the cell under the finger. That swap puts a 1 between
    // the two 1s of row 6, which makes a run.
    const Row rows[] = {{"20 right 5 down swaps right", 20, 5, CBoardLmx2::STATE_SWAP_NO_RUN},
                        {"10 from the centre clears", 10, 0, CBoardLmx2::STATE_IDLE},
                        {"diagonal clears", 30, 30, CBoardLmx2::STATE_IDLE},
                        {"20 up swaps up into a run", 3, -20, CBoardLmx2::STATE_SWAP}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        t.board.mSelectedPiece = Gem(3, 7);
        t.board.MouseDown(CentreX(3) + row.dx, CentreY(7) + row.dy, 1);
        EXPECT_EQ(t.board.mSelectedPiece, nullptr);
        EXPECT_EQ(t.board.mState, row.state);
        t.board.mState = CBoardLmx2::STATE_IDLE;
        // The row may end in the middle of a swap. The next SetUp lays new gems, so these pointers
        // must not be carried over.
        t.board.mSwapPiece1 = t.board.mSwapPiece2 = nullptr;
    }
}

TEST_F(BoardSwapTest, AFarTapSelectsAnotherGemAndShowsTheAdjacencyTip) {
    struct Row {
        const char* name;
        int levelIndex;
        bool stillWanted;
    };
    const Row rows[] = {{"first level keeps the tip", 0, true}, {"later level switches it off", 1, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        // The second row switches the hint off, so the switches are reset for each row, whatever
        // the order.
        t.services.mHintsOff = 0;
        t.services.mTips.clear();
        t.board.mLevelIndex = row.levelIndex;
        t.board.mSelectedPiece = Gem(3, 7);
        t.board.MouseDown(CentreX(0), CentreY(0), 1);
        // A tap far away moves the selection instead of clearing it, and no swap is tried.
        EXPECT_EQ(t.board.mSelectedPiece, Gem(0, 0));
        ASSERT_EQ(t.services.mTips.size(), 1u);
        EXPECT_EQ(t.services.mTips[0].dialogId, 27);
        EXPECT_EQ(t.services.mTips[0].body, L"You must select two gems that are adjacent to each other.");
        EXPECT_EQ(t.services.WantsHint(0), row.stillWanted);
    }
}

TEST_F(BoardSwapTest, DragsSwapPastTwentyThreePixelsAndTiesGoVertical) {
    struct Row {
        const char* name;
        int dx;
        int dy;
        int state;
    };
    const Row rows[] = {{"23 pixels does nothing", 23, 23, CBoardLmx2::STATE_IDLE},
                        {"24 right and 24 down swaps down", 24, 24, CBoardLmx2::STATE_SWAP}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        t.board.MouseDown(CentreX(2), CentreY(6), 1);
        // The drag starts from the selected gem, so the test first makes sure that the touch help
        // did not pick a neighbour.
        ASSERT_EQ(t.board.mSelectedPiece, Gem(2, 6));
        t.board.MouseDrag(CentreX(2) + row.dx, CentreY(6) + row.dy);
        EXPECT_EQ(t.board.mState, row.state);
        if (row.state == CBoardLmx2::STATE_SWAP) {
            EXPECT_EQ(Gem(2, 6)->mSwapDRow, 1);
        }
        // Ending the touch keeps a held drag from carrying over into the next row.
        t.board.MouseUp(0, 0, 1);
        t.board.mState = CBoardLmx2::STATE_IDLE;
        t.board.mSelectedPiece = nullptr;
    }
}

TEST_F(BoardSwapTest, ADragMadeWhileFallingSwapsWhenTheBoardComesToRest) {
    t.board.MouseDown(CentreX(2), CentreY(6), 1);
    t.board.mState = CBoardLmx2::STATE_FALLING;
    // The 30 pixels are over the 23-pixel limit, so the falling state is what holds the swap back.
    t.board.MouseDrag(CentreX(2), CentreY(6) + 30); // ignored while busy
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_FALLING);
    t.Ticks(1); // at rest: idle, then the held drag takes effect
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_SWAP);
}

TEST_F(BoardSwapTest, TouchesReachTheBoardThroughTheWidgetManager) {
    WidgetManager manager(nullptr);
    manager.Resize(320, 480);
    manager.AddWidget(&t.board);
    // Sends a touch through the manager entry point for its phase. Previous and current position
    // are set equal, so the record itself carries no movement.
    auto touch = [&](int phase, float x, float y) {
        _Touch record;
        record.mX = record.mPrevX = x;
        record.mY = record.mPrevY = y;
        record.mPhase = phase;
        if (phase == TOUCH_PHASE_BEGAN)
            manager.TouchBegan(&record);
        else if (phase == TOUCH_PHASE_MOVED)
            manager.TouchMoved(&record);
        else
            manager.TouchEnded(&record);
    };
    touch(TOUCH_PHASE_BEGAN, CentreX(2), CentreY(6));
    EXPECT_EQ(t.board.mSelectedPiece, Gem(2, 6));
    // Held down while the board is busy, the drag lands once it is at rest,
    // from the position the widget manager last saw.
    t.board.mState = CBoardLmx2::STATE_FALLING;
    touch(TOUCH_PHASE_MOVED, CentreX(2), CentreY(6) + 30);
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_FALLING);
    t.Ticks(1);
    EXPECT_EQ(t.board.mState, CBoardLmx2::STATE_SWAP);
    touch(TOUCH_PHASE_ENDED, CentreX(2), CentreY(6) + 30);
    EXPECT_FALSE(t.board.mTouchDown);
    // The board belongs to the fixture and outlives this local manager, so it is taken out before
    // the manager is destroyed.
    manager.RemoveWidget(&t.board);
}

TEST_F(BoardSwapTest, ATouchOnAPausedBoardOnlyResumesIt) {
    t.board.Pause(true, false);
    t.board.MouseDown(CentreX(2), CentreY(7), 1);
    // The touch is used up by the resume: it selects nothing and starts a block of 10 ticks, which
    // the second touch runs into.
    EXPECT_EQ(t.board.mPauseCount, 0);
    EXPECT_EQ(t.board.mSelectedPiece, nullptr);
    EXPECT_EQ(t.board.mIgnoreTouchTicks, 10);
    t.board.MouseDown(CentreX(2), CentreY(7), 1); // still blocked for 10 ticks
    EXPECT_EQ(t.board.mSelectedPiece, nullptr);
    // These ticks use up the block exactly, so the same touch now selects.
    t.Ticks(10);
    t.board.MouseDown(CentreX(2), CentreY(7), 1);
    EXPECT_EQ(t.board.mSelectedPiece, Gem(2, 7));
}

TEST_F(BoardSwapTest, ButtonsClickAndMenuSavesThenOpensOptions) {
    t.board.ButtonPress(0);
    t.board.ButtonDepress(0);
    // The full list is compared, so the release must not add a second click.
    EXPECT_EQ(t.services.SoundIds(), std::vector<int>{SOUND_CLICK});
    EXPECT_EQ(t.services.mStates, std::vector<int>{4});
    // Button 3 works as a toggle: the first release pauses the board and the second resumes it.
    t.board.ButtonDepress(3);
    EXPECT_EQ(t.board.mPauseCount, 1);
    t.board.ButtonDepress(3);
    EXPECT_EQ(t.board.mPauseCount, 0);
}

} // namespace
