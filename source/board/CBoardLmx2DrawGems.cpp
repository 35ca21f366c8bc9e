// The bar, the grid and everything on it: the gems sorted by depth, their
// lighting facets (a glint crossing the board, an electrified gem's flicker,
// the selection glow that also lights the neighbours), the power-gem and
// hyper-cube looks, hint sparkles and arrows, the selection frames and the
// fired hyper cube's ring.

#include "source/board/CBoardLmx2.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/graphics/GlStateCache.h"
#include "source/board/GemImages.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Nuzo {

namespace {

// Draws the grid layer by layer: bar and grid, gems from low to high mZ, then hint markers,
// selection frames and the hyper ring. DrawBoard first fills every gem's mLight in two passes,
// then hands a GemPass with the shared opacity and a second, additive Graphics to the helpers. The
// first pass clears the light and adds the glint; the second adds glow that spills into
// neighbours, so it may start only when the first is done for all gems. The animation counters
// come from the board's update tick.
constexpr int kCell = 40;
constexpr int kCentreFacet = 8;

// The neighbour each light facet faces, and the facet lit at each whole step
// of the selection glow's phase.
constexpr int aLightOffset[9][2] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, 0}};
// The centre facet 8 comes up twice in a round, at steps 2 and 7. In the offsets above, facets
// four apart face opposite ways, as 2 (left) and 6 (right) do.
constexpr int aFacet[10] = {0, 4, 8, 2, 6, 3, 7, 8, 1, 5};

TRect<int> CellRect(int x, int y) { return TRect<int>(x, y, kCell, kCell); }

Color White(int alpha) { return Color(255, 255, 255, alpha); }

// What one frame of gem drawing needs besides the board.
struct GemPass {
    CBoardLmx2& board;
    Graphics* g;
    Graphics* light; // the additive lighting layer
    float a;         // the gems' opacity
    int a255;
};

void LightGlint(CBoardLmx2& b, CPieceLmx2* gem) {
    std::fill(std::begin(gem->mLight), std::end(gem->mLight), 0.0f);
    if (!b.mGlintActive)
        return;
    // The glint is a diagonal band. A gem at column 3, row 5 peaks when mGlintPos is 8 * 0.0625 =
    // 0.5, and its light falls to nothing 1/9 to either side.
    const float v = 1 - 9 * std::fabs(b.mGlintPos - (gem->mCol + gem->mRow) * 0.0625f);
    if (v > 0) {
        gem->mLight[3] = 0.8f * v;
        gem->mLight[7] = 0.6f * v;
        gem->mLight[8] = 0.6f * v;
    }
}

void LightGlowAndCharge(CBoardLmx2& b, CPieceLmx2* gem) {
    if (gem->mIsElectrified)
        gem->mLight[8] = std::fabs(std::sin(gem->mElectricCharge * 15)) * 0.6f;
    if (!gem->mGlowActive)
        return;
    // The whole part of the phase picks a facet and the fraction blends into the next. At phase
    // 3.25 facet 2 gets 0.75 of the glow and facet 6 gets 0.25.
    const int i = static_cast<int>(gem->mGlowPhase);
    const float f = gem->mGlowPhase - static_cast<float>(i);
    const float glow = static_cast<float>(gem->mGlowValue);
    const int facets[2] = {aFacet[i % 10], aFacet[(i + 1) % 10]};
    const float weights[2] = {1 - f, f};
    for (int k = 0; k < 2; ++k) {
        const int facet = facets[k];
        gem->mLight[facet] += weights[k] * glow;
        // The centre facet faces no neighbour.
        if (facet == kCentreFacet)
            continue;
        const int col = gem->mCol + aLightOffset[facet][0];
        const int row = gem->mRow + aLightOffset[facet][1];
        // The neighbour is lit on the side that faces this gem, at 30 percent. With full glow and
        // a weight of 0.75 on facet 2, the left neighbour gains 0.225 on its facet 6.
        if (OnBoard(col, row) && b.mGrid[row][col])
            b.mGrid[row][col]->mLight[(facet + 4) % 8] += weights[k] * glow * 0.3f;
    }
}

