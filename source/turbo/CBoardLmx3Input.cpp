// Touches become queued moves; the next update hands each to TurboTrySwap,
// which opens a swap record. UpdateSwapping slides the two gems, commits the
// exchange, asks FindSets whether it made a set and either scores it (and
// feeds the speed chain) or slides the gems back.

#include "Resources/Resources.h"
#include "source/turbo/CBoardLmx3.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Nuzo {

namespace {

// In pixels, for either axis: a smaller movement still counts as a tap.
constexpr float kDragThreshold = 18.75f;
const char* const kSwapCurve = "b+-1,1,0.033333,1,~x:*    }Ppt+     $#LPR";
const char* const kSwapBackCurve = "b+-1,1,0.033333,1,#$)h B####    cObb4   z~LPQ";
const char* const kWobbleCurve = "b+-0.075,0.075,0.022222,1,P#FJ FP###    C~###    :PL=H";

} // namespace

// A swap marked mApplied does not hold its gems. UpdateSwapping sets that mark around FindSets, so
// the exchanged gems count as free while they are being judged.
bool CBoardLmx3::IsHeldBySwap(const CPieceLmx3* piece) const {
    return std::any_of(mSwapData.begin(), mSwapData.end(), [piece](const SwapData& swap) {
        return !swap.mApplied && (swap.mPiece == piece || swap.mTarget == piece);
    });
}

// At rest means standing exactly on its cell with no speed, no running move curve and no part in a
// swap. A running detonate timer also rules a gem out, except for a Vevarez gem.
bool CBoardLmx3::IsAtRest(const CPieceLmx3* piece) const {
    const CurvedVal& move = piece->mMoveCurve;
    return piece->mFallVelocity == 0 && piece->mY == static_cast<float>(piece->mRow * kCell) && !piece->mDestroyed &&
           piece->mCanMatch && (piece->mDetonateTimer == 0 || piece->IsFlagSet(CPieceLmx3::FLAG_VEVAREZ)) &&
           move.GetOutVal(move.GetInVal()) == 0 && !IsHeldBySwap(piece);
}

void CBoardLmx3::MouseDown(int x, int y, int) {
    // A touch on the pause overlay, or while it is still more than half visible, closes the
    // overlay and does nothing else, so it cannot move a gem by accident.
    if (mPauseOverlay || mPauseOverlayAlpha2 > 0.5f) {
        mPauseOverlay = false;
        return;
    }
    if (mGameEnded != 0 || mIntroTicks1 > 0 || TimeLeft() <= 0)
        return;
    mMouseDown = true;
    mMouseDownX = mLastTouchX = x;
    mMouseDownY = mLastTouchY = y;
    // Touches arrive in board coordinates; the cell lookup and PieceDrawnAt work from the grid's
    // own corner.
    const int bx = x - mGridRect.mX;
    const int by = y - mGridRect.mY;
    int col = GetColAt(bx);
    int row = GetRowAt(by);
    if (col == -1 || row == -1) {
        mSelectedPiece = nullptr;
        return;
    }
    // A button gem acts on a tap and is never a swap partner waiting for a second one, so it does
    // not count as an earlier selection.
    CPieceLmx3* prev = mSelectedPiece;
    if (prev != nullptr && prev->IsButton())
        prev = nullptr;
    // A gem can be drawn away from its cell while it falls or slides. The gem seen under the
    // finger wins, and its own cell replaces the touched one.
    CPieceLmx3* hit = PieceDrawnAt(bx, by);
    if (hit != nullptr) {
        col = hit->mCol;
        // The touched cell has a gem, but it is drawn elsewhere, so the tap hit nothing and just
        // removes the highlight.
        row = hit->mRow;
    } else if (mBoard[row][col] != nullptr) {
        if (prev != nullptr)
            prev->mSelected = false;
        return;
    }
    // A second tap on the selected gem deselects it.
    if (hit != nullptr && hit == prev) {
        mSelectedPiece = nullptr;
        prev->mSelected = false;
        return;
    }
    if (hit != nullptr) {
        // MoveAssistedPiece may name another gem in place of the touched one; the row and column
        // must follow it, as the swap below is aimed by them.
        if (CPieceLmx3* assisted = MoveAssistedPiece(hit, prev)) {
            hit = assisted;
            col = hit->mCol;
            row = hit->mRow;
        }
        mSelectionPulse = 0;
        mSelectedPiece = hit;
        mServices.PlaySample(SOUND_SELECT, GetPanPosition(static_cast<int>(hit->mX) + 20));
    }
    // With no earlier selection a normal gem is highlighted and waits for a second tap. A button
    // gem is queued as a move onto its own cell, which IsSwapLegal accepts as distance 0 and
    // TurboTrySwap turns into its action.
    if (prev == nullptr) {
        if (hit == nullptr)
            return;
        if (!hit->IsButton()) {
            hit->mSelected = true;
            mServices.PlaySample(SOUND_SELECT);
        } else if (!EffectsRunning() && IsSwapLegal(hit, hit->mRow, hit->mCol)) {
            QueueMove(hit, hit->mRow, hit->mCol);
        }
        return;
    }
    if (EffectsRunning())
        return;
    // A neighbour of the selected gem makes a swap. Any other gem just takes over the selection.
    if (IsSwapLegal(prev, row, col)) {
        QueueMove(prev, row, col);
        return;
    }
    prev->mSelected = false;
    if (hit != nullptr)
        hit->mSelected = true;
}

