// The first board of a game carries the boosts and rare gems the online
// service granted: button gems in the bottom corners, three star gems, a free
// multiplier gem, a mystery gem. They are placed once, on the accepted first
// fill, so a rejected colour attempt can neither lose them nor use up the
// owned rare gem.

#include "source/turbo/CBoardLmx3.h"

namespace Nuzo {

namespace {

constexpr int kPickLimit = 100;

// The corner gem, or when it already carries flags a flagless gem of the
// bottom row picked at random (one draw for the column per try).
CPieceLmx3* ButtonGemPlace(CBoardLmx3& board, int corner) {
    CPieceLmx3* gem = board.At(CBoardLmx3::kGrid - 1, corner);
    for (int i = 0; i < kPickLimit && gem != nullptr && !gem->IsPlain(); ++i)
        gem = board.At(CBoardLmx3::kGrid - 1, static_cast<int>(board.mRand.Next() & 7));
    return gem != nullptr && gem->IsPlain() ? gem : nullptr;
}

bool IsBottomCorner(int row, int col) { return row == CBoardLmx3::kGrid - 1 && (col == 0 || col == CBoardLmx3::kGrid - 1); }

} // namespace

void CBoardLmx3::PlaceFirstFillBoosts() {
    auto granted = [this](int bit) {
        const unsigned mask = 1u << bit;
        if ((mBoostsRequested & mask) == 0 || (mBoostsActive & mask) != 0)
            return false;
        mBoostsActive |= mask;
        return true;
    };
    for (int bit : {BOOST_DETONATE, BOOST_SCRAMBLE}) {
        if (!granted(bit))
            continue;
        CPieceLmx3* gem = ButtonGemPlace(*this, bit == BOOST_DETONATE ? 0 : kGrid - 1);
        if (gem == nullptr)
            continue;
        gem->mColor = -1;
        gem->SetFlag(bit == BOOST_DETONATE ? CPieceLmx3::FLAG_DETONATE : CPieceLmx3::FLAG_SCRAMBLE, true);
        gem->mCanTrigger = false;
    }
    if (granted(RARE_DAROZIDIR)) {
        int made = 0;
        for (int i = 0; made < 3 && i < 64 * kPickLimit; ++i) {
            const int row = static_cast<int>(mRand.Next() & 7);
            const int col = static_cast<int>(mRand.Next() & 7);
            CPieceLmx3* gem = mBoard[row][col];
            if (gem != nullptr && gem->IsPlain() && gem->mColor != -1) {
                Laserify(gem);
                ++made;
            }
        }
        mServices.Online().ClearRareGemOwned();
    }
    if (granted(RARE_DOZAZIZ))
        mServices.Online().ClearRareGemOwned();
    if (granted(RARE_VEVAREZ)) {
        mVevarezIririInPlay = true;
        mServices.Online().ClearRareGemOwned();
    }
    int freeMultColor = -2;
    if (granted(BOOST_FREEMULT) && mMultiplierGemsMade < 7) {
        CPieceLmx3* picked = nullptr;
        bool endedEarly = false;
        for (int i = 0; i < kPickLimit; ++i) {
            const int row = static_cast<int>(mRand.Next() & 3);
            const int col = static_cast<int>(mRand.Next() & 7);
            picked = mBoard[row][col];
            if (!FindMove(nullptr, 0, true, true, false)) {
                endedEarly = true;
                break;
            }
        }
        if (picked != nullptr) {
            picked->ClearFlags();
            picked->SetFlag(CPieceLmx3::FLAG_MULTIPLIER, true);
            ++mMultiplierGemsMade;
            if (endedEarly)
                freeMultColor = picked->mColor;
        }
    }
    if (granted(BOOST_MYSTERY)) {
        // Two draws per pick: the row, then the column.
        for (int i = 0; i < kPickLimit; ++i) {
            const int row = static_cast<int>(mRand.Next() & 7);
            const int col = static_cast<int>(mRand.Next() & 7);
            CPieceLmx3* gem = mBoard[row][col];
            if (gem == nullptr || !gem->IsPlain() || IsBottomCorner(row, col))
                continue;
            bool neighbourHasColor = false;
            for (auto [dc, dr] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                const int r = row + dr, c = col + dc;
                if (r >= 0 && r < kGrid && c >= 0 && c < kGrid && mBoard[r][c] != nullptr &&
                    mBoard[r][c]->mColor == freeMultColor)
                    neighbourHasColor = true;
            }
            if (!neighbourHasColor) {
                gem->SetFlag(CPieceLmx3::FLAG_MYSTERY, true);
                break;
            }
        }
    }
    mFirstDrop = false;
}

} // namespace Nuzo