void DrawNormalGem(const GemPass& p, const CPieceLmx2& gem, int x, int y) {
    CBoardLmx2& b = p.board;
    Graphics* g = p.g;
    const int x0 = kCell * gem.mAnimFrame;
    Image* gemImage = GemImage(gem.mColor);
    // Turns the phase, which runs from 0 to 1, into a triangle wave: 1 at both ends and 0 at 0.5,
    // so the wrap causes no jump.
    const float pulse = std::fabs(2 * static_cast<float>(b.mPowerGlowPhase[2]) - 1);
    const bool stillPower = gem.mIsPower && gem.mZ == 0;
    g->SetColorizeImages(true);
    g->SetColor(White(p.a255));
    if (gem.mIsClearing) {
        g->DrawImageCel(GemShrinkImage(gem.mColor), x, y, gem.mClearTimer);
    } else if (!stillPower || gem.mAnimFrame != 0) {
        g->DrawImage(gemImage, x, y, CellRect(x0, 0));
        if (stillPower) {
            const int v = static_cast<int>(pulse * 255 * p.a);
            g->SetDrawMode(DRAW_MODE_ADDITIVE);
            g->SetColor(Color(v, v, v));
            // The coloured overlay serves frames 0 to 9, with one row per gem colour. Later frames
            // use the white image, whose columns start again at 0: frame 12 reads from 480 - 400 =
            // 80.
            if (gem.mAnimFrame < 10)
                g->DrawImage(IMAGE_GEM_ADD, x, y, CellRect(x0, kCell * gem.mColor));
            else
                g->DrawImage(IMAGE_GEM_ADD_WHITE, x, y, CellRect(x0 - 400, 0));
            g->SetDrawMode(DRAW_MODE_NORMAL);
        }
    } else {
        Image* strip = b.mServices.GetBombifiedStillStrip();
        // Maps the pulse to one of ten cels: 0.5 gives 4, 1 gives 9, and a pulse of 0 falls below
        // zero before the clamp and gives 0.
        const int k = std::clamp(static_cast<int>(pulse * 10 - 0.5f), 0, 9);
        if (strip)
            g->DrawImage(strip, x, y, CellRect(kCell * k, kCell * gem.mColor));
        else
            g->DrawImage(gemImage, x, y, CellRect(0, 0));
    }
    // Two copies of the star turn in opposite directions and trade brightness, one by the pulse
    // and the other by its complement, so their strengths add up to a constant.
    if (gem.mIsPower) {
        g->SetDrawMode(DRAW_MODE_ADDITIVE);
        g->SetColorizeImages(true);
        g->SetColor(White(static_cast<int>(b.mGemLightAmount * p.a255 * pulse)));
        g->DrawImageRotated(IMAGE_BIGSTAR, x - 9, y - 9, b.mPowerGlowPhase[0], nullptr);
        g->SetColor(White(static_cast<int>(b.mGemLightAmount * p.a255 * (1 - pulse))));
        g->DrawImageRotated(IMAGE_BIGSTAR, x - 9, y - 9, b.mPowerGlowPhase[1], nullptr);
        g->SetDrawMode(DRAW_MODE_NORMAL);
    }
}

void DrawHyperCube(const GemPass& p, const CPieceLmx2& gem, int x, int y) {
    Image* cube = IMAGE_WILDCARD_DESTROYER;
    if (!cube)
        return;
    const float fade = gem.mHyperState == 1 ? 1 - gem.mHyperCharge : 1.0f;
    const int cels = Image::GridCount(cube->mNumCols) * Image::GridCount(cube->mNumRows);
    p.g->SetColorizeImages(true);
    p.g->SetColor(White(static_cast<int>(p.a * fade * 255)));
    // Cels change every 6 ticks from the board's own counter, so all cubes turn together.
    p.g->DrawImageCel(cube, x, y, (p.board.mUpdateCount / 6) % cels);
}

void DrawLightFacets(const GemPass& p, const CPieceLmx2& gem, int x, int y) {
    const CBoardLmx2& b = p.board;
    // The lighting cels fit only a gem at frame 0. The selected gem gets no facets of its own, but
    // the glow it spilled into its neighbours is still drawn on them.
    if (b.mGemLightAmount <= 0 || gem.mColor >= 10 || gem.mIsClearing || gem.mAnimFrame != 0 ||
        &gem == b.mSwapPiece1 || &gem == b.mSelectedPiece)
        return;
    for (int k = 0; k < 9; ++k) {
        if (gem.mLight[k] <= 0.01f)
            continue;
        // Glint and glow add up on a facet and can exceed 1, hence the cap: 0.8 + 0.75 would give
        // 395.
        const int c = static_cast<int>(std::min(255.0f, b.mGemLightAmount * p.a * gem.mLight[k] * 255));
        p.light->SetColor(Color(c, c, c));
        p.light->DrawImage(IMAGE_GEM_LIGHTING, x + gem.mBombOffset[0], y + gem.mBombOffset[1],
                           CellRect(kCell * k, kCell * gem.mColor));
    }
}