void CBoardLmx3::MouseDrag(int x, int y) {
    Widget::MouseDrag(x, y);
    mLastTouchX = x;
    mLastTouchY = y;
    if (!mMouseDown || mSelectedPiece == nullptr)
        return;
    // A button gem reacts to taps, so dragging drops it.
    if (mSelectedPiece->IsButton()) {
        mSelectedPiece = nullptr;
        return;
    }
    const float dx = static_cast<float>(x - mMouseDownX);
    const float dy = static_cast<float>(y - mMouseDownY);
    if (std::fabs(dx) < kDragThreshold && std::fabs(dy) < kDragThreshold)
        return;
    int col = mSelectedPiece->mCol;
    int row = mSelectedPiece->mRow;
    // The longer axis picks the neighbour, and a tie goes to the vertical one. With dx = -25 and
    // dy = 10 the gem goes one column left; in column 0 there is no such cell and the drag is
    // ignored.
    if (std::fabs(dy) < std::fabs(dx)) {
        if (dx > 0 && col <= 6)
            ++col;
        else if (dx < 0 && col >= 1)
            --col;
        else
            return;
    } else {
        if (dy > 0 && row <= 6)
            ++row;
        else if (dy < 0 && row >= 1)
            --row;
        else
            return;
    }
    // Further drag events may queue the same move again. Once the first has opened a swap,
    // IsSwapLegal refuses the gem as held, and when the swap is erased UpdateSwapping clears
    // mSelectedPiece.
    if (IsSwapLegal(mSelectedPiece, row, col))
        QueueMove(mSelectedPiece, row, col);
}

void CBoardLmx3::MouseUp(int, int, int) { mMouseDown = false; }

// Keeps the gem's id rather than its pointer, because the gem may be gone when the move runs. The
// move carries the current update count, and RunQueuedMoves runs it under that same count or not
// at all.
void CBoardLmx3::QueueMove(CPieceLmx3* piece, int row, int col) {
    mQueuedMoves.push_back({mUpdateCnt, piece->mId, row, col, false, true});
}

void CBoardLmx3::RunQueuedMoves() {
    // The count is fixed and each move copied, so a move appended while another runs neither joins
    // this pass nor pulls the entry away from under it.
    const std::size_t count = mQueuedMoves.size();
    for (std::size_t i = 0; i < count; ++i) {
        const QueuedMove move = mQueuedMoves[i];
        if (move.mTick != mUpdateCnt)
            continue;
        if (CPieceLmx3* gem = GetPieceById(move.mPieceId))
            TurboTrySwap(gem, move.mRow, move.mCol, move.mNoSwapBack, move.mDeselect);
    }
    // Moves are kept back to the oldest recorded move. With no record at update 500 the threshold
    // is 499, so entries from 498 and earlier are dropped.
    const int threshold = mMoveData.empty() ? mUpdateCnt - 1 : mMoveData.front().mTick;
    std::erase_if(mQueuedMoves, [this, threshold](const QueuedMove& move) {
        return move.mTick <= mUpdateCnt && move.mTick < threshold;
    });
}

