/*
 * Cuts a polygon against the left, top, right and bottom sides of a rectangle in turn and queues
 * what is left in the vertex batch as a fan. The passes swap two shared lists, each reading what
 * the one before wrote, so calls must not overlap. Colours stay unmultiplied until the last step.
 */
#include "NuzoAppFramework/graphics/PolygonClipper.h"

#include <algorithm>

#include "NuzoAppFramework/graphics/ColorPacking.h"
#include "NuzoAppFramework/graphics/GlCalls.h"
#include "NuzoAppFramework/graphics/VertexBatch.h"

namespace Nuzo {

namespace {

// Working lists of the clipper's passes; used only under the graphics lock.
VertexList gClipListA;
VertexList gClipListB;

// A fan of this many triangles fits a batch (8094 vertices).
constexpr int kMaxFanTriangles = kMaxBatchVertices / 3;

float Coordinate(int axis, VERTEX const& point) { return axis == 0 ? point.x : point.y; }

// Works on one byte at a time, so the channel order does not matter. The cast drops the fraction:
// halfway from 0 to 255 gives 127.5, stored as 127.
uint32_t InterpolateColour(float t, uint32_t from, uint32_t to) {
    if (from == to)
        return from;
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((from >> shift) & 0xFF);
        const int b = static_cast<int>((to >> shift) & 0xFF);
        const int channel = static_cast<int>(static_cast<float>(a) + t * static_cast<float>(b - a));
        result |= static_cast<uint32_t>(channel & 0xFF) << shift;
    }
    return result;
}

// One pass: every edge of input (starting with last to first) against one line.
template <class Compare>
void ClipPass(int axis, float value, VertexList const& input, VertexList& output) {
    output.clear();
    const int count = input.size();
    if (count == 0)
        return;
    const PointClipper<Compare> clipper;
    const VERTEX* previous = &input[count - 1];
    for (int i = 0; i < count; ++i) {
        clipper.ClipPoint(axis, value, *previous, input[i], output);
        previous = &input[i];
    }
}

// Premultiplies the colours in place, after clipping, so that new corners were blended from
// unmultiplied colours.
void QueueFan(VertexList& polygon) {
    const int count = polygon.size();
    for (int i = 0; i < count; ++i)
        polygon[i].color = PremultipliedPacked(polygon[i].color);
    // Very large polygons go out in several batches of whole triangles.
    for (int first = 2; first < count; first += kMaxFanTriangles) {
        // Each i is one triangle (0, i - 1, i). With 2698 triangles to a batch, 3000 points go out
        // as i = 2 to 2699 and then 2700 to 2999.
        const int last = std::min(first + kMaxFanTriangles, count);
        BeginPrimitive(3 * (last - first), GL_TRIANGLES);
        for (int i = first; i < last; ++i) {
            for (const VERTEX* point : {&polygon[0], &polygon[i - 1], &polygon[i]})
                AddVertex(point->x, point->y, point->color, point->u, point->v);
        }
    }
}

} // namespace

VERTEX CrossingPoint(int axis, float value, VERTEX const& previous, VERTEX const& current) {
    const float from = Coordinate(axis, previous);
    // ClipPoint calls this for ends on different sides of the line, so the divisor is not zero.
    // From 10 to 30 with the line at 15, t is 0.25.
    const float t = (value - from) / (Coordinate(axis, current) - from);
    VERTEX point;
    point.x = previous.x + t * (current.x - previous.x);
    point.y = previous.y + t * (current.y - previous.y);
    point.u = previous.u + t * (current.u - previous.u);
    point.v = previous.v + t * (current.v - previous.v);
    point.color = InterpolateColour(t, previous.color, current.color);
    return point;
}

void DrawPolyClipped(TRect<int> const* clip, VertexList const& polygon) {
    const TRect<int> area = clip != nullptr ? *clip : ShortClipRect;
    gClipListA.clear();
    gClipListA.reserve(polygon.size());
    for (int i = 0; i < polygon.size(); ++i)
        gClipListA.push_back(polygon[i]);

    const float left = static_cast<float>(area.mX);
    const float top = static_cast<float>(area.mY);
    // One past the last column: x 10 and width 20 give 30, and a point at 30 already counts as
    // outside.
    const float right = static_cast<float>(area.mX + area.mWidth);
    const float bottom = static_cast<float>(area.mY + area.mHeight);

    ClipPass<std::less<float>>(0, left, gClipListA, gClipListB);
    if (gClipListB.size() < 2)
        return;
    ClipPass<std::less<float>>(1, top, gClipListB, gClipListA);
    if (gClipListA.size() < 2)
        return;
    ClipPass<std::greater_equal<float>>(0, right, gClipListA, gClipListB);
    if (gClipListB.size() < 2)
        return;
    ClipPass<std::greater_equal<float>>(1, bottom, gClipListB, gClipListA);
    // A triangle needs three points. The earlier checks just save passes, since fewer than two
    // points can never grow again.
    if (gClipListA.size() < 3)
        return;
    QueueFan(gClipListA);
}

} // namespace Nuzo
