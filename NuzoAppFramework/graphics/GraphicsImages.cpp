// Image drawing of the drawing context: plain, fractional, stretched,
// mirrored, cel, rotated, matrix and transform blits, and the nine-slice box.
// Plain blits are cut to the clip here; everything else hands the clip to the
// image's transformed blit.
#include <algorithm>
#include <cmath>

#include "NuzoAppFramework/geometry/Transform.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"

namespace Nuzo {

namespace {

// The whole picture of an image; empty for a missing image, which then
// draws nothing.
TRect<int> WholeImage(Image const* img) {
    return img != nullptr ? TRect<int>(0, 0, img->mWidth, img->mHeight) : TRect<int>();
}

} // namespace

// Expects a position that is already translated. Positions round down and sizes round up, so with
// a whole-number origin neighbouring images may overlap by a pixel but leave no gap. With scale
// 1.5 and origin 100, x = 110 and w = 5 give left 115 and width 8; a neighbour at x = 115 starts
// at 122, inside the first one.
TRect<int> Graphics::ScaledDest(int x, int y, int w, int h) const {
    const float width = std::ceil(mScaleX * static_cast<float>(w));
    const float height = std::ceil(mScaleY * static_cast<float>(h));
    const float left = mScaleOrigX + std::floor(mScaleX * (static_cast<float>(x) - mScaleOrigX));
    const float top = mScaleOrigY + std::floor((static_cast<float>(y) - mScaleOrigY) * mScaleY);
    return TRect<int>(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                      static_cast<int>(height));
}

// The destination must already be translated, and scaled where that applies. The clip is passed on
// uncut, since cutting a stretched picture here would also mean rescaling its source.
void Graphics::StretchImage(Image* img, TRect<int> const& dest, TRect<int> const& src, bool mirror) {
    if (img == nullptr)
        return;
    // The scope lives until the method returns, so the lock is held and the target stays current
    // for the whole blit.
    DrawScope scope(*this);
    img->StretchBlt(dest, src, mClipRect, ImageColor(), mDrawMode, mFastStretch, mirror);
}

void Graphics::DrawImage(Image* img, int x, int y) { DrawImage(img, x, y, WholeImage(img)); }

void Graphics::DrawImage(Image* img, int x, int y, TRect<int> const& src) {
    if (img == nullptr)
        return;
    const int left = TranslatedX(static_cast<float>(x));
    const int top = TranslatedY(static_cast<float>(y));
    // A scaled size no longer matches the source pixel for pixel, so the cut below would not fit;
    // StretchImage takes over and passes the clip along.
    if (HasContextScale()) {
        StretchImage(img, ScaledDest(left, top, src.mWidth, src.mHeight), src, false);
        return;
    }
    const TRect<int> visible = TRect<int>(left, top, src.mWidth, src.mHeight).Intersection(mClipRect);
    if (visible.mWidth <= 0 || visible.mHeight <= 0)
        return;
    DrawScope scope(*this);
    // The source moves by as much as the clip cut off. An image 32 wide at left 10 with the clip
    // starting at 14 is drawn at 14, from source column 4, 28 wide.
    img->Blt(visible.mX, visible.mY,
             TRect<int>(src.mX + visible.mX - left, src.mY + visible.mY - top, visible.mWidth, visible.mHeight),
             ImageColor(), mDrawMode);
}

void Graphics::DrawImage(Image* img, int x, int y, int w, int h) {
    StretchImage(img, TRect<int>(TranslatedX(static_cast<float>(x)), TranslatedY(static_cast<float>(y)), w, h),
                 WholeImage(img), false);
}

void Graphics::DrawImage(Image* img, TRect<int> const& dest, TRect<int> const& src) {
    TRect<int> translated(TranslatedX(static_cast<float>(dest.mX)), TranslatedY(static_cast<float>(dest.mY)),
                          dest.mWidth, dest.mHeight);
    // Scaling follows translation because ScaledDest measures the distance from the scale origin
    // in target coordinates.
    if (HasContextScale())
        translated = ScaledDest(translated.mX, translated.mY, translated.mWidth, translated.mHeight);
    StretchImage(img, translated, src, false);
}

namespace {

// The visible part of a fractional blit, computed in double precision. The
// whole-image form rounds the visible size; the source-rectangle form cuts it.
struct FractionalCut {
    double left, top;
    TRect<int> source;
};

// Fills cut and returns true only when at least one whole pixel is visible in both directions;
// otherwise cut stays unset and must not be read. With fx = 10.5, a source 20 wide and a clip
// ending at 20, 9.5 pixels are visible: roundSize makes that 10, without it 9.
bool CutToClip(float fx, float fy, TRect<int> const& src, TRect<int> const& clip, bool roundSize,
               FractionalCut& cut) {
    // The explicit double lets max and min take a float beside an int, and keeps fractions that
    // float would lose at large coordinates.
    const double left = std::max<double>(fx, clip.mX);
    const double right = std::min<double>(static_cast<double>(fx) + src.mWidth, clip.mX + clip.mWidth);
    const double top = std::max<double>(fy, clip.mY);
    const double bottom = std::min<double>(static_cast<double>(fy) + src.mHeight, clip.mY + clip.mHeight);
    // Edges that only touch give an extent of zero and pass this test; the whole-pixel test below
    // rejects them.
    if (right - left < 0.0 || bottom - top < 0.0)
        return false;
    const double rounding = roundSize ? 0.5 : 0.0;
    const int width = static_cast<int>(right - left + rounding);
    const int height = static_cast<int>(bottom - top + rounding);
    if (width <= 0 || height <= 0)
        return false;
    cut.left = left;
    cut.top = top;
    // The source start is truncated to a whole pixel: at fx = -2.75 with the clip starting at 0,
    // left is 0 and the source begins at column 2 of src.
    cut.source = TRect<int>(static_cast<int>(left + src.mX - fx), static_cast<int>(top + src.mY - fy), width, height);
    return true;
}

} // namespace

void Graphics::DrawImageF(Image* img, float x, float y) {
    if (img == nullptr)
        return;
    FractionalCut cut;
    if (!CutToClip(x + mTransX, y + mTransY, WholeImage(img), mClipRect, true, cut))
        return;
    // The lock is taken and the target bound only after the cut, so a picture outside the clip
    // costs no GL work.
    DrawScope scope(*this);
    img->BltF(static_cast<float>(cut.left), static_cast<float>(cut.top), cut.source, ImageColor(), mDrawMode);
}

void Graphics::DrawImageF(Image* img, float x, float y, TRect<int> const& src) {
    if (img == nullptr)
        return;
    FractionalCut cut;
    if (!CutToClip(x + mTransX, y + mTransY, src, mClipRect, false, cut))
        return;
    DrawScope scope(*this);
    img->BltF(static_cast<float>(cut.left), static_cast<float>(cut.top), cut.source, ImageColor(), mDrawMode);
}

void Graphics::DrawImageMirror(Image* img, int x, int y, bool mirror) {
    DrawImageMirror(img, x, y, WholeImage(img), mirror);
}

void Graphics::DrawImageMirror(Image* img, int x, int y, TRect<int> const& src, bool mirror) {
    // This test comes before the mirror choice, so a source reaching past the right or bottom of
    // the image draws nothing, mirrored or not.
    if (img == nullptr || src.mX + src.mWidth > img->mWidth || src.mY + src.mHeight > img->mHeight)
        return;
    if (!mirror) {
        DrawImage(img, x, y, src);
        return;
    }
    const int left = TranslatedX(static_cast<float>(x));
    const int top = TranslatedY(static_cast<float>(y));
    // For a source 32 wide at left 10 and a clip starting at 14, 28 columns stay visible and the
    // source starts at 32 - 28 - 4 = 0, which drops its last four columns. If the clip instead
    // cuts four pixels on the right, the source starts at column 4.
    const TRect<int> visible = TRect<int>(left, top, src.mWidth, src.mHeight).Intersection(mClipRect);
    if (visible.mWidth <= 0 || visible.mHeight <= 0)
        return;
    // A cut on the left of the screen removes columns from the right of the
    // source, since the picture is turned around.
    const TRect<int> source(src.mX + src.mWidth - visible.mWidth - (visible.mX - left), src.mY + visible.mY - top,
                            visible.mWidth, visible.mHeight);
    DrawScope scope(*this);
    img->BltMirror(visible.mX, visible.mY, source, ImageColor(), mDrawMode);
}

void Graphics::DrawImageMirror(Image* img, TRect<int> const& dest, TRect<int> const& src, bool mirror) {
    if (!mirror) {
        DrawImage(img, dest, src);
        return;
    }
    StretchImage(img,
                 TRect<int>(TranslatedX(static_cast<float>(dest.mX)), TranslatedY(static_cast<float>(dest.mY)),
                            dest.mWidth, dest.mHeight),
                 src, true);
}

// Cels are numbered along each row, then down: with four columns, cel 7 is column 3 of row 1. A
// negative number gives a negative column or row, which the column and row form rejects.
void Graphics::DrawImageCel(Image* img, int x, int y, int cel) {
    if (img == nullptr)
        return;
    const int columns = Image::GridCount(img->mNumCols);
    DrawImageCel(img, x, y, cel % columns, cel / columns);
}

void Graphics::DrawImageCel(Image* img, int x, int y, int col, int row) {
    // The checks keep the source rectangle inside the grid, so an index out of range draws nothing
    // instead of a neighbouring part of the texture.
    if (img == nullptr || col < 0 || row < 0 || row >= img->mNumRows || col >= img->mNumCols)
        return;
    const int celWidth = img->GetCelWidth();
    const int celHeight = img->GetCelHeight();
    DrawImage(img, x, y, TRect<int>(col * celWidth, row * celHeight, celWidth, celHeight));
}

void Graphics::DrawImageAnim(Image* img, int x, int y, int time) {
    if (img != nullptr)
        DrawImageCel(img, x, y, img->GetAnimCel(time));
}

// Turns the picture about its middle, measured from the corner of the source. The integer division
// keeps the pivot on a whole pixel: a source 15 wide turns about 7. A missing image gives an empty
// source here and is turned away by DrawImageRotatedF.
void Graphics::DrawImageRotated(Image* img, int x, int y, double angle, TRect<int> const* src) {
    const TRect<int> source = src != nullptr ? *src : WholeImage(img);
    DrawImageRotatedF(img, static_cast<float>(x), static_cast<float>(y), angle,
                      static_cast<float>(source.mWidth / 2), static_cast<float>(source.mHeight / 2), src);
}

void Graphics::DrawImageRotatedF(Image* img, float x, float y, double angle, float cx, float cy,
                                 TRect<int> const* src) {
    if (img == nullptr)
        return;
    DrawScope scope(*this);
    // Only the position is translated; cx and cy are offsets within the picture and must stay as
    // they are.
    img->BltRotated(x + mTransX, y + mTransY, src != nullptr ? *src : WholeImage(img), mClipRect, ImageColor(),
                    mDrawMode, angle, cx, cy, false);
}

void Graphics::DrawImageMatrix(Image* img, NuzoMatrix3 const& m, TRect<int> const& src, float x, float y) {
    if (img == nullptr)
        return;
    DrawScope scope(*this);
    img->BltTransformed(&mClipRect, ImageColor(), mDrawMode, src, m, mLinearBlend, x + mTransX, y + mTransY, true);
}

void Graphics::DrawImageTransform(Image* img, Transform const& t, float x, float y) {
    DrawImageTransform(img, t, WholeImage(img), x, y);
}

void Graphics::DrawImageTransform(Image* img, Transform const& t, TRect<int> const& src, float x, float y) {
    // The image's centre sits on the transform's origin; each case is the
    // cheapest blit that shows what the transform does.
    const float hw = static_cast<float>(src.mWidth) * 0.5f;
    const float hh = static_cast<float>(src.mHeight) * 0.5f;
    if (t.mFullMatrix) {
        // The matrix blit gets x and y as they are, whereas the branches below subtract half the
        // source size to find a top-left corner.
        DrawImageMatrix(img, t.GetMatrix(), src, x, y);
    } else if (t.mHasRotation) {
        // The first translation moves the picture before it turns, so it shifts the pivot; the
        // second moves the result. With a source 64 wide, mTransX1 = 10, mTransX2 = 5 and x = 100,
        // cx is 22 and the left edge is 83, which puts the pivot at 105, that is x + mTransX2.
        const float cx = static_cast<float>(static_cast<int>(hw - t.mTransX1));
        const float cy = static_cast<float>(static_cast<int>(hh - t.mTransY1));
        DrawImageRotatedF(img, static_cast<float>(static_cast<int>(x + t.mTransX2 - (hw - t.mTransX1) + 0.5f)),
                          static_cast<float>(static_cast<int>(y + t.mTransY2 - (hh - t.mTransY1) + 0.5f)), t.mAngle,
                          cx, cy, &src);
    } else if (t.mHasScale && t.mScaleX == -1.0f && t.mScaleY == 1.0f) {
        // A pure horizontal flip keeps the picture's size, so it can use the unstretched mirror
        // blit. Adding 0.5 before the cast rounds non-negative positions to the nearest pixel.
        DrawImageMirror(img, static_cast<int>(x + t.mTransX1 + t.mTransX2 - hw + 0.5f),
                        static_cast<int>(y + t.mTransY1 + t.mTransY2 - hh + 0.5f), src, true);
    } else if (t.mHasScale) {
        const float scaleX = std::fabs(t.mScaleX);
        // The destination grows evenly around the centre: a source 40 wide at scale 1.5 with x =
        // 100 and no translation starts at 70 and is 60 wide.
        const TRect<int> dest(static_cast<int>(x + t.mTransX2 - hw * scaleX),
                              static_cast<int>(y + t.mTransY2 - hh * t.mScaleY), static_cast<int>(2.0f * hw * scaleX),
                              static_cast<int>(2.0f * hh * t.mScaleY));
        DrawImageMirror(img, dest, src, t.mScaleX == -1.0f);
    } else {
        // With no rotation or scale between them, the two translations simply add up. A source 33
        // wide at x = 100 starts at 100 - 16.5 + 0.5 = 84.
        DrawImage(img, static_cast<int>(x + t.mTransX1 + t.mTransX2 - hw + 0.5f),
                  static_cast<int>(y + t.mTransY1 + t.mTransY2 - hh + 0.5f), src);
    }
}

void Graphics::DrawImageBox(TRect<int> const& dest, Image* img) { DrawImageBox(WholeImage(img), dest, img); }

// Splits the source into three columns and three rows, draws the corners once at their own size
// and repeats the other parts to fill the destination.
void Graphics::DrawImageBox(TRect<int> const& src, TRect<int> const& dest, Image* img) {
    if (img == nullptr)
        return;
    const int cw = src.mWidth / 3;
    const int ch = src.mHeight / 3;
    // The middle takes what the division by three leaves over: a source 32 wide gives corners of
    // 10 and a middle of 12.
    const int mw = src.mWidth - 2 * cw;
    const int mh = src.mHeight - 2 * ch;
    // Also protects the tile counts below, which divide by mw and mh; an empty source ends here.
    if (mw <= 0 || mh <= 0)
        return;
    const int dx = dest.mX;
    const int dy = dest.mY;
    const int right = dx + dest.mWidth - cw;   // x of the right column
    const int bottom = dy + dest.mHeight - ch; // y of the bottom row
    const int srcRight = src.mX + cw + mw;
    const int srcBottom = src.mY + ch + mh;

    // The corners are not fitted to the destination, so they overlap when it is narrower than 2 *
    // cw or lower than 2 * ch.
    DrawImage(img, dx, dy, TRect<int>(src.mX, src.mY, cw, ch));
    DrawImage(img, right, dy, TRect<int>(srcRight, src.mY, cw, ch));
    DrawImage(img, dx, bottom, TRect<int>(src.mX, srcBottom, cw, ch));
    DrawImage(img, right, bottom, TRect<int>(srcRight, srcBottom, cw, ch));

    // Edges and centre are tiled, never stretched; each band's clip cuts the
    // last tile of a row.
    Graphics horizontalBand(*this);
    // Each band is a copy of this context, so narrowing its clip leaves the caller's clip alone,
    // while the shared translation keeps clip and tiles aligned. On a render target, each copy
    // also flushes the batch when it is destroyed.
    horizontalBand.ClipRect(dx + cw, dy, dest.mWidth - 2 * cw, dest.mHeight);
    Graphics verticalBand(*this);
    verticalBand.ClipRect(dx, dy + ch, dest.mWidth, dest.mHeight - 2 * ch);
    Graphics centreBand(*this);
    centreBand.ClipRect(dx + cw, dy + ch, dest.mWidth - 2 * cw, dest.mHeight - 2 * ch);

    // Rounds up so that the tiles cover the whole band: a destination 100 wide with corners of 10
    // and a middle of 12 needs (80 + 11) / 12 = 7 tiles, the last one cut to 8 pixels. If the
    // corners leave no room, the count is zero or less and the loops do not run.
    const int tilesAcross = (dest.mWidth - 2 * cw + mw - 1) / mw;
    const int tilesDown = (dest.mHeight - 2 * ch + mh - 1) / mh;
    for (int i = 0; i < tilesAcross; ++i) {
        const int x = dx + cw + i * mw;
        // This band spans the full height of the destination, so one clip serves both the top and
        // the bottom edge.
        horizontalBand.DrawImage(img, x, dy, TRect<int>(src.mX + cw, src.mY, mw, ch));
        horizontalBand.DrawImage(img, x, bottom, TRect<int>(src.mX + cw, srcBottom, mw, ch));
    }
    for (int j = 0; j < tilesDown; ++j) {
        const int y = dy + ch + j * mh;
        // The side columns work the same way: the band spans the full width and its clip cuts the
        // last tile at the bottom corners.
        verticalBand.DrawImage(img, dx, y, TRect<int>(src.mX, src.mY + ch, cw, mh));
        verticalBand.DrawImage(img, right, y, TRect<int>(srcRight, src.mY + ch, cw, mh));
    }
    // The centre takes tilesAcross times tilesDown blits, so a small middle in a large box is
    // costly: 7 by 7 tiles are 49 blits.
    for (int i = 0; i < tilesAcross; ++i)
        for (int j = 0; j < tilesDown; ++j)
            centreBand.DrawImage(img, dx + cw + i * mw, dy + ch + j * mh, TRect<int>(src.mX + cw, src.mY + ch, mw, mh));
}

} // namespace Nuzo
