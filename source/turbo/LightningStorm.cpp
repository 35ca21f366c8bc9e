/*
 * Runs the bolts of one storm and, for a hypercube, the chain that charges gems and sets them off.
 * Update picks the routine by kind; each begins with StartStep, adds bolts through AddLightning
 * and finishes with AgeBolts, which reshapes them for Draw. The hypercube's chain keeps its
 * progress in the gems themselves, in mElectrified and mElectricity, and scans the whole board
 * again on each update. Once the chain has run out it sets mEndDelay, and from then on StartStep
 * holds the storm still.
 */
#include "source/turbo/LightningStorm.h"

#include "NuzoAppFramework/geometry/Point.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "Resources/Resources.h"
#include "source/board/Board.h"
#include "source/turbo/CBoardLmx3.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Nuzo {

namespace {

// Bolt colours by gem colour; entry 0 is for colour -1, the storm of two
// hypercubes swapped together, which strikes every colour: white.
const Color kStormColors[9] = {Color(255, 255, 255), Color(255, 255, 0),  Color(255, 255, 255),
                               Color(0, 128, 255),   Color(255, 32, 32),  Color(255, 0, 255),
                               Color(255, 128, 0),   Color(0, 255, 0),    Color(0, 0, 0)};

// Colours are shifted by one to make room for -1: colour 3 reads entry 4, the red. Values outside
// -1 to 7 fall back to white.
const Color& StormColorOf(int color) { return color >= -1 && color <= 7 ? kStormColors[color + 1] : kStormColors[0]; }

TPoint<int> Centre(const CPieceLmx3* gem) {
    return TPoint<int>(static_cast<int>(gem->mX) + 20, static_cast<int>(gem->mY) + 20);
}

} // namespace

// Copies the gem's place and ids instead of keeping its pointer, since the gem may be destroyed
// while the storm runs; the chain looks it up again by mGemId.
LightningStorm::LightningStorm(CBoardLmx3* board, CPieceLmx3* gem, int kind)
    : mBoard(board), mCenterX(static_cast<int>(gem->mX + 20)), mCenterY(static_cast<int>(gem->mY + 20)),
      mCol(gem->mCol), mRow(gem->mRow), mColor(kind == KIND_STAR ? gem->mColor : -1),
      mKind(gem->IsFlagSet(CPieceLmx3::FLAG_FLAME) ? KIND_FLAME_STAR : kind), mGemId(gem->mId),
      mMoveCreditId(gem->mMoveCreditId), mPopupId(gem->mPopupId), mGemIds{gem->mId},
      mLandscape(board->mServices.IsLandscape()) {
    gem->mElectrified = true;
    // Starts the gem close to the limit of 1 at which a hypercube's chain sets gems off. A
    // hypercube's own charge is left as it was.
    if (kind != KIND_HYPERCUBE)
        gem->mElectricity = 0.9f;
}

// Lays eight evenly spaced nodes on a straight line, both sides of each node on the same point, so
// the bolt has no width until AgeBolts reshapes it.
void LightningStorm::AddLightning(int x1, int y1, int x2, int y2) {
    auto bolt = std::make_unique<Lightning>();
    for (int n = 0; n < 8; ++n) {
        const float t = static_cast<float>(n) / 7.0f;
        const float x = static_cast<float>(x2) * t + static_cast<float>(x1) * (1 - t);
        const float y = static_cast<float>(y2) * t + static_cast<float>(y1) * (1 - t);
        bolt->mPoints[n] = {{x, x}, {y, y}};
    }
    // The pull is a sideways bend of 0.4 times the length, at a right angle to the bolt: from (0,
    // 0) to (100, 0) it is about (0, -40), which is upwards.
    const double a = std::atan2(static_cast<double>(y2 - y1), static_cast<double>(x2 - x1));
    const double length = std::hypot(static_cast<double>(x2 - x1), static_cast<double>(y2 - y1));
    bolt->mPullX = static_cast<float>(std::cos(a - 1.570795) * length * 0.4);
    bolt->mPullY = static_cast<float>(std::sin(a - 1.570795) * length * 0.4);
    mLightnings.push_back(std::move(bolt));
}

