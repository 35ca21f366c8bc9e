// Touches, buttons and swaps of the classic board: a first touch selects a
// gem, a second touch beside it or a drag away from it swaps; a slightly
// misplaced finger is helped to a nearby gem that has a move. The swap runs
// over 36 ticks (45 for a hyper cube) and turns back when it made no run.

#include "source/board/CBoardLmx2.h"
#include "source/interface/InterfaceStates.h"

#include "Resources/Resources.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace Nuzo {

namespace {

// The step must divide 180 exactly, because UpdateSwapping lands the pair only when the angle
// equals 180: 180 / 5 gives 36 ticks, 180 / 4 gives 45. A step of 7 would jump from 175 to 182 and
// the swap would not land.
constexpr int kSwapDegreesPerTick = 5;
constexpr int kHyperSwapDegreesPerTick = 4;
constexpr int kTouchHelpSlop = 30;
constexpr int kDragThreshold = 23;
constexpr int kFarTouch = 72;

// Zero gives -1, so callers pass the axis they have already found to be non-zero.
int Sign(int v) { return v > 0 ? 1 : -1; }

} // namespace

// While paused, a touch does nothing but resume. Otherwise a gem can be selected even while others
// still move, since the idle test comes after the selection branch; starting a swap needs the idle
// state.
void CBoardLmx2::MouseDown(int x, int y, int /*clickCount*/) {
    mLastTouchX = x;
    mLastTouchY = y;
    if (mPauseCount != 0) {
        Unpause(true);
        return;
    }
    if (mIgnoreTouchTicks >= 1)
        return;
    mTouchDown = true;
    // In landscape, a touch to the right of the grid counts as one on its last pixel column.
    if (mLandscape)
        x = std::min(x, mGridRect.mX + mGridRect.mWidth - 1);
    mTouchDownX = x;
    mTouchDownY = y;
    const int px = x - mGridRect.mX;
    const int py = y - mGridRect.mY;
    if (mState == STATE_GAME_ENDING || mState == STATE_GAME_OVER || mState == STATE_LEVEL_TRANSITION)
        return;
    CPieceLmx2* hit = GemAtGridPoint(px, py);

    if (!mSelectedPiece) {
        mSelectFade = 1;
        if (hit) {
            CPieceLmx2* choice = hit;
            // A value of 2 or less counts as no useful move, so a gem near the finger with a
            // better one is taken instead. The touched gem stays the choice when there is none.
            if (BestMoveValue(mGrid, hit->mCol, hit->mRow) <= 2) {
                CPieceLmx2* helped = HelpfulNeighbour(hit, px, py, 0, 0);
                if (helped)
                    choice = helped;
            }
            SelectPiece(choice);
        }
        return;
    }
    if (mState != STATE_IDLE)
        return;

    CPieceLmx2* selected = mSelectedPiece;
    // Offsets run from the selected gem's middle. With dx 45 and dy 10 the target is the next
    // column. With dx 50 and dy 30 the touch is too diagonal, and within 17 pixels it is on the
    // gem itself; both leave the target unchanged.
    const int dx = px - static_cast<int>(selected->mX + 20);
    const int dy = py - static_cast<int>(selected->mY + 20);
    const int far = std::max(std::abs(dx), std::abs(dy));
    int targetCol = selected->mCol;
    int targetRow = selected->mRow;
    if (far > kFarTouch) {
        if (mServices.WantsHint(0)) {
            OpenTip(L"You must select two gems that are adjacent to each other.");
            // On the first level the tip stays enabled and can come back; from the second level
            // on, showing it once turns it off.
            if (mLevelIndex > 0)
                mServices.DisableHint(0);
        }
        mSelectFade = 1;
        if (hit) {
            SelectPiece(hit);
            return;
        }
    } else if (std::min(std::abs(dx), std::abs(dy)) < kDragThreshold && far > 17) {
        if (std::abs(dy) < std::abs(dx))
            targetCol += Sign(dx);
        else
            targetRow += Sign(dy);
    }
    // An unchanged target gives a step of (0, 0), which MovePiece refuses, so the touch then
    // merely drops the selection. This also covers a far touch that hit no gem.
    MovePiece(selected, targetCol - selected->mCol, targetRow - selected->mRow);
    mSelectedPiece = nullptr;
}

