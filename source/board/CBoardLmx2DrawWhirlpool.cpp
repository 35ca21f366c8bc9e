// The level change on screen (state 9): the backdrop twisted over the
// whirlpool mesh (until the tunnel covers it), the vortex fading in over its
// centre, and the board, the score panel and the buttons spinning away into
// the middle of the screen as the whirlpool fades.

#include "source/board/CBoardLmx2.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/geometry/NuzoTransform2D.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/graphics/GlStateCache.h"
#include "source/board/Hyperspace.h"

#include <cmath>

namespace Nuzo {

namespace {

constexpr float kPi = 3.14159f;
// Offsets of the spinning layers are given for a 1024-pixel-wide layout.
constexpr float kLayoutScale = 480.0f / 1024.0f;
constexpr int kVortexFrame = 128;
constexpr int kVortexFrames = 5;

// A layer moved to (0, 0) by its pivot, scaled, turned and put at its place.
NuzoTransform2D SpinTransform(float pivotX, float pivotY, float scale, float angle, float x, float y) {
    NuzoTransform2D m;
    // The order of these calls matters: the pivot reaches the origin before the scale and the
    // turn, so both work about it, and the final move comes last so that x and y are not scaled.
    m.Translate(-pivotX, -pivotY);
    m.Scale(scale, scale);
    m.RotateRad(angle);
    m.Translate(x, y);
    return m;
}

} // namespace

void CBoardLmx2::Draw3DWhirlpoolState(Graphics* g) {
    // At 0 the layers stand still at full size. As the fade nears 1, s shrinks them to nothing and
    // pulls their places towards the screen centre, while r eases the extra drift of the score and
    // the buttons.
    const float q = static_cast<float>(mWhirlpoolFade);
    const float s = 1 - q;
    const float r = std::sin(q * kPi * 0.5f);
    const int w2 = mWidth / 2, h2 = mHeight / 2;
    const int gw2 = mGridRect.mWidth / 2, gh2 = mGridRect.mHeight / 2;

    Image* backdrop = static_cast<Image*>(Host().GetBackgroundImage());
    if (backdrop && !(mHyperspace && mHyperspace->mTunnelOn)) {
        mWhirlpoolMesh.Triangles(mWhirlpoolTriangles);
        // The cast reads the buffer as groups of three vertices, so Triangles must have left at
        // least three times kTriangles vertices in it before this call.
        g->DrawTrianglesTex(reinterpret_cast<const TriVertex(*)[3]>(mWhirlpoolTriangles.data()), WhirlpoolMesh::kTriangles,
                            Color::White, DRAW_MODE_NORMAL, backdrop, g->mTransX, g->mTransY, true);
    }

    if (mTransitionProgress > 0) {
        const float progress = static_cast<float>(mTransitionProgress);
        g->SetColorizeImages(true);
        if (IMAGE_BLACK_HOLE_COVER) {
            g->SetColor(Color(255, 255, 255, static_cast<int>(progress * 255)));
            g->DrawImage(IMAGE_BLACK_HOLE_COVER, w2 - IMAGE_BLACK_HOLE_COVER->GetWidth() / 2,
                         h2 - IMAGE_BLACK_HOLE_COVER->GetHeight() / 2);
        }
        if (IMAGE_BLACK_HOLE) {
            // Two neighbouring frames of the vortex cross-fade as it turns.
            g->SetDrawMode(DRAW_MODE_ADDITIVE);
            // The whole part picks the frame and the rest sets the blend, so the angle has to stay
            // from 0 up to, but not including, 5. At 4.25 the frames are 4 and, by wrapping, 0;
            // with full progress their alphas are 191 and 63.
            const int f = static_cast<int>(mWhirlpoolAngle);
            const float t = mWhirlpoolAngle - static_cast<float>(f);
            const TRect<int> frames[2] = {
                TRect<int>(kVortexFrame * f, 0, kVortexFrame, kVortexFrame),
                TRect<int>(f + 1 < kVortexFrames ? kVortexFrame * (f + 1) : 0, 0, kVortexFrame, kVortexFrame)};
            const int alphas[2] = {static_cast<int>(progress * 255 * (1 - t)), static_cast<int>(t * progress * 255)};
            for (int k = 0; k < 2; ++k) {
                if (alphas[k] <= 0)
                    continue;
                g->SetColor(Color(255, 255, 255, alphas[k]));
                g->DrawImageRotated(IMAGE_BLACK_HOLE, w2 - kVortexFrame / 2, h2 - kVortexFrame / 2, mWhirlpoolTwist,
                                    &frames[k]);
            }
            g->SetDrawMode(DRAW_MODE_NORMAL);
        }
        g->SetColorizeImages(false);
    }

    if (q == 0) {
        DrawBoard(g, false, false);
    } else {
        // This outlasts the draw call: the gem light stays off until something sets it again, as
        // NewBoard does with 1.
        mGemLightAmount = 0;
        // The pivot is the grid's half size, and the target slides from that same point at s = 1
        // to the screen centre at s = 0, so the spin starts without a jump.
        g->PushTransform(SpinTransform(static_cast<float>(gw2), static_cast<float>(gh2), s, -(q * 5),
                                       static_cast<float>(w2) + static_cast<float>(gw2 - w2) * s,
                                       static_cast<float>(h2) + static_cast<float>(gh2 - h2) * s),
                         true);
        DrawBoard(g, false, false);
        g->PopTransform();
    }

    // The drift is cut to whole layout pixels before scaling. At half fade r is about 0.707, so x
    // is -212 * 0.46875 + 100 = 0.625 and y is -278 * 0.46875 + 100 = -30.3125, before s pulls
    // both towards the centre.
    const float scoreX = static_cast<float>(static_cast<int>(r * -300)) * kLayoutScale + 100;
    const float scoreY = static_cast<float>(4 - static_cast<int>(r * 400)) * kLayoutScale + 100;
    g->PushTransform(SpinTransform(100, 100, s, q * 6, static_cast<float>(w2) + s * (scoreX - static_cast<float>(w2)),
                                   static_cast<float>(h2) + s * (scoreY - static_cast<float>(h2))),
                     true);
    DrawScore(g, false, false);
    g->PopTransform();

    const float buttonsX = static_cast<float>(static_cast<int>(12 + r * -300)) * kLayoutScale + 50;
    const float buttonsY = static_cast<float>(static_cast<int>(r * 600 + 125)) * kLayoutScale + 50;
    g->PushTransform(SpinTransform(50, 50, s, q * 4, static_cast<float>(w2) + s * (buttonsX - static_cast<float>(w2)),
                                   static_cast<float>(h2) + s * (buttonsY - static_cast<float>(h2))),
                     true);
    // This cancels the resting offset built into buttonsX and buttonsY. With no fade the transform
    // shifts by 5.625 and 58.59, so the buttons land within a pixel of their normal place. The
    // opposite call below restores the caller's translation.
    g->Translate(-5, -58);
    DrawUI(g, false, false);
    g->Translate(5, 58);
    g->PopTransform();
}

} // namespace Nuzo
