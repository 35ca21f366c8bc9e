// Move assist: a finger often lands on the gem next to the one meant. When
// the touched gem can make no set by any swap, the neighbour under the
// touch (within 30 pixels) whose best swap is worth most is selected
// instead: longer runs first, and runs holding multipliers, stars and flames
// above plain ones. Ties go to the neighbour met first, reading from the
// upper left.

#include "source/board/Board.h"
#include "source/turbo/CBoardLmx3.h"

#include <algorithm>
#include <utility>

namespace Nuzo {

namespace {

constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// A gem counts once at most, with flame tested before star and star before multiplier.
void Count(const CPieceLmx3* gem, CBoardLmx3::MoveAssistEval& counts) {
    if (gem->IsFlagSet(CPieceLmx3::FLAG_FLAME))
        ++counts.mFlames;
    else if (gem->IsFlagSet(CPieceLmx3::FLAG_STAR))
        ++counts.mStars;
    else if (gem->IsFlagSet(CPieceLmx3::FLAG_MULTIPLIER))
        ++counts.mMultipliers;
}

} // namespace

// Walks the line once and returns its longest run, or -1 when that is shorter than 2. A vevarez
// extends whatever run it meets. `eval` may be null; otherwise it receives the counts held when
// the best length was first reached, so the earlier of two equal runs decides.
int CBoardLmx3::GetLargestSetInLine(bool row, int index, MoveAssistEval* eval) const {
    int best = -1;
    int length = 0;
    int runColor = -1;
    MoveAssistEval counts;
    bool previousVevarez = false;
    for (int i = 0; i < kGrid; ++i) {
        const CPieceLmx3* gem = row ? mBoard[index][i] : mBoard[i][index];
        if (gem == nullptr) {
            runColor = -1;
            counts = MoveAssistEval();
            continue;
        }
        const bool vevarez = gem->IsFlagSet(CPieceLmx3::FLAG_VEVAREZ);
        if ((gem->mColor < 8 && gem->mColor == runColor) || vevarez) {
            ++length;
            Count(gem, counts);
            if (length > best) {
                best = length;
                if (eval != nullptr)
                    *eval = counts;
            }
        } else if (previousVevarez && length <= 2) {
            // The vevarez just passed also serves the new colour, so the run restarts at 2 instead
            // of 1. Red, vevarez, blue, blue goes 1, 2, 2, 3 and is found as a set of three.
            length = 2;
        } else {
            length = 1;
            counts = MoveAssistEval();
        }
        // A vevarez leaves the run's colour alone, which lets red, vevarez, red count as 3.
        if (!vevarez)
            runColor = gem->mColor;
        previousVevarez = vevarez;
    }
    return best < 2 ? -1 : best;
}

int CBoardLmx3::GetLargestSetAtRow(int row, MoveAssistEval* eval) const { return GetLargestSetInLine(true, row, eval); }

int CBoardLmx3::GetLargestSetAtCol(int col, MoveAssistEval* eval) const { return GetLargestSetInLine(false, col, eval); }

// Returns 0 for a swap that leaves the grid, meets an empty cell or makes no set. The hypercube
// branch adds to the three counters while the other one overwrites them, so callers zero them
// before a fresh evaluation.
int CBoardLmx3::EvalGemSwap(const CPieceLmx3* piece, int dCol, int dRow, int& flames, int& multipliers, int& stars) {
    const int col = piece->mCol + dCol;
    const int row = piece->mRow + dRow;
    if (col < 0 || col >= kGrid || row < 0 || row >= kGrid || mBoard[row][col] == nullptr)
        return 0;
    CPieceLmx3* target = mBoard[row][col];
    if (target->IsFlagSet(CPieceLmx3::FLAG_HYPERCUBE)) {
        int count = 0;
        for (auto& line : mBoard)
            for (const CPieceLmx3* gem : line)
                if (gem != nullptr && gem->mColor == piece->mColor) {
                    ++count;
                    flames += gem->IsFlagSet(CPieceLmx3::FLAG_FLAME);
                    stars += gem->IsFlagSet(CPieceLmx3::FLAG_STAR);
                    multipliers += gem->IsFlagSet(CPieceLmx3::FLAG_MULTIPLIER);
                }
        return count;
    }
    // The unsigned cast turns a negative colour into a huge number, so one comparison rejects both
    // -1 and colours from 8 up.
    if (static_cast<unsigned>(target->mColor) >= 8 && !target->IsFlagSet(CPieceLmx3::FLAG_VEVAREZ))
        return 0;
    CPieceLmx3*& here = mBoard[piece->mRow][piece->mCol];
    CPieceLmx3*& there = mBoard[row][col];
    // Only the board's pointers trade places; the gems keep their own mCol and mRow. The swap must
    // be undone below on every path, so no return may come in between.
    std::swap(here, there);
    MoveAssistEval pieceRow, targetRow, pieceCol, targetCol;
    const int pr = GetLargestSetAtRow(piece->mRow, &pieceRow);
    const int tr = GetLargestSetAtRow(row, &targetRow);
    const int pc = GetLargestSetAtCol(piece->mCol, &pieceCol);
    const int tc = GetLargestSetAtCol(col, &targetCol);
    std::swap(here, there);
    int value = 0;
    const auto take = [&](const MoveAssistEval& eval) {
        flames = eval.mFlames;
        multipliers = eval.mMultipliers;
        stars = eval.mStars;
    };
    const int rowBest = std::max(pr, tr);
    if (rowBest >= 3) {
        value = rowBest;
        take(pr > tr ? pieceRow : targetRow);
    }
    const int colBest = std::max(pc, tc);
    if (colBest > 2) {
        // Row and column add up: a row of 3 with a column of 4 is worth 7.
        value += colBest;
        take(pc > tc ? pieceCol : targetCol);
    }
    return value;
}

int CBoardLmx3::FindBestGemMove(const CPieceLmx3* piece, int& flames, int& multipliers, int& stars) {
    int best = 0;
    for (const auto& step : kSteps)
        best = std::max(best, EvalGemSwap(piece, step[0], step[1], flames, multipliers, stars));
    return best;
}

// Null means that no other gem should replace the touched one, either because that one is usable
// itself or because no neighbour qualifies.
CPieceLmx3* CBoardLmx3::MoveAssistedPiece(CPieceLmx3* touched, CPieceLmx3* previous) {
    if (touched == nullptr || touched->IsButton())
        return nullptr;
    int flames = 0, multipliers = 0, stars = 0;
    if (FindBestGemMove(touched, flames, multipliers, stars) >= 3 || touched->IsFlagSet(CPieceLmx3::FLAG_HYPERCUBE) ||
        touched->IsFlagSet(CPieceLmx3::FLAG_VEVAREZ))
        return nullptr;
    // The touch is made relative to the grid before it is tested against the pieces.
    const int x = mMouseDownX - mGridRect.mX;
    const int y = mMouseDownY - mGridRect.mY;
    CPieceLmx3* winner = nullptr;
    int bestScore = 0;
    for (int row = touched->mRow - 1; row <= touched->mRow + 1; ++row)
        for (int col = touched->mCol - 1; col <= touched->mCol + 1; ++col) {
            if ((row == touched->mRow && col == touched->mCol) || row < 0 || row >= kGrid || col < 0 || col >= kGrid)
                continue;
            CPieceLmx3* neighbour = mBoard[row][col];
            if (neighbour == nullptr || neighbour == previous || neighbour->IsButton() ||
                !Board::PointInPiece(neighbour, x, y, 30))
                continue;
            // A hypercube wins at once, whatever score an earlier neighbour reached.
            if (neighbour->IsFlagSet(CPieceLmx3::FLAG_HYPERCUBE))
                return neighbour;
            flames = multipliers = stars = 0;
            const int value = FindBestGemMove(neighbour, flames, multipliers, stars);
            if (value < 3)
                continue;
            // A plain run of 5 scores 5, while a run of 3 scores 9 with one flame, 16 with one
            // star and 23 with one multiplier.
            const int score = value + 20 * multipliers + 6 * flames + 13 * stars;
            if (winner == nullptr || score > bestScore) {
                winner = neighbour;
                bestScore = score;
            }
        }
    return winner;
}

} // namespace Nuzo