// The distance is measured from where the finger went down, not from the last event, so a drag
// begun while gems were moving can still take effect once the board is idle.
void CBoardLmx2::MouseDrag(int x, int y) {
    mLastTouchX = x;
    mLastTouchY = y;
    if (!mTouchDown || !mSelectedPiece || mState != STATE_IDLE)
        return;
    const int dx = x - mTouchDownX;
    const int dy = y - mTouchDownY;
    if (std::abs(dx) <= kDragThreshold && std::abs(dy) <= kDragThreshold)
        return;
    // The longer axis wins and a tie goes to the vertical: dx 30 with dy -40 moves the gem one row
    // up.
    if (std::abs(dx) > kDragThreshold && std::abs(dx) > std::abs(dy))
        MoveSelectedPiece(Sign(dx), 0);
    else
        MoveSelectedPiece(0, Sign(dy));
    // Dropping the selection limits one drag to one move, since later drag events find nothing
    // selected.
    mSelectedPiece = nullptr;
}

// The selection is kept on release, so that a tap can be followed by a second touch on a
// neighbour.
void CBoardLmx2::MouseUp(int x, int y, int /*clickCount*/) {
    mLastTouchX = x;
    mLastTouchY = y;
    mTouchDown = false;
}

// The grid keeps ownership of the gem returned; the pointer is good only while the gem stays on
// the board.
CPieceLmx2* CBoardLmx2::GemAtGridPoint(int px, int py) {
    for (auto& row : mGrid)
        for (const std::unique_ptr<CPieceLmx2>& gem : row)
            if (gem && gem->ContainsPoint(px, py, 0))
                return gem.get();
    return nullptr;
}

// The gem of the 3 x 3 block around `around` whose widened cell holds the
// point and whose move value is best and above 2; direction (0, 0) asks for
// each gem's best direction. Null when no gem qualifies.
CPieceLmx2* CBoardLmx2::HelpfulNeighbour(CPieceLmx2* around, int px, int py, int dCol, int dRow) {
    CPieceLmx2* best = nullptr;
    int bestValue = 2;
    for (int row = around->mRow - 1; row <= around->mRow + 1; ++row) {
        for (int col = around->mCol - 1; col <= around->mCol + 1; ++col) {
            if (!OnBoard(col, row) || !mGrid[row][col])
                continue;
            CPieceLmx2* gem = mGrid[row][col].get();
            if (!gem->ContainsPoint(px, py, kTouchHelpSlop))
                continue;
            int value = (dCol == 0 && dRow == 0) ? BestMoveValue(mGrid, col, row)
                                                 : MoveValue(mGrid, col, row, dCol, dRow);
            // Strictly greater, so among equal values the first in row order is kept.
            if (value > bestValue) {
                bestValue = value;
                best = gem;
            }
        }
    }
    return best;
}

void CBoardLmx2::SelectPiece(CPieceLmx2* gem) {
    mSelectedPiece = gem;
    mServices.PlaySample(SOUND_SELECT, GetPanPosition(static_cast<int>(gem->mX) + 20));
}

// DialogButtonDepress has no case for dialog 27, so closing this tip clears mTipAlertOpen and
// disables no hint.
void CBoardLmx2::OpenTip(const wchar_t* body) {
    mServices.PresentTipAlert(27, body, 1002, L"OK");
    mTipAlertOpen = true;
}

// Carries out a drag. A move that pays is made as asked; otherwise a gem near the first touch that
// pays in the same direction replaces the selected one. If none does, the original gem moves
// anyway and may swing back.
void CBoardLmx2::MoveSelectedPiece(int dCol, int dRow) {
    CPieceLmx2* selected = mSelectedPiece;
    if (!selected)
        return;
    const int nCol = selected->mCol + dCol;
    const int nRow = selected->mRow + dRow;
    if (OnBoard(nCol, nRow) && mGrid[nRow][nCol]) {
        const CPieceLmx2* neighbour = mGrid[nRow][nCol].get();
        // A hyper cube needs no run, so it is accepted beside whatever gem is there.
        bool accepted = selected->IsHyperCube() ||
                        (IsGemColor(neighbour->mColor) && MoveValue(mGrid, selected->mCol, selected->mRow, dCol, dRow) > 2);
        if (accepted) {
            MovePiece(selected, dCol, dRow);
            return;
        }
    }
    CPieceLmx2* helped =
        HelpfulNeighbour(selected, mTouchDownX - mGridRect.mX, mTouchDownY - mGridRect.mY, dCol, dRow);
    if (helped)
        mSelectedPiece = helped;
    MovePiece(mSelectedPiece, dCol, dRow);
}

