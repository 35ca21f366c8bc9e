// The model's set detection: runs of three or more, which of them wait for
// gems still moving, and what a scored run does, down to the gems that fly
// into the special gem their set leaves behind.

#include "tests/source/turbo/reference/TurboModel.h"

#include <algorithm>

namespace ZrModel {

// The Vevarez Iriri is a wildcard: it extends any run, and the gem after it
// starts a run of two with it when the run before was short.
bool TurboModel::HasSet(const Gem* piece) const {
    // Rows are scanned first, then columns. With colours 1, wildcard, 2, 2 the length goes 1, 2,
    // then restarts at 2 with the wildcard as part of the new run, and reaches 3.
    for (int pass = 0; pass < 2; ++pass)
        for (int line = 0; line < 8; ++line) {
            int color = -1, length = 0;
            bool holds = false, afterWildcard = false;
            for (int i = 0; i < 8; ++i) {
                const Gem* g = pass == 0 ? At(line, i) : At(i, line);
                if (g == nullptr) {
                    color = -1;
                    afterWildcard = false;
                    continue;
                }
                const bool wildcard = (g->flags & VEVAREZ) != 0;
                if (wildcard || (g->color != -1 && g->color == color)) {
                    ++length;
                    holds = holds || piece == nullptr || g == piece;
                } else if (afterWildcard && length <= 2) {
                    length = 2;
                    holds = true;
                    color = g->color;
                } else {
                    length = 1;
                    holds = piece == nullptr || g == piece;
                    color = g->color;
                }
                afterWildcard = wildcard;
                if (length >= 3 && holds)
                    return true;
            }
        }
    return false;
}

namespace {

// A matched gem glides from its cell to the survivor's in 30 updates.
const char* const kFlyIn = "b;0,1,0.033333,1,#.ht         ~~W[d";

// A stretch of one row or column that matches; wildcards may be among its gems, so a gem's own
// colour can differ from the run's.
struct Run {
    std::vector<Gem*> gems;  // in scan order
    int color = -1;
    bool vertical = false;
};

// What is kept of a scored run until both directions have been judged: the gems of the run's own
// colour, and the ids its points and popup belong to.
struct MatchSet {
    std::vector<Gem*> pieces;
    // Set when the run holds a star made in an earlier update, whose storm takes over; the set's
    // gems then don't fly together.
    bool oldStar = false;
    int popupId = 0;
    int moveId = -1;
};

} // namespace

// Columns and rows are judged first and the results collected by gem id; specials, points and
// destruction follow, so a gem can count in a column and a row alike. The result is 2 when a
// swapped gem is in a run that must wait, otherwise 1 if any run scored and 0 if none did. With
// fromSwap set, both pieces must be given.
int TurboModel::FindSets(bool fromSwap, Gem* piece1, Gem* piece2) {
    std::set<int> pending, removal, crossing;
    struct Candidate {
        int length;
        Gem* fallback;
    };
    std::map<int, Candidate> candidates;  // gem id -> run length and fallback
    std::vector<MatchSet> sets;
    std::set<int> creditedMoves;
    std::vector<Gem*> flames;
    bool pendingFound = false;
    int scored = 0;

    // A gem already matched in this update is compared by the colour saved at that moment, so the
    // row pass still sees the colour the column pass matched.
    auto effColor = [this](const Gem* g) { return g->madeSpecialStamp == mUpdateCnt ? g->savedColor : g->color; };
    auto counts = [&](const Gem* g) {
        return (AtRest(g) || removal.count(g->id)) && !pending.count(g->id);
    };
    auto eligibleMoving = [&](const Gem* g) {
        const bool moving = g->vel != 0 || g->y != static_cast<float>(g->row * 40);
        return moving && !g->destroyed && !InUnappliedSwap(g) && g->canMatch && g->detonateTimer == 0 && !Gliding(g);
    };
    // Same-colour gems from (row, col) one way: how many, and whether one moves.
    auto look = [&](const Gem* from, int dCol, int dRow, int color, int& same, bool& moving) {
        for (int step = 1; step <= 7; ++step) {
            const Gem* o = At(from->row + dRow * step, from->col + dCol * step);
            const int r = from->row + dRow * step, c = from->col + dCol * step;
            if (r < 0 || r > 7 || c < 0 || c > 7)
                return;
            // Empty cells don't stop the look, so a matching gem on the far side of a gap is found
            // too.
            if (o == nullptr)
                continue;
            if (o->color != color)
                return;
            ++same;
            moving = moving || eligibleMoving(o);
        }
    };

    auto judge = [&](Run& run) {
        const int color = run.color;
        bool isPending = false;
        for (const Gem* g : run.gems) {
            if (!counts(g))
                isPending = true;
            int alongSame = 0, crossSame = 0;
            bool alongMoving = false, crossMoving = false;
            const int aCol = run.vertical ? 0 : 1, aRow = run.vertical ? 1 : 0;
            look(g, aCol, aRow, color, alongSame, alongMoving);
            look(g, -aCol, -aRow, color, alongSame, alongMoving);
            look(g, aRow, aCol, color, crossSame, crossMoving);
            look(g, -aRow, -aCol, color, crossSame, crossMoving);
            // A moving gem in line with the run could lengthen it, so the run waits. Across the
            // run at least two matching gems are needed, as fewer could not make a three with this
            // one.
            if (alongMoving || (crossSame >= 2 && crossMoving))
                isPending = true;
        }
        MatchSet set;
        // The number is used up even when the run turns out to be pending.
        set.popupId = mMoveCounter++;
        int credit = -1;
        for (const Gem* g : run.gems)
            credit = std::max(credit, g->moveCredit);
        // The highest credit wins, so -1, 7 and 4 give 7 to the whole run. Only when all are -1 is
        // the older matchMove asked.
        if (credit == -1)
            for (const Gem* g : run.gems)
                credit = std::max(credit, g->matchMove);
        set.moveId = credit;
        for (Gem* g : run.gems)
            g->moveCredit = credit;
        if (isPending) {
            // Marking these gems makes counts() fail for them, so a row judged later that crosses
            // this column waits as well.
            for (const Gem* g : run.gems)
                pending.insert(g->id);
            pendingFound = true;
            return;
        }
        ++scored;
        // Multipliers are collected before coins and set points, which therefore already use the
        // raised value. IncPointMult also clears the flag, so the gem can be treated as plain
        // below.
        for (Gem* g : run.gems)
            if (g->flags & MULTIPLIER)
                IncPointMult(g);
        std::vector<Gem*> plainAdded;
        for (Gem* g : run.gems) {
            if (g->color == color)
                set.pieces.push_back(g);
            g->popupId = set.popupId;
            g->moveCredit = credit;
            if (g->flags & COIN) {
                TallyCoin(g);
                // Clearing the flag keeps TallyPiece from paying the coin again when the gem is
                // deleted.
                g->flags &= ~COIN;
            }
            // Flames are lit only after all runs are judged, because a running detonateTimer would
            // change what eligibleMoving says.
            if (g->flags & FLAME)
                flames.push_back(g);
            if (g->flags & VEVAREZ) {
                TriggerIriri(g, false, color);
                continue;
            }
            if ((g->flags & STAR) && g->madeSpecialStamp != mUpdateCnt) {
                if (!HasStormFor(g->id))
                    AddStorm(g, 2);
                set.oldStar = true;
                continue;
            }
            // The stamp shows that the gem was already matched in this update, so two runs cross
            // here. It is kept off the removal list and becomes a star below.
            if (g->madeSpecialStamp == mUpdateCnt) {
                if (g->color >= 0 && g->color <= 6 && (g->flags & ~FLAME) == 0) {
                    removal.erase(g->id);
                    crossing.insert(g->id);
                }
                continue;
            }
            g->madeSpecialStamp = mUpdateCnt;
            g->savedColor = g->color;
            removal.insert(g->id);
            if (g->flags == 0)
                plainAdded.push_back(g);
        }
        const int length = static_cast<int>(run.gems.size());
        if (length >= 4 && !plainAdded.empty()) {
            // The special goes to the middle one of the plain gems that moved last, unless a gem
            // has its own colour on both sides across the run; the last such gem then takes it.
            int newest = plainAdded.front()->movedStamp;
            for (const Gem* g : plainAdded)
                newest = std::max(newest, g->movedStamp);
            std::vector<Gem*> newestGems;
            for (Gem* g : plainAdded)
                if (g->movedStamp == newest)
                    newestGems.push_back(g);
            Gem* candidate = newestGems[newestGems.size() / 2];
            for (Gem* g : plainAdded) {
                const Gem* a = run.vertical ? At(g->row, g->col - 1) : At(g->row - 1, g->col);
                const Gem* b = run.vertical ? At(g->row, g->col + 1) : At(g->row + 1, g->col);
                if (a != nullptr && b != nullptr && a->color == g->color && b->color == g->color)
                    candidate = g;
            }
            const int index = static_cast<int>(
                std::find(run.gems.begin(), run.gems.end(), candidate) - run.gems.begin());
            const int last = length - 1;
            // The fallback is sought towards the longer side. In a run of four with the candidate
            // at index 1, indexes 2 and 3 are tried.
            const int dir = (last - index) >= index ? 1 : -1;
            Gem* fallback = nullptr;
            for (int step = 1; step <= 2 && fallback == nullptr; ++step) {
                const int i = std::clamp(index + dir * step, 0, last);
                if (run.gems[i]->flags == 0 && run.gems[i] != candidate)
                    fallback = run.gems[i];
            }
            candidates.emplace(candidate->id, Candidate{length, fallback});
        }
        sets.push_back(set);
    };

    for (int pass = 0; pass < 2; ++pass)
        for (int line = 0; line < 8; ++line) {
            Run run;
            run.vertical = pass == 0;
            for (int i = 0; i < 8; ++i) {
                Gem* g = pass == 0 ? At(i, line) : At(line, i);
                if (g == nullptr) {
                    if (run.gems.size() >= 3)
                        judge(run);
                    run.gems.clear();
                    run.color = -1;
                    continue;
                }
                const int c = effColor(g);
                const bool wildcard = (g->flags & VEVAREZ) != 0;
                const bool afterWildcard = !run.gems.empty() && (run.gems.back()->flags & VEVAREZ);
                if (!run.gems.empty() && (wildcard || (c >= 0 && c <= 6 && c == run.color))) {
                    run.gems.push_back(g);
                } else if (afterWildcard && run.gems.size() <= 2 && c >= 0 && c <= 6) {
                    // A short run ending in a wildcard gives that wildcard to the new colour:
                    // after 3 and a wildcard, a 5 leaves the run as wildcard and 5.
                    run.gems = {run.gems.back(), g};
                    run.color = c;
                } else {
                    if (run.gems.size() >= 3)
                        judge(run);
                    run.gems.assign(1, g);
                    run.color = c;
                }
            }
            // A run that reaches the edge has no differing gem to close it, so it is judged here.
            if (run.gems.size() >= 3)
                judge(run);
        }

    for (Gem* g : flames)
        g->detonateTimer = 1;
    for (int id : crossing) {
        Gem* g = ById(id);
        // A flame at a crossing still goes off, but its flags are cleared so that Laserify leaves
        // a star and not a flame star.
        if (g->flags & FLAME) {
            g->detonateTimer = 1;
            g->flags = 0;
        }
        ++mStats[5];
        ++mStats[7];
        if (Move* m = FindMoveRecord(g->moveCredit)) {
            ++m->stats[5];
            ++m->stats[7];
        }
        Laserify(g);
    }
    for (auto& [id, cand] : candidates) {
        Gem* g = ById(id);
        // The crossing gem has become a star already, so the flame or hypercube goes to the
        // fallback, or is not made if there is none.
        if (crossing.count(id))
            g = cand.fallback;
        if (g == nullptr)
            continue;
        if (g->flags == 0)
            removal.erase(g->id);
        Move* m = FindMoveRecord(g->moveCredit);
        // A run of exactly four makes a flame; five or more make a hypercube.
        if (cand.length == 4) {
            Flamify(g);
            ++mStats[6];
            if (m)
                ++m->stats[6];
        } else {
            Hypergemify(g);
            ++mStats[8];
            if (m)
                ++m->stats[8];
        }
        g->madeSpecialStamp = mUpdateCnt;
        g->savedColor = g->color;
    }
    for (MatchSet& set : sets) {
        if (fromSwap && mFieryTimer > 0) {
            Gem* latest = nullptr;
            for (Gem* g : set.pieces)
                if (g->swapStamp > 0 && (latest == nullptr || g->swapStamp > latest->swapStamp))
                    latest = g;
            if (latest != nullptr) {
                latest->flags |= SPEED_BLAST;
                latest->detonateTimer = 1;
                ++mStats[9];
            }
        }
        // What stays of the set: its last gem that is a flame, Vevarez,
        // hypercube or star, still scoring and not being removed.
        Gem* survivor = nullptr;
        for (Gem* g : set.pieces)
            if ((g->flags & (FLAME | VEVAREZ | HYPERCUBE | STAR)) && !g->noPoints && !removal.count(g->id))
                survivor = g;
        if (set.oldStar) {
            // FillInBlanks sets canMatch again for the gems in their cells on the next refill.
            for (Gem* g : set.pieces)
                g->canMatch = false;
        } else if (survivor != nullptr) {
            for (Gem* g : set.pieces)
                if (g != survivor && g->flags == 0) {
                    g->moveCurve.SetCurve(kFlyIn, nullptr);
                    g->oldCol = survivor->col;
                    g->oldRow = survivor->row;
                }
        }
        ++mStats[12];
        Move* m = FindMoveRecord(set.moveId);
        int c = 1;
        if (m != nullptr)
            c = static_cast<int>(std::max<int64_t>(++m->stats[12], 1));
        const int n = static_cast<int>(set.pieces.size());
        // c is how many sets the move has made so far. Three gems give 50 for the first set and
        // 100 for the second; five give 150 + 350 = 500 for the first. Two gems joined by a
        // wildcard give 0 on a first set, which AddPoints ignores.
        int points = (n + c) * 50 - 150;
        if (n > 4)
            points += n * 350 - 1400;
        AddPoints(points, true, set.moveId);
        creditedMoves.insert(set.moveId);
    }
    // The ids were gathered in a set, so a move with several sets in this update is counted once
    // here.
    if (!fromSwap)
        for (int id : creditedMoves)
            if (Move* m = FindMoveRecord(id))
                ++m->stats[15];
    // Destruction comes last, when the gems turned into specials have been taken off the removal
    // list.
    for (int id : removal)
        ById(id)->destroyed = true;
    if (pendingFound && fromSwap && (pending.count(piece1->id) || pending.count(piece2->id)))
        return 2;
    return scored > 0 ? 1 : 0;
}

} // namespace ZrModel
