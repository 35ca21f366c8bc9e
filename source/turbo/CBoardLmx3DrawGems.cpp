// The gems on the grid: every gem at its drawn place, the swapping pair on
// top with the moved gem above its partner, the special kinds in batches
// after the plain ones, the facet lighting (the board's shine sweeping
// across, the held gem's glow lighting its neighbours) in one additive pass,
// the hint sparkles and arrows, and the multiplier puck above the grid.

#include "source/turbo/CBoardLmx3.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/graphics/GlStateCache.h"
#include "source/board/GemImages.h"
#include "source/turbo/TurboColors.h"
#include "source/turbo/TurboImages.h"

#include <algorithm>
#include <cmath>

namespace Nuzo {

namespace {

// The centre facet faces no neighbour, so the glow pass lights it on the gem itself and passes
// nothing on.
constexpr int kCentreFacet = 8;

// The neighbour (column, row) each facet faces, and the facet lit at each
// whole step of the glow's phase.
constexpr int aLightOffset[9][2] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, 0}};
// The order jumps between opposite facets and passes the centre twice, at steps 2 and 7; after
// step 9 it wraps to step 0.
constexpr int aFacet[10] = {0, 4, 8, 2, 6, 3, 7, 8, 1, 5};


// Must be tested before mBoard is indexed with a neighbour's position, because gems on the border
// have facets that point outside the grid.
bool InGrid(int col, int row) { return col >= 0 && col < CBoardLmx3::kGrid && row >= 0 && row < CBoardLmx3::kGrid; }

// Centred on the gem's centre by the image's cel size.
void DrawCentred(Graphics* g, Image* image, const CPieceLmx3& piece, const Image* sizeOf) {
    // The size may come from a different image than the one drawn, so two pictures can share one
    // corner position. If either is null, nothing is drawn.
    if (image == nullptr || sizeOf == nullptr)
        return;
    g->DrawImageCel(image, static_cast<int>(piece.CX()) - sizeOf->GetCelWidth() / 2,
                    static_cast<int>(piece.CY()) - sizeOf->GetCelHeight() / 2, 0);
}

// New gems fall in from above the top row: while a gem is still above it,
// what it draws is clipped to the grid's top edge, so it comes out from
// under the edge instead of sliding over the score and the multiplier.
// A resting gem is never clipped: its glow and arrow may pass the edge.
class FallingInClip {
public:
    // The graphics pointer is kept only for a gem above the top row; null makes both constructor
    // and destructor do nothing. The caller must already have translated to the grid's corner,
    // because y = 0 is taken as the top edge.
    FallingInClip(Graphics* g, const CPieceLmx3& piece) : mGraphics(piece.mY < 0 ? g : nullptr) {
        if (mGraphics == nullptr)
            return;
        // Large enough that only the top edge cuts: the clip runs from -16384 to 16384 across and
        // from 0 to 16384 down.
        constexpr int kUnbounded = 1 << 14;
        mGraphics->PushState();
        mGraphics->ClipRect(-kUnbounded, 0, 2 * kUnbounded, kUnbounded);
    }
    // Pops the state pushed by the constructor, so the object has to live exactly as long as the
    // gem's drawing. Early returns in DrawPiece are covered this way too.
    ~FallingInClip() {
        if (mGraphics != nullptr)
            mGraphics->PopState();
    }
    // A copy would pop the same pushed state a second time.
    FallingInClip(const FallingInClip&) = delete;
    FallingInClip& operator=(const FallingInClip&) = delete;

private:
    Graphics* mGraphics;
};

} // namespace

