/*
 * Plays a classic game on a bare grid of cells, without animation, so that its score and colours
 * can be worked out from a seed and a list of swaps. The constructor and NextLevel deal a board;
 * Play makes a swap and then repeats match search, chain blasts and refill until no run is left.
 * The steps share the cells, a tick count that restarts with each search, and a clock whose stamps
 * tell which gems moved last. All colours come from one random sequence, so the number and order
 * of draws are part of the result. When mUnmodelled is not empty, the game has reached a case the
 * model does not follow and its results no longer count.
 */
#include "tests/source/board/ReferenceClassicGame.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace ZrTest {

namespace {

// Ordinary colours are 0 to 6, so the tests for colour <= 6 keep cubes out of runs.
constexpr int kCube = 10;
// Base points by the number of runs already scored in this move: 10 for the first, 20 for the
// second, and 210 from the ninth on.
constexpr int kChain[9] = {10, 20, 30, 40, 60, 80, 110, 160, 210};
// Right, left, down, up. FirstMove returns the first hit, so changing this order changes which
// swap it reports.
constexpr int kDirections[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
// A kicked gem is back on the board about 37 ticks later; kicks older than
// this at the refill are beyond the model.
constexpr int kSafeAirborneTicks = 34;

bool Inside(int col, int row) { return col >= 0 && col < 8 && row >= 0 && row < 8; }

} // namespace

ReferenceClassicGame::ReferenceClassicGame(uint32_t seed, int levelIndex, double multiplier)
    : mRand(seed), mLevelIndex(levelIndex), mMultiplier(multiplier) {
    Deal();
    // The first fall ends in a match search that finds nothing: a deal has no run.
}

void ReferenceClassicGame::Deal() {
    for (auto& row : mCells)
        for (Cell& cell : row)
            cell = Cell();
    // The deal goes from the bottom row up and from left to right, and a refused colour uses up a
    // draw too; both fix which draw lands in which cell.
    for (int row = 7; row >= 0; --row) {
        for (int col = 0; col < 8; ++col) {
            Cell& cell = mCells[row][col];
            cell.gem = true;
            // A new gem can only complete a run with the two gems to its left or the two below.
            // With 3 3 on the left and 5 5 below, just 3 and 5 are refused, so at least five
            // colours always fit.
            do {
                cell.color = static_cast<int>(mRand.Next() % 7);
            } while (HasThree());
        }
    }
}

// Score, move count and clock carry on, and so does the random sequence: the new deal depends on
// every draw made before it.
void ReferenceClassicGame::NextLevel(int levelIndex, double multiplier) {
    mLevelIndex = levelIndex;
    mMultiplier = multiplier;
    Deal();
}

int ReferenceClassicGame::CountSpecials(bool cubes) const {
    int n = 0;
    for (const auto& row : mCells)
        for (const Cell& cell : row)
            n += cell.gem && (cubes ? cell.color == kCube : cell.power);
    return n;
}

// A power gem keeps its colour and can still join runs, while a cube gives its colour up.
void ReferenceClassicGame::PlaceSpecial(int col, int row, bool cube) {
    Cell& cell = mCells[row][col];
    if (cube)
        cell.color = kCube;
    else
        cell.power = true;
}

// One pass covers rows and columns, because line serves as a row number for the first accessor and
// as a column number for the second. An empty cell or a cube breaks a run.
bool ReferenceClassicGame::HasThree() const {
    for (int line = 0; line < 8; ++line) {
        for (int i = 0; i + 2 < 8; ++i) {
            auto same = [&](auto at) {
                const Cell& a = at(i);
                const Cell& b = at(i + 1);
                const Cell& c = at(i + 2);
                return a.gem && b.gem && c.gem && a.color <= 6 && a.color == b.color && b.color == c.color;
            };
            if (same([&](int k) -> const Cell& { return mCells[line][k]; }) ||
                same([&](int k) -> const Cell& { return mCells[k][line]; }))
                return true;
        }
    }
    return false;
}

// Tries each swap without touching the grid. Only the gem landing in (col, row) is tested, since
// the other gem of the pair gets its turn when the scan reaches the neighbour cell. The output is
// written only when a move is found.
bool ReferenceClassicGame::FirstMove(Swap* swap) const {
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            for (const auto& d : kDirections) {
                const int nCol = col + d[0];
                const int nRow = row + d[1];
                if (!Inside(nCol, nRow))
                    continue;
                const int moved = mCells[nRow][nCol].color; // lands in (col, row)
                bool run = false;
                if (moved <= 6) {
                    // Reads the grid as if the two cells had been exchanged.
                    auto colourAt = [&](int c, int r) {
                        if (c == col && r == row)
                            return moved;
                        if (c == nCol && r == nRow)
                            return mCells[row][col].color;
                        return mCells[r][c].color;
                    };
                    // Counts matching gems outward from the landing cell, which is not counted
                    // itself, hence the 1 added below. In 11314560 the 1 from column 3 lands in
                    // column 2: two to the left, none to the right, 1 + 2 + 0 = 3.
                    auto extent = [&](int dc, int dr) {
                        int n = 0;
                        for (int c = col + dc, r = row + dr; Inside(c, r) && colourAt(c, r) == moved; c += dc, r += dr)
                            ++n;
                        return n;
                    };
                    run = 1 + extent(-1, 0) + extent(1, 0) >= 3 || 1 + extent(0, -1) + extent(0, 1) >= 3;
                }
                // A cube needs no run, so its first neighbour on the board will do. In the bottom
                // right corner that is the left one, as right lies outside.
                if (run || mCells[row][col].color == kCube) {
                    *swap = Swap{col, row, d[0], d[1]};
                    return true;
                }
            }
        }
    }
    return false;
}

