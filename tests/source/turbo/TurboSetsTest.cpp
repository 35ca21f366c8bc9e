// Set detection on fixed positions: which gems are removed, which become
// star, flame or hypercube gems, and the points of the sets.

#include "tests/source/turbo/TurboTestSupport.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace Nuzo;
using ZrTest::TurboRows;
using ZrTest::TurboUnderTest;

// The filler is diagonal stripes of colours 4, 5 and 6: no run anywhere.
struct SetsCase {
    const char* name;
    // Eight strings of eight digits, the top row first; a digit is the colour of the gem in that
    // cell.
    TurboRows grid;
    // Column first here, while mBoard is indexed row first; {1, 7} is the second gem of the bottom
    // row.
    std::vector<std::pair<int, int>> moved; // (col, row) of the most recently moved gems
    int multiplier;
    int points;
    // A * is a gem the set removes, and S, F and H are the star, flame or hypercube gem it leaves;
    // the digits are gems the set did not touch.
    TurboRows after;
    int flames, stars, hypercubes;
};

// Before the multiplier and the factor 5, a run of three is worth 50, a run of four or a star
// shape 100, and a run of five 500; four at multiplier 3 give 100 * 3 * 5 = 1500. A star lands
// where the two runs cross. With no moved gem, a straight run leaves its special gem at index
// length / 2: column 2 for four, row 2 for the vertical five.
const SetsCase kSetsCases[] = {
    {"three in a row", {"45645645", "56456456", "64564564", "45645645", "56456456", "64564564", "45645645", "00056456"},
     {}, 1, 250,
     {"45645645", "56456456", "64564564", "45645645", "56456456", "64564564", "45645645", "***56456"}, 0, 0, 0},
    {"three with multiplier 3", {"45645645", "56456456", "64564564", "45645645", "56456456", "64564564", "45645645", "00056456"},
     {}, 3, 750,
     {"45645645", "56456456", "64564564", "45645645", "56456456", "64564564", "45645645", "***56456"}, 0, 0, 0},
    {"L makes a star", {"45645645", "56456456", "64564564", "45645645", "56456456", "14564564", "15645645", "11156456"},
     {}, 1, 500,
     {"45645645", "56456456", "64564564", "45645645", "56456456", "*4564564", "*5645645", "S**56456"}, 0, 1, 0},
    {"T makes a star", {"45645645", "56456456", "64564564", "45645645", "56456456", "62564564", "42645645", "22256456"},
     {}, 1, 500,
     {"45645645", "56456456", "64564564", "45645645", "56456456", "6*564564", "4*645645", "*S*56456"}, 0, 1, 0},
    {"+ makes a star", {"45645645", "56456456", "64564564", "45645645", "56436456", "64333564", "45635645", "56456456"},
     {}, 1, 500,
     {"45645645", "56456456", "64564564", "45645645", "564*6456", "64*S*564", "456*5645", "56456456"}, 0, 1, 0},
    {"four make a flame on the latest moved gem",
     {"45645645", "56456456", "64564564", "45645645", "56456456", "64564564", "45645645", "00006456"},
     {{1, 7}}, 1, 500,
     {"45645645", "56456456", "64564564", "45645645", "56456456", "64564564", "45645645", "*F**6456"}, 1, 0, 0},
    {"four none moved: the middle gem", {"45645645", "56456456", "64564564", "45645645", "56456456", "64564564", "45645645", "00006456"},
     {}, 3, 1500,
     {"45645645", "56456456", "64564564", "45645645", "56456456", "64564564", "45645645", "**F*6456"}, 1, 0, 0},
    {"four, two moved together: the later of the two", {"45645645", "56456456", "64564564", "45645645", "56456456", "64564564", "45645645", "00006456"},
     {{0, 7}, {3, 7}}, 1, 500,
     {"45645645", "56456456", "64564564", "45645645", "56456456", "64564564", "45645645", "***F6456"}, 1, 0, 0},
    {"five make a hypercube", {"45645645", "56456456", "64564564", "45645645", "56456456", "64564564", "45645645", "11111456"},
     {{3, 7}}, 1, 2500,
     {"45645645", "56456456", "64564564", "45645645", "56456456", "64564564", "45645645", "***H*456"}, 0, 0, 1},
    {"vertical five", {"15645645", "16456456", "14564564", "15645645", "16456456", "64564564", "45645645", "56456456"},
     {}, 1, 2500,
     {"*5645645", "*6456456", "H4564564", "*5645645", "*6456456", "64564564", "45645645", "56456456"}, 0, 0, 1},
};