// Expects the origin at the grid's corner. Light is gathered for the whole board before any gem is
// drawn, then come the plain gems, the swapping pairs, the star gems, the multiplier gems and the
// puck. DrawPiece refills the multiplier list on the way, hence the clear at the start.
void CBoardLmx3::DrawPieces(Graphics* g) {
    mMultiplierDrawList.clear();
    const auto inSwap = [this](const CPieceLmx3* piece) {
        return std::any_of(mSwapData.begin(), mSwapData.end(),
                           [piece](const SwapData& swap) { return swap.mPiece == piece || swap.mTarget == piece; });
    };
    // The shine and the glow first, so a glow reaches neighbours drawn earlier.
    for (auto& row : mBoard)
        for (CPieceLmx3* piece : row)
            if (piece != nullptr) {
                // Light only accumulates below, so each gem starts the frame at zero. The glow
                // needs its own later loop: in a single loop this reset would wipe light that an
                // earlier gem had already cast on its neighbour.
                std::fill(std::begin(piece->mFacetLight), std::end(piece->mFacetLight), 0.0f);
                if (!mShine)
                    continue;
                // The shine is a diagonal band, as gems with the same row + column share a value.
                // At mShinePos = 0.5, diagonal 8 gets 1, diagonals 7 and 9 get 0.4375, and 6 and
                // 10 fall below zero and get nothing.
                const float f = 1 - 9 * std::fabs(mShinePos - (piece->mRow + piece->mCol) * 0.0625f);
                if (f > 0) {
                    piece->mFacetLight[3] += 0.8f * f;
                    piece->mFacetLight[7] += 0.6f * f;
                    piece->mFacetLight[8] += 0.6f * f;
                }
            }
    for (auto& row : mBoard)
        for (CPieceLmx3* piece : row) {
            if (piece == nullptr || !piece->mGlowing)
                continue;
            // The phase blends two consecutive entries of aFacet. At 2.25, the centre facet 8 gets
            // 0.75 of the glow and facet 2 gets 0.25; at 9.5 the second index wraps to entry 0.
            // The phase must not be negative, since it becomes an array index.
            const int i = static_cast<int>(piece->mGlowPhase);
            const float r = piece->mGlowPhase - static_cast<float>(i);
            const int facets[2] = {aFacet[i % 10], aFacet[(i + 1) % 10]};
            const float amounts[2] = {(1 - r) * static_cast<float>(piece->mGlow), r * static_cast<float>(piece->mGlow)};
            for (int k = 0; k < 2; ++k) {
                piece->mFacetLight[facets[k]] += amounts[k];
                if (facets[k] == kCentreFacet)
                    continue;
                const int col = piece->mCol + aLightOffset[facets[k]][0];
                const int row2 = piece->mRow + aLightOffset[facets[k]][1];
                // Adding 4 modulo 8 gives the opposite facet, the one on the neighbour that looks
                // back at this gem: facet 2 faces left, so the left neighbour's facet 6 lights up
                // at 0.3 of the strength. This depends on the order of the first eight entries in
                // aLightOffset.
                if (InGrid(col, row2) && mBoard[row2][col] != nullptr)
                    mBoard[row2][col]->mFacetLight[(facets[k] + 4) % 8] += 0.3f * amounts[k];
            }
        }
    // Swapping gems are drawn once, after the rest, so they pass over them.
    for (auto& row : mBoard)
        for (CPieceLmx3* piece : row)
            if (piece != nullptr && !inSwap(piece))
                DrawPiece(g, piece, 1.0f);
    // The target goes first so that the moved gem covers it where they cross. Either pointer may
    // be null.
    for (SwapData& swap : mSwapData) {
        const float t = static_cast<float>(swap.mWobbleCurve.GetOutVal());
        if (swap.mTarget != nullptr)
            DrawPiece(g, swap.mTarget, 1 - t);
        if (swap.mPiece != nullptr)
            DrawPiece(g, swap.mPiece, 1 + t);
    }
    const double a = LayerAlpha();
    // Star gems are drawn only here, as DrawPiece returns early for them. The clip object ends
    // with each pass of the loop, so one gem's clip never reaches the next.
    for (CPieceLmx3* piece : mSpecialDrawList)
        if (piece->IsFlagSet(CPieceLmx3::FLAG_STAR)) {
            const FallingInClip clip(g, *piece);
            piece->DrawLaserGem(g, mUpdateCnt, a);
        }
    // These pairs were collected by DrawPiece during this same call, each with the multiplier
    // current at that moment.
    for (auto& [multiplier, piece] : mMultiplierDrawList) {
        const FallingInClip clip(g, *piece);
        piece->DrawMultiplierGem(g, mUpdateCnt, multiplier, a);
    }
    DrawMultiplierPuck(g);
}