// Colour 2 is written as 2, or as c for a power gem. The cube test comes before the power test, so
// a cube is X whatever its power flag says.
std::vector<std::string> ReferenceClassicGame::Colours() const {
    std::vector<std::string> rows;
    for (const auto& row : mCells) {
        std::string line;
        for (const Cell& cell : row)
            line += !cell.gem ? '.' : cell.color == kCube ? 'X' : cell.power ? char('a' + cell.color)
                                                                            : char('0' + cell.color);
        rows.push_back(line);
    }
    return rows;
}

// The swap must stay inside the board. A swap without a run is undone, but it still counts as a
// move and leaves both gems with the new stamp.
void ReferenceClassicGame::Play(const Swap& swap) {
    ++mMoves;
    ++mClock;
    Cell& a = mCells[swap.row][swap.col];
    Cell& b = mCells[swap.row + swap.dRow][swap.col + swap.dCol];
    a.stamp = b.stamp = mClock;
    std::swap(a, b);
    mRunsThisMove = 0;
    if (b.color == kCube || a.color == kCube) {
        // `a` now holds what came from the neighbour cell, `b` the first gem.
        ++mHyperSwaps;
        // The references stay with their cells while the contents change places, so a cube now in
        // b was the first gem and sits in the neighbour cell.
        const bool firstWasCube = b.color == kCube;
        const int cubeCol = firstWasCube ? swap.col + swap.dCol : swap.col;
        const int cubeRow = firstWasCube ? swap.row + swap.dRow : swap.row;
        const int otherCol = firstWasCube ? swap.col : swap.col + swap.dCol;
        const int otherRow = firstWasCube ? swap.row : swap.row + swap.dRow;
        Lightning(cubeCol, cubeRow, otherCol, otherRow);
    } else if (!MatchSearch()) {
        std::swap(a, b); // no run: the gems go back
        return;
    } else {
        RunChains();
        Refill();
    }
    // New runs formed by the refill are played out here. mRunsThisMove is not reset between
    // rounds, so each further run of the move earns a higher base value.
    while (mUnmodelled.empty() && MatchSearch()) {
        RunChains();
        Refill();
    }
}