void DrawHintMarker(const GemPass& p, const CPieceLmx2& gem) {
    Graphics* g = p.g;
    const int n = gem.mHintTicks;
    const int m = gem.mHintFrame;
    const int x = static_cast<int>(gem.mX);
    const int y = static_cast<int>(gem.mY);
    g->SetColorizeImages(true);
    g->SetDrawMode(DRAW_MODE_ADDITIVE);
    // The tick count runs down, so the marker fades out over its last 10 ticks; at 5 left the
    // alpha is 127.
    g->SetColor(White(static_cast<int>(p.a * std::min(1.0f, 0.1f * n) * 255)));
    // The second and third sparkles start 8 and 16 frames after the first, which also keeps the
    // frame numbers passed below from going negative.
    const bool lateSparkle = m > 7 && n > 39;
    if (n >= 80)
        g->DrawImageCel(IMAGE_SPARKLE, static_cast<int>(x + 6.09375), static_cast<int>(y - 3.28125), m % 14);
    if (lateSparkle)
        g->DrawImageCel(IMAGE_SPARKLE, static_cast<int>(x - 4.6875), static_cast<int>(y + 1.40625), (m - 8) % 14);
    if (m > 15)
        g->DrawImageCel(IMAGE_SPARKLE, static_cast<int>(x + 2.34375), static_cast<int>(y + 8.90625), (m - 16) % 14);
    if (n > 89) {
        const int k = n - 90;
        // As k falls from 200 to 0 the arrow fades in, holds at full strength and fades out again.
        // At k = 100 the value is capped at 1; at k = 20 it is 3.5 * 0.2 = 0.7.
        const float a = std::min(1.0f, 3.5f * (1 - std::fabs(k / 100.0f - 1)));
        const float bob = static_cast<float>((1 - std::cos((200 - k) * 0.125)) * 0.5);
        const int alpha = static_cast<int>(a * 255);
        // A hint with a direction gets a second arrow, one cell further along it; without one the
        // loop draws a single arrow.
        const int arrows = (gem.mHintDCol != 0 || gem.mHintDRow != 0) ? 2 : 1;
        for (int i = 0; i < arrows; ++i) {
            const int ax = x + i * kCell * gem.mHintDCol;
            const int yy = static_cast<int>(5 * bob) - 23 + y + i * kCell * gem.mHintDRow;
            g->SetDrawMode(DRAW_MODE_NORMAL);
            g->SetColor(White(static_cast<int>(alpha * p.a)));
            g->DrawImage(IMAGE_HELP_ARROW, ax - 3, yy);
            g->SetDrawMode(DRAW_MODE_ADDITIVE);
            g->SetColor(White(static_cast<int>(bob * alpha * p.a)));
            g->DrawImage(IMAGE_HELP_INDICATOR_ARROW, ax + 11, yy + 10);
        }
    }
    g->SetDrawMode(DRAW_MODE_NORMAL);
}

void DrawSelection(const GemPass& p) {
    CBoardLmx2& b = p.board;
    // While a shown board fades back in with no dialog open, the frames are left out: their alpha
    // follows mContentAlpha alone and would not fade with the gems.
    if (!(b.mBoardAlpha >= 1 || b.mServices.DialogCount() > 0 || b.mShowState != Board::SHOW_SHOWN))
        return;
    Graphics* g = p.g;
    g->SetColorizeImages(true);
    auto frame = [&](const CPieceLmx2* gem, float alpha) {
        if (!gem)
            return;
        g->SetColor(White(static_cast<int>(b.mContentAlpha * 255 * alpha)));
        g->DrawImage(IMAGE_SELECT, static_cast<int>(gem->mX), static_cast<int>(gem->mY), TRect<int>(0, 0, 39, 39));
    };
    frame(b.mSelectedPiece, 1.0f);
    frame(b.mSwapPiece1, b.mSelectFade);
    frame(b.mSwapPiece2, b.mSelectFade);
}

