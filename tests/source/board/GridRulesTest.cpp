// The grid rules the dealing, the refill, the swap test and the touch help
// share: runs of three, the move search and the move value.

#include "tests/source/board/BoardTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Nuzo;
using ZrTest::BoardRows;


struct MoveCase {
    const char* name;
    BoardRows grid;
    bool hasMove;
    GridMove first;
};

const MoveCase kMoveCases[] = {
    {"stuck pattern", ZrTest::kStuckPosition, false, {}},
    {"horizontal move to the right",
     {"01234560", "34560123", "60123456", "23456012", "56012345", "12345601", "45601234", "11314560"},
     true, {2, 7, 1, 0}},
    {"a column run made by a sideways swap",
     {"01234560", "34560123", "60123456", "23456012", "56012345", "42345601", "45601234", "04234560"},
     true, {0, 7, 1, 0}},
    {"a hyper cube always has a move",
     {"01234560", "34560123", "60123456", "2345X012", "56012345", "12345601", "45601234", "01234560"},
     true, {4, 3, 1, 0}},
    {"a hyper cube is found from its own cell, not its neighbour's",
     {"01234560", "34560123", "60123456", "23456012", "56012345", "12345601", "45601234", "0123456X"},
     true, {7, 7, -1, 0}},
};

class BoardMoveSearchTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(BoardMoveSearchTest, FindsTheFirstMoveInScanOrder) {
    const MoveCase& row = GetParam();
    ZrTest::BoardUnderTest t;
    ZrTest::SetGrid(t.board, row.grid);
    GridMove move{-1, -1, 0, 0};
    EXPECT_EQ(FindFirstMove(t.board.mGrid, &move), row.hasMove) << ZrTest::GridText(t.board);
    if (row.hasMove) {
        EXPECT_EQ(move.col, row.first.col);
        EXPECT_EQ(move.row, row.first.row);
        EXPECT_EQ(move.dCol, row.first.dCol);
        EXPECT_EQ(move.dRow, row.first.dRow);
    }
    // The search leaves the grid as it found it.
    std::vector<std::string> expected(row.grid.begin(), row.grid.end());
    EXPECT_EQ(ZrTest::RenderGrid(t.board), expected);
}

INSTANTIATE_TEST_SUITE_P(Positions, BoardMoveSearchTest, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(BoardGridRulesTest, ThreeInARowIsBrokenByEmptyCellsAndHyperCubes) {
    struct Row {
        const char* name;
        const char* lastRow;
        bool run;
    };
    const Row rows[] = {{"three in a row", "22234560", true},   {"two and an empty cell", "22.34560", false},
                        {"broken by a hyper cube", "2X234560", false}, {"three cubes", "XXX34560", false},
                        {"run at the right edge", "01234222", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ZrTest::BoardUnderTest t;
        BoardRows grid = ZrTest::kStuckPosition;
        grid[7] = row.lastRow;
        ZrTest::SetGrid(t.board, grid);
        EXPECT_EQ(HasThreeInARow(t.board.mGrid), row.run);
    }
}

TEST(BoardGridRulesTest, MoveValueMeasuresTheLongestRunThroughBothCells) {
    ZrTest::BoardUnderTest t;
    ZrTest::SetGrid(t.board, {"01234560", "34560123", "60123456", "23456012", "56012345", "12345601", "4560123X",
                              "11314560"});
    EXPECT_EQ(MoveValue(t.board.mGrid, 2, 7, 1, 0), 3);    // the 1 slides left next to two 1s
    EXPECT_EQ(MoveValue(t.board.mGrid, 3, 7, -1, 0), 3);   // the same swap seen from the other gem
    EXPECT_EQ(MoveValue(t.board.mGrid, 4, 7, 1, 0), 2);    // only the two 1s already side by side
    EXPECT_EQ(MoveValue(t.board.mGrid, 7, 6, -1, 0), 100); // a hyper cube with a neighbour
    EXPECT_EQ(MoveValue(t.board.mGrid, 6, 6, 1, 0), -1);   // the neighbour is a hyper cube
    EXPECT_EQ(MoveValue(t.board.mGrid, 7, 7, 1, 0), -1);   // off the board
    EXPECT_EQ(BestMoveValue(t.board.mGrid, 3, 7), 3);
}

} // namespace
