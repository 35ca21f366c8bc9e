// Untextured shapes of the drawing context (rectangles, lines, polygons,
// triangles) and textured triangles.
#include <algorithm>

#include "NuzoAppFramework/graphics/ColorPacking.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/GlCalls.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/graphics/PolygonClipper.h"

namespace Nuzo {

namespace {

// At most this many triangles go to the image in one call (8094 vertices).
constexpr int kTrianglesPerCall = 2698;

// Cohen-Sutherland out-code of a point from its truncated coordinates; the
// right and bottom edges count as inside.
enum OutCode { kLeft = 1, kRight = 2, kBelow = 4, kAbove = 8 };

// Casting cuts toward zero, so with a clip starting at 0 an x of -0.5 becomes 0 and counts as
// inside. With a width of 100, an x of 100.9 is inside too, and 101 is the first to get kRight.
int OutCodeOf(float x, float y, TRect<int> const& clip) {
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    int code = 0;
    if (ix < clip.mX)
        code |= kLeft;
    else if (ix > clip.mX + clip.mWidth)
        code |= kRight;
    if (iy < clip.mY)
        code |= kAbove;
    else if (iy > clip.mY + clip.mHeight)
        code |= kBelow;
    return code;
}

// Moves the end point (x, y) of the line from (ox, oy) onto the clip edge its
// code names, bottom first, then top, right, left.
void MoveOntoEdge(int code, float& x, float& y, float ox, float oy, TRect<int> const& clip) {
    const float left = static_cast<float>(clip.mX);
    const float top = static_cast<float>(clip.mY);
    const float right = static_cast<float>(clip.mX + clip.mWidth);
    const float bottom = static_cast<float>(clip.mY + clip.mHeight);
    // One edge is handled per call, even when the code names two; ClipLine works out the code
    // again and comes back for the other. The divisor cannot be zero, because ClipLine has already
    // rejected lines whose two ends share an outside bit.
    if (code & kBelow) {
        // The crossing needs the old y, so x is computed before y is overwritten. From (0, 0) to
        // (50, 200) with the bottom at 100, x becomes 0 + 50 * 100 / 200 = 25.
        x = ox + (x - ox) * (bottom - oy) / (y - oy);
        y = bottom;
    } else if (code & kAbove) {
        x = ox + (x - ox) * (top - oy) / (y - oy);
        y = top;
    } else if (code & kRight) {
        y = oy + (y - oy) * (right - ox) / (x - ox);
        x = right;
    } else {
        y = oy + (y - oy) * (left - ox) / (x - ox);
        x = left;
    }
}

// Clips the line to the rectangle; false when nothing of it is inside.
bool ClipLine(float& x1, float& y1, float& x2, float& y2, TRect<int> const& clip) {
    int code1 = OutCodeOf(x1, y1, clip);
    int code2 = OutCodeOf(x2, y2, clip);
    // Each step puts one point on an edge; a handful always suffices.
    for (int step = 0; step < 8 && (code1 | code2) != 0; ++step) {
        // Both ends lie beyond the same edge, so no part can be inside. This also catches lines
        // that pass a corner: with a clip of 100 by 100 at 0, (-60, 40) to (40, -60) first moves
        // its left end to (0, -20), and then both ends are above.
        if (code1 & code2)
            return false;
        if (code1 != 0) {
            MoveOntoEdge(code1, x1, y1, x2, y2, clip);
            code1 = OutCodeOf(x1, y1, clip);
        } else {
            MoveOntoEdge(code2, x2, y2, x1, y1, clip);
            code2 = OutCodeOf(x2, y2, clip);
        }
    }
    // The end points are changed in place, also when the result is false, so a caller must not use
    // them after a rejection.
    return (code1 | code2) == 0;
}

} // namespace

void Graphics::FillRect(int x, int y, int w, int h) {
    if (mColor.mAlpha == 0 || w < 1 || h < 1)
        return;
    // Only the position is translated; the size stays in whole pixels. The intersection leaves the
    // part of the rectangle within the clip, so the vertices need no polygon clipping.
    const TRect<int> r = TRect<int>(TranslatedX(static_cast<float>(x)), TranslatedY(static_cast<float>(y)), w, h)
                             .Intersection(mClipRect);
    DrawScope scope(*this);
    SetupDraw(nullptr, mDrawMode, !mFastStretch);
    // The count announced here must match the AddVertex calls that follow, one for each entry of
    // the corner table.
    BeginPrimitive(6, GL_TRIANGLES);
    const float left = static_cast<float>(r.mX);
    const float top = static_cast<float>(r.mY);
    const float right = static_cast<float>(r.mX + r.mWidth);
    const float bottom = static_cast<float>(r.mY + r.mHeight);
    const uint32_t colour = PremultipliedColor(mColor);
    // The clip applies before the transform stack, in untransformed units.
    const float corners[6][2] = {{left, top}, {right, top}, {left, bottom}, {right, top}, {left, bottom}, {right, bottom}};
    for (auto const& corner : corners) {
        float px = corner[0];
        float py = corner[1];
        ApplyTransformStack(px, py);
        AddVertex(px, py, colour, 0.0f, 0.0f);
    }
}

void Graphics::FillRect(TRect<int> const& r) { FillRect(r.mX, r.mY, r.mWidth, r.mHeight); }

void Graphics::DrawRect(int x, int y, int w, int h) {
    if (mColor.mAlpha == 0)
        return;
    // The outline covers w + 1 by h + 1 pixels: with w = 10 and h = 5 the horizontal edges are 11
    // pixels wide and lie 5 rows apart.
    FillRect(x, y, w + 1, 1);
    FillRect(x, y + h, w + 1, 1);
    // The sides start one row down and are h - 1 tall, so the corners are not painted twice, which
    // would show with a translucent colour. With h = 1 they have no height and FillRect drops
    // them.
    FillRect(x, y + 1, 1, h - 1);
    FillRect(x + w, y + 1, 1, h - 1);
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
    float ax = static_cast<float>(x1) + mTransX;
    float ay = static_cast<float>(y1) + mTransY;
    float bx = static_cast<float>(x2) + mTransX;
    float by = static_cast<float>(y2) + mTransY;
    // ClipLine moves the ends onto the clip edges, so the vertices below use the shortened line.
    // They are queued without passing through the transform stack.
    if (!ClipLine(ax, ay, bx, by, mClipRect))
        return;
    DrawScope scope(*this);
    SetupDraw(nullptr, mDrawMode, !mFastStretch);
    BeginPrimitive(2, GL_LINES);
    const uint32_t colour = PremultipliedColor(mColor);
    AddVertex(ax, ay, colour, 0.0f, 0.0f);
    AddVertex(bx, by, colour, 0.0f, 0.0f);
}

void Graphics::PolyFill(TPoint<int> const* points, int count) {
    if (points == nullptr || count < 3 || mColor.mAlpha == 0)
        return;
    // The polygon carries the straight packed colour, unlike the premultiplied one given to
    // AddVertex in the other shapes.
    const uint32_t packed = static_cast<uint32_t>(mColor.ToInt());
    VertexList polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i) {
        float x = static_cast<float>(points[i].mX) + mTransX;
        float y = static_cast<float>(points[i].mY) + mTransY;
        // Points are transformed before clipping, so here the clip acts on final positions,
        // whereas FillRect clips first and transforms afterwards.
        ApplyTransformStack(x, y);
        polygon.push_back(VERTEX{x, y, packed, 0.0f, 0.0f});
    }
    DrawScope scope(*this);
    SetupDraw(nullptr, mDrawMode, !mFastStretch);
    DrawPolyClipped(&mClipRect, polygon);
}

