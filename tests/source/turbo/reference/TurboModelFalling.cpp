// The model's gravity and refill: gems falling into gaps, new gems dropping
// in with their colours, and the multiplier and coin gems among them.

#include "tests/source/turbo/reference/TurboModel.h"

#include <algorithm>

namespace ZrModel {

namespace {

// Gems are moved and supplied in two separate steps. FillInBlanks changes only which cell a gem
// belongs to and puts new gems above the board; UpdateFalling then brings each gem's y down to its
// cell over later updates. The colours of new gems are drawn as a whole batch, and drawn again
// until the board passes a chain of checks, while the multiplier and coin bookkeeping waits for
// the accepted batch. The order of the generator's draws is part of the result, so moving a draw
// changes the ones after it.
constexpr int kColors[14] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};

} // namespace

// Columns are walked from the bottom up, so floor and speedBelow describe the gem handled just
// before, and a gem still above its home height is kept at least 40 above that one.
void TurboModel::UpdateFalling() {
    if (EffectsRunning())
        return;
    for (int col = 0; col < 8; ++col) {
        float floor = 1200;
        float speedBelow = 0;
        for (int row = 7; row >= 0; --row) {
            Gem* g = At(row, col);
            if (g == nullptr)
                continue;
            if ((InAnySwap(g) || g->destroyed) && !(g->vel < 0))
                continue;
            g->y += g->vel;
            const float home = static_cast<float>(row * 40);
            if (g->y >= home) {
                g->y = home;
                // The speed is kept before it is zeroed, so a gem touching one that has just
                // landed takes the landing speed instead of zero.
                speedBelow = g->vel;
                if (g->vel > 0) {
                    g->vel = 0;
                    mFindSetsRepeat = 1;
                }
            } else {
                floor -= 40;
                if (g->y >= floor) {
                    g->y = floor;
                    g->vel = speedBelow;
                } else {
                    // With mSwapSpeed at 1 a falling gem gains 0.0859375 an update; at 2 the gain
                    // is 1.203125 times that.
                    g->vel = static_cast<float>(g->vel + 0.0859375 * ((mSwapSpeed - 1) * 0.203125 + 1));
                }
                speedBelow = g->vel;
                g->movedStamp = mUpdateCnt;
            }
            floor = g->y;
        }
    }
}

// Each pass lowers the gems above a gap by one row and adds at most one gem per column, so a
// column missing three gems takes three passes. Passes repeat until nothing changes.
void TurboModel::FillInBlanks(bool duringPlay) {
    for (const auto& [id, g] : mGems)
        if (g.detonateTimer > 0)
            return;
    std::vector<Gem*> newGems;
    for (bool changed = true; changed;) {
        changed = false;
        for (int col = 0; col < 8; ++col) {
            float speed = mBump[col];
            int credit = mNextColumnCredit[col];
            float top = -64;
            bool gapBelow = false;
            for (int row = 7; row >= 0; --row) {
                Gem* g = At(row, col);
                if (g == nullptr) {
                    gapBelow = true;
                    continue;
                }
                g->canMatch = true;
                top = std::min(top, g->y);
                if (!gapBelow)
                    continue;
                // A swapping or destroyed gem keeps its cell, and clearing gapBelow makes the gems
                // above it stay too.
                if (InAnySwap(g) || g->destroyed) {
                    gapBelow = false;
                    continue;
                }
                mCells[row][col] = 0;
                mCells[row + 1][col] = g->id;
                g->row = row + 1;
                if (g->vel == 0) {
                    g->vel = mBump[col] + 1.0f;
                    g->movedStamp = mUpdateCnt;
                }
                speed = g->vel;
                credit = g->moveCredit;
                changed = true;
            }
            if (mCells[0][col] == 0) {
                Gem& g = NewGem();
                g.col = col;
                g.row = 0;
                g.vel = speed - 0.171875f;
                g.createdStamp = g.movedStamp = mUpdateCnt;
                g.moveCredit = credit;
                g.x = static_cast<float>(col * 40);
                // With no gem higher than -64, the first new gem starts between -107.125 and
                // -111.125. In the next pass that gem is the top, so its follower starts at least
                // 43.125 higher and they don't overlap.
                g.y = top - 40 - static_cast<float>(Next() % 5) - 3.125f;
                mCells[0][col] = g.id;
                newGems.push_back(&g);
                changed = true;
            }
            mNextColumnCredit[col] = -1;
        }
    }
    if (newGems.empty())
        return;
    const bool wantMultiplier = WantSpecialPiece();
    // A failed check recolours the whole batch. Only the demand for a possible move is dropped,
    // from attempt 150 on; the other checks have no limit.
    for (int attempt = 0;; ++attempt) {
        for (Gem* g : newGems) {
            g->flags = 0;
            g->color = -1;
            g->canMatch = true;
            g->valueIndex = 0;
        }
        if (wantMultiplier)
            DropSpecialPiece(newGems, false);
        for (Gem* g : newGems)
            if (g->flags == 0)
                g->color = kColors[Next() % 14];
        int out[4];
        if (!FindMove(out) && attempt < 150)
            continue;
        if (!duringPlay && HasSet())
            continue;
        if (RunThroughNewMultiplier())
            continue;
        if (!DropVevarez(newGems))
            continue;
        if (wantMultiplier)
            DropSpecialPiece(newGems, true);
        DropCoins(newGems);
        if (mFirstDrop)
            PlaceBoosts();
        return;
    }
}