// Asked when a touch queues a move and again when the swap opens, as the board may change in
// between. The piece must not be null. An empty or outside cell is not refused for that reason
// here; NormalTrySwap does that.
bool CBoardLmx3::IsSwapLegal(CPieceLmx3* piece, int row, int col) {
    if (EffectsRunning() || !IsAtRest(piece) || piece->IsFlagSet(CPieceLmx3::FLAG_MYSTERY))
        return false;
    const bool inside = row >= 0 && row < kGrid && col >= 0 && col < kGrid;
    CPieceLmx3* target = inside ? mBoard[row][col] : nullptr;
    if (target != nullptr && (!IsAtRest(target) || target->IsFlagSet(CPieceLmx3::FLAG_MYSTERY)))
        return false;
    // Steps along rows plus columns: a neighbour is 1, a diagonal 2 and refused. A button gem must
    // name its own cell, which is 0.
    const int distance = std::abs(col - piece->mCol) + std::abs(row - piece->mRow);
    if (distance != (piece->IsButton() ? 0 : 1))
        return false;
    return !(target != nullptr && piece->IsFlagSet(CPieceLmx3::FLAG_HYPERCUBE) && target->IsButton());
}

// Before time up a tap on a button gem runs its action.
bool CBoardLmx3::TurboTrySwap(CPieceLmx3* piece, int row, int col, bool noSwapBack, bool deselect) {
    if (!mTimeUp && piece->IsButton()) {
        if (piece->IsFlagSet(CPieceLmx3::FLAG_DETONATE))
            Detonate(piece);
        else
            Scramble(piece);
        return true;
    }
    const bool opened = NormalTrySwap(piece, row, col, noSwapBack, deselect);
    // A swap that opens ends the pause during which UpdateFalling keeps the gems still.
    if (opened)
        mPaused = false;
    return opened;
}

bool CBoardLmx3::NormalTrySwap(CPieceLmx3* piece, int row, int col, bool noSwapBack, bool deselect) {
    // The range tests must precede the read of mBoard below, since IsSwapLegal lets an outside
    // cell pass as one without a target.
    if (piece == nullptr || row < 0 || row >= kGrid || col < 0 || col >= kGrid || !IsSwapLegal(piece, row, col))
        return false;
    CPieceLmx3* target = mBoard[row][col];
    if (target == nullptr)
        return false;
    if (deselect)
        piece->mSelected = false;
    const int moveId = AppendMoveData(piece, row, col);
    // Both gems carry the new move's id, so whatever they set off can be credited to this move.
    piece->mMoveCreditId = target->mMoveCreditId = moveId;
    piece->mMovedStamp = mUpdateCnt;
    // One update earlier than the piece, so that of the two the gem the player moved counts as the
    // later mover.
    target->mMovedStamp = mUpdateCnt - 1;

    SwapData& swap = mSwapData.emplace_back();
    swap.mPiece = piece;
    swap.mTarget = target;
    swap.mDCol = col - piece->mCol;
    swap.mDRow = row - piece->mRow;
    swap.mSwapCurve.SetCurve(kSwapCurve, nullptr);
    const double speed = mSwapSpeedCurve.GetOutVal();
    // The slide runs faster as the swap speed curve rises.
    swap.mSwapCurve.mIncrement *= speed;
    swap.mWobbleCurve.mIncrement *= speed;
    swap.mNoSwapBack = noSwapBack;
    return true;
}

int CBoardLmx3::AppendMoveData(const CPieceLmx3* piece, int row, int col) {
    mMoveData.push_back(MoveData{mUpdateCnt, piece->mId, row, col, false, mMoveCounter++, {}});
    return mMoveData.back().mMoveId;
}

// Changes cells but not the drawn positions. It is its own inverse: a second call with the same
// two gems restores the board, which UpdateSwapping relies on when a swap makes no set.
void CBoardLmx3::ExchangeCells(CPieceLmx3* a, CPieceLmx3* b) {
    std::swap(a->mCol, b->mCol);
    std::swap(a->mRow, b->mRow);
    mBoard[a->mRow][a->mCol] = a;
    mBoard[b->mRow][b->mCol] = b;
}

