// The model's special gems going off: the countdown of the update, the 3 x 3
// blast of a flame gem and of a speed blast, the one-gem blast, and the kick
// a blast gives to the columns above it. Lightning has a file of its own.

#include "tests/source/turbo/reference/TurboModel.h"

#include "source/board/Board.h"

#include <algorithm>
#include <cmath>

namespace ZrModel {

// Sets off special gems, scores them and removes what their blasts reach. Detonate picks the
// effect: a 3 x 3 ExplodeAt, a storm, a hand-over to TriggerSpecial or a one-gem SmallExplodeAt.
// ExplodeAt finds gems through DrawnAt, by where they are drawn and not by their cell, so a moving
// gem counts where it appears. A special that is hit may get a detonateTimer or start its own
// effect instead of vanishing, which is how chains spread. A blast can delete the gem that caused
// it, so Detonate keeps the id and looks it up again.
Gem* TurboModel::DrawnAt(int x, int y) const {
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            Gem* g = At(row, col);
            if (g != nullptr && g->x <= x && x < g->x + 40 && g->y <= y && y < g->y + 40)
                return g;
        }
    return nullptr;
}

// Returns false when the gem was removed.
bool TurboModel::Detonate(Gem* gem) {
    const int cx = static_cast<int>(gem->x + 20), cy = static_cast<int>(gem->y + 20);
    if (gem->flags & SPEED_BLAST) {
        const int delay = gem->specialDelay;
        // ExplodeAt passes over gems whose specialDelay is not 0, so this keeps the gem alive at
        // the centre of its own blast; the old value goes back afterwards.
        gem->specialDelay = 1;
        const int id = gem->id;
        ExplodeAt(cx, cy);
        gem = ById(id);
        if (gem == nullptr)
            return false;
        gem->specialDelay = delay;
        gem->flags &= ~SPEED_BLAST;
        return true;
    }
    if ((gem->flags & FLAME) && (gem->flags & STAR)) {
        AddStorm(gem, 2);
        return true;
    }
    if ((gem->flags & FLAME) || ((gem->flags & STAR) && gem->specialDelay >= 1)) {
        AddPoints(20, true, gem->moveCredit);
        const int id = gem->id;
        ExplodeAt(cx, cy);
        return ById(id) != nullptr;
    }
    // A multiplier takes two calls: the first sets noPoints and a timer of 1 and returns true; in
    // the second TriggerSpecial refuses because of noPoints, and SmallExplodeAt raises the
    // multiplier and deletes the gem.
    if ((gem->flags & (HYPERCUBE | STAR | COIN | MULTIPLIER | VEVAREZ)) && TriggerSpecial(gem, nullptr))
        return true;
    if (gem->flags & BUTTON)
        AddPoints(300, true, gem->moveCredit);  // a button gem left at the end
    SmallExplodeAt(gem);
    return false;
}

bool TurboModel::TriggerSpecial(Gem* gem, Gem* cause) {
    if (gem->noPoints)
        return false;
    if (gem->flags & FLAME) {
        gem->detonateTimer = 1;
        return true;
    }
    if ((gem->flags & HYPERCUBE) && !HasStormFor(gem->id)) {
        int color;
        // Next() is drawn only with neither a cause nor a saved colour; an extra draw here would
        // shift all later random picks.
        if (cause != nullptr)
            color = cause->color != -1 ? cause->color : cause->savedColor;
        else
            color = gem->savedColor != -1 ? gem->savedColor : static_cast<int>(Next() % 7);
        DoHypergem(gem, color);
        return true;
    }
    if ((gem->flags & STAR) && !HasStormFor(gem->id)) {
        gem->noPoints = true;
        AddStorm(gem, 2);
        return true;
    }
    if (gem->flags & MULTIPLIER) {
        gem->noPoints = true;
        gem->detonateTimer = 1;
        return true;
    }
    if (gem->flags & VEVAREZ) {
        TriggerIriri(gem, false, -1);
        return true;
    }
    return false;
}

void TurboModel::ExplodeAt(int x, int y) {
    BumpColumns(x, y);
    Gem* centre = DrawnAt(x, y);
    // The centre comes last, so its moveCredit and popupId reach the other eight before it can be
    // deleted.
    static const int kOffsets[9][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 0}};
    for (const auto& offset : kOffsets) {
        const bool middle = offset[0] == 0 && offset[1] == 0;
        Gem* g = DrawnAt(x + 40 * offset[0], y + 40 * offset[1]);
        if (g == nullptr || (g->detonateTimer != 0 && !middle))
            continue;
        const bool flame = !middle && (g->flags & FLAME);
        if (g->specialDelay != 0)
            continue;
        if (centre != nullptr && ById(centre->id) != nullptr) {
            g->moveCredit = std::max(g->moveCredit, centre->moveCredit);
            if (centre->popupId == -1)
                centre->popupId = mMoveCounter++;
            g->popupId = centre->popupId;
        }
        if (flame) {
            g->detonateTimer = 15;
        } else if (g->flags & MULTIPLIER) {
            g->detonateTimer = 5;
        } else {
            if (g->flags & STAR)
                AddPoints(30, true, g->moveCredit);
            // Only the centre can still be a flame gem here. TriggerSpecial would merely restart
            // its timer, so it is left out and the gem is deleted below.
            if (!(g->flags & FLAME) && TriggerSpecial(g, centre != nullptr ? ById(centre->id) : nullptr))
                continue;
            if (g->flags & BUTTON)
                continue;  // blasts cannot take the button gems
            AddPoints(20, true, g->moveCredit);
            Delete(g);
        }
    }
}

void TurboModel::SmallExplodeAt(Gem* gem) {
    if (!(gem->flags & BUTTON))
        AddPoints(50, true, gem->moveCredit);
    if (!(gem->flags & COIN) && (gem->flags & MULTIPLIER))
        IncPointMult(gem);
    Delete(gem);
}

void TurboModel::BumpColumns(int x, int y) {
    auto kick = [](double dx, double dy) {
        const int index = std::abs(static_cast<int>(std::atan2(dy, dx) * 4096 / 6.28318) % 4096);
        const double d = std::max(std::sqrt(dx * dx + dy * dy) / 40 - 1, 0.0);
        // The kick is at full strength up to 40 pixels away and then fades: at 80 pixels d is 1,
        // which halves it.
        return 1.0 * 0.7 / (d + 1) * Nuzo::SIN_TAB[index] * -3.28125;
    };
    for (int col = 0; col < 8; ++col) {
        bool first = true;
        double k = 0;
        for (int row = 7; row >= 0; --row) {
            Gem* g = At(row, col);
            if (g == nullptr || !(g->y + 20 < y))
                continue;
            const double v = kick(g->x + 20 - x, g->y + 20 - y);
            // The lowest gem above the blast sets the kick for its whole column, so the stack
            // rises together; the min below keeps a faster upward speed.
            if (first) {
                k = v;
                first = false;
            }
            g->vel = static_cast<float>(std::min<double>(g->vel, k));
            // A gem held by a swap, and all below it, take no upward kick.
            if (InAnySwap(g))
                for (int below = row; below < 8; ++below)
                    if (Gem* b = At(below, col); b != nullptr && b->vel < 0)
                        b->vel = 0;
        }
        // Stands for a cell just above the board, so a column without gems over the blast still
        // gets a bump.
        const double edge = kick(col * 40 + 20 - x, -20 - y);
        mBump[col] = static_cast<float>(std::min(edge, k) * 0.3125);
    }
}

} // namespace ZrModel
