// The model's lightning: the storm of a star gem, which walks out along the
// gem's row and column (three lanes wide for a flame star) and sets off what
// it reaches, and the storm of a hypercube, which hops from gem to gem of one
// colour. Bolts matter to the rules only by how long they last, and a turn
// of the screen ends them at once.

#include "tests/source/turbo/reference/TurboModel.h"

#include <algorithm>
#include <cstdlib>

namespace ZrModel {

// Storms live in mStorms and are advanced in list order, each one charging gems until they go off.
// A star's storm steps outward from its centre and a hypercube's spreads over the gems of its
// colour. Setting off a gem can add a storm and so move the list's elements, which is why values
// are copied out beforehand and storms are looked up again afterwards. When the last storm is
// removed and no explosion is active, the board is refilled.
bool TurboModel::HasStormFor(int gemId) const {
    for (const Storm& s : mStorms)
        if (s.gemId == gemId)
            return true;
    return false;
}

// The gem's own id goes first in gemIds, and WalkStarStorm relies on that: it charges only the ids
// after the first and sets off the first one at the end. A flame gem gets kind 6 whatever kind was
// asked for, while the colour still follows the kind passed in.
void TurboModel::AddStorm(Gem* gem, int kind) {
    Storm s;
    s.kind = (gem->flags & FLAME) ? 6 : kind;
    s.centerX = static_cast<int>(gem->x + 20);
    s.centerY = static_cast<int>(gem->y + 20);
    s.col = gem->col;
    s.row = gem->row;
    s.color = kind == 2 ? gem->color : -1;
    s.gemId = gem->id;
    s.moveCredit = gem->moveCredit;
    s.popupId = gem->popupId;
    s.gemIds.push_back(gem->id);
    s.landscape = mLandscape;
    gem->electrified = true;
    if (kind != 7)
        gem->electricity = 0.9f;
    mStorms.push_back(s);
}

// A second call for a cube in the same cell adds no storm but still marks the cube as giving no
// points. The colour is set after AddStorm, which leaves it at -1 for kind 7; a colour of -1 makes
// gems of any colour targets.
void TurboModel::DoHypergem(Gem* cube, int color) {
    cube->noPoints = true;
    for (const Storm& s : mStorms)
        if (s.col == cube->col && s.row == cube->row)
            return;
    AddStorm(cube, 7);
    mStorms.back().color = color;
}

void TurboModel::UpdateLightning() {
    int stagger = 0;
    for (std::size_t i = 0; i < mStorms.size();) {
        bool finished = false;
        ++mStorms[i].updateCnt;
        if (mStorms[i].kind == 7)
            UpdateHypercubeStorm(mStorms[i]);
        else
            finished = WalkStarStorm(i);
        // The storm is fetched again by index, because the update above may have added storms and
        // moved the list.
        Storm& s = mStorms[i];
        bool remove = finished;
        if (s.endDelay > 0 && --s.endDelay == 0)
            remove = true;
        if (remove) {
            mStorms.erase(mStorms.begin() + static_cast<std::ptrdiff_t>(i));
            if (mStorms.empty() && !mExplosionActive)
                FillInBlanks(true);
            continue;
        }
        // Later storms wait for earlier ones: the third gets its first update only once the second
        // has had 25, and the fourth once the third has had 50.
        if (s.updateCnt < stagger)
            break;
        stagger += 25;
        ++i;
    }
}

// One update of a star gem's storm; true when it has finished.
bool TurboModel::WalkStarStorm(std::size_t index) {
    bool done = true;
    {
        Storm& s = mStorms[index];
        const int stormCredit = s.moveCredit, stormPopup = s.popupId, stormGem = s.gemId, stormColor = s.color;
        // The ids are copied because the loop below can start new storms. A charge of 0.01 rising
        // by 0.015 needs about 66 updates to reach 1.
        std::vector<int> ids(s.gemIds.begin() + 1, s.gemIds.end());
        std::vector<int> gone;
        for (int id : ids) {
            Gem* g = ById(id);
            if (g == nullptr || (g->flags & BUTTON))
                continue;
            g->electricity += 0.015f;
            if (g->electricity < 1.0f) {
                done = false;
                continue;
            }
            if (!g->noPoints) {
                g->moveCredit = std::max(g->moveCredit, stormCredit);
                g->popupId = stormPopup;
            }
            if (g->flags & MULTIPLIER)
                g->detonateTimer = 5;
            else if (g->flags & VEVAREZ)
                TriggerIriri(g, false, stormColor);
            else if (!TriggerSpecial(g, ById(stormGem)) && !g->noPoints)
                g->detonateTimer = 1;
            gone.push_back(id);
        }
        Storm& again = mStorms[index];
        for (int id : gone)
            again.gemIds.erase(std::find(again.gemIds.begin() + 1, again.gemIds.end(), id));
    }
    Storm& s = mStorms[index];
    // The walk moves one cell outward about every ten updates; the charging above goes on in every
    // update.
    s.stepTimer -= 0.01f;
    if (s.stepTimer > 0)
        return false;
    s.stepTimer = 0.1f;
    const int d = s.distance;
    static const int kDirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& dir : kDirs)
        for (int k = s.kind == 6 ? -1 : 0; k <= (s.kind == 6 ? 1 : 0); ++k) {
            // From the gem at column 2, row 1 the centre is (100, 60). One step right looks at
            // (140, 60), and the side lanes of kind 6 look at (140, 20) and (140, 100).
            const int px = s.centerX + 40 * (dir[0] * d + dir[1] * k);
            const int py = s.centerY + 40 * (dir[1] * d + dir[0] * k);
            if (d > s.maxDist || px < 0 || px >= 320 || py < 0 || py >= 320)
                continue;
            Gem* g = DrawnAt(px, py);
            if (g == nullptr || g->noPoints)
                continue;
            bool reached = false;
            for (const Storm& other : mStorms)
                reached = reached || std::count(other.gemIds.begin(), other.gemIds.end(), g->id) > 0;
            if (reached)
                continue;
            if (g->electricity == 0) {
                s.gemIds.push_back(g->id);
                g->electricity = 0.01f;
            }
            done = false;
        }
    ++s.distance;
    if (s.distance < s.maxDist || !done)
        return false;
    // The star flag is taken off before the gem itself is set off. Each arrival here costs 0.25 of
    // power, and a storm with power left comes back at a later step.
    if (Gem* g = ById(s.gemIds.front())) {
        g->flags &= ~STAR;
        if (g->flags & HYPERCUBE) {
            TriggerSpecial(g, g);
        } else {
            g->detonateTimer = 1;
        }
    }
    Storm& after = mStorms[index];
    after.power -= 0.25f;
    for (auto& [id, g] : mGems)
        g.vel = 0;
    return after.power <= 0;
}

