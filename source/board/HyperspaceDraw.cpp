// The tunnel's picture, far to near: the new backdrop growing out of the
// tunnel's end as the flight comes out, the glow at the end, the rings
// textured with streaks (drawn additively, as a ghost over the whirlpool,
// until the tunnel begins), the ring of fire at the end that brightens as
// the flight goes on, and the white flash over everything.

#include "source/board/Hyperspace.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/graphics/GlStateCache.h"
#include "Resources/Resources.h"
#include "source/board/BoardServices.h"

#include <algorithm>
#include <cmath>

namespace Nuzo {

namespace {

uint32_t Grey(int level) {
    const auto c = static_cast<uint32_t>(std::clamp(level, 0, 255));
    return 0xFF000000u | (c << 16) | (c << 8) | c;
}

TRect<int> CelRect(const Image* image, int cel) {
    const int columns = Image::GridCount(image->mNumCols);
    const int w = image->GetCelWidth(), h = image->GetCelHeight();
    return TRect<int>((cel % columns) * w, (cel / columns) * h, w, h);
}

} // namespace

void Hyperspace::Draw(Graphics* g) {
    if (mStage == 1)
        mStage = 2; // the tunnel's first frame is on screen: the board may switch the backdrop
    const Ring& far = mRings[kRings - 1];
    if (mTunnelOn) {
        DrawBackdrop(g);
        if (mProgress < 1 && IMAGE_TUNNEL_END)
            DrawImageAround(g, IMAGE_TUNNEL_END, far.projX, far.projY, 2.5f * far.projRadius,
                            TRect<int>(0, 0, IMAGE_TUNNEL_END->GetWidth(), IMAGE_TUNNEL_END->GetHeight()));
    }
    if (mProgress < 1)
        DrawTunnel(g);
    const int fire = std::min(static_cast<int>(mProgress * 400), 255);
    if (mTunnelOn && mProgress < 1 && fire > 0 && IMAGE_FIRE_RING) {
        g->SetDrawMode(DRAW_MODE_ADDITIVE);
        g->SetColorizeImages(true);
        g->SetColor(Color(fire, fire, fire));
        DrawImageAround(g, IMAGE_FIRE_RING, far.projX, far.projY, 5 * far.projRadius,
                        CelRect(IMAGE_FIRE_RING, (mUpdateCount / 2) % 10));
        g->SetColorizeImages(false);
        g->SetDrawMode(DRAW_MODE_NORMAL);
    }
    if (mFlash > 0) {
        g->SetColor(Color(255, 255, 255, std::min(static_cast<int>(mFlash * 255), 255)));
        g->FillRect(0, 0, mWidth, mHeight);
    }
}

// The new backdrop, centred between the tunnel's end and the middle of the
// screen as the flight comes out, grows to fill the screen exactly.
void Hyperspace::DrawBackdrop(Graphics* g) {
    Image* backdrop = static_cast<Image*>(mServices.GetBackgroundImage());
    if (!backdrop)
        return;
    const Ring& far = mRings[kRings - 1];
    const float p = mProgress;
    const float x = (1 - p) * far.projX + p * VirtualMiddleX();
    const float y = (1 - p) * far.projY + p * VirtualMiddleY();
    const float size = std::min(1.0f, 0.95f * p * p * p + 0.2f);
    const int w = static_cast<int>(static_cast<float>(backdrop->GetWidth()) * size);
    const int h = static_cast<int>(static_cast<float>(backdrop->GetHeight()) * size);
    const int grey = std::min(static_cast<int>(p * 300), 255);
    g->SetColorizeImages(true);
    g->SetColor(Color(grey, grey, grey));
    g->SetFastStretch(false);
    g->DrawImage(backdrop,
                 TRect<int>(static_cast<int>(ScreenX(x)) - w / 2, static_cast<int>(ScreenY(y)) - h / 2, w, h),
                 TRect<int>(0, 0, backdrop->GetWidth(), backdrop->GetHeight()));
    g->SetFastStretch(true);
    g->SetColorizeImages(false);
}

// An image stretched to a square of a virtual side, centred on a virtual point.
void Hyperspace::DrawImageAround(Graphics* g, Image* image, float x, float y, float side,
                                 const TRect<int>& source) {
    const int drawn = static_cast<int>(side * kScale);
    if (drawn <= 0)
        return;
    g->SetFastStretch(false);
    g->DrawImage(image,
                 TRect<int>(static_cast<int>(ScreenX(x)) - drawn / 2, static_cast<int>(ScreenY(y)) - drawn / 2,
                            drawn, drawn),
                 source);
    g->SetFastStretch(true);
}

// Ring by ring from the far end, two triangles between each pair of points
// of a ring and the next; texture coordinates wrap round the seam of the
// tunnel and along it. One call draws the whole tunnel.
void Hyperspace::DrawTunnel(Graphics* g) {
    Image* texture = mTunnelOn ? IMAGE_HYPERSPACE : IMAGE_HYPERSPACE_INITIAL;
    if (!texture)
        return;
    mTriangles.clear();
    for (int i = kRings - 2; i >= 0; --i) {
        const Ring& near = mRings[i];
        const Ring& next = mRings[i + 1];
        const uint32_t grey = Grey(64 + 20 * (16 - i));
        auto vertex = [&](const Point& p, float uShift, float vShift) {
            return TriVertex{ScreenX(p.x), ScreenY(p.y), p.u + uShift, p.v + vShift, grey};
        };
        for (int j = 0; j < kPoints; ++j) {
            const Point& a = near.points[j];
            if (a.v < 0)
                continue;
            const int k = (j + 1) % kPoints;
            const float uWrap = k == 0 ? 1.0f : 0.0f;
            const float vWrap = a.v > next.points[j].v ? 1.0f : 0.0f;
            const TriVertex a0 = vertex(a, 0, 0);
            const TriVertex a1 = vertex(near.points[k], uWrap, 0);
            const TriVertex b0 = vertex(next.points[j], 0, vWrap);
            const TriVertex b1 = vertex(next.points[k], uWrap, vWrap);
            mTriangles.insert(mTriangles.end(), {a0, a1, b0, a1, b0, b1});
        }
    }
    if (mTriangles.empty())
        return;
    g->DrawTrianglesTex(reinterpret_cast<const TriVertex(*)[3]>(mTriangles.data()),
                        static_cast<int>(mTriangles.size() / 3), Color::White,
                        mTunnelOn ? DRAW_MODE_NORMAL : DRAW_MODE_ADDITIVE, texture, g->mTransX, g->mTransY, true);
}

} // namespace Nuzo