// The first matching kind decides how a gem is drawn, so the order of the tests matters. Plain
// gems that should catch light are queued in mLitPieces, and multiplier gems in
// mMultiplierDrawList, to be drawn in later batches.
void CBoardLmx3::DrawPiece(Graphics* g, CPieceLmx3* piece, float) {
    const float a = LayerAlpha();
    const FallingInClip clip(g, *piece);
    // Leaving here also skips the hint and indicator steps at the end of the method.
    if (piece->IsFlagSet(CPieceLmx3::FLAG_STAR))
        return;
    g->SetColorizeImages(true);
    // The factors multiply, so any one of them at zero hides the gem; a pause overlay at full
    // strength does so for the whole board.
    g->SetColor(WhiteAlpha255(piece->mAlphaCurve.GetOutVal() * 255 * (1 - mPauseOverlayAlpha) * a));
    const int x = static_cast<int>(piece->mX);
    const int y = static_cast<int>(piece->mY);
    if (piece->IsFlagSet(CPieceLmx3::FLAG_HYPERCUBE)) {
        piece->DrawHyperGem(g, mUpdateCnt, a);
    } else if (piece->IsFlagSet(CPieceLmx3::FLAG_MULTIPLIER) && !piece->mDestroyed) {
        // Only queued here. Once destroyed, a multiplier gem fails this test and can reach the
        // last branch, where it shrinks like a plain gem.
        mMultiplierDrawList.emplace_back(mPointMultiplier, piece);
    } else if (piece->IsButton()) {
        DrawCentred(g, IMAGE_BOOST_BUTTON_ON, *piece, IMAGE_BOOST_BUTTON_ON);
        // Both icons are placed by the scramble image's size, so the two button kinds share the
        // same position.
        DrawCentred(g, piece->IsFlagSet(CPieceLmx3::FLAG_SCRAMBLE) ? IMAGE_BOOST_BUTTON_SCRAMBLE
                                                                   : IMAGE_BOOST_BUTTON_DETONATOR,
                    *piece, IMAGE_BOOST_BUTTON_SCRAMBLE);
    } else if (piece->IsFlagSet(CPieceLmx3::FLAG_VEVAREZ)) {
        piece->DrawVevarezPiece(g, a);
    } else {
        // The turning frames lie side by side in the gem image, one cell per frame.
        const TRect<int> cell(kCell * piece->mAnimFrame, 0, kCell, kCell);
        if (piece->mDestroyed) {
            g->DrawImageCel(GemShrinkImage(piece->mColor), x, y, piece->mDestroyCount);
        } else if (piece == mSelectedPiece) {
            // The held gem turns.
            g->DrawImage(GemImage(piece->mColor), x + piece->mShakeX, y + piece->mShakeY, cell);
        } else {
            // The fractional offset is added before the cast, so the sum is cut to whole pixels
            // once.
            const int dx = static_cast<int>(static_cast<float>(x + piece->mShakeX) + piece->mDrawOffsetX);
            const int dy = static_cast<int>(static_cast<float>(y + piece->mShakeY) + piece->mDrawOffsetY);
            g->DrawImage(GemImage(piece->mColor), dx, dy, TRect<int>(0, 0, kCell, kCell));
            // The lighting image has a column per facet and a row per colour but none per turning
            // frame, so only a gem at frame 0 can be lit.
            if (piece->mAnimFrame == 0)
                mLitPieces.push_back(piece);
        }
        if (piece->IsFlagSet(CPieceLmx3::FLAG_COIN) && IMAGE_COIN != nullptr)
            g->DrawImage(IMAGE_COIN, TRect<int>(x + 12, y + 12, 17, 17),
                         TRect<int>(0, 0, IMAGE_COIN->GetWidth(), IMAGE_COIN->GetHeight()));
        g->SetColorizeImages(false);
    }
    // A flashing gem claims the hint, and only that same gem gives it up when its timer has run
    // out. If several flash at once, the last one drawn holds it.
    if (piece->mFlashTimer > 0)
        mHintedPiece = piece;
    else if (mHintedPiece == piece)
        mHintedPiece = nullptr;
    const double indicator = piece->mIndicatorAlpha.GetOutVal();
    if (indicator != 0) {
        g->SetColorizeImages(true);
        g->SetColor(WhiteAlpha255(indicator * a * 255));
        g->DrawImage(IMAGE_HELP_INDICATOR_ARROW, static_cast<int>(piece->CX()),
                     static_cast<int>(piece->CY() + piece->mIndicatorOffset.GetOutVal()));
        g->SetColorizeImages(false);
    }
}