void CBoardLmx3::ApplyPendingSwaps() {
    for (SwapData& swap : mSwapData)
        if (swap.mPending) {
            ExchangeCells(swap.mPiece, swap.mTarget);
            // The direction turns with the cells, so the midpoint of the slide stays put. With
            // 40-pixel cells, a piece in column 3 going right has 3 * 40 + 20 = 140; after the
            // exchange it is in column 4 with 4 * 40 - 20 = 140.
            swap.mDCol = -swap.mDCol;
            swap.mDRow = -swap.mDRow;
        }
}

// Applying twice restores cells and directions, provided that no swap's mPending changed in
// between.
void CBoardLmx3::UndoPendingSwaps() { ApplyPendingSwaps(); }

void CBoardLmx3::UpdateSwapping() {
    if (mTimeUp)
        mSwapData.clear();
    if (!mSwapData.empty()) {
        mBoardPhase = PHASE_SWAPPING;
        mIdleHintTicks = 0;
        mHintedPiece = nullptr;
    }
    // Swaps that wait on each other are judged together only after a pass
    // that found every swap waiting and left each one waiting: a swap judged,
    // erased or turned back in this pass may free the others, which the next
    // pass then judges on their own.
    const bool everySwapWaited = EverySwapIsWaiting();
    const std::size_t swapsBefore = mSwapData.size();
    // The index moves on when a swap is kept. Erasing one brings the next to the same index.
    for (std::size_t i = 0; i < mSwapData.size();) {
        SwapData& swap = mSwapData[i];
        CPieceLmx3* piece = swap.mPiece;
        CPieceLmx3* target = swap.mTarget;
        const bool pieceCube = piece->IsFlagSet(CPieceLmx3::FLAG_HYPERCUBE);
        const bool targetCube = target->IsFlagSet(CPieceLmx3::FLAG_HYPERCUBE);
        // A swapped hypercube strikes its partner's colour and is judged at
        // once, without a slide.
        if (pieceCube && target->mCanTrigger)
            DoHypergem(piece, target->mColor);
        else if (!pieceCube && targetCube && piece->mCanTrigger)
            DoHypergem(target, piece->mColor);
        // A hypercube swapped with a Vevarez Iriri holds the next drop back.
        if ((pieceCube && target->IsFlagSet(CPieceLmx3::FLAG_VEVAREZ)) ||
            (targetCube && piece->IsFlagSet(CPieceLmx3::FLAG_VEVAREZ)))
            mVevarezDropDelay = static_cast<int>(mRand.Next() % 400) + 400;
        if (!pieceCube && !targetCube) {
            swap.mWobbleCurve.IncInVal();
            const bool running = swap.mSwapCurve.IncInVal();
            const float m = static_cast<float>(swap.mSwapCurve.GetOutVal());
            // The midpoint between the two cells. At m = 1 both gems stand on their own cells, at
            // 0 they meet in the middle, and at -1 they have changed places.
            const float cx = static_cast<float>(piece->mCol * kCell + swap.mDCol * 20);
            const float cy = static_cast<float>(piece->mRow * kCell + swap.mDRow * 20);
            piece->mX = cx - m * static_cast<float>(swap.mDCol * 20);
            piece->mY = cy - m * static_cast<float>(swap.mDRow * 20);
            target->mX = cx + m * static_cast<float>(swap.mDCol * 20);
            target->mY = cy + m * static_cast<float>(swap.mDRow * 20);
            piece->mFlashTimer = target->mFlashTimer = 0;
            // Nothing is judged until the slide has ended.
            if (running) {
                ++i;
                continue;
            }
        }
        bool erase = false;
        if (swap.mForward) {
            // The exchange is made on trial so that FindSets sees the new board. Result 1 keeps it
            // and ends the swap. Result 0 starts the slide back, and 2 leaves the swap waiting;
            // both put the gems back in their old cells first.
            ExchangeCells(piece, target);
            swap.mApplied = true;
            piece->mSwapStamp = target->mSwapStamp = mUpdateCnt;
            const int result = FindSets(true, piece, target);
            if (result == 1) {
                ScoreForwardSwap(swap);
                erase = true;
            } else {
                if (result == 0)
                    StartSwapBack(swap);
                swap.mPending = result == 2;
                ExchangeCells(piece, target);
                swap.mApplied = false;
                piece->mSwapStamp = target->mSwapStamp = mUpdateCnt;
            }
        } else {
            // The slide back has ended and the gems are in their old cells already, so nothing is
            // exchanged. A set that has formed there meanwhile is counted, but MatchMade is not
            // called and the speed chain does not grow.
            swap.mApplied = true;
            const int result = FindSets(true, piece, target);
            swap.mPending = result == 2;
            if (result == 1) {
                ++mStats[11];
                CreditSwapSpeedBonus();
            }
            erase = result != 2;
        }
        if (erase) {
            mSwapData.erase(mSwapData.begin() + static_cast<std::ptrdiff_t>(i));
            mSelectedPiece = nullptr;
        } else {
            ++i;
        }
    }
    if (everySwapWaited && mSwapData.size() == swapsBefore && OnlyWaitingSwapsHoldTheBoard())
        JudgeWaitingSwapsTogether();
}