void DrawHyperRing(const GemPass& p) {
    CBoardLmx2& b = p.board;
    Image* ring = IMAGE_POWER_GLOW;
    if (!b.mHyperRingActive || !ring)
        return;
    const float q = b.mHyperRingProgress;
    // The ring is at full strength from q = 0.125 to 0.875 and fades at both ends; q = 0.0625
    // gives 0.5, or alpha 127.
    const int alpha = static_cast<int>(std::min(1.0f, (1 - std::fabs(2 * q - 1)) * 4) * 255);
    p.g->SetDrawMode(DRAW_MODE_ADDITIVE);
    p.g->SetColorizeImages(true);
    p.g->SetColor(White(alpha));
    // The stored position is the gem's top left corner, so half of the ring's extra size is taken
    // off to centre it. Over its life the ring plays its ten cels three times.
    p.g->DrawImageCel(ring, b.mHyperRingX - (ring->GetCelWidth() - kCell) / 2,
                      b.mHyperRingY - (ring->GetHeight() - kCell) / 2, static_cast<int>(q * 30) % 10);
    p.g->SetDrawMode(DRAW_MODE_NORMAL);
}

} // namespace

void CBoardLmx2::DrawBoard(Graphics* g, bool noGrid, bool gridOnly) {
    g->SetFastStretch(true);
    if (mPauseCount == 0 && !gridOnly)
        DrawBar(g, mBarFill, mBarBlink);
    // A separate copy keeps additive mode and the facet colours away from g. It also has its own
    // offset and clip, so each translation or clip set on g from here on must be set on it too.
    Graphics light(*g);
    light.SetDrawMode(DRAW_MODE_ADDITIVE);
    light.SetColorizeImages(true);
    if (!noGrid)
        DrawGrid(g);
    if (mBarBlink && !gridOnly)
        DrawGridAdditives(g);
    g->SetFastStretch(false);
    if (gridOnly)
        return;

    g->PushState();
    g->Translate(mGridRect.mX, mGridRect.mY);
    light.Translate(mGridRect.mX, mGridRect.mY);
    std::vector<CPieceLmx2*> gems;
    for (auto& row : mGrid)
        for (const std::unique_ptr<CPieceLmx2>& gem : row)
            if (gem)
                gems.push_back(gem.get());
    // A stable sort keeps gems of equal depth in grid order, so overlapping gems do not swap
    // places from frame to frame.
    std::stable_sort(gems.begin(), gems.end(), [](const CPieceLmx2* a, const CPieceLmx2* b) { return a->mZ < b->mZ; });
    for (CPieceLmx2* gem : gems)
        LightGlint(*this, gem);
    for (CPieceLmx2* gem : gems)
        LightGlowAndCharge(*this, gem);

    const float a = mContentAlpha * mBoardAlpha;
    const GemPass pass{*this, g, &light, a, static_cast<int>(a * 255)};
    for (CPieceLmx2* gem : gems) {
        const int x = static_cast<int>(gem->mX);
        const int y = static_cast<int>(gem->mY);
        // New gems fall in from above the top row: on the board's own
        // frames they come out from under the grid's top edge instead of
        // sliding over the score and level texts. A gem in its cell is not
        // cut: a power gem's star in the top row reaches over the edge.
        // Only the overlay's end-of-game flight, drawn without the grid,
        // lets gems leave it.
        const bool fallingIn = !noGrid && y < 0;
        if (fallingIn) {
            constexpr int kUnbounded = 1 << 14;
            g->PushState();
            light.PushState();
            // Only the top edge at y = 0 really cuts; the other sides lie 16384 pixels out. The
            // coordinates are relative to the grid because of the translation above.
            g->ClipRect(-kUnbounded, 0, 2 * kUnbounded, kUnbounded);
            light.ClipRect(-kUnbounded, 0, 2 * kUnbounded, kUnbounded);
        }
        if (gem->IsHyperCube())
            DrawHyperCube(pass, *gem, x, y);
        else
            DrawNormalGem(pass, *gem, x, y);
        DrawLightFacets(pass, *gem, x, y);
        if (fallingIn) {
            light.PopState();
            g->PopState();
        }
    }
    // Markers get a loop of their own after all gems, because their arrows reach into neighbouring
    // cells and would be painted over by gems drawn later.
    for (auto& row : mGrid)
        for (const std::unique_ptr<CPieceLmx2>& gem : row)
            if (gem && gem->mHintTicks > 0)
                DrawHintMarker(pass, *gem);
    DrawSelection(pass);
    DrawHyperRing(pass);
    g->PopState();
}

} // namespace Nuzo