void LightningStorm::Update() {
    ++mUpdateCnt;
    if (mKind == KIND_HYPERCUBE)
        UpdateHyperGemLightning();
    else if (mKind == KIND_STAR)
        UpdateLaserGemLightning();
}

bool LightningStorm::StartStep() {
    if (mEndDelay > 0)
        return false;
    const bool landscape = mBoard->mServices.IsLandscape();
    if (landscape != mLandscape) {
        // Bolts end at the edges of the old layout, so they go, and the count restarts to let new
        // ones in.
        mLightnings.clear();
        mBoltCount = 0;
        mLandscape = landscape;
    }
    return true;
}

void LightningStorm::UpdateLaserGemLightning() {
    if (!StartStep())
        return;
    // Out over the grid's frame on the side of the time bar: the right in
    // landscape, the bottom in portrait.
    const int rightEnd = mLandscape ? 292 + 40 : 280 + 40;
    const int bottomEnd = mLandscape ? 280 + 40 : 293 + 40;
    // Each update adds one bolt along the row and one along the column. From the initial count of
    // 1 this makes eight bolts in four updates.
    if (mBoltCount <= 8) {
        // The draws go into locals first because C++ doesn't fix the order in which call arguments
        // are evaluated.
        const float r1 = GetRandFloat(), r2 = GetRandFloat(), r3 = GetRandFloat(), r4 = GetRandFloat();
        AddLightning(static_cast<int>(-5 * r1), static_cast<int>(mCenterY + 10 * r2), static_cast<int>(rightEnd + 5 * r3),
                     static_cast<int>(mCenterY - 10 * r4));
        ++mBoltCount;
    }
    if (mBoltCount <= 8) {
        const float r1 = GetRandFloat(), r2 = GetRandFloat(), r3 = GetRandFloat(), r4 = GetRandFloat();
        AddLightning(static_cast<int>(mCenterX + 10 * r1), static_cast<int>(-5 * r2), static_cast<int>(mCenterX - 10 * r3),
                     static_cast<int>(bottomEnd + 5 * r4));
        ++mBoltCount;
    }
    AgeBolts();
}