bool TurboModel::WantSpecialPiece() {
    if (!mCanSpawnMultiplier || mMultiplierThreshold == 0 || mTimeUp)
        return false;
    int64_t cleared = 0;
    for (const Move& m : mMoves)
        cleared = std::max(cleared, m.stats[5]);
    // Multiplier gems still on the board count as if collected, so a multiplier of 3 with one such
    // gem gives 4, and the total stays within 8.
    int m = mPointMultiplier;
    for (const auto& [id, g] : mGems)
        if (mCells[g.row][g.col] == id && (g.flags & MULTIPLIER))
            ++m;
    const bool want = m != 1 ? cleared >= mMultiplierThreshold : mLastMultiplierTick == 0 && cleared >= 12;
    return want && m < 8;
}

// With `count` false this is one colour attempt: the same draws, nothing
// counted; the accepted attempt counts the gem once.
void TurboModel::DropSpecialPiece(const std::vector<Gem*>& newGems, bool count) {
    if (mMultiplierGemsMade >= 7)
        return;
    if (count) {
        ++mMultiplierGemsMade;
        mLastMultiplierTick = mGameTicks;
        mCanSpawnMultiplier = false;
        mMultiplierThreshold = 0;
        return;
    }
    Gem* g = newGems[Next() % newGems.size()];
    // Up to seven colours are tried for one that at least four gems below y 0 share; the seventh
    // stays even if it fails. New gems lie above the board and don't count.
    for (int i = 0; i < 7; ++i) {
        g->color = static_cast<int>(Next() % 7);
        int same = 0;
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                if (const Gem* o = At(row, col); o != nullptr && o->y > 0 && o->color == g->color)
                    ++same;
        if (same >= 4)
            break;
    }
    g->flags = MULTIPLIER;
}

bool TurboModel::RunThroughNewMultiplier() const {
    auto isNewMultiplier = [this](const Gem* g) {
        return (g->flags & MULTIPLIER) && g->createdStamp == mUpdateCnt;
    };
    for (int pass = 0; pass < 2; ++pass)
        for (int line = 0; line < 8; ++line) {
            int color = -1, length = 0;
            bool holds = false;
            for (int i = 0; i < 8; ++i) {
                const Gem* g = pass == 0 ? At(line, i) : At(i, line);
                if (g == nullptr || g->color == -1) {
                    color = -1;
                    length = 0;
                    holds = false;
                    continue;
                }
                if (g->color == color) {
                    ++length;
                    holds = holds || isNewMultiplier(g);
                } else {
                    color = g->color;
                    length = 1;
                    holds = isNewMultiplier(g);
                }
                if (length >= 3 && holds)
                    return true;
            }
        }
    return false;
}

void TurboModel::DropCoins(const std::vector<Gem*>& newGems) {
    for (Gem* g : newGems) {
        if (g->color != 0 || mTimeUp || mGameTicks - mLastCoinTick < 1000)
            continue;
        if (Next() % 2 == 1)
            continue;
        // The draw comes before this test, so a flagged gem of colour 0 uses one up as well.
        // Setting mLastCoinTick makes the later gems of the batch fail the 1000 tick test, which
        // allows one coin per call.
        if (g->flags == 0) {
            mLastCoinTick = mGameTicks;
            g->flags = COIN;
            g->valueIndex = 3;
        }
    }
}

} // namespace ZrModel
