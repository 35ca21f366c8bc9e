/*
 * Finds runs and scores moves by walking lines of the grid and comparing colours. The move
 * functions swap two cells, measure, and swap back before returning, so the grid ends as it began
 * but must not be read by others meanwhile.
 */
#include "source/board/GridRules.h"

#include <algorithm>
#include <utility>

namespace Nuzo {

namespace {

// An empty cell reads as -1, which is no gem colour and so breaks a run.
int ColorAt(const GemGrid& grid, int col, int row) {
    const CPieceLmx2* gem = grid[row][col].get();
    return gem ? gem->mColor : -1;
}

// Longest run of one gem colour along the line starting at (col, row) and
// stepping by (dCol, dRow) across the board.
int LongestRunOnLine(const GemGrid& grid, int col, int row, int dCol, int dRow) {
    int best = 0;
    int length = 0;
    int runColor = -1;
    for (; OnBoard(col, row); col += dCol, row += dRow) {
        int color = ColorAt(grid, col, row);
        if (IsGemColor(color) && color == runColor) {
            ++length;
        } else {
            // A gem starts a new run of 1, anything else a run of 0, so two adjacent hyper cubes
            // never count as a pair.
            runColor = color;
            length = IsGemColor(color) ? 1 : 0;
        }
        best = std::max(best, length);
    }
    return best;
}

// Cells of one colour counted from (col, row) outwards in one direction.
int ExtentFrom(const GemGrid& grid, int col, int row, int dCol, int dRow, int color) {
    int count = 0;
    for (col += dCol, row += dRow; OnBoard(col, row) && ColorAt(grid, col, row) == color;
         col += dCol, row += dRow)
        ++count;
    return count;
}

// The helper leaves out the starting cell, hence the 1 added to each sum. The directions are
// judged apart: two across and two down make no run.
bool RunThroughCell(const GemGrid& grid, int col, int row) {
    int color = ColorAt(grid, col, row);
    if (!IsGemColor(color))
        return false;
    int across = 1 + ExtentFrom(grid, col, row, -1, 0, color) + ExtentFrom(grid, col, row, 1, 0, color);
    int down = 1 + ExtentFrom(grid, col, row, 0, -1, color) + ExtentFrom(grid, col, row, 0, 1, color);
    return across >= 3 || down >= 3;
}

void SwapCells(GemGrid& grid, int colA, int rowA, int colB, int rowB) {
    std::swap(grid[rowA][colA], grid[rowB][colB]);
}

} // namespace

bool HasThreeInARow(const GemGrid& grid) {
    // One index serves as the row for the across test and the column for the down test.
    for (int i = 0; i < kBoardCells; ++i) {
        if (LongestRunOnLine(grid, 0, i, 1, 0) >= 3 || LongestRunOnLine(grid, i, 0, 0, 1) >= 3)
            return true;
    }
    return false;
}

bool FindFirstMove(GemGrid& grid, GridMove* move) {
    for (int row = 0; row < kBoardCells; ++row) {
        for (int col = 0; col < kBoardCells; ++col) {
            CPieceLmx2* gem = grid[row][col].get();
            if (!gem)
                continue;
            for (const auto& dir : kMoveDirections) {
                int nCol = col + dir[0];
                int nRow = row + dir[1];
                if (!OnBoard(nCol, nRow) || !grid[nRow][nCol])
                    continue;
                bool found = false;
                // Only the neighbour's gem, moved into the first cell, is tested here. A run made
                // by the other gem is found when the search reaches the neighbour and tries the
                // opposite direction.
                if (IsGemColor(grid[nRow][nCol]->mColor)) {
                    SwapCells(grid, col, row, nCol, nRow);
                    found = RunThroughCell(grid, col, row);
                    SwapCells(grid, col, row, nCol, nRow);
                }
                if (found || gem->IsHyperCube()) {
                    // A null move asks only whether a move exists.
                    if (move)
                        *move = GridMove{col, row, dir[0], dir[1]};
                    return true;
                }
            }
        }
    }
    return false;
}

// The starting cell must be on the board, as only the neighbour's position is checked.
int MoveValue(GemGrid& grid, int col, int row, int dCol, int dRow) {
    int nCol = col + dCol;
    int nRow = row + dRow;
    if (!OnBoard(nCol, nRow) || !grid[nRow][nCol] || !grid[row][col])
        return -1;
    // Tested before the neighbour's colour, so swapping two hyper cubes scores 100, not -1.
    if (grid[row][col]->IsHyperCube())
        return 100;
    if (grid[nRow][nCol]->mColor > 6)
        return -1;
    SwapCells(grid, col, row, nCol, nRow);
    // Whole lines are measured, so a run away from the swapped cells counts too. Swapping the last
    // two of colours 1 1 2 1 gives 1 1 1 2 and a value of at least 3.
    int best = std::max({LongestRunOnLine(grid, 0, row, 1, 0), LongestRunOnLine(grid, 0, nRow, 1, 0),
                         LongestRunOnLine(grid, col, 0, 0, 1), LongestRunOnLine(grid, nCol, 0, 0, 1)});
    SwapCells(grid, col, row, nCol, nRow);
    return best;
}

// Stays -1 when no direction offers a usable neighbour.
int BestMoveValue(GemGrid& grid, int col, int row) {
    int best = -1;
    for (const auto& dir : kMoveDirections)
        best = std::max(best, MoveValue(grid, col, row, dir[0], dir[1]));
    return best;
}

} // namespace Nuzo