void TurboModel::UpdateHypercubeStorm(Storm& s) {
    if (s.endDelay > 0)
        return;
    // A turn of the screen drops the bolts showing.
    if (s.landscape != mLandscape) {
        s.bolts.clear();
        s.landscape = mLandscape;
    }
    bool goingOff = false;
    std::vector<Gem*> candidates, charged, fresh;
    const int stormCredit = s.moveCredit, stormGem = s.gemId, color = s.color;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            Gem* g = At(row, col);
            if (g == nullptr)
                continue;
            if (g->detonateTimer > 0)
                goingOff = true;
            if (!g->electrified) {
                // Gems with y at -40 or less are still wholly above the board and can't be picked.
                if ((g->color == color || color == -1) && g->y > -40 && !(g->flags & BUTTON))
                    candidates.push_back(g);
                continue;
            }
            g->electricity += (g->flags & HYPERCUBE) ? 0.01f : 0.015f;
            if (g->electricity > 1.0f) {
                g->moveCredit = std::max(g->moveCredit, stormCredit);
                if (!TriggerSpecial(g, ById(stormGem)))
                    g->detonateTimer = 1;
                continue;
            }
            charged.push_back(g);
            if (g->electricity < 0.04f)
                fresh.push_back(g);
        }
    // TriggerSpecial may have added storms and moved `s`.
    Storm& storm = *std::find_if(mStorms.begin(), mStorms.end(), [stormGem](const Storm& x) {
        return x.gemId == stormGem && x.kind == 7;
    });
    // With three gems charged n is 20 / 4 + 5 = 10, a one in ten chance of a new bolt per update;
    // for colour -1 it is halved to 5.
    int n = 20 / (static_cast<int>(charged.size()) + 1) + 5;
    if (color == -1)
        n /= 2;
    if (!candidates.empty() && (storm.bolts.empty() || Next() % n == 0)) {
        Gem* source = nullptr;
        if (!fresh.empty())
            source = fresh[Next() % fresh.size()];
        else if (!charged.empty())
            source = charged[Next() % charged.size()];
        if (source == nullptr) {
            candidates[Next() % candidates.size()]->electrified = true;
        } else {
            Gem* target = nullptr;
            int best = 99;
            for (Gem* c : candidates) {
                // The smaller of the two distances counts, so a gem four columns away in the same
                // row scores 0 and beats a diagonal neighbour, which scores 1. Ties go to the
                // first in scan order.
                const int dist = std::min(std::abs(c->col - source->col), std::abs(c->row - source->row));
                if (dist < best) {
                    best = dist;
                    target = c;
                }
            }
            storm.bolts.push_back(0);
            target->electrified = true;
        }
    }
    for (std::size_t i = 0; i < storm.bolts.size();) {
        // A bolt lasts about 84 updates, and the storm can't end while one remains.
        storm.bolts[i] += 0.012f;
        if (storm.bolts[i] > 1.0f)
            storm.bolts.erase(storm.bolts.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    if (!goingOff && candidates.empty() && charged.empty() && storm.bolts.empty()) {
        for (auto& [id, g] : mGems)
            g.vel = 0;
        // UpdateLightning counts this down from the same update on.
        storm.endDelay = 50;
    }
}

} // namespace ZrModel
