// Drawing of the Vevarez Iriri explosion, in grid pixels: the four birds
// flying in (a glow in the gem colour under the bird itself), then the four
// rainbow trails of seven-colour bands flying out; and the rainbow ripples
// and the birds' smoke puffs.

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/graphics/TriVertex.h"
#include "NuzoAppFramework/graphics/GlStateCache.h"
#include "source/turbo/CBoardLmx3.h"
#include "source/turbo/TurboColors.h"
#include "source/turbo/TurboDrawHelpers.h"

#include <algorithm>
#include <cmath>

namespace Nuzo {

namespace {

// One angle per bird in the order of mKamikazePos, turning each image to its own diagonal.
constexpr float kBirdRadians[4] = {2.3561926f, 0.7853975f, -0.7853975f, -2.3561926f};
const Color kRainbowColors[7] = {Color(255, 0, 0),   Color(255, 127, 39), Color(255, 255, 0), Color(0, 255, 0),
                                 Color(0, 0, 255),   Color(0, 0, 128),    Color(128, 0, 255)};

// The birds and their smoke glow in the gem colour, or yellow without one.
const Color& BirdColor(int color) { return color >= 0 && color <= 6 ? gAllGemColors[color + 1] : gAllGemColors[1]; }

// Packs as alpha, red, green, blue from the top byte down: (255, 127, 39) with alpha 128 becomes
// 0x80FF7F27. Each part must lie within 0 to 255 or it spills into its neighbour.
uint32_t Packed(const Color& c, int alpha) {
    return static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(c.mRed) << 16 |
           static_cast<uint32_t>(c.mGreen) << 8 | static_cast<uint32_t>(c.mBlue);
}

TriVertex Corner(double x, double y, uint32_t color) {
    TriVertex v;
    v.x = static_cast<float>(x);
    v.y = static_cast<float>(y);
    v.color = color;
    return v;
}

} // namespace

// Draws nothing in phase 0 beyond resetting the draw mode and colour, which it leaves at normal
// and white for whatever is drawn next.
void CBoardLmx3::DrawVevarezExplosion(Graphics* g) {
    const float a = LayerAlpha();
    g->SetColorizeImages(true);
    if (mVevarezPhase == 1) {
        // The limit of 4 keeps the index inside kBirdRadians.
        for (std::size_t i = 0; i < mKamikazePos.size() && i < 4; ++i) {
            const auto x = static_cast<float>(mKamikazePos[i].mX);
            const auto y = static_cast<float>(mKamikazePos[i].mY);
            Color glow = BirdColor(mVevarezColor);
            glow.mAlpha = static_cast<int>(a * 255);
            // The larger tinted copy goes first, so the smaller white-tinted bird lies on top and
            // the glow shows around it.
            g->SetDrawMode(DRAW_MODE_ADDITIVE);
            g->SetColor(glow);
            DrawImageTransformed(g, IMAGE_VEVAREZ_KAMIKAZE, kBirdRadians[i], 1.2f, 1.2f, x, y);
            g->SetDrawMode(DRAW_MODE_NORMAL);
            g->SetColor(Color(255, 255, 255, static_cast<int>(a * 255)));
            DrawImageTransformed(g, IMAGE_VEVAREZ_KAMIKAZE, kBirdRadians[i], 0.8f, 0.8f, x, y);
        }
    } else if (mVevarezPhase == 2) {
        // The trails pulse between alpha 64 and 128: the step changes sign at either end, and the
        // value is clamped there. It advances once per draw, so its pace follows the drawing and
        // not the updates.
        mTrailAlphaBase += 4 * mTrailAlphaStep;
        if (mTrailAlphaBase >= 128) {
            mTrailAlphaBase = 128;
            mTrailAlphaStep = -mTrailAlphaStep;
        }
        if (mTrailAlphaBase <= 64) {
            mTrailAlphaBase = 64;
            mTrailAlphaStep = -mTrailAlphaStep;
        }
        // Keeps the trails at an alpha of at least 1, even when the layer has faded out.
        const int alpha = std::max(1, static_cast<int>(a * mTrailAlphaBase));
        g->SetDrawMode(DRAW_MODE_NORMAL);
        for (std::size_t k = 0; k < mVevarezTrails.size(); ++k) {
            const VevarezTrail& trail = mVevarezTrails[k];
            const double dx = trail.mEndX - trail.mStartX, dy = trail.mEndY - trail.mStartY;
            const double length = std::sqrt(dx * dx + dy * dy);
            // On the update that starts phase 2 the ends still equal the starts, and the divisions
            // by length below would fail.
            if (length == 0)
                continue;
            // The bands keep one fixed slant per trail pair.
            const double angle = (k % 2 == 0 ? 135.0 : 45.0) * 3.141592653589793 / 180;
            const double s = std::sin(angle), c = std::cos(angle);
            const double w = trail.mWidth / 2;
            // One band per started segment. A length of 80 with segments of 34.29 gives three: two
            // full ones and a last one of about 11.4.
            for (int n = 0; length - n * trail.mSegLength > 0; ++n) {
                const double r = length - n * trail.mSegLength;
                uint32_t c1 = Packed(kRainbowColors[n % 7], alpha);
                uint32_t c2 = Packed(kRainbowColors[(n + 1) % 7], alpha);
                // Trails 2 and 3 run opposite to 0 and 1 but share their slants, so the colours
                // are exchanged to keep c1 on the side nearest the start.
                if (k >= 2)
                    std::swap(c1, c2);
                double band = trail.mSegLength;
                double t = n;
                if (r < trail.mSegLength) {
                    band = r;
                    // Places the centre of the short last band. For r near 0 it sits at n - 1, on
                    // the band before, and for a full segment at n, so a new band slides out
                    // without a jump. In the example above, t is 2 + 0.33 - 1 = 1.33.
                    t = n + r / trail.mSegLength - 1;
                }
                // Trail points are in grid pixels, so the grid's origin is added for the
                // triangles; the bird images are passed without it.
                const double px = trail.mStartX + dx / length * t * trail.mSegLength + mGridRect.mX;
                const double py = trail.mStartY + dy / length * t * trail.mSegLength + mGridRect.mY;
                const double l = band / 2;
                // A and B lie on one long side, C and D on the other. The two triangles share the
                // edge from B to C and together fill the band.
                const TriVertex A = Corner(px - w * s - l * c, py - w * c + l * s, c1);
                const TriVertex B = Corner(px - w * s + l * c, py - w * c - l * s, c2);
                const TriVertex C = Corner(px + w * s - l * c, py + w * c + l * s, c1);
                const TriVertex D = Corner(px + w * s + l * c, py + w * c - l * s, c2);
                g->DrawTriangle(A, B, C, Color::White, DRAW_MODE_NORMAL);
                g->DrawTriangle(B, D, C, Color::White, DRAW_MODE_NORMAL);
            }
        }
    }
    g->SetDrawMode(DRAW_MODE_NORMAL);
    g->SetColor(Color::White);
}

void CBoardLmx3::DrawRipples(Graphics* g) {
    const float a = LayerAlpha();
    g->SetDrawMode(DRAW_MODE_NORMAL);
    g->SetColorizeImages(true);
    for (const RainbowRipple& ripple : mRainbowRipples) {
        // The ripple's own fade is multiplied by the layer's, so both can dim it. UpdateRipple
        // removes a ripple once its alpha reaches zero, so none is negative here.
        g->SetColor(Color(255, 255, 255, static_cast<int>(ripple.mAlpha * 255 * a)));
        DrawImageTransformed(g, IMAGE_RAINBOW_CORONA, 0, ripple.mScale, ripple.mScale, static_cast<float>(ripple.mX),
                             static_cast<float>(ripple.mY));
    }
    g->SetColor(Color::White);
}

void CBoardLmx3::DrawSmokeTrails(Graphics* g) {
    Image* strip = IMAGE_VEVAREZ_SMOKE_TRAIL;
    // A zero cel width would also break the division below.
    if (strip == nullptr || strip->GetCelWidth() == 0)
        return;
    // Columns times rows of the strip.
    const int cels = strip->GetWidth() / strip->GetCelWidth() * (strip->GetHeight() / std::max(strip->GetCelHeight(), 1));
    // Puffs store no colour, so those still fading from an earlier explosion take on the current
    // one.
    Color color = BirdColor(mVevarezColor);
    color.mAlpha = static_cast<int>(LayerAlpha() * 255);
    g->SetDrawMode(DRAW_MODE_ADDITIVE);
    g->SetColorizeImages(true);
    g->SetColor(color);
    for (const SmokeTrail& puff : mSmokeTrails)
        if (puff.mFrame < cels)
            g->DrawImageCel(strip, static_cast<int>(puff.mX), static_cast<int>(puff.mY), puff.mFrame);
    g->SetDrawMode(DRAW_MODE_NORMAL);
    g->SetColor(Color::White);
}

} // namespace Nuzo
