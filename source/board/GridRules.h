#pragma once
// Rules read off the 8 x 8 grid of gems, [row][col], null for an empty cell:
// runs of three, the move search and the touch help's move value. The grid
// owns its gems; a gem moves between cells as its owner moves.
// They look at the cells only (not at the gems' moving positions), so a move
// test swaps pointers in the grid for the measurement and puts them back.

#include "source/board/CPieceLmx2.h"

#include <memory>

namespace Nuzo {

inline constexpr int kBoardCells = 8;
using GemGrid = std::unique_ptr<CPieceLmx2> [kBoardCells][kBoardCells];

inline bool IsGemColor(int color) { return color >= 0 && color <= 6; }
inline bool OnBoard(int col, int row) { return col >= 0 && col < kBoardCells && row >= 0 && row < kBoardCells; }

// A swap of the gem at (col, row) with its neighbour at (col + dCol, row + dRow).
struct GridMove {
    int col = 0;
    int row = 0;
    int dCol = 0;
    int dRow = 0;
};

// The four directions in the order every search tries them.
inline constexpr int kMoveDirections[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// True when a row or a column holds three consecutive gems of one colour
// 0-6; empty cells and hyper cubes break runs.
bool HasThreeInARow(const GemGrid& grid);

// The first move in search order (rows outer, columns inner, the four
// directions): a swap that leaves a run of three through the first cell, or
// any swap of a hyper cube in the first cell with a gem. False when none.
bool FindFirstMove(GemGrid& grid, GridMove* move);

// The touch help's value of swapping the gem at (col, row) towards (dCol,
// dRow): -1 for no neighbour or a hyper cube neighbour, 100 for a hyper cube
// with a neighbour, else the longest one-colour run in the rows and columns
// through both cells after the swap.
int MoveValue(GemGrid& grid, int col, int row, int dCol, int dRow);

// The largest MoveValue over the four directions.
int BestMoveValue(GemGrid& grid, int col, int row);

} // namespace Nuzo
