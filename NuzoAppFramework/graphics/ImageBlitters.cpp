// The blitters of Image: each turns a picture (or part of it) into textured
// quads or triangles in the vertex batch. Plain blits inside the clip cost six
// vertices; transformed quads that cross the clip go through the polygon
// clipper.
#include <algorithm>

#include "NuzoAppFramework/geometry/NuzoTransform2D.h"
#include "NuzoAppFramework/graphics/ColorPacking.h"
#include "NuzoAppFramework/graphics/FrameSetup.h"
#include "NuzoAppFramework/graphics/GlCalls.h"
#include "NuzoAppFramework/graphics/GlStateCache.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/graphics/PolygonClipper.h"
#include "NuzoAppFramework/graphics/TransformStack.h"
#include "NuzoAppFramework/graphics/TriVertex.h"
#include "NuzoAppFramework/graphics/VertexBatch.h"

namespace Nuzo {

namespace {

struct Corner {
    float x;
    float y;
};

// Two triangles TL, TR, BL and TR, BL, BR.
void QueueQuad(Corner tl, Corner tr, Corner bl, Corner br, float uL, float uR, float vT, float vB,
               uint32_t colour) {
    // SetupDraw must already have selected the texture and mode. The triangles share the edge from
    // top right to bottom left, and each corner keeps its own pair of texture coordinates, so a
    // rotated or mirrored quad needs no special case.
    BeginPrimitive(6, GL_TRIANGLES);
    AddVertex(tl.x, tl.y, colour, uL, vT);
    AddVertex(tr.x, tr.y, colour, uR, vT);
    AddVertex(bl.x, bl.y, colour, uL, vB);
    AddVertex(tr.x, tr.y, colour, uR, vT);
    AddVertex(bl.x, bl.y, colour, uL, vB);
    AddVertex(br.x, br.y, colour, uR, vB);
}

// The offset (tx, ty) is added after the matrix, so it is neither rotated nor scaled by it.
Corner Transformed(NuzoMatrix3 const& m, float x, float y, float tx, float ty) {
    return Corner{m.m00 * x + m.m01 * y + m.m02 + tx, m.m10 * x + m.m11 * y + m.m12 + ty};
}

// The right and bottom edges count as outside. With a clip from 0 to 100, a quad whose right side
// is exactly at 100 therefore goes through the clipper.
bool InsideClip(TRect<int> const& clip, Corner point) {
    return static_cast<float>(clip.mX) <= point.x && point.x < static_cast<float>(clip.mX + clip.mWidth) &&
           static_cast<float>(clip.mY) <= point.y && point.y < static_cast<float>(clip.mY + clip.mHeight);
}

// Working list of the transformed blit; used only under the graphics lock.
VertexList gTransformedQuad;

// A batch holds this many triangles (8094 vertices).
constexpr int kMaxTrianglesPerBatch = kMaxBatchVertices / 3;

} // namespace

// Neither alpha, clip nor transform stack is looked at here. BltF and BltMirror check alpha and an
// empty stack before they call it.
void Image::FastBlt(float x, float y, TRect<int> const& src, Color const& colour, int drawMode, bool mirror) {
    // Passes the filter recorded for this image rather than choosing one, while the transformed
    // blits state theirs explicitly.
    SetupDraw(this, drawMode, mLinearFilter);
    TexSpan span = SourceSpan(src);
    // Mirroring swaps only the texture edges; the quad keeps its place. A span of 0 to 0.5 is then
    // sampled from 0.5 on the left to 0 on the right.
    if (mirror)
        std::swap(span.left, span.right);
    const float right = x + static_cast<float>(src.mWidth);
    const float bottom = y + static_cast<float>(src.mHeight);
    QueueQuad({x, y}, {right, y}, {x, bottom}, {right, bottom}, span.left, span.right, span.top, span.bottom,
              PremultipliedColor(colour));
}

void Image::Blt(int x, int y, TRect<int> const& src, Color const& colour, int drawMode) {
    BltF(static_cast<float>(x), static_cast<float>(y), src, colour, drawMode);
}

void Image::BltF(float x, float y, TRect<int> const& src, Color const& colour, int drawMode) {
    if (colour.mAlpha == 0)
        return;
    if (gTransformStack.empty()) {
        FastBlt(x, y, src, colour, drawMode, false);
        return;
    }
    // With a transform on the stack the position becomes a matrix, so the stack's top applies to
    // position and picture alike.
    BltTransformed(nullptr, colour, drawMode, src, NuzoTransform2D::Translation(x, y), true, 0.0f, 0.0f, false);
}

void Image::BltMirror(int x, int y, TRect<int> const& src, Color const& colour, int drawMode) {
    if (colour.mAlpha == 0)
        return;
    if (gTransformStack.empty()) {
        FastBlt(static_cast<float>(x), static_cast<float>(y), src, colour, drawMode, true);
        return;
    }
    // The steps take effect in the order written. For a width of 32 and x = 100, the left edge
    // goes 0, -32, 32, 132 and the right edge 32, 0, 0, 100, so the mirrored picture still fills
    // 100 to 132.
    NuzoTransform2D m;
    m.Translate(static_cast<float>(-src.mWidth), 0.0f);
    m.Scale(-1.0f, 1.0f);
    m.Translate(static_cast<float>(x), static_cast<float>(y));
    BltTransformed(nullptr, colour, drawMode, src, m, true, 0.0f, 0.0f, false);
}

void Image::StretchBlt(TRect<int> const& dest, TRect<int> const& src, TRect<int> const& clip, Color const& colour,
                       int drawMode, bool fastStretch, bool mirror) {
    // An empty source has no scale to stretch by.
    if (colour.mAlpha == 0 || src.mWidth <= 0 || src.mHeight <= 0)
        return;
    // A 32 by 32 source in a 64 by 16 destination gives scales of 2 and 0.5.
    float scaleX = static_cast<float>(dest.mWidth) / static_cast<float>(src.mWidth);
    const float scaleY = static_cast<float>(dest.mHeight) / static_cast<float>(src.mHeight);
    NuzoTransform2D m;
    if (mirror) {
        // The shift comes before the scale, so it is in source pixels. With a scale of -2 and a
        // width of 32, the left edge goes to -32 and then 64, and the right edge to 0, which keeps
        // the picture within the destination.
        m.Translate(static_cast<float>(-src.mWidth), 0.0f);
        scaleX = -scaleX;
    }
    m.Scale(scaleX, scaleY);
    m.Translate(static_cast<float>(dest.mX), static_cast<float>(dest.mY));
    BltTransformed(&clip, colour, drawMode, src, m, !fastStretch, 0.0f, 0.0f, false);
}

void Image::BltRotated(float x, float y, TRect<int> const& src, TRect<int> const& clip, Color const& colour,
                       int drawMode, double angle, float cx, float cy, bool /*unused*/) {
    if (colour.mAlpha == 0)
        return;
    NuzoTransform2D m;
    // The pivot (cx, cy) is measured from the source rectangle's top left. It is moved to the
    // origin, the picture is turned, and the pivot lands on (x + cx, y + cy), so an angle of 0
    // gives a plain blit at (x, y).
    m.Translate(-cx, -cy);
    m.RotateRad(static_cast<float>(angle));
    m.Translate(x + cx, y + cy);
    BltTransformed(&clip, colour, drawMode, src, m, true, 0.0f, 0.0f, false);
}

void Image::BltTransformed(TRect<int> const* clip, Color const& colour, int drawMode, TRect<int> const& src,
                           NuzoMatrix3 const& m, bool linear, float tx, float ty, bool centred) {
    if (colour.mAlpha == 0)
        return;
    if (gTransformStack.empty()) {
        TexBltTransformed(m, src, colour, drawMode, linear, clip, tx, ty, centred);
        return;
    }
    // Only the top entry is used, multiplied on the left so that it acts after the picture's own
    // matrix.
    NuzoMatrix3 const& top = gTransformStack.back();
    // Without an offset the product is enough. Centring can be passed on, because it shifts the
    // source corners before any matrix acts.
    if (tx == 0.0f && ty == 0.0f) {
        TexBltTransformed(top * m, src, colour, drawMode, linear, clip, 0.0f, 0.0f, centred);
        return;
    }
    // TexBltTransformed would add the offset after the stack's transform, leaving it unscaled and
    // unrotated. It is built into the matrix instead, in the order centring, m, offset, stack top.
    NuzoTransform2D t;
    if (centred)
        t.Translate(static_cast<float>(src.mWidth) * -0.5f, static_cast<float>(src.mHeight) * -0.5f);
    t = m * t;
    t.Translate(tx, ty);
    // Centring and offset are already in t, so both are switched off here; passing them again
    // would apply them twice.
    TexBltTransformed(top * t, src, colour, drawMode, linear, clip, 0.0f, 0.0f, false);
}

void Image::TexBltTransformed(NuzoMatrix3 const& m, TRect<int> const& src, Color const& colour, int drawMode,
                              bool linear, TRect<int> const* clip, float tx, float ty, bool centred) {
    // A centred 64 by 32 source spans -32 to 32 and -16 to 16, which makes the matrix turn and
    // scale it about its middle.
    const float x0 = centred ? static_cast<float>(src.mWidth) / -2.0f : 0.0f;
    const float y0 = centred ? static_cast<float>(src.mHeight) / -2.0f : 0.0f;
    const float x1 = x0 + static_cast<float>(src.mWidth);
    const float y1 = y0 + static_cast<float>(src.mHeight);
    const Corner tl = Transformed(m, x0, y0, tx, ty);
    const Corner tr = Transformed(m, x1, y0, tx, ty);
    const Corner bl = Transformed(m, x0, y1, tx, ty);
    const Corner br = Transformed(m, x1, y1, tx, ty);

    // From here on clip is never null, which the inside tests below rely on as they dereference
    // it.
    if (clip == nullptr || IsFullScreenClip(clip))
        clip = &ShortClipRect;
    const TexSpan span = SourceSpan(src);

    SetupDraw(this, drawMode, linear);
    // Testing the corners is enough: the transformed quad is convex, so when all four are inside,
    // every point between them is too.
    if (InsideClip(*clip, tl) && InsideClip(*clip, tr) && InsideClip(*clip, bl) && InsideClip(*clip, br)) {
        QueueQuad(tl, tr, bl, br, span.left, span.right, span.top, span.bottom, PremultipliedColor(colour));
        return;
    }
    // The clipper's vertices carry the straight packed colour; only the direct path above
    // premultiplies it here.
    const uint32_t packed = static_cast<uint32_t>(colour.ToInt());
    // The list is shared between calls, so the previous quad has to be removed first.
    gTransformedQuad.clear();
    gTransformedQuad.push_back(VERTEX{tl.x, tl.y, packed, span.left, span.top});
    gTransformedQuad.push_back(VERTEX{tr.x, tr.y, packed, span.right, span.top});
    // Bottom right comes before bottom left, because a polygon must follow its outline. The order
    // used by QueueQuad would make the sides cross.
    gTransformedQuad.push_back(VERTEX{br.x, br.y, packed, span.right, span.bottom});
    gTransformedQuad.push_back(VERTEX{bl.x, bl.y, packed, span.left, span.bottom});
    DrawPolyClipped(clip, gTransformedQuad);
}

void Image::BltTrianglesTex(TriVertex const (*tris)[3], int count, TRect<int> const& /*clip*/, Color const& colour,
                            int drawMode, float tx, float ty, bool linear) {
    SetupDraw(this, drawMode, linear);
    const uint32_t drawColour = PremultipliedColor(colour);
    // Texture coordinates are fractions of the whole texture picture, so a sub-image divides by
    // the root size, not its own.
    const float rootWidth = static_cast<float>(mRootWidth);
    const float rootHeight = static_cast<float>(mRootHeight);
    // Callers send at most one batch of triangles a call; larger counts are
    // split here rather than overrun the batch.
    for (int first = 0; first < count; first += kMaxTrianglesPerBatch) {
        const int last = std::min(first + kMaxTrianglesPerBatch, count);
        // Each batch announces its own vertex count. For 5000 triangles the first holds 2698 and
        // the second 2302, which is 6906 vertices.
        BeginPrimitive(3 * (last - first), GL_TRIANGLES);
        for (int t = first; t < last; ++t) {
            for (TriVertex const& vertex : tris[t]) {
                const uint32_t vertexColour = vertex.color != 0 ? PremultipliedPacked(vertex.color) : drawColour;
                // The fractional position is first cut to a whole pixel of the image.
                const float pixelU = static_cast<float>(mOffsetX + static_cast<int>(vertex.u * static_cast<float>(mWidth)));
                // With v = 0.5, a height of 33 and an offset of 100, 16.5 is cut to 16 and the row
                // is 116. In a root picture 256 high that is 0.453 before scaling by mMaxV.
                const float pixelV = static_cast<float>(mOffsetY + static_cast<int>(vertex.v * static_cast<float>(mHeight)));
                // Only the offset is added to the position; the transform stack is not consulted
                // for these triangles.
                AddVertex(vertex.x + tx, vertex.y + ty, vertexColour, pixelU / rootWidth * mMaxU,
                          pixelV / rootHeight * mMaxV);
            }
        }
    }
}

} // namespace Nuzo