// Adds to the statistics, not to the score. A chain of 3 at multiplier 2 gives 80 * 5 * 2 = 800;
// the 200 cap is reached at a chain of 9.
void CBoardLmx3::CreditSwapSpeedBonus() {
    if (mSpeedChain > 0)
        mStats[16] += static_cast<int>(std::min((mSpeedChain + 1) * 20, 200) * 5.0 * mPointMultiplier);
}

void CBoardLmx3::ScoreForwardSwap(SwapData& swap) {
    // Must come before the bonus is credited, which reads the chain this call may have lengthened.
    MatchMade(&swap);
    ++mStats[10];
    ++mStats[11];
    CreditSwapSpeedBonus();
}

void CBoardLmx3::StartSwapBack(SwapData& swap) {
    mServices.PlaySample(SOUND_BAD);
    // Counts judged swaps whether or not they made a set, as ScoreForwardSwap raises it too;
    // mStats[11] counts those with a set.
    ++mStats[10];
    // Sends the swap into the other branch of UpdateSwapping when this slide ends.
    swap.mForward = false;
    swap.mSwapCurve.SetCurve(kSwapBackCurve, nullptr);
    swap.mWobbleCurve.SetCurve(kWobbleCurve, nullptr);
}

void CBoardLmx3::MatchMade(SwapData*) {
    const int gap = mIdleTicks - mLastMatchTick;
    if (mSpeedChain > 8 && mFieryTimer == 0) {
        // Float division: the target rises smoothly from 1 at a gap of 100
        // updates to its cap; a gap under 100 wraps and takes the cap.
        const double over = static_cast<double>(static_cast<uint32_t>(gap - 100));
        // A gap of 120 gives 1.25, and from 140 on the cap of 1.5 applies. The meter closes 7.5%
        // of the distance per match, at most 0.1: from 0.5 towards 1.5 it gains 0.075.
        const double target = std::max(std::min(over / 80.0 + 1.0, 1.5), 0.0);
        const double d = target - mSpeedMeter;
        if (d > 0) {
            mSpeedMeter = std::min(mSpeedMeter + std::min(d * 0.075, 0.1), 1.0);
            if (mSpeedMeter >= 1.0) {
                mFieryTimer = 1.0f;
                if (!mTimeUp)
                    mServices.PlaySample(SOUND_BURNING_SPEED);
            }
        }
    }
    // A running chain goes on whatever the gap. A new one needs the last two gaps to total 300 or
    // less: 120 and 150 start it, 200 and 150 do not. A negative last gap prevents a start.
    const bool chainStarts = !(mSpeedChain < 1 && (mLastMatchGap < 0 ||
                                                   static_cast<uint32_t>(gap + mLastMatchGap) > 300u));
    if (chainStarts) {
        if (mSpeedChain == 0)
            mSpeedBonusCurve.SetCurve("b+0,1,0.05,1,####         ~~###", nullptr);
        ++mSpeedChain;
        if (PointsLmx3* popup = mPointsManager.FirstWithoutSpeedCredit()) {
            // The chain has just grown, so the first bonus is 40, then 60, up to 200. It is
            // attached to the popup of the set's points, and the credit count keeps that popup
            // from being paid twice.
            const int bonus = std::min((mSpeedChain + 1) * 20, 200);
            AddPoints(static_cast<int>(popup->mX), static_cast<int>(popup->mY), bonus, popup->mColor, popup->mPopupId,
                      false, true, popup->mMoveId);
            ++popup->mSpeedCredits;
        }
    }
    // Stored even when no chain started, since the next match adds this gap to its own.
    mLastMatchGap = gap;
    mLastMatchTick = mIdleTicks;
}

} // namespace Nuzo
