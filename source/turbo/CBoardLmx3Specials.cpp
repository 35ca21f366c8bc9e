// Making special gems (flame, star, hypercube, and the mystery gem's choice
// among them), setting them off, the flame gem's 3 x 3 blast, the single-gem
// blast, and DeletePiece, the one way a gem leaves the board.
//
// Star gems and hypercubes start lightning storms when set off
// (CBoardLmx3Lightning.cpp runs them).

#include "NuzoAppFramework/log/QokLogger.h"
#include "Resources/Resources.h"
#include "source/turbo/CBoardLmx3.h"
#include "source/turbo/TurboColors.h"

#include <algorithm>
#include <cstdio>

namespace Nuzo {

// Wipes the flags, so an earlier flame or star is lost, and parks the colour in mSavedColor. An
// mColor of -1 marks the gem as colourless, which makes Laserify and Flamify refuse it later.
// TriggerSpecial falls back on the saved colour when nothing caused the blast.
void CBoardLmx3::Hypergemify(CPieceLmx3* piece) {
    RemoveGemsFromTurboBatch(piece);
    RemoveGemsFromMultiFontBatch(piece);
    if (mIntroTicks2 < 1)
        mServices.PlaySample(SOUND_HYPERGEM_CREATE);
    piece->ClearFlags();
    piece->SetFlag(CPieceLmx3::FLAG_HYPERCUBE, true);
    piece->mSavedColor = piece->mColor;
    piece->mColor = -1;
    piece->mMadeSpecialStamp = mUpdateCnt;
    // While this delay is non-zero ExplodeAtHelper leaves the gem on the board, so a special just
    // made survives a blast next to it.
    piece->mSpecialDelay = 25;
    piece->mDestroyed = false;
}

// Adds the star flag without clearing the others, so a flame gem can carry both. Colourless gems
// are left untouched.
void CBoardLmx3::Laserify(CPieceLmx3* piece) {
    if (piece->mColor == -1)
        return;
    RemoveGemsFromTurboBatch(piece);
    RemoveGemsFromMultiFontBatch(piece);
    if (mIntroTicks2 < 1)
        mServices.PlaySample(SOUND_LIGHTNING_MAKE);
    piece->SetFlag(CPieceLmx3::FLAG_STAR, true);
    piece->mSpecialDelay = 25;
    piece->mDestroyed = false;
    mSpecialDrawList.push_back(piece);
    // The fourth star, and each later one while the count stays above three, sets the repeat to
    // 10.
    if (++mStarCount > 3)
        mFindSetsRepeat = 10;
}

void CBoardLmx3::Flamify(CPieceLmx3* piece) {
    if (piece->mColor == -1)
        return;
    RemoveGemsFromTurboBatch(piece);
    RemoveGemsFromMultiFontBatch(piece);
    if (mIntroTicks2 < 1)
        mServices.PlaySample(SOUND_MULTISHOT);
    piece->SetFlag(CPieceLmx3::FLAG_FLAME, true);
    piece->mSpecialDelay = 25;
    piece->mDestroyed = false;
    piece->mDestroyCount = 0;
    mSpecialDrawList.push_back(piece);
}

void CBoardLmx3::ResolveMysteryGem() {
    for (auto& row : mBoard)
        for (CPieceLmx3* piece : row) {
            if (piece == nullptr || !piece->IsFlagSet(CPieceLmx3::FLAG_MYSTERY))
                continue;
            // Cleared first because Flamify and Laserify keep existing flags; a gem still marked
            // as a mystery would be converted again on the next call.
            piece->ClearFlag(CPieceLmx3::FLAG_MYSTERY);
            const uint32_t n = mRand.Next();
            if (n % 3 == 0)
                Flamify(piece);
            else if (n % 3 == 1)
                Hypergemify(piece);
            else
                Laserify(piece);
            // Leaves only the inner loop: at most one mystery gem in a row is resolved per call,
            // and the search goes on with the next row.
            break;
        }
}

// Returns true when the gem now has its own way of going off, so the caller must not delete it;
// ExplodeAtHelper relies on this. A gem marked mNoPoints is refused. Flame is tested first, so a
// gem with both flame and star takes the flame path.
bool CBoardLmx3::TriggerSpecial(CPieceLmx3* piece, CPieceLmx3* cause) {
    if (piece->mNoPoints)
        return false;
    if (piece->IsFlagSet(CPieceLmx3::FLAG_FLAME)) {
        piece->mDetonateTimer = 1;
        return true;
    }
    if (piece->IsFlagSet(CPieceLmx3::FLAG_HYPERCUBE) && StormOfGem(piece->mId) == nullptr) {
        int color;
        // A hypercube as cause has mColor -1, so its saved colour stands in. Without a cause the
        // gem's own saved colour is used, and if that is -1 too, a random one from 0 to 6.
        if (cause != nullptr)
            color = cause->mColor != -1 ? cause->mColor : cause->mSavedColor;
        else
            color = piece->mSavedColor != -1 ? piece->mSavedColor : static_cast<int>(mRand.Next() % 7);
        DoHypergem(piece, color);
        return true;
    }
    if (piece->IsFlagSet(CPieceLmx3::FLAG_STAR) && StormOfGem(piece->mId) == nullptr) {
        // Set before the storm starts, so another trigger on this gem returns false at once.
        piece->mNoPoints = true;
        mLightningStorms.push_back(std::make_unique<LightningStorm>(this, piece, LightningStorm::KIND_STAR));
        return true;
    }
    if (piece->IsFlagSet(CPieceLmx3::FLAG_MULTIPLIER)) {
        piece->mNoPoints = true;
        piece->mDetonateTimer = 1;
        return true;
    }
    if (piece->IsFlagSet(CPieceLmx3::FLAG_VEVAREZ)) {
        TriggerIriri(piece, false, -1);
        return true;
    }
    return false;
}

// Searches by drawn position, not by cell, so a falling gem is found where it appears. The right
// and bottom edges are excluded, which gives a shared border to one gem only. If gems overlap, the
// first in row order wins; a point with no gem gives null.
CPieceLmx3* CBoardLmx3::PieceDrawnAt(int x, int y) const {
    for (auto& row : mBoard)
        for (CPieceLmx3* piece : row)
            if (piece != nullptr && static_cast<float>(x) >= piece->mX && static_cast<float>(x) < piece->mX + kCell &&
                static_cast<float>(y) >= piece->mY && static_cast<float>(y) < piece->mY + kCell)
                return piece;
    return nullptr;
}

void CBoardLmx3::ExplodeAt(CPieceLmx3*& piece, int x, int y) {
    const CPieceLmx3* centre = PieceDrawnAt(x, y);
    // The puff position is worked out before the blast, because ExplodeAtHelper may delete the
    // centre gem.
    const int cx = centre != nullptr ? static_cast<int>(centre->mX + 20) : x;
    const int cy = centre != nullptr ? static_cast<int>(centre->mY + 20) : y;
    BumpColumns(x, y, 1.0f);
    ExplodeAtHelper(piece, x, y);
    AddBlastPuffs(cx, cy);
}

// Sets piece to null if that gem is among those deleted, so callers must test it before using it
// again.
void CBoardLmx3::ExplodeAtHelper(CPieceLmx3*& piece, int x, int y) {
    CPieceLmx3* centre = PieceDrawnAt(x, y);
    // The middle comes last: its neighbours take their move credit and popup id from the centre
    // gem, which must still exist for that.
    static const int kOffsets[9][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 0}};
    for (int i = 0; i < 9; ++i) {
        const bool middle = i == 8;
        CPieceLmx3* gem = PieceDrawnAt(x + kCell * kOffsets[i][0], y + kCell * kOffsets[i][1]);
        // A neighbour already counting down is left to its own timer. The middle is exempt, as its
        // timer may be what led here.
        if (gem == nullptr || (gem->mDetonateTimer != 0 && !middle))
            continue;
        if (!middle)
            CreateGemShards(gem, static_cast<float>(x), static_cast<float>(y));
        const bool flame = !middle && gem->IsFlagSet(CPieceLmx3::FLAG_FLAME);
        if (gem->mSpecialDelay != 0)
            continue;
        if (centre != nullptr) {
            gem->mMoveCreditId = std::max(gem->mMoveCreditId, centre->mMoveCreditId);
            // The whole blast shares one popup id. With mMoveCounter at 12 and no id on the
            // centre, the centre takes 12, the counter moves to 13 and the other gems copy 12.
            if (centre->mPopupId == -1)
                centre->mPopupId = mMoveCounter++;
            gem->mPopupId = centre->mPopupId;
        }
        if (flame) {
            // A neighbouring flame is not deleted here but set to go off later, which makes a
            // chain run in stages; a multiplier gets the shorter wait of 5.
            gem->mDetonateTimer = 15;
            continue;
        }
        if (gem->IsFlagSet(CPieceLmx3::FLAG_MULTIPLIER)) {
            gem->mDetonateTimer = 5;
            continue;
        }
        const int gx = static_cast<int>(gem->mX);
        const int gy = static_cast<int>(gem->mY);
        if (gem->IsFlagSet(CPieceLmx3::FLAG_STAR))
            AddPoints(gx, gy, 30, AllGemColorOf(gem->mColor), gem->mPopupId, true, true, gem->mMoveCreditId);
        // Only the middle gem can still carry a flame here. TriggerSpecial would restart its timer
        // and return true, so it would never reach the deletion below.
        if (!gem->IsFlagSet(CPieceLmx3::FLAG_FLAME) && TriggerSpecial(gem, centre))
            continue;
        if (gem->IsButton())
            continue;
        AddPoints(gx, gy, 20, AllGemColorOf(gem->mColor), gem->mPopupId, true, true, gem->mMoveCreditId);
        // DeletePiece nulls only the local pointer, so the other two references to this gem must
        // be cleared beforehand.
        if (piece == gem)
            piece = nullptr;
        if (centre == gem)
            centre = nullptr;
        DeletePiece(&gem);
    }
}