// Finds all runs, scores them, and then sets off the power gems in them. Matched gems are only
// marked as clearing; RunChains or Refill empties their cells later, so until then they still fill
// their place in the grid.
bool ReferenceClassicGame::MatchSearch() {
    mTick = 0;
    for (auto& row : mCells)
        for (Cell& cell : row) {
            cell.madeThisCall = false;
            cell.kickedAt = -1;
        }
    // Runs are decided by the colours at the start of the search: a gem that
    // becomes a cube during it still counts as its old colour.
    struct Run {
        int color;
        std::vector<std::pair<int, int>> cells;
    };
    std::vector<Run> runs;
    // Jumping from i to j makes each run as long as it can be: five in a row is one run of five,
    // not three runs of three.
    auto collect = [&](bool vertical) {
        for (int line = 0; line < 8; ++line) {
            int i = 0;
            while (i < 8) {
                auto cellAt = [&](int k) -> const Cell& { return vertical ? mCells[k][line] : mCells[line][k]; };
                int color = cellAt(i).color;
                int j = i + 1;
                while (j < 8 && color <= 6 && cellAt(j).color == color)
                    ++j;
                if (color <= 6 && j - i >= 3) {
                    Run run{color, {}};
                    for (int k = i; k < j; ++k)
                        run.cells.push_back(vertical ? std::pair{line, k} : std::pair{k, line});
                    runs.push_back(run);
                }
                i = j;
            }
        }
    };
    // Columns go before rows, which sets the chain value of each run. It also means that at a
    // crossing the column marks the gem and the row then turns it into a power gem.
    collect(true);
    collect(false);

    std::vector<std::pair<int, int>> blasts;
    for (const Run& run : runs) {
        const int length = static_cast<int>(run.cells.size());
        // The gems with the newest stamp decide where a special appears. After a swap that is the
        // moved gem; if gems in columns 2 to 5 all fell together, it is 14 / 4 = 3, rounded down.
        int setOff = 0, newest = 0, count = 0, colSum = 0, rowSum = 0, xSum = 0;
        for (auto [col, row] : run.cells) {
            Cell& cell = mCells[row][col];
            if (cell.color != run.color)
                continue; // became a cube earlier in this search
            // A power gem made during this search is left alone, so it cannot go off in the search
            // that created it.
            if (cell.power && !cell.madeThisCall) {
                cell.power = false;
                ++setOff;
                blasts.emplace_back(col, row);
            }
            if (cell.stamp > newest) {
                newest = cell.stamp;
                count = colSum = rowSum = 0;
            }
            if (cell.stamp == newest) {
                ++count;
                colSum += col;
                rowSum += row;
            }
            xSum += col * 40;
            if (cell.clearing) { // the crossing of two runs
                cell.clearing = false;
                cell.power = true;
                cell.madeThisCall = true;
            } else if (!(cell.power && cell.madeThisCall)) {
                cell.clearing = true;
            }
        }
        if (count > 0) {
            const int cCol = colSum / count, cRow = rowSum / count;
            Cell& centre = mCells[cRow][cCol];
            // Blast destroys a cube within its reach, so no cube is made next to a blast that is
            // already due; the run's gems then simply clear.
            bool blastBeside = std::any_of(blasts.begin(), blasts.end(), [&](auto at) {
                return std::abs(at.first - cCol) <= 1 && std::abs(at.second - cRow) <= 1;
            });
            if (length == 4) {
                centre.clearing = false;
                centre.power = true;
                centre.madeThisCall = true;
            } else if (length >= 5 && !blastBeside) {
                centre.clearing = false;
                centre.oldColor = centre.color;
                centre.color = kCube;
                centre.madeThisCall = true;
            }
        }
        (void)xSum;
        // Adds 0, 10, 20, 40 and 60 for lengths 3 to 7. A first run of four that sets off one
        // power gem passes 20 + 10 + 10 = 40 to Points.
        int lengthBonus = length == 3 ? 0 : length <= 5 ? 10 * length - 30 : 20 * length - 80;
        int points = Points(20 * setOff + kChain[std::min(mRunsThisMove, 8)] + lengthBonus);
        ++mRunsThisMove;
        if (points > 0)
            mScore += points;
    }
    // Starts afresh with each search and then keeps rising through RunChains, so later power gems
    // in a chain are worth more. After a single first blast, the first one caught gives 40 and the
    // next 50.
    mExtraExplosions = 0;
    std::vector<int> blasted;
    for (size_t i = 0; i < blasts.size(); ++i) {
        if (i > 0)
            ++mExtraExplosions;
        Blast(blasts[i].first, blasts[i].second);
        ++mPowerGemBlasts;
        blasted.push_back(blasts[i].first);
    }
    KickColumns(blasted);
    return !runs.empty();
}