void LightningStorm::UpdateHyperGemLightning() {
    if (!StartStep())
        return;
    CBoardLmx3& b = *mBoard;
    bool goingOff = false;
    std::vector<CPieceLmx3*> candidates;
    std::vector<CPieceLmx3*> charged;
    std::vector<CPieceLmx3*> fresh;
    for (int row = 0; row < CBoardLmx3::kGrid; ++row)
        for (int col = 0; col < CBoardLmx3::kGrid; ++col) {
            CPieceLmx3* gem = b.mBoard[row][col];
            if (gem == nullptr)
                continue;
            if (gem->mDetonateTimer > 0)
                goingOff = true;
            if (!gem->mElectrified) {
                // A gem at -40 or higher is still wholly above the grid and can't be struck.
                if ((gem->mColor == mColor || mColor == -1) && gem->mY > -40 && !gem->IsButton())
                    candidates.push_back(gem);
                continue;
            }
            // From 0, an ordinary gem passes 1 after about 67 updates and a hypercube after about
            // 100.
            gem->mElectricity += gem->IsFlagSet(CPieceLmx3::FLAG_HYPERCUBE) ? 0.01f : 0.015f;
            if (gem->mElectricity > 1.0f) {
                // The credit is set before the trigger, so that what the gem sets off counts for
                // the move that began the storm. If TriggerSpecial declines, the gem gets a
                // detonate timer instead. Either way it's left out of the charged list and can't
                // be a source in this update.
                b.SetMoveCredit(gem, mMoveCreditId);
                if (!b.TriggerSpecial(gem, b.GetPieceById(mGemId)))
                    gem->mDetonateTimer = 1;
                continue;
            }
            charged.push_back(gem);
            // Holds for the first two updates of an ordinary gem's charge (0.015 and 0.03), which
            // marks the gems struck last.
            if (gem->mElectricity < 0.04f)
                fresh.push_back(gem);
        }
    // The chance of a hop is 1 in n per update and grows with the chain: no charged gem gives 25,
    // four give 9, twenty or more give 5. Halving leaves at least 2, so the modulo below never
    // divides by zero.
    int n = 20 / (static_cast<int>(charged.size()) + 1) + 5;
    if (mColor == -1)
        n /= 2;
    // With no bolt left the chain hops at once, and the short circuit then takes no number from
    // the board's generator.
    if (!candidates.empty() && (mLightnings.empty() || b.mRand.Next() % static_cast<uint32_t>(n) == 0)) {
        CPieceLmx3* source = nullptr;
        // Freshly struck gems come first, so the chain goes on from its tip.
        if (!fresh.empty())
            source = fresh[b.mRand.Next() % fresh.size()];
        else if (!charged.empty())
            source = charged[b.mRand.Next() % charged.size()];
        if (source == nullptr) {
            // With no charged gem to hop from, a random candidate starts the chain without bolt or
            // sound.
            candidates[b.mRand.Next() % candidates.size()]->mElectrified = true;
        } else {
            CPieceLmx3* target = nullptr;
            int best = 0;
            for (CPieceLmx3* gem : candidates) {
                // The smaller of the two offsets, not the true distance: a gem four rows away in
                // the same column scores 0 and beats a diagonal neighbour, which scores 1. Ties
                // keep the first gem in scan order.
                const int d = std::min(std::abs(gem->mCol - source->mCol), std::abs(gem->mRow - source->mRow));
                if (target == nullptr || d < best) {
                    target = gem;
                    best = d;
                }
            }
            const TPoint<int> from = Centre(target);
            const TPoint<int> to = Centre(source);
            AddLightning(from.mX, from.mY, to.mX, to.mY);
            b.mServices.PlaySample(SOUND_ELECTRO_PATH);
            target->mElectrified = true;
        }
    }
    AgeBolts();
    // Over once nothing is detonating, chargeable, charging or still on screen. Fall speeds are
    // cleared so that the gems next fall from rest.
    if (!goingOff && candidates.empty() && charged.empty() && mLightnings.empty()) {
        for (auto& row : b.mBoard)
            for (CPieceLmx3* gem : row)
                if (gem != nullptr)
                    gem->mFallVelocity = 0;
        mEndDelay = 50;
    }
}