// Needs a non-null piece and always deletes it, leaving the caller's pointer null. A multiplier
// raises the point multiplier before it goes.
void CBoardLmx3::SmallExplodeAt(CPieceLmx3*& piece, float x, float y) {
    if (!piece->IsButton())
        AddPoints(static_cast<int>(piece->mX), static_cast<int>(piece->mY), 50, AllGemColorOf(piece->mColor),
                  piece->mPopupId, true, true, piece->mMoveCreditId);
    if (!piece->IsFlagSet(CPieceLmx3::FLAG_COIN)) {
        if (piece->IsFlagSet(CPieceLmx3::FLAG_MULTIPLIER))
            IncPointMult(piece);
        CreateGemShards(piece, x, y);
    }
    DeletePiece(&piece);
}

void CBoardLmx3::DeletePiece(CPieceLmx3** pieceRef) {
    CPieceLmx3* piece = *pieceRef;
    RemoveGemsFromTurboBatch(piece);
    TallyPiece(piece);
    // The index moves on only when nothing is erased, since erasing shifts the next swap into the
    // same slot.
    for (std::size_t i = 0; i < mSwapData.size();) {
        SwapData& swap = mSwapData[i];
        if (swap.mPiece != piece && swap.mTarget != piece) {
            ++i;
            continue;
        }
        QokLogger::Log(__LINE__, "DeletePiece", "DELETE PIECE FOUND IN SWAP DATA");
        if (swap.mSwapCurve.GetOutVal() < 0) {
            char text[96];
            std::snprintf(text, sizeof text, "swap in delete : param: %d (%d,%d)<->(%d,%d)", swap.mPiece == piece ? 1 : 2,
                          swap.mPiece->mRow, swap.mPiece->mCol, swap.mTarget->mRow, swap.mTarget->mCol);
            QokLogger::Log(__LINE__, "DeletePiece", text);
            ExchangeCells(swap.mPiece, swap.mTarget);
        }
        // With its swap entry gone nothing would finish the slide, so both gems are put squarely
        // on their cells.
        for (CPieceLmx3* gem : {swap.mPiece, swap.mTarget}) {
            gem->mX = static_cast<float>(gem->mCol * kCell);
            gem->mY = static_cast<float>(gem->mRow * kCell);
        }
        mSwapData.erase(mSwapData.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Gems above in the column inherit the move credit if it is higher: a removed gem with credit
    // 7 raises a 3 to 7 and leaves a 9 alone. The column's next credit follows the same rule.
    for (int row = 0; row < piece->mRow; ++row)
        if (CPieceLmx3* above = mBoard[row][piece->mCol])
            above->mMoveCreditId = std::max(above->mMoveCreditId, piece->mMoveCreditId);
    mNextColumnCredit[piece->mCol] = std::max(mNextColumnCredit[piece->mCol], piece->mMoveCreditId);
    // Nothing may keep pointing at the gem once it is gone.
    if (mSelectedPiece == piece)
        mSelectedPiece = nullptr;
    if (mHintedPiece == piece)
        mHintedPiece = nullptr;
    mBoard[piece->mRow][piece->mCol] = nullptr;
    delete piece;
    *pieceRef = nullptr;
}

} // namespace Nuzo
