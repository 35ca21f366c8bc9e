// The drawing helpers both boards share: the backdrop, the grid with its
// frame chips (and their warning glow), the level or time bar in either
// orientation, and drawing a child widget in place.

#include "source/board/Board.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/GlStateCache.h"
#include "source/board/BoardServices.h"

namespace Nuzo {

namespace {

// A missing image counts as zero pixels wide, which keeps the frame and bar arithmetic below free
// of null checks.
int WidthOf(const Image* image) { return image ? image->GetWidth() : 0; }
int HeightOf(const Image* image) { return image ? image->GetHeight() : 0; }

} // namespace

// The widget draws from its own (0, 0). Its Draw must leave mX and mY alone: the second Translate
// reads them again, and a changed position would shift everything drawn afterwards.
void Board::DrawWidgetTo(Graphics* g, Widget* widget) {
    if (!widget)
        return;
    g->Translate(widget->mX, widget->mY);
    widget->Draw(g);
    g->Translate(-widget->mX, -widget->mY);
}

void Board::DrawBackdrop(Graphics* g) { g->DrawImage(static_cast<Image*>(Host().GetBackgroundImage()), 0, 0); }

void Board::DrawGrid(Graphics* g) {
    const TRect<int>& r = mGridRect;
    g->DrawImage(IMAGE_GRID, r.mX, r.mY);
    if (mLandscape) {
        // A quarter of the chip lies over the grid, the rest outside. With a 20 pixel chip q is 5,
        // so the left one spans mX - 15 to mX + 5.
        const int cw = WidthOf(IMAGE_FRAME_CHIP_VERT), q = cw / 4;
        g->DrawImage(IMAGE_FRAME_CHIP_VERT, r.mX + q - cw, r.mY, cw, r.mHeight);
        g->DrawImage(IMAGE_FRAME_CHIP_VERT, r.mX + r.mWidth - q, r.mY, cw, r.mHeight);
    } else {
        const int ch = HeightOf(IMAGE_FRAME_CHIP_HORIZ), q = ch / 4;
        g->DrawImage(IMAGE_FRAME_CHIP_HORIZ, r.mX, r.mY + q - ch, r.mWidth, ch);
        g->DrawImage(IMAGE_FRAME_CHIP_HORIZ, r.mX, r.mY + r.mHeight - q, r.mWidth, ch);
    }
}

void Board::DrawGridAdditives(Graphics* g) {
    const TRect<int>& r = mGridRect;
    g->SetDrawMode(DRAW_MODE_ADDITIVE);
    if (mLandscape) {
        // The glow overlaps by fixed pixels, not by a quarter: the left strip reaches 3 pixels
        // into the grid and the right one ends 12 beyond it.
        const int cw = WidthOf(IMAGE_FRAME_CHIP_WARN_VERT);
        g->DrawImage(IMAGE_FRAME_CHIP_WARN_VERT, r.mX + 3 - cw, r.mY, cw, r.mHeight);
        g->DrawImage(IMAGE_FRAME_CHIP_WARN_VERT, r.mX + r.mWidth + 12 - cw, r.mY, cw, r.mHeight);
    } else {
        const int ch = HeightOf(IMAGE_FRAME_CHIP_WARN_HORIZ);
        g->DrawImage(IMAGE_FRAME_CHIP_WARN_HORIZ, r.mX, r.mY - 12, r.mWidth, ch);
        g->DrawImage(IMAGE_FRAME_CHIP_WARN_HORIZ, r.mX, r.mY + r.mHeight - 3, r.mWidth, ch);
    }
    g->SetDrawMode(DRAW_MODE_NORMAL);
}

void Board::DrawBar(Graphics* g, float fill, bool flash) {
    const TRect<int>& r = mBarRect;
    g->SetFastStretch(true);
    if (flash) {
        g->SetColorizeImages(true);
        g->SetColor(Color(255, 128, 128));
        g->SetDrawMode(DRAW_MODE_ADDITIVE);
    }
    if (r.mWidth > r.mHeight) {
        // Taking the cap's width off first makes a fill of 1 end flush with the bar. Width 310,
        // cap 10 and fill 0.5 give n = 150. The fill is not clamped here, so callers keep it
        // within 0 to 1.
        const int n = static_cast<int>((r.mWidth - WidthOf(IMAGE_BAR_HORZ_TOP)) * fill);
        g->DrawImage(IMAGE_BAR_HORZ_SHADOW, r.mX + n, r.mY, r.mWidth - n, HeightOf(IMAGE_BAR_HORZ_SHADOW));
        g->DrawImage(IMAGE_BAR_HORZ, r.mX, r.mY, n, HeightOf(IMAGE_BAR_HORZ));
        g->DrawImage(IMAGE_BAR_HORZ_TOP, r.mX + n, r.mY);
    } else {
        const int n = static_cast<int>((r.mHeight - HeightOf(IMAGE_BAR_VERT_TOP)) * fill);
        // The vertical bar fills upwards and the cap stands on the fill: with mY 100, height 310
        // and n 150, top is 260.
        const int top = r.mY + r.mHeight - n;
        g->SetColor(Color(0, 0, 0, 127));
        g->FillRect(r.mX, r.mY, WidthOf(IMAGE_BAR_VERT), r.mHeight - n);
        g->SetColor(Color(255, 255, 255));
        g->DrawImage(IMAGE_BAR_VERT, r.mX, top, WidthOf(IMAGE_BAR_VERT), n);
        g->DrawImage(IMAGE_BAR_VERT_TOP, r.mX, top - HeightOf(IMAGE_BAR_VERT_TOP));
    }
    g->SetDrawMode(DRAW_MODE_NORMAL);
    g->SetColorizeImages(false);
}

} // namespace Nuzo