// mHintedPiece must not be null; DrawBoard checks this. The flash timer n sets the fade and which
// parts show, while the flash count m picks the sparkle cels.
void CBoardLmx3::DrawHint(Graphics* g) {
    const CPieceLmx3& gem = *mHintedPiece;
    const float a = LayerAlpha();
    const int x = static_cast<int>(gem.mX);
    const int y = static_cast<int>(gem.mY);
    const int n = gem.mFlashTimer;
    const int m = gem.mFlashCount;
    g->SetColorizeImages(true);
    g->SetDrawMode(DRAW_MODE_ADDITIVE);
    // Full strength from n = 10 upward, fading below that: n = 5 gives half.
    g->SetColor(WhiteAlpha255(a * std::min(n * 0.1, 1.0) * 255));
    // The three sparkles start 8 counts apart and loop over 14 cels. With n above 79, m = 20 shows
    // cels 6, 12 and 4. The lower bounds on m keep the subtracted cel numbers from going negative.
    if (n > 79)
        g->DrawImageCel(IMAGE_SPARKLE, static_cast<int>(x + 6.09375), static_cast<int>(y - 3.28125), m % 14);
    if (m > 7 && n > 39)
        g->DrawImageCel(IMAGE_SPARKLE, static_cast<int>(x - 1.40625), static_cast<int>(y + 1.40625), (m - 8) % 14);
    if (m >= 16 && n >= 0)
        g->DrawImageCel(IMAGE_SPARKLE, static_cast<int>(x + 2.34375), static_cast<int>(y + 8.90625), (m - 16) % 14);
    if (n > 89) {
        // A wave between 0 and 1, starting at 0 when n = 290 and repeating about every 50 counts.
        // It drives both the 5 pixel bob and the strength of the arrow's glow.
        const double q = (1 - std::cos((290 - n) * 0.125)) / 2;
        const bool partner = gem.mHintDirCol != 0 || gem.mHintDirRow != 0;
        // The second arrow points at the cell one step along the hint direction. With no direction
        // it would land on the first one and double its glow, so it is left out.
        for (int i = 0; i < (partner ? 2 : 1); ++i) {
            const int ax = x + i * kCell * gem.mHintDirCol;
            const int ay = y + i * kCell * gem.mHintDirRow + static_cast<int>(5 * q) - 23;
            g->SetDrawMode(DRAW_MODE_NORMAL);
            g->SetColor(WhiteAlpha255(a * 255));
            g->DrawImage(IMAGE_HELP_ARROW, ax - 3, ay);
            g->SetDrawMode(DRAW_MODE_ADDITIVE);
            g->SetColor(WhiteAlpha255(q * 255 * a));
            g->DrawImage(IMAGE_HELP_INDICATOR_ARROW, ax + 11, ay + 10);
        }
    }
    g->SetDrawMode(DRAW_MODE_NORMAL);
    g->SetColorizeImages(false);
}

// Drawn inside the grid's translation, so the positions are relative to the grid's corner and
// negative ones lie left of or above it.
void CBoardLmx3::DrawMultiplierPuck(Graphics* g) {
    const float a = LayerAlpha();
    g->SetColorizeImages(true);
    g->SetColor(WhiteAlpha255((1 - mLastHurrahCurve.GetOutVal()) * a * 255));
    // Centres the puck in the space left of the grid, for landscape. With the grid at 160 and an
    // image 60 wide, 80 - 160 - 30 gives -110, which is 50 on the board.
    const int x0 = mGridRect.mX / 2 - mGridRect.mX - WidthOf(IMAGE_MULTIPLIER1X) / 2;
    // A multiplier below 2, or a colour of -1, shows the 1X puck, so the colour lookup further
    // down is never asked for -1.
    if ((mPointMultiplier < 2 || mMultiplierColor == -1) && !mDozaZizActive) {
        g->DrawImage(IMAGE_MULTIPLIER1X, mLandscape ? x0 - 2 : 279, mLandscape ? 39 : -46);
    } else if (mPointMultiplier < 2 || mMultiplierColor == -1) {
        g->DrawImage(IMAGE_MULTIPLIER_PUCK_LASERCAT, mLandscape ? x0 - 5 : 276, mLandscape ? 44 : -41);
        g->DrawImage(IMAGE_MULTIPLIER_LASERCAT_1X, mLandscape ? x0 + 7 : 288, mLandscape ? 55 : -30);
    } else {
        const int bx = mLandscape ? x0 - 4 : 277;
        const int by = mLandscape ? 38 : -47;
        if (mDozaZizActive) {
            // The finale's puck, its number centred on it.
            Image* puck = IMAGE_MULTIPLIER_PUCK_LASERCAT;
            Image* number = TurboLasercatNumberImage(mPointMultiplier);
            const int puckWidth = WidthOf(puck);
            const int numberWidth = WidthOf(number);
            // A puck 60 wide with a number 20 wide puts the number at 30 - 10 = 20. When the
            // puck's width is zero, a fixed offset of 12 is used.
            const int numberX = puckWidth != 0 ? puckWidth / 2 - numberWidth / 2 : 12;
            g->DrawImage(puck, bx - 1, by + 6);
            g->DrawImage(number, bx - 1 + numberX, by + 17);
        } else {
            g->DrawImage(TurboMultiplierGemImage(mMultiplierColor), bx, by);
            g->DrawImage(TurboMultiplierNumberImage(mPointMultiplier), bx + 10, by + 10);
        }
    }
    g->SetColorizeImages(false);
}