// Works from the centre outward, and the order matters because each power gem caught raises the
// value of the next. Cells with a running timer are skipped, so a primed gem is neither scored
// twice nor removed early. The centre gem never primes itself again, even though its power flag is
// still set.
void ReferenceClassicGame::Blast(int col, int row) {
    const int offsets[3] = {0, -1, 1};
    for (int dr : offsets) {
        for (int dc : offsets) {
            const int c = col + dc, r = row + dr;
            if (!Inside(c, r))
                continue;
            Cell& cell = mCells[r][c];
            if (!cell.gem || cell.timer != 0)
                continue;
            if (cell.color == kCube) {
                mScore += Points(75);
                cell = Cell();
            } else if ((dc != 0 || dr != 0) && cell.power) {
                mScore += Points(10 * mExtraExplosions + 40);
                ++mExtraExplosions;
                cell.timer = 10;
            } else {
                cell = Cell();
            }
        }
    }
}

// Gems over a hole in a blasted column, or in a column beside one, hop up.
void ReferenceClassicGame::KickColumns(const std::vector<int>& blastedColumns) {
    if (blastedColumns.empty())
        return;
    for (int col = 0; col < 8; ++col) {
        bool near = false;
        for (int b : blastedColumns)
            near = near || std::abs(b - col) <= 1;
        if (!near)
            continue;
        // The column is read from the bottom up. Gems marked as clearing still count as present,
        // so only cells already emptied make a hole.
        bool hole = false;
        for (int row = 7; row >= 0; --row) {
            Cell& cell = mCells[row][col];
            if (!cell.gem)
                hole = true;
            else if (hole)
                cell.kickedAt = mTick;
        }
    }
}

// Primed power gems blow ten ticks after they were caught (nine when caught
// by a gem earlier in the same row-major walk). The gems cleared by the
// match search are gone by tick 19, before any second-level blast.
void ReferenceClassicGame::RunChains() {
    for (;;) {
        bool anyPrimed = false;
        for (auto& row : mCells)
            for (Cell& cell : row)
                anyPrimed = anyPrimed || cell.timer > 0;
        if (!anyPrimed)
            return;
        ++mTick;
        if (mTick == 19) {
            for (auto& row : mCells)
                for (Cell& cell : row)
                    if (cell.clearing)
                        cell = Cell();
        }
        std::vector<int> blasted;
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                Cell& cell = mCells[row][col];
                // A gem at (3, 3) that blows on tick 10 primes both side neighbours. The walk
                // reaches (4, 3) later in the same tick, so it blows on tick 19, while (2, 3)
                // waits until tick 20.
                if (cell.gem && cell.timer > 0 && --cell.timer == 0) {
                    Blast(col, row);
                    ++mChainBlasts;
                    blasted.push_back(col);
                }
            }
        }
        KickColumns(blasted);
    }
}