bool CBoardLmx2::MovePiece(CPieceLmx2* gem, int dCol, int dRow) {
    if (dCol == 0 && dRow == 0)
        return false;
    const int col = gem->mCol + dCol;
    const int row = gem->mRow + dRow;
    if (!OnBoard(col, row) || !mGrid[row][col])
        return false;
    // Set for every attempted swap, even one that will turn back, so the next hint costs points
    // again.
    mMovedSinceHint = true;
    SwapPieces(gem, mGrid[row][col].get());
    return true;
}

void CBoardLmx2::SwapPieces(CPieceLmx2* a, CPieceLmx2* b) {
    // Cleared before StartHyperSwap can set it, or an ordinary swap would inherit the flag of the
    // last hyper swap.
    mHyperSwap = false;
    if (std::abs(a->mCol - b->mCol) + std::abs(a->mRow - b->mRow) != 1) {
        mServices.PlaySample(SOUND_BAD);
        return;
    }
    if (a->IsHyperCube())
        StartHyperSwap(a, b);
    else if (b->IsHyperCube())
        StartHyperSwap(b, a);

    a->mHintTicks = 0;
    b->mHintTicks = 0;
    mSwapPiece1 = a;
    mSwapPiece2 = b;
    mSwapAngle = 0;
    // Each gem is drawn at the midpoint plus its offset times the cosine of the angle. With gems
    // at 40 and 80 the midpoint is 60 and the offsets are -20 and 20; they meet at 90 degrees and
    // have changed places at 180.
    mSwapMidX = static_cast<int>(a->mX + b->mX) / 2;
    mSwapMidY = static_cast<int>(a->mY + b->mY) / 2;
    for (auto [gem, other] : {std::pair{a, b}, std::pair{b, a}}) {
        gem->mSwapOffsetX = static_cast<int>(gem->mX) - mSwapMidX;
        gem->mSwapOffsetY = static_cast<int>(gem->mY) - mSwapMidY;
        gem->mSwapDCol = other->mCol - gem->mCol;
        gem->mSwapDRow = other->mRow - gem->mRow;
        gem->mMoveStamp = mUpdateCount;
    }
    mState = STATE_SWAP;
    if (!mHyperSwap && !SwapMakesRun(a, b))
        mState = STATE_SWAP_NO_RUN;
}

// Tries the swap on the grid alone. The gems' own mCol and mRow stay as they were, so the second
// exchange addresses the same two cells and restores them.
bool CBoardLmx2::SwapMakesRun(CPieceLmx2* a, CPieceLmx2* b) {
    std::swap(mGrid[a->mRow][a->mCol], mGrid[b->mRow][b->mCol]);
    bool run = HasThreeInARow(mGrid);
    std::swap(mGrid[a->mRow][a->mCol], mGrid[b->mRow][b->mCol]);
    return run;
}

void CBoardLmx2::UpdateSwapping() {
    mSwapAngle += mHyperSwap ? kHyperSwapDegreesPerTick : kSwapDegreesPerTick;
    if (mState == STATE_SWAP)
        mSelectFade = std::max(0.0f, 1.0f - mSwapAngle / 180.0f);
    // At 4 degrees a tick this first holds at 92, on the 23rd tick. Both ends of the bolt are the
    // same point, so it has no length and crackles in place on the first gem.
    if (mHyperSwap && mSwapAngle > 89 && mLightnings.empty() && mSwapPiece1) {
        int cx = static_cast<int>(mSwapPiece1->mX + 20);
        int cy = static_cast<int>(mSwapPiece1->mY + 20);
        AddLightning(cx, cy, cx, cy);
    }
    if (mSwapAngle != 180) {
        double ease = std::cos(mSwapAngle * 3.14159 / 180);
        for (CPieceLmx2* gem : {mSwapPiece1, mSwapPiece2}) {
            gem->mX = static_cast<float>(static_cast<int>(mSwapMidX + gem->mSwapOffsetX * ease));
            gem->mY = static_cast<float>(static_cast<int>(mSwapMidY + gem->mSwapOffsetY * ease));
        }
        return;
    }
    ArriveSwap();
}