// Vertices are queued exactly as given: the context's translation, clip and transform stack are
// not applied, so the caller supplies final target coordinates.
void Graphics::DrawTriangle(TriVertex const& a, TriVertex const& b, TriVertex const& c, Color const& colour,
                            int drawMode) {
    DrawScope scope(*this);
    SetupDraw(nullptr, drawMode, !mFastStretch);
    BeginPrimitive(3, GL_TRIANGLES);
    const uint32_t drawColour = PremultipliedColor(colour);
    for (TriVertex const* vertex : {&a, &b, &c}) {
        // A packed vertex colour of 0 means "use the triangle's colour", so a vertex cannot ask
        // for transparent black by itself.
        const uint32_t vertexColour = vertex->color != 0 ? PremultipliedPacked(vertex->color) : drawColour;
        AddVertex(vertex->x, vertex->y, vertexColour, 0.0f, 0.0f);
    }
}

void Graphics::DrawTrianglesTex(TriVertex const (*tris)[3], int count, Color const& colour, int drawMode,
                                Image* img, float tx, float ty, bool linear) {
    if (img == nullptr || tris == nullptr)
        return;
    // One scope spans all the chunks, so it is not left and entered again between calls to the
    // image.
    DrawScope scope(*this);
    for (int first = 0; first < count; first += kTrianglesPerCall) {
        // The last chunk takes the remainder: 6000 triangles go out as 2698, 2698 and 604. A count
        // of zero or less never enters the loop.
        const int chunk = std::min(kTrianglesPerCall, count - first);
        img->BltTrianglesTex(tris + first, chunk, mClipRect, colour, drawMode, tx, ty, linear);
    }
}

void Graphics::DrawTriangleTex(TriVertex const& a, TriVertex const& b, TriVertex const& c, Color const& colour,
                               int drawMode, Image* img, bool linear) {
    // The vertices are copied into a one-element array to fit the batch form, which receives the
    // context's translation as its offset.
    const TriVertex triangle[1][3] = {{a, b, c}};
    DrawTrianglesTex(triangle, 1, colour, drawMode, img, mTransX, mTransY, linear);
}

void Graphics::DrawTriangleTex(Image* img, TriVertex const& a, TriVertex const& b, TriVertex const& c) {
    const TriVertex triangle[1][3] = {{a, b, c}};
    // Colour, draw mode and filter come from the context here, where the other overload takes them
    // from the caller.
    DrawTrianglesTex(triangle, 1, ImageColor(), mDrawMode, img, mTransX, mTransY, mLinearBlend);
}

} // namespace Nuzo
