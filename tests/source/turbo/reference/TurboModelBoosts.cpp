// The model's boosts: what the first board carries (the button gems in the
// bottom corners, the Darozidir's three stars, the free multiplier, the
// mystery gem and what it turns into), and the taps on the button gems: the
// Detonate gem sets off every special, the Scramble gem shuffles rows.

#include "tests/source/turbo/reference/TurboModel.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace ZrModel {

namespace {

// Puts the boosts on the first board and carries out the taps on the two button gems. PlaceBoosts
// works in a fixed order, buttons, stars, multiplier, mystery gem, and each step draws from
// Next(), so reordering them changes the board a seed gives. TapDetonate only sets timers and
// leaves the blasts to the countdown. TapScramble moves the gems to their new cells at once, Glide
// then draws them on their way there, and EndScramble closes the scramble. This limit on random
// picks keeps the searches from running forever on a board with no fitting gem.
constexpr int kPicks = 100;

} // namespace

void TurboModel::PlaceBoosts() {
    mFirstDrop = false;
    mVevarezInPlay = (mBoosts & RARE_VEVAREZ) != 0;
    for (auto [boost, flag, corner] : {std::tuple{BOOST_DETONATE, DETONATE, 0}, std::tuple{BOOST_SCRAMBLE, SCRAMBLE, 7}}) {
        if (!(mBoosts & boost))
            continue;
        // The corner is the first choice; if its gem already has a flag, random cells of the
        // bottom row are tried. After 100 picks without a plain gem the button is left out.
        Gem* g = At(7, corner);
        for (int i = 0; i < kPicks && g != nullptr && g->flags != 0; ++i)
            g = At(7, static_cast<int>(Next() & 7));
        if (g == nullptr || g->flags != 0)
            continue;
        g->color = -1;
        g->flags = flag;
    }
    if (mBoosts & RARE_DAROZIDIR)
        for (int made = 0, i = 0; made < 3 && i < 64 * kPicks; ++i) {
            const int row = static_cast<int>(Next() & 7);
            Gem* g = At(row, static_cast<int>(Next() & 7));
            if (g != nullptr && g->flags == 0 && g->color != -1) {
                Laserify(g);
                ++made;
            }
        }
    // Buttons have colour -1, so -2 is used to mean no colour to avoid; with -1 the mystery gem
    // would be kept away from the buttons.
    int freeColor = -2;
    if ((mBoosts & BOOST_FREEMULT) && mMultiplierGemsMade < 7) {
        Gem* picked = nullptr;
        bool boardHasNoMove = false;
        for (int i = 0; i < kPicks && !boardHasNoMove; ++i) {
            const int row = static_cast<int>(Next() & 3);
            picked = At(row, static_cast<int>(Next() & 7));
            int out[4];
            // The last pick counts. While FindMove keeps finding a move, all 100 picks are used
            // up, at two draws each, and a different number of draws would change where the
            // mystery gem lands.
            boardHasNoMove = !FindMove(out);
        }
        if (picked != nullptr) {
            picked->flags = MULTIPLIER;
            ++mMultiplierGemsMade;
            if (boardHasNoMove)
                freeColor = picked->color;
        }
    }
    if (!(mBoosts & BOOST_MYSTERY))
        return;
    for (int i = 0; i < kPicks; ++i) {
        const int row = static_cast<int>(Next() & 7);
        const int col = static_cast<int>(Next() & 7);
        Gem* g = At(row, col);
        if (g == nullptr || g->flags != 0 || (row == 7 && (col == 0 || col == 7)))
            continue;
        bool nextToFreeColor = false;
        // At is asked for rows and columns from -1 to 8 here, so it has to cope with cells off the
        // board.
        for (auto [dc, dr] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
            if (const Gem* n = At(row + dr, col + dc); n != nullptr && n->color == freeColor)
                nextToFreeColor = true;
        if (!nextToFreeColor) {
            g->flags |= MYSTERY;
            return;
        }
    }
}

void TurboModel::ResolveMysteryGem() {
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            Gem* g = At(row, col);
            if (g == nullptr || !(g->flags & MYSTERY))
                continue;
            g->flags &= ~MYSTERY;
            // The remainder picks the kind: a draw of 7 leaves 1 and makes a hypercube. Nothing is
            // drawn when the board has no mystery gem.
            const uint32_t n = Next();
            if (n % 3 == 0)
                Flamify(g);
            else if (n % 3 == 1)
                Hypergemify(g);
            else
                Laserify(g);
            return;
        }
}

bool TurboModel::FindButton(unsigned flag, int out[2]) const {
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            if (const Gem* g = At(row, col); g != nullptr && (g->flags & flag)) {
                // Column first, the reverse of the argument order of At; out is left untouched
                // when no button is found.
                out[0] = col;
                out[1] = row;
                return true;
            }
    return false;
}

