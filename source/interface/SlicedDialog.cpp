#include "source/interface/SlicedDialog.h"

#include "NuzoAppFramework/geometry/Transform.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"

namespace Nuzo {

namespace {

// How a piece is scaled and mirrored; it is placed by its centre.
struct Piece {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    bool mirrorX = false;
    bool mirrorY = false;
};

// A mirrored piece first moves by -1 along the mirrored axis, so it lands one
// pixel further right (or down) than a plain mirror about its centre would.
void DrawPiece(Graphics* g, Image* image, const Piece& piece, float centreX, float centreY) {
    Transform transform;
    if (piece.mirrorX || piece.mirrorY)
        transform.Translate(piece.mirrorX ? -1.0f : 0.0f, piece.mirrorY ? -1.0f : 0.0f);
    if (piece.scaleX != 1.0f || piece.scaleY != 1.0f || piece.mirrorX || piece.mirrorY)
        transform.Scale(piece.mirrorX ? -piece.scaleX : piece.scaleX, piece.mirrorY ? -piece.scaleY : piece.scaleY);
    transform.Translate(centreX, centreY);
    g->DrawImageTransform(image, transform, 0.0f, 0.0f);
}

float Half(int value) { return static_cast<float>(value) * 0.5f; }

// The scale that stretches a piece of the size over the span plus two pixels.
float Stretch(int span, int size) { return static_cast<float>(span) / static_cast<float>(size) + 2.0f; }

}  // namespace

SlicedDialog::SlicedDialog(Image* left, Image* right, Image* middle) : mSide(left), mRightCap(right), mFill(middle) {}

SlicedDialog::SlicedDialog(Image* corner, Image* top, Image* side, Image* fill)
    : mCorner(corner), mSide(side), mTop(top), mFill(fill) {}

SlicedDialog::~SlicedDialog() = default;

void SlicedDialog::Draw(Graphics* g) {
    if (mCorner == nullptr)
        DrawThreeSliced(g, 0, 0);
    else
        DrawNineSliced(g);
}

void SlicedDialog::DrawThreeSliced(Graphics* g, int x, int y) {
    if (mSide == nullptr || mFill == nullptr)
        return;
    const int capWidth = mSide->GetWidth();
    const int mid = mWidth - capWidth - (mRightCap != nullptr ? mRightCap->GetWidth() : capWidth);
    if (mid < 1)
        return;
    // A middle of width w spans mid + w pixels from the left cap's right edge.
    const float stretch = static_cast<float>(mid) / static_cast<float>(mFill->GetWidth()) + 1.0f;
    const float spanned = stretch * static_cast<float>(mFill->GetWidth());
    DrawPiece(g, mFill, Piece{stretch, 1.0f, false, false}, static_cast<float>(x + capWidth) + spanned * 0.5f,
              static_cast<float>(y) + Half(mFill->GetHeight()));
    g->DrawImage(mSide, x, y);
    if (mRightCap != nullptr)
        g->DrawImage(mRightCap, x + capWidth + mid, y);
    else
        DrawPiece(g, mSide, Piece{1.0f, 1.0f, true, false}, static_cast<float>(x + capWidth + mid) + Half(capWidth),
                  static_cast<float>(y) + Half(mSide->GetHeight()));
}

// The edges reach one edge-thickness under each corner; the corners, drawn
// last, cover the overlap.
void SlicedDialog::DrawNineSliced(Graphics* g) {
    if (mSide == nullptr || mTop == nullptr || mFill == nullptr)
        return;
    const int cw = mCorner->GetWidth();
    const int ch = mCorner->GetHeight();
    const int iw = mWidth - 2 * cw;
    const int ih = mHeight - 2 * ch;
    if (iw < 1 || ih < 1)
        return;
    const int th = mTop->GetHeight();
    const int sw = mSide->GetWidth();
    g->DrawImage(mFill, TRect<int>(cw, ch, iw + 1, ih + 1), TRect<int>(0, 0, mFill->GetWidth(), mFill->GetHeight()));

    const float across = Stretch(iw, mTop->GetWidth());
    const float down = Stretch(ih, mSide->GetHeight());
    DrawPiece(g, mTop, Piece{across, 1.0f, false, false}, static_cast<float>(cw) + Half(iw), Half(th));
    DrawPiece(g, mTop, Piece{across, 1.0f, false, true}, static_cast<float>(cw) + Half(iw),
              static_cast<float>(ch + ih) + Half(th));
    DrawPiece(g, mSide, Piece{1.0f, down, false, false}, Half(sw), static_cast<float>(ch) + Half(ih));
    DrawPiece(g, mSide, Piece{1.0f, down, true, false}, static_cast<float>(cw + iw) + Half(sw),
              static_cast<float>(ch) + Half(ih));

    const float rightCentre = static_cast<float>(mWidth - cw) + Half(cw);
    const float bottomCentre = static_cast<float>(mHeight - ch) + Half(ch);
    g->DrawImage(mCorner, 0, 0);
    DrawPiece(g, mCorner, Piece{1.0f, 1.0f, true, false}, rightCentre, Half(ch));
    DrawPiece(g, mCorner, Piece{1.0f, 1.0f, true, true}, rightCentre, bottomCentre);
    DrawPiece(g, mCorner, Piece{1.0f, 1.0f, false, true}, Half(cw), bottomCentre);
}

}  // namespace Nuzo