void ReferenceClassicGame::Refill() {
    // Matched gems need until tick 19 to vanish, so a move without a long chain refills then. A
    // gem last kicked at tick 0 is still in the air for a refill at tick 30, but not for one at
    // 40.
    const int refillTick = std::max(mTick, 19);
    for (auto& row : mCells)
        for (Cell& cell : row) {
            if (cell.clearing)
                cell = Cell();
            if (cell.gem && cell.kickedAt >= 0 && refillTick - cell.kickedAt > kSafeAirborneTicks)
                mUnmodelled = "a blast chain long enough for kicked gems to land before the refill";
        }
    // A new clock value makes the gems that fall now newer than the swapped ones, so they decide
    // where the next special appears.
    ++mClock;
    std::vector<std::pair<int, int>> added; // (col, final row) of new gems in the order they were made
    std::vector<int> newPerColumn(8, 0);
    // Each pass lowers gems by one cell and puts one new gem into each empty top cell. If column 0
    // lacks two gems and column 1 lacks one, the new gems come in the order 0, 1, 0, and colours
    // are handed out in that order.
    for (bool changed = true; changed;) {
        changed = false;
        for (int col = 0; col < 8; ++col) {
            for (int row = 6; row >= 0; --row) {
                if (mCells[row][col].gem && !mCells[row + 1][col].gem) {
                    Cell moving = mCells[row][col];
                    if (moving.kickedAt < 0)
                        moving.stamp = mClock; // a gem still in the air keeps its old time
                    mCells[row + 1][col] = moving;
                    mCells[row][col] = Cell();
                    changed = true;
                }
            }
            if (!mCells[0][col].gem) {
                Cell fresh;
                fresh.gem = true;
                fresh.stamp = mClock;
                fresh.kickedAt = -1;
                mCells[0][col] = fresh;
                added.emplace_back(col, newPerColumn[col]++);
                changed = true;
            }
        }
    }
    // New gems made earlier have since moved further down: gem k of a column
    // made with n new gems ends in row n - 1 - k.
    std::vector<Cell*> fresh;
    for (auto [col, k] : added)
        fresh.push_back(&mCells[newPerColumn[col] - 1 - k][col]);
    // Only the first level insists on a possible move after a refill; on later levels the first
    // set of colours stands.
    const bool moveRequired = mLevelIndex == 0;
    int draws = 0;
    // Every round recolours all new gems. The limit counts single draws but is checked only at the
    // start of a round: with three new gems it is met at draw 502, and that round is still
    // finished and kept. Runs are not refused here, as Play's loop picks them up.
    for (;;) {
        bool accepted = !moveRequired;
        for (size_t i = 0; i < fresh.size(); ++i) {
            fresh[i]->color = static_cast<int>(mRand.Next() % 7);
            fresh[i]->power = false;
            if (++draws >= 500 && i == 0)
                accepted = true;
        }
        Swap unused;
        if (accepted || FirstMove(&unused))
            break;
    }
    // Ticks start again from 0 in the next round, so an old kick time would mean nothing there.
    for (auto& row : mCells)
        for (Cell& cell : row)
            cell.kickedAt = -1;
}

// The hyper cube strikes every gem of the colour it was swapped with, for
// 20 points each, then dissolves; the board refills with everything at rest.
void ReferenceClassicGame::Lightning(int cubeCol, int cubeRow, int otherCol, int otherRow) {
    const int color = mCells[otherRow][otherCol].color;
    if (color == kCube) {
        mUnmodelled = "two hyper cubes swapped together";
        return;
    }
    // The whole board is checked before anything is removed, so a case the model cannot follow
    // leaves the cells and the score untouched.
    for (auto& row : mCells)
        for (Cell& cell : row)
            if (cell.gem && cell.color == color && cell.power)
                mUnmodelled = "lightning striking a power gem";
    if (!mUnmodelled.empty())
        return;
    for (auto& row : mCells)
        for (Cell& cell : row)
            if (cell.gem && cell.color == color) {
                // The swapped partner is struck as well, and neither the chain value nor the cube
                // adds points.
                mScore += Points(20);
                cell = Cell();
            }
    mCells[cubeRow][cubeCol] = Cell();
    mTick = 0;
    Refill();
}

} // namespace ZrTest