void TurboModel::TapDetonate(Gem* button) {
    const int moveId = mMoveCounter;
    // Comes before the scan so that the special made from the mystery gem is set off too; it
    // happens even if the tap is then refused.
    ResolveMysteryGem();
    if (mBoostBusy > 0 || EffectsRunning())
        return;
    mMoves.push_back({mMoveCounter++, {}});
    int j = 0;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            Gem* g = At(row, col);
            if (g == nullptr)
                continue;
            if (g->flags & COIN) {
                // A coin counts as something set off, so the button is used up even if coins are
                // all there is.
                j = std::max(j, 1);
                TallyCoin(g);
                g->flags &= ~COIN;
            } else if (g->flags & (FLAME | HYPERCUBE | STAR | MULTIPLIER | VEVAREZ)) {
                if (g->flags & VEVAREZ)
                    TriggerIriri(g, false, -1);
                g->moveCredit = moveId;
                // Specials go off 25 ticks apart in reading order: 1, 26, 51. After a leading coin
                // j is already 1, so the first special gets 26.
                g->detonateTimer = j * 25 + 1;
                // With a delay left, a star would blast 3 x 3 in Detonate instead of sending
                // lightning, and ExplodeAt would pass over the gem.
                g->specialDelay = 0;
                ++j;
            }
        }
    if (j == 0)
        return;  // nothing to set off: the gem stays for a later tap
    mLastMatchTick = mIdleTicks;
    mBoostBusy = 75;
    Delete(button);
}

void TurboModel::TapScramble() {
    if (mIdleTicks == 0 || mBoostBusy > 0 || EffectsRunning() || mScrambling)
        return;
    std::vector<Gem*> movable;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            Gem* g = At(row, col);
            // Takes only gems at rest in their own cell with no timer, glide or mystery flag;
            // buttons stay where they are.
            if (g != nullptr && g->vel == 0 && g->y == static_cast<float>(row * 40) && !g->destroyed && g->canMatch &&
                g->detonateTimer == 0 && g->moveCurve.GetOutVal() == 0 && !(g->flags & (MYSTERY | BUTTON)))
                movable.push_back(g);
        }
    if (movable.size() < 10)
        return;
    const int moveId = mMoveCounter++;
    mMoves.push_back({moveId, {}});
    for (Gem* g : movable) {
        // Must be stored before the exchanges below, since Glide starts from this cell.
        g->oldCol = g->col;
        g->oldRow = g->row;
        g->moveCurve.SetCurve("b+0,1,0.02,1,~###         ~####", nullptr);
    }
    mLastMatchTick = mIdleTicks;
    mBoostBusy = 75;
    mSwaps.clear();
    auto exchange = [this](Gem* a, Gem* b) {
        Exchange(a, b);
        std::swap(a->x, b->x);
        std::swap(a->y, b->y);
    };
    for (int attempt = 0;; ++attempt) {
        std::vector<std::pair<Gem*, Gem*>> pairs;
        for (Gem* b : movable)
            for (int tries = 0; tries < 1000; ++tries) {
                // Partners come from the same row, so gems never change rows. A gem with no other
                // movable gem in its row uses up 1000 draws and gets no pair.
                Gem* c = At(b->row, static_cast<int>(Next() & 7));
                if (c != nullptr && c != b && std::count(movable.begin(), movable.end(), c) != 0) {
                    pairs.emplace_back(b, c);
                    break;
                }
            }
        for (auto [b, c] : pairs) {
            exchange(b, c);
            b->moveCredit = moveId;
        }
        // A shuffle is kept once it makes a set; attempt 250, the 251st, is kept regardless, which
        // ends the loop.
        if (HasSet() || attempt == 250)
            break;
        // A gem can be in several pairs, so only undoing them in reverse order restores the board.
        for (auto it = pairs.rbegin(); it != pairs.rend(); ++it)
            exchange(it->first, it->second);
    }
    --mScrambleCharges;
    mScrambling = true;
}

// The gem sits between its cell and (oldCol, oldRow), as far along as its
// curve says.
bool TurboModel::Glide(Gem* g) {
    if (g->moveCurve.GetOutVal() == 0)
        return false;
    g->moveCurve.IncInVal();
    const float t = static_cast<float>(g->moveCurve.GetOutVal());
    // At t = 1 the gem is at its old cell, at 0 at its new one: from column 5 to column 2, t = 0.5
    // gives 80 + 120 * 0.5 = 140.
    g->x = static_cast<float>(g->col * 40) + static_cast<float>((g->oldCol - g->col) * 40) * t;
    g->y = static_cast<float>(g->row * 40) + static_cast<float>((g->oldRow - g->row) * 40) * t;
    return t != 0;
}

// A scramble is over once nothing glides; the Scramble gem goes after its
// second use.
void TurboModel::EndScramble(bool gliding) {
    if (!mScrambling || gliding)
        return;
    mScrambling = false;
    mFindSetsRepeat = 1;
    if (mScrambleCharges != 0)
        return;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            if (Gem* g = At(row, col); g != nullptr && (g->flags & SCRAMBLE)) {
                Delete(g);
                return;
            }
}

} // namespace ZrModel