// Must follow DrawPieces in the same frame, as it draws and then empties the list of lit gems. The
// tint and warning bars use the grid rectangle's position directly; only the gem part moves the
// origin to its corner.
void CBoardLmx3::DrawAdditiveOverlayEffect(Graphics* g) {
    const float a = LayerAlpha();
    const TRect<int>& r = mGridRect;
    g->SetDrawMode(DRAW_MODE_ADDITIVE);
    if (mFieryTimer > 0) {
        const double w = std::sin(mUpdateCnt * 0.0703125);
        // The tint holds an alpha of 100 until the timer drops below 0.25, then fades out: 0.1
        // gives 40. Green swings between 96 and 160, blue between 48 and 80.
        g->SetColor(Color(255, static_cast<int>(128 + 32 * w), static_cast<int>(64 + 16 * w),
                          std::min(static_cast<int>(400 * mFieryTimer), 100)));
        g->FillRect(r.mX, r.mY, r.mWidth, r.mHeight);
    }
    if (mWarningFlash) {
        g->SetColorizeImages(true);
        g->SetColor(Color(255, 128, 128));
        if (mLandscape) {
            const int w = WidthOf(IMAGE_FRAME_CHIP_WARN_VERT);
            g->DrawImage(IMAGE_FRAME_CHIP_WARN_VERT, r.mX + 3 - w, r.mY, w, r.mHeight);
            g->DrawImage(IMAGE_FRAME_CHIP_WARN_VERT, r.mX + r.mWidth + 12 - w, r.mY, w, r.mHeight);
        } else {
            const int h = HeightOf(IMAGE_FRAME_CHIP_WARN_HORIZ);
            g->DrawImage(IMAGE_FRAME_CHIP_WARN_HORIZ, r.mX, r.mY - 12, r.mWidth, h);
            g->DrawImage(IMAGE_FRAME_CHIP_WARN_HORIZ, r.mX, r.mY + r.mHeight - 3, r.mWidth, h);
        }
    }
    g->PushState();
    g->Translate(r.mX, r.mY);
    g->SetColorizeImages(true);
    for (const CPieceLmx3* piece : mLitPieces) {
        const FallingInClip clip(g, *piece);
        for (int i = 0; i < 9; ++i) {
            const float light = piece->mFacetLight[i];
            if (light <= 0.01f)
                continue;
            // In additive mode a darker grey adds less light, so the strength goes into the
            // colour. Shine and glow can add up past full: 1.3 at full layer alpha would give 331
            // and is capped at 255.
            const int v = std::min(static_cast<int>(a * light * 255), 255);
            g->SetColor(Color(v, v, v));
            g->DrawImage(IMAGE_GEM_LIGHTING, static_cast<int>(piece->mX) + piece->mShakeX,
                         static_cast<int>(piece->mY) + piece->mShakeY,
                         TRect<int>(kCell * i, kCell * piece->mColor, kCell, kCell));
        }
    }
    // DrawPiece only appends, so without this the list would grow every frame and keep pointers to
    // gems from earlier ones.
    mLitPieces.clear();
    // Flames are added on top of the gems DrawPieces has already drawn, while additive mode is
    // still on.
    for (CPieceLmx3* piece : mSpecialDrawList)
        if (piece->IsFlagSet(CPieceLmx3::FLAG_FLAME)) {
            const FallingInClip clip(g, *piece);
            piece->DrawFlameGem(g, mUpdateCnt, a);
        }
    g->PopState();
    // Goes back to normal blending so that later layers are not drawn additively.
    g->SetDrawMode(DRAW_MODE_NORMAL);
    g->SetColorizeImages(false);
}

} // namespace Nuzo
