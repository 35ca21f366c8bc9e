// Drawing of the Vevarez prestige over the grid, in grid pixels: the vevarez
// cut at its burning edge, the growing ash heap, Winky with its beak, eyes
// and wink, the feathers with their amounts, and the flames.

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "NuzoAppFramework/graphics/GlStateCache.h"
#include "Resources/Resources.h"
#include "source/turbo/CBoardLmx3.h"
#include "source/turbo/TurboDrawHelpers.h"
#include "source/turbo/TurboImages.h"

namespace Nuzo {

namespace {

// Paints the prestige scene back to front from progress values held on the board object.
// mVevarezBurn sets both how much of the picture is left and how high the ash stands, and
// LayerAlpha fades the layers together. DrawVevarezPristige calls UpdateBeak before it reads the
// beak fields, then runs DrawFeathers between the open beak, which lies behind the feathers, and
// the closed one, which covers them. DrawFeathers relies on its caller having switched image
// colouring on, while DrawFires does that for itself.
Color WhiteAlpha(float alpha) { return Color(255, 255, 255, static_cast<int>(alpha * 255)); }

void DrawAt(Graphics* g, Image* image, int x, int y) {
    if (image != nullptr)
        g->DrawImage(image, x, y);
}

} // namespace

void CBoardLmx3::DrawVevarezPristige(Graphics* g) {
    const float a = LayerAlpha();
    const bool landscape = mServices.IsLandscape();
    g->SetColorizeImages(true);
    if (Image* vevarez = IMAGE_VEVAREZ_PRESTIGE) {
        const int w = vevarez->GetWidth(), h = vevarez->GetHeight();
        const float f = landscape ? 0.88f : 1.0f;
        const int y0 = landscape ? static_cast<int>(160 - h / 2.1) : 160 - h / 2;
        // Source and target are cut by the same fraction, so the picture loses rows from the
        // bottom without being squashed. In portrait with h = 200 and a burn of 0.25, the top 50
        // rows fill a strip 50 high.
        const TRect<int> src(0, 0, w, static_cast<int>(h * mVevarezBurn));
        const TRect<int> dest(160 - w / 2, y0, static_cast<int>(f * w), static_cast<int>(f * h * mVevarezBurn));
        const int grey = static_cast<int>((1 - mPrestigeFlash) * 255);
        // Two passes cross-fade between glowing and plain. A flash of 0 gives the normal pass
        // alpha 0, so only the additive one shows; a flash of 1 makes the additive colour black,
        // which adds nothing, and the normal pass shows in full.
        g->SetDrawMode(DRAW_MODE_ADDITIVE);
        g->SetColor(Color(grey, grey, grey, static_cast<int>(a * grey)));
        g->DrawImage(vevarez, dest, src);
        g->SetDrawMode(DRAW_MODE_NORMAL);
        g->SetColor(WhiteAlpha(mPrestigeFlash * a));
        g->DrawImage(vevarez, dest, src);
    }
    g->SetDrawMode(DRAW_MODE_NORMAL);
    const int k = -(WidthOf(IMAGE_ASH_FRONT) / 2);
    const int screenHeight = landscape ? 320 : 480;
    const int ashLift = static_cast<int>(HeightOf(IMAGE_ASH_BACK) / 2.5);
    // At a burn of 1 the last term is 0 and the heap starts just below the screen's bottom edge,
    // given in grid pixels. As the burn falls to 0 it rises by ashLift plus the front image's
    // height.
    const int ashY = (screenHeight + 1 - mGridRect.mY) -
                     static_cast<int>((ashLift + HeightOf(IMAGE_ASH_FRONT)) * (1 - mVevarezBurn));
    g->SetColor(WhiteAlpha(a));
    DrawAt(g, IMAGE_ASH_BACK, k + 240, ashY);
    UpdateBeak();
    const int top = mWinkyTop;
    if (mPrestigeState > 2) {
        DrawAt(g, IMAGE_WINKY_BODY, k + 244, top);
        DrawAt(g, IMAGE_ASH_TOP, WidthOf(IMAGE_WINKY_BODY) / 2 - WidthOf(IMAGE_ASH_TOP) + k + 244, top - 6);
    }
    if (mWinkScale > 0)
        DrawImageTransformed(g, IMAGE_EYE_FLARE, 0, mWinkScale, mWinkScale, static_cast<float>(k + 316),
                             static_cast<float>(top + 37));
    const int beakX = static_cast<int>(mBeakX), beakY = static_cast<int>(mBeakY);
    if (mPrestigeState == 2)
        DrawAt(g, IMAGE_WINKY_EYES_CLOSE, k + 265, top + 20);
    if (mBeakOpen)
        DrawAt(g, IMAGE_WINKY_BEAK_OPEN, beakX, beakY);
    DrawFeathers(g);
    // DrawFeathers leaves the colour of its last feather or amount set, so the layer's white is
    // restored here.
    g->SetColor(WhiteAlpha(a));
    if (!mBeakOpen)
        DrawAt(g, IMAGE_WINKY_BEAK_CLOSE, beakX, beakY);
    if (mWinkDelay > 0 && mWinkScale <= 0)
        DrawAt(g, IMAGE_WINKY_WINK, k + 305, top + 20);
    DrawAt(g, IMAGE_ASH_FRONT, k + 160, ashY + ashLift);
    g->SetColorizeImages(false);
}

void CBoardLmx3::DrawFeathers(Graphics* g) {
    const float a = LayerAlpha();
    Image* coin = IMAGE_BOOST_MENU_COIN;
    const int coinWidth = WidthOf(coin);
    for (Feather& f : mFeathers) {
        // The caught feather hangs from the beak wherever Winky is.
        if (f.mCaught && f.mVelY == 0) {
            f.mX = mBeakX;
            f.mY = mBeakY + HeightOf(IMAGE_WINKY_BEAK_CLOSE);
        }
        const Color color = WhiteAlpha(f.mAlpha * a);
        g->SetColor(color);
        DrawImageTransformed(g, f.mCaught ? IMAGE_VEVAREZ_FEATHER_GOLD : IMAGE_VEVAREZ_FEATHER, f.mRotation, f.mScale,
                             f.mScale, static_cast<float>(f.mX), static_cast<float>(f.mY));
        if (f.mVelY < 0 || FONT_TINY_TEXT == nullptr)
            continue;
        const std::wstring amount = CommaSeperate(f.mAmount);
        g->SetFont(FONT_TINY_TEXT);
        // Coin and text are placed as one block with a gap of 0.2 coin widths. A text of 40 and a
        // coin of 10 give 52, so at mX 100 the block starts at 100 - 32 = 68 and the text at 80.
        const int width = g->StringWidth(amount.c_str()) + static_cast<int>(coinWidth * 1.2);
        const int x0 = static_cast<int>(f.mX - static_cast<int>(width / 1.6));
        DrawAt(g, coin, x0, static_cast<int>(f.mY + 2));
        g->SetColor(Color(51, 51, 51, color.mAlpha));
        g->DrawString(amount, x0 + static_cast<int>(coinWidth * 1.2),
                      static_cast<int>(f.mY + FONT_TINY_TEXT->GetAscent()));
    }
}

void CBoardLmx3::DrawFires(Graphics* g) {
    // Filled on each call from the image globals; DrawAt skips an entry that is null. mFrame
    // wraps, so frame 7 shows the third picture, but it must not be negative, since % would then
    // give a negative index.
    Image* const frames[5] = {IMAGE_VEVAREZ_FIRE1, IMAGE_VEVAREZ_FIRE2, IMAGE_VEVAREZ_FIRE3, IMAGE_VEVAREZ_FIRE4,
                              IMAGE_VEVAREZ_FIRE5};
    const float a = LayerAlpha();
    g->SetColorizeImages(true);
    for (const Fire& fire : mFires) {
        g->SetColor(WhiteAlpha(fire.mAlpha * a));
        DrawAt(g, frames[fire.mFrame % 5], static_cast<int>(fire.mX), static_cast<int>(fire.mY));
    }
    g->SetColor(Color::White);
}

} // namespace Nuzo