TEST(TurboSets, RunsAreRemovedMadeSpecialAndScored) {
    for (const SetsCase& c : kSetsCases) {
        TurboUnderTest t;
        ZrTest::SetTurboGrid(t.board, c.grid);
        // Gems moved together share one stamp. In the case with columns 0 and 3 both at 5, the tie
        // goes to column 3.
        for (auto [col, row] : c.moved)
            t.board.mBoard[row][col]->mMovedStamp = 5;
        t.board.mPointMultiplier = c.multiplier;
        const int before = t.board.mPoints;
        // Crossing runs count as a single set, so the L, T and + cases return 1 as well.
        EXPECT_EQ(t.board.FindSets(false, nullptr, nullptr), 1) << c.name;
        EXPECT_EQ(t.board.mPoints - before, c.points) << c.name;
        // The rendered grid is a vector of strings, so the expected rows are copied into one for
        // the comparison.
        const std::vector<std::string> expected(c.after.begin(), c.after.end());
        EXPECT_EQ(ZrTest::RenderTurboGrid(t.board), expected) << c.name << "\n" << ZrTest::TurboGridText(t.board);
        // Each case has its own board, so these counters hold only what this one set made; a case
        // that leaves no special gem must show 0 in all three.
        EXPECT_EQ(t.board.mStats[6], c.flames) << c.name;
        EXPECT_EQ(t.board.mStats[7], c.stars) << c.name;
        EXPECT_EQ(t.board.mStats[8], c.hypercubes) << c.name;
    }
}

TEST(TurboSets, TheMoveCounterGrowsTheSetPointsOfOneMove) {
    // Each further set credited to the same move is worth 50 more.
    TurboUnderTest t;
    ZrTest::SetTurboGrid(t.board, {"45645645", "56456456", "64564564", "45645645", "56456456", "64564564", "45645645", "00056456"});
    // The entry has the id 77, and the gems of the run are given the same id below; that link is
    // what credits the set to this move.
    t.board.mMoveData.push_back({0, 0, 0, 0, false, 77, {}});
    // Two sets are already credited to the move, which makes the coming one its third.
    t.board.mMoveData.back().mStats[12] = 2;
    for (int col = 0; col < 3; ++col)
        t.board.mBoard[7][col]->mMoveCreditId = 77;
    const int before = t.board.mPoints;
    t.board.FindSets(false, nullptr, nullptr);
    // A first set of three gives (3 + 1) * 50 - 150 = 50; the third gives (3 + 3) * 50 - 150 =
    // 150, and times 5 that is 750.
    EXPECT_EQ(t.board.mPoints - before, 5 * ((3 + 3) * 50 - 150)) << "the third set of the move, times 5";
    EXPECT_EQ(t.board.mMoveData.back().mStats[12], 3);
    EXPECT_EQ(t.board.mMoveData.back().mStats[15], 1) << "a cascade step of the move";
    // The move keeps its own tally of points in slot 4, and the whole 750 of this set goes there.
    EXPECT_EQ(t.board.mMoveData.back().mStats[4], 750);
}

TEST(TurboSets, ARunUnderAFallingGemOfItsColourWaitsAndScoresAsFour) {
    TurboUnderTest t;
    ZrTest::SetTurboGrid(t.board, {"45645645", "56456456", "64564564", "45645645", "06456456", "04564564", "05645645", "06456456"});
    // The gem of colour 0 in row 4 is still falling onto the run below it.
    CPieceLmx3* falling = t.board.mBoard[4][0];
    // At rest in row 4 the gem would be at y 4 * 40 = 160, so it hangs 60 above its cell, although
    // the board already holds it there.
    falling->mY = 100;
    falling->mFallVelocity = 2;
    t.board.mBoard[7][0]->mColor = 0;
    // Rows 5 to 7 hold three resting gems of one colour, but taking them now would leave the
    // falling fourth gem out of the set.
    EXPECT_EQ(t.board.FindSets(false, nullptr, nullptr), 0);
    EXPECT_EQ(t.board.mStats[12], 0);
    // The loop stops at the first set counted, so later sets can't blur the numbers checked below;
    // 40 updates is the limit if the run never goes off.
    for (int i = 0; i < 40 && t.board.mStats[12] == 0; ++i)
        t.board.DoUpdate();
    EXPECT_EQ(t.board.mStats[12], 1);
    EXPECT_EQ(t.board.mStats[6], 1) << "the landed run of four made a flame";
}