// Serves both directions: ArriveSwap negates the steps before the way back, so the same additions
// return each gem to its old cell.
void CBoardLmx2::LandSwapPair() {
    CPieceLmx2* const gems[2] = {mSwapPiece1, mSwapPiece2};
    // Both leave their cells before either takes the other's.
    std::unique_ptr<CPieceLmx2> lifted[2];
    for (int i = 0; i < 2; ++i)
        if (gems[i])
            lifted[i] = std::move(mGrid[gems[i]->mRow][gems[i]->mCol]);
    for (int i = 0; i < 2; ++i) {
        CPieceLmx2* gem = gems[i];
        if (!gem)
            continue;
        gem->mCol += gem->mSwapDCol;
        gem->mRow += gem->mSwapDRow;
        gem->mX = static_cast<float>(gem->mCol * kGemCellSize);
        gem->mY = static_cast<float>(gem->mRow * kGemCellSize);
        mGrid[gem->mRow][gem->mCol] = std::move(lifted[i]);
    }
}

void CBoardLmx2::ArriveSwap() {
    CPieceLmx2* gems[2] = {mSwapPiece1, mSwapPiece2};
    // The gems must be in their new cells before FindSets looks at the grid.
    LandSwapPair();
    mRunsThisMove = 0;
    mCascadeCount = 0;

    if (mHyperSwap) {
        mState = STATE_LIGHTNING;
        mSwapPiece1 = mSwapPiece2 = nullptr;
        // An accepted hyper swap is a move like any other: the game is now
        // worth saving.
        mNoMoveYet = false;
        return;
    }
    if (FindSets()) {
        mState = STATE_CLEARING;
        mSwapPiece1 = mSwapPiece2 = nullptr;
        mNoMoveYet = false;
    } else if (mState == STATE_SWAP_NO_RUN) {
        // Negating the offsets lets the angle restart at 0 without a jump: a gem that went from 40
        // to 80 around 60 had offset -20, and 60 + 20 is again 80. The swap pointers stay set
        // because UpdateSwapping still moves the pair.
        for (CPieceLmx2* gem : gems) {
            gem->mSwapOffsetX = -gem->mSwapOffsetX;
            gem->mSwapOffsetY = -gem->mSwapOffsetY;
            gem->mSwapDCol = -gem->mSwapDCol;
            gem->mSwapDRow = -gem->mSwapDRow;
        }
        mSwapAngle = 0;
        if (mServices.WantsHint(0)) {
            OpenTip(L"Each swap must create a row of three or more identical gems.");
            if (mLevelIndex > 0)
                mServices.DisableHint(0);
        }
        mServices.PlaySample(SOUND_BAD);
        mState = STATE_SWAP_BACK;
    } else {
        // Reached when the pair is back in its old cells, which ends the move.
        mSwapPiece1 = mSwapPiece2 = nullptr;
        mState = STATE_IDLE;
    }
}

void CBoardLmx2::ButtonPress(int /*id*/) { mServices.PlaySample(SOUND_CLICK); }

void CBoardLmx2::ButtonDepress(int id) {
    switch (id) {
    case 0:
        // The game is saved before the options screen takes over.
        SaveGame();
        mServices.GotoInterfaceState(kStateOptionsOverGame);
        break;
    case 1: TryShowHint(); break;
    case 3:
        if (mPauseCount < 1)
            Pause(true, false);
        else
            Unpause(true);
        break;
    default: break;
    }
}

// The open flag is cleared for every dialog, known or not. For the three listed, button 1000 also
// turns off the matching hint; 28 and 29 use the numbers CheckForHints asks about.
void CBoardLmx2::DialogButtonDepress(int dialogId, int buttonId) {
    mTipAlertOpen = false;
    int hintBit = -1;
    switch (dialogId) {
    case 16: hintBit = 5; break;
    case 28: hintBit = 1; break;
    case 29: hintBit = 2; break;
    default: return;
    }
    mTipGem = nullptr;
    if (buttonId == 1000)
        mServices.DisableHint(hintBit);
}

} // namespace Nuzo
