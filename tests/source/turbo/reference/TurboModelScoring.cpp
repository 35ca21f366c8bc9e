// The model's points and move credit: gems leaving the board, the points
// with the multiplier, multiplier and coin gems collected, the making of
// specials, the move search and the retiring of move records.

#include "tests/source/turbo/reference/TurboModel.h"

#include <algorithm>

namespace ZrModel {

namespace {

// Points, statistics and credit all follow a gem's moveCredit, the id of the move that caused its
// fall or match. Delete tallies the gem, which may collect a multiplier or coin and so add points,
// and then passes its credit to what falls into the gap. UpdateMoveData later takes the credit
// back from gems at rest and drops records that nothing refers to. The remaining methods turn gems
// into specials and search the board for a possible swap.
constexpr int kCoinValues[4] = {10, 25, 50, 100};

} // namespace

void TurboModel::Delete(Gem* gem) {
    // The tally comes first, since it needs the gem's flags and credit, and the gem is erased at
    // the end. The caller's pointer must not be used after that.
    TallyPiece(gem);
    for (std::size_t i = 0; i < mSwaps.size();)
        if (mSwaps[i].piece == gem->id || mSwaps[i].target == gem->id) {
            // The swap is dropped where it stands: each gem keeps the cell it
            // is drawn nearer to.
            Gem* a = ById(mSwaps[i].piece);
            Gem* b = ById(mSwaps[i].target);
            if (mSwaps[i].curve.GetOutVal() < 0)
                Exchange(a, b);
            for (Gem* g : {a, b}) {
                g->x = static_cast<float>(g->col * 40);
                g->y = static_cast<float>(g->row * 40);
            }
            mSwaps.erase(mSwaps.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    for (int row = 0; row < gem->row; ++row)
        if (Gem* above = At(row, gem->col))
            above->moveCredit = std::max(above->moveCredit, gem->moveCredit);
    // The credit is left for the column as well, so that a new gem dropped by FillInBlanks can
    // carry it when no gem moved above the gap.
    mNextColumnCredit[gem->col] = std::max(mNextColumnCredit[gem->col], gem->moveCredit);
    mCells[gem->row][gem->col] = 0;
    mGems.erase(gem->id);
}

void TurboModel::AddPoints(int points, bool useMultiplier, int moveId) {
    if (points <= 0)
        return;
    // The Doz'a Ziz finale triples what the multiplier gives.
    const double factor = 5.0 * mPointMultiplier * (mFinaleRunning ? 3 : 1);
    const int s = useMultiplier ? static_cast<int>(points * factor) : points;
    // The statistics take only whole fives, so 253 points without the multiplier count as 250,
    // while mPoints gets all 253.
    const int counted = 5 * (s / 5);
    mStats[4] += counted;
    if (moveId != -1)
        if (Move* m = FindMoveRecord(moveId))
            m->stats[4] += counted;
    mPoints += s;
}

void TurboModel::IncPointMult(Gem* gem) {
    const int m = mPointMultiplier + 1;
    // Going from 3 to 4 pays 4000 flat points. The multiplier stops at 8, but a gem collected
    // there still pays 9000, and with mTimeUpIdle set the points come without the raise.
    if (!mTimeUpIdle)
        mPointMultiplier = mPointMultiplier > 6 ? 8 : m;
    gem->flags &= ~MULTIPLIER;
    AddPoints(1000 * m, false, -1);
}

void TurboModel::TallyCoin(Gem* gem) {
    // At multiplier 1 the coin pays 250 * 5 = 1250 points. A gem marked noPoints pays none but
    // still earns its coins.
    if (!gem->noPoints)
        AddPoints(250, true, -1);
    mCoinsEarned += kCoinValues[gem->valueIndex];
}

void TurboModel::TallyPiece(Gem* gem) {
    // The tallied mark keeps a gem from being counted twice. The move's stats[5] raised here is
    // what WantSpecialPiece compares with its threshold.
    if (gem->tallied)
        return;
    ++mStats[5];
    if (gem->moveCredit != -1)
        if (Move* m = FindMoveRecord(gem->moveCredit))
            ++m->stats[5];
    gem->tallied = true;
    if (gem->flags & MULTIPLIER)
        IncPointMult(gem);
    if (gem->flags & COIN)
        TallyCoin(gem);
}

void TurboModel::Flamify(Gem* gem) {
    if (gem->color == -1)
        return;
    gem->flags |= FLAME;
    gem->specialDelay = 25;
    gem->destroyed = false;
    gem->destroyCount = 0;
}

void TurboModel::Hypergemify(Gem* gem) {
    // All earlier flags are replaced, whereas Flamify and Laserify add theirs to what is there.
    // The colour must be saved before it becomes -1.
    gem->flags = HYPERCUBE;
    gem->savedColor = gem->color;
    gem->color = -1;
    gem->madeSpecialStamp = mUpdateCnt;
    gem->specialDelay = 25;
    gem->destroyed = false;
}

void TurboModel::Laserify(Gem* gem) {
    if (gem->color == -1)
        return;
    gem->flags |= STAR;
    gem->specialDelay = 25;
    gem->destroyed = false;
    if (++mStarCount > 3)
        mFindSetsRepeat = 10;
}

bool TurboModel::FindMove(int out[4], int n) const {
    int found = 0;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            Gem* g = At(row, col);
            if (!FreeToMove(g))
                continue;
            static const int kDirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& dir : kDirs) {
                const int tc = col + dir[0], tr = row + dir[1];
                Gem* t = At(tr, tc);
                if (t == nullptr)
                    continue;
                bool qualifies = false;
                if (t->color != -1 && FreeToMove(t)) {
                    auto* self = const_cast<TurboModel*>(this);
                    // The two cells are exchanged for the test only and put back below before any
                    // return, so the board is unchanged for the caller. The test asks whether the
                    // neighbour makes a run of three in this gem's cell; the opposite case comes
                    // up when the scan reaches the neighbour's cell.
                    self->mCells[row][col] = t->id;
                    self->mCells[tr][tc] = g->id;
                    const int c = t->color;
                    auto same = [&](int r, int cc, bool needFree) {
                        const Gem* o = At(r, cc);
                        return o != nullptr && o->color == c && !o->destroyed && (!needFree || FreeToMove(o));
                    };
                    int left = col, right = col, up = row, down = row;
                    while (same(row, left - 1, true))
                        --left;
                    while (same(row, right + 1, true))
                        ++right;
                    while (same(up - 1, col, true))
                        --up;
                    while (same(down + 1, col, false))
                        ++down;
                    qualifies = right - left + 1 >= 3 || down - up + 1 >= 3;
                    self->mCells[row][col] = g->id;
                    self->mCells[tr][tc] = t->id;
                }
                if (!qualifies && (g->flags & HYPERCUBE))
                    qualifies = true;
                // The first n moves found are passed over, so n = 0 gives the first in scan order.
                if (qualifies && found++ == n) {
                    out[0] = col;
                    out[1] = row;
                    out[2] = tc;
                    out[3] = tr;
                    return true;
                }
            }
        }
    return false;
}

void TurboModel::UpdateMoveData() {
    if (EffectsRunning())
        return;
    for (std::size_t i = 0; i < mMoves.size();) {
        const int id = mMoves[i].moveId;
        bool busy = false;
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                Gem* g = At(row, col);
                if (g == nullptr || g->moveCredit != id)
                    continue;
                if (AtRest(g)) {
                    // matchMove remembers the released credit, and FindSets falls back on it when
                    // no gem of a run has a moveCredit.
                    g->matchMove = g->moveCredit;
                    g->moveCredit = -1;
                    g->movedStamp = 0;
                } else {
                    busy = true;
                }
            }
        // A column still holding the id will give it to a new gem, so the record has to stay until
        // then.
        const bool waiting = std::find(mNextColumnCredit.begin(), mNextColumnCredit.end(), id) != mNextColumnCredit.end();
        if (busy || waiting)
            ++i;
        else
            mMoves.erase(mMoves.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace ZrModel