void LightningStorm::AgeBolts() {
    const bool hypercube = mKind == KIND_HYPERCUBE;
    for (std::size_t i = 0; i < mLightnings.size();) {
        Lightning* bolt = mLightnings[i].get();
        // A bolt lasts about 84 updates.
        bolt->mAge += 0.012f;
        if (bolt->mAge > 1.0f) {
            mLightnings.erase(mLightnings.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
        // Shapes change every fourth update; a new bolt stays a bare line until then.
        if (mUpdateCnt % 4 != 0)
            continue;
        // The end points are read back from the nodes themselves, so nodes 0 and 7 must stay exact
        // or the bolt would drift.
        const float sx = bolt->mPoints[0].mX[0], sy = bolt->mPoints[0].mY[0];
        const float ex = bolt->mPoints[7].mX[0], ey = bolt->mPoints[7].mY[0];
        const float jag = hypercube ? 8.0f : 6.0f;
        for (int n = 0; n < 8; ++n) {
            const float t = static_cast<float>(n) / 7.0f;
            // The weight is 0 at both ends and 6/7 at the two middle nodes, which pins the ends
            // while the middle swings.
            const float w = 1 - std::fabs(1 - 2 * t);
            const float r1 = GetRandFloat(), r2 = GetRandFloat();
            float cx = sx * (1 - t) + ex * t;
            float cy = sy * (1 - t) + ey * t;
            if (hypercube) {
                // Stays 0 until age 2/3 and then climbs to 1: age 0.8 gives 0.4. The bolt bows
                // sideways in its last third.
                const float f = std::max(0.0f, 1 - 3 * (1 - bolt->mAge));
                cx += (f * bolt->mPullX + 40 * r1) * w;
                cy += (f * bolt->mPullY + 40 * r2) * w;
            } else {
                cx += 10 * r1 * w;
                cy += 10 * r2 * w;
            }
            LightningPoint& node = bolt->mPoints[n];
            if (n == 0 || n == 7) {
                node = {{cx, cx}, {cy, cy}};
                continue;
            }
            const float r3 = GetRandFloat(), r4 = GetRandFloat(), r5 = GetRandFloat(), r6 = GetRandFloat();
            // Each side gets its own offset, which gives the ribbon its uneven width.
            node = {{cx + jag * r3, cx + jag * r5}, {cy + jag * r4, cy + jag * r6}};
        }
    }
}

void LightningStorm::Draw(Graphics* g) const {
    for (const auto& bolt : mLightnings) {
        // Full brightness up to age 0.875, then a fade to black: age 0.95 gives 0.4.
        const float b = std::min(1.0f, (1 - bolt->mAge) * 8);
        const Color& base = StormColorOf(mColor);
        const Color edge(static_cast<int>(base.mRed * b), static_cast<int>(base.mGreen * b),
                         static_cast<int>(base.mBlue * b));
        const int v = static_cast<int>(b * 255);
        const Color core(v, v, v);
        for (int k = 0; k < 7; ++k) {
            const LightningPoint& n0 = bolt->mPoints[k];
            const LightningPoint& n1 = bolt->mPoints[k + 1];
            const TPoint<int> p0(static_cast<int>(n0.mX[0]), static_cast<int>(n0.mY[0]));
            const TPoint<int> q0(static_cast<int>(n0.mX[1]), static_cast<int>(n0.mY[1]));
            const TPoint<int> p1(static_cast<int>(n1.mX[0]), static_cast<int>(n1.mY[0]));
            const TPoint<int> q1(static_cast<int>(n1.mX[1]), static_cast<int>(n1.mY[1]));
            g->SetColor(edge);
            // Two triangles sharing the diagonal p0 to q1 fill the stretch between two nodes.
            const TPoint<int> edgeA[3] = {p0, q1, p1};
            const TPoint<int> edgeB[3] = {p0, q0, q1};
            g->PolyFill(edgeA, 3);
            g->PolyFill(edgeB, 3);
            const auto mix = [](float f, float a, float c) { return static_cast<int>(f * a + (1 - f) * c); };
            // The core takes the middle 40% of the ribbon: sides at 10 and 20 give core edges at
            // 13 and 17.
            const TPoint<int> a(mix(0.3f, n0.mX[0], n0.mX[1]), mix(0.3f, n0.mY[0], n0.mY[1]));
            const TPoint<int> d(mix(0.7f, n0.mX[0], n0.mX[1]), mix(0.7f, n0.mY[0], n0.mY[1]));
            const TPoint<int> bb(mix(0.7f, n1.mX[0], n1.mX[1]), mix(0.7f, n1.mY[0], n1.mY[1]));
            const TPoint<int> c(mix(0.3f, n1.mX[0], n1.mX[1]), mix(0.3f, n1.mY[0], n1.mY[1]));
            g->SetColor(core);
            const TPoint<int> coreA[3] = {a, bb, c};
            const TPoint<int> coreB[3] = {a, d, bb};
            g->PolyFill(coreA, 3);
            g->PolyFill(coreB, 3);
        }
    }
}

} // namespace Nuzo
