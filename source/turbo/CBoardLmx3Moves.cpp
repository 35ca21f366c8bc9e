// Which swaps would make a run (for the refill's acceptance, the free
// multiplier and the hint), whether the board is quietly waiting for the
// player, the hint itself, and the expiry of move credit.

#include "source/turbo/CBoardLmx3.h"

#include <algorithm>

namespace Nuzo {

// Null counts as not free. The move curve is read at its present position, and any output other
// than 0 there means the piece is still being moved.
bool CBoardLmx3::IsFreeToMove(const CPieceLmx3* piece) const {
    if (piece == nullptr)
        return false;
    const CurvedVal& move = piece->mMoveCurve;
    return !piece->mDestroyed && !IsHeldBySwap(piece) && piece->mCanMatch &&
           piece->mDetonateTimer == 0 && move.GetOutVal(move.GetInVal()) == 0 &&
           !piece->IsFlagSet(CPieceLmx3::FLAG_MYSTERY);
}

namespace {

// The length of the line of colour `color` through (col, row) along the
// step, not counting the cell itself. Downward the gems need not be free.
int RunLength(const CBoardLmx3& board, int col, int row, int dCol, int dRow, int color, bool needFree) {
    // The walk begins one step past the cell, so callers add 1 for the gem standing on it.
    int length = 0;
    for (int c = col + dCol, r = row + dRow; c >= 0 && c < CBoardLmx3::kGrid && r >= 0 && r < CBoardLmx3::kGrid;
         c += dCol, r += dRow) {
        const CPieceLmx3* gem = board.At(r, c);
        if (gem == nullptr || gem->mColor != color || gem->mDestroyed || (needFree && !board.IsFreeToMove(gem)))
            break;
        ++length;
    }
    return length;
}

} // namespace

// Finds the qualifying swap with zero-based number `n` and writes it to `out` as column, row,
// target column, target row; `out` may be null when only the answer matters. `reverse` scans the
// rows from the bottom up, while columns still go left to right.
bool CBoardLmx3::FindMove(int* out, int n, bool rows, bool columns, bool reverse) {
    static const int kDirections[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    int found = 0;
    for (int i = 0; i < kGrid; ++i) {
        const int row = reverse ? kGrid - 1 - i : i;
        for (int col = 0; col < kGrid; ++col) {
            CPieceLmx3* gem = mBoard[row][col];
            if (gem == nullptr || !IsFreeToMove(gem))
                continue;
            for (const auto& dir : kDirections) {
                const int tc = col + dir[0];
                const int tr = row + dir[1];
                if (tc < 0 || tc >= kGrid || tr < 0 || tr >= kGrid || mBoard[tr][tc] == nullptr)
                    continue;
                CPieceLmx3* target = mBoard[tr][tc];
                bool qualifies = false;
                // RunLength compares colours for equality, so without the -1 test colourless
                // pieces would line up as a run.
                if (target->mColor != -1 && IsFreeToMove(target)) {
                    // A trial swap of the pointers, undone below before anything is returned. Only
                    // the target's landing on this cell is tested; the other gem's landing is
                    // tested when the scan reaches the target and looks back. A swap that makes
                    // runs at both ends is thus counted twice.
                    std::swap(mBoard[row][col], mBoard[tr][tc]);
                    const int c = target->mColor;
                    const int across = RunLength(*this, col, row, -1, 0, c, true) + RunLength(*this, col, row, 1, 0, c, true);
                    const int down = RunLength(*this, col, row, 0, -1, c, true) + RunLength(*this, col, row, 0, 1, c, false);
                    qualifies = (rows && across + 1 >= 3) || (columns && down + 1 >= 3);
                    std::swap(mBoard[row][col], mBoard[tr][tc]);
                }
                // A hypercube can be swapped with any neighbour present, whatever `rows` and
                // `columns` ask for.
                if (!qualifies && gem->IsFlagSet(CPieceLmx3::FLAG_HYPERCUBE))
                    qualifies = true;
                if (!qualifies)
                    continue;
                if (found == n) {
                    if (out != nullptr) {
                        out[0] = col;
                        out[1] = row;
                        out[2] = tc;
                        out[3] = tr;
                    }
                    return true;
                }
                ++found;
            }
        }
    }
    return false;
}

// An empty cell means the board is still filling, so it is not idle. Pieces held by a swap are
// exempt from the rest test.
bool CBoardLmx3::IsGameIdle() {
    for (auto& row : mBoard)
        for (CPieceLmx3* piece : row) {
            if (piece == nullptr)
                return false;
            if (!IsHeldBySwap(piece) && (!IsAtRest(piece) || piece->IsFlagSet(CPieceLmx3::FLAG_MYSTERY)))
                return false;
        }
    return !HasSet(nullptr) && !EffectsRunning() && !mPaused && mBoostBusyTicks == 0;
}

void CBoardLmx3::ShowHint() {
    if (mTimeUp)
        return;
    int out[4];
    if (FindMove(out, 0, true, true, false)) {
        // FindMove reports columns before rows, while the board is indexed by row first. The gem
        // flashed is the target, the one whose colour would complete the run.
        CPieceLmx3* partner = mBoard[out[3]][out[2]];
        partner->mFlashTimer = 290;
        partner->mFlashCount = 0;
        partner->mHintDirCol = partner->mHintDirRow = 0;
        partner->mAnimFrame = 1;
        mHintedPiece = partner;
    }
    mIdleHintTicks = 0;
    if (!mAutoHintShown)
        mHintCooldown = 400;
}

// Releases the credit of each piece that has settled and forgets a move once no piece is busy with
// it and no column waits to hand it on. Nothing expires while effects run, since they may still
// pass credit along.
void CBoardLmx3::UpdateMoveData() {
    if (EffectsRunning())
        return;
    for (std::size_t i = 0; i < mMoveData.size();) {
        const int moveId = mMoveData[i].mMoveId;
        bool busy = false;
        for (auto& row : mBoard)
            for (CPieceLmx3* piece : row) {
                if (piece == nullptr || piece->mMoveCreditId != moveId)
                    continue;
                if (IsAtRest(piece) && !piece->IsFlagSet(CPieceLmx3::FLAG_MYSTERY)) {
                    // The id is kept in mMatchMoveId before the credit is reset to -1.
                    piece->mMatchMoveId = piece->mMoveCreditId;
                    piece->mMoveCreditId = -1;
                    piece->mMovedStamp = 0;
                } else {
                    busy = true;
                }
            }
        const bool columnWaits = std::find(std::begin(mNextColumnCredit), std::end(mNextColumnCredit), moveId) !=
                                 std::end(mNextColumnCredit);
        if (busy || columnWaits)
            ++i;
        else
            mMoveData.erase(mMoveData.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// The higher id wins, so a released gem at -1 takes any real move and an older move cannot
// displace a newer one. `gem` must not be null.
void CBoardLmx3::SetMoveCredit(CPieceLmx3* gem, int moveId) { gem->mMoveCreditId = std::max(gem->mMoveCreditId, moveId); }

} // namespace Nuzo