// A set that leaves a special gem behind sends its other gems gliding into
// it while they vanish; a set that leaves none, or that fired an older
// star, keeps its gems where they are.
struct FlyInCase {
    const char* name;
    TurboRows grid;
    // The column of the special gem in the bottom row, row 7.
    int survivorCol;  // -1: nothing flies
};

const FlyInCase kFlyInCases[] = {
    {"four make a flame at the moved gem",
     {"45645645", "56456456", "64564564", "45645645", "56456456", "64564564", "45645645", "00006456"}, 1},
    {"three leave nothing",
     {"45645645", "56456456", "64564564", "45645645", "56456456", "64564564", "45645645", "00056456"}, -1},
};

TEST(TurboSets, TheOtherGemsOfASetFlyIntoTheSpecialGemItLeaves) {
    for (const FlyInCase& c : kFlyInCases) {
        SCOPED_TRACE(c.name);
        TurboUnderTest t;
        // The flight follows the application's update steps, one an update.
        ZrTest::UpdateStepClock steps;
        ZrTest::SetTurboGrid(t.board, c.grid);
        // The stamp puts the flame at column 1 in the run of four; in the run of three it has no
        // effect, as no special gem is left.
        t.board.mBoard[7][1]->mMovedStamp = 5;
        // The first four gems of the bottom row are remembered by pointer before the set is found,
        // to tell later who has moved. In the run of three the fourth one is a bystander.
        std::vector<CPieceLmx3*> row(t.board.mBoard[7], t.board.mBoard[7] + 4);
        t.board.FindSets(false, nullptr, nullptr);
        // A point of the survivor's cell that a flying neighbour covers on
        // its way: a blast there takes that gem, not the special gem.
        bool neighbourOverSurvivor = false;
        std::vector<float> xs;
        // Fifteen updates are enough to see the glide well under way, but too few for the gems to
        // have left the board.
        for (int update = 0; update < 15; ++update) {
            steps.Step();
            t.board.DoUpdate();
            // The point is the middle of the survivor's cell, (60, 300) for column 1. The gem from
            // column 0 is 40 wide and covers it once its x passes 20; the result is gathered over
            // all updates, since one hit is enough.
            if (c.survivorCol >= 0)
                neighbourOverSurvivor |= t.board.PieceDrawnAt(c.survivorCol * 40 + 20, 7 * 40 + 20) == row[0];
        }
        for (int col = 0; col < 4; ++col) {
            // The check comes before the pointer is used: a gem that had left its cell might no
            // longer exist.
            ASSERT_EQ(t.board.mBoard[7][col], row[col]) << "still on the board, vanishing";
            xs.push_back(row[col]->mX);
        }
        if (c.survivorCol < 0) {
            // Exact values are right here, because gems that don't fly keep the x of their column,
            // 40 apart.
            EXPECT_EQ(xs, (std::vector<float>{0, 40, 80, 120}));
            continue;
        }
        EXPECT_TRUE(row[1]->IsFlagSet(CPieceLmx3::FLAG_FLAME));
        EXPECT_EQ(xs[1], 40.0f) << "the flame stays";
        EXPECT_GT(xs[0], 20.0f) << "from the left";
        EXPECT_LT(xs[2], 80.0f) << "from the right";
        // Column 3 has 80 to go and columns 0 and 2 have 40, all in the same time. Past the
        // halfway point it is left of 80, and it must not overshoot the flame at 40.
        EXPECT_LT(xs[3], 120.0f - 40.0f) << "twice as far, twice as fast";
        EXPECT_GT(xs[3], 40.0f);
        for (int col : {0, 2, 3}) {
            // The flying gems hold the survivor's cell, column 1 and row 7, as the target of their
            // glide.
            EXPECT_EQ(row[col]->mOldCol, 1);
            EXPECT_EQ(row[col]->mOldRow, 7);
            EXPECT_LT(row[col]->mAlphaCurve.GetOutVal(), 0.8) << "fading on the way";
        }
        EXPECT_TRUE(neighbourOverSurvivor);
    }
}

TEST(TurboSets, HasSetFindsRunsThroughAGivenGemOnly) {
    TurboUnderTest t;
    ZrTest::SetTurboGrid(t.board, {"45645645", "56456456", "64564564", "45645645", "56456456", "64564564", "45645645", "00056456"});
    // With no gem given, the whole board is searched.
    EXPECT_TRUE(t.board.HasSet(nullptr));
    EXPECT_TRUE(t.board.HasSet(t.board.mBoard[7][1]));
    // This gem lies right beside the run but has another colour, so a set elsewhere on the board
    // must not count for it.
    EXPECT_FALSE(t.board.HasSet(t.board.mBoard[7][3]));
}

} // namespace
