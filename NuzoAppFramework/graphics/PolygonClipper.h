#pragma once
// Sutherland-Hodgman clipping of a polygon against the clip rectangle, and the
// queueing of what is left as a triangle fan. Only quads that cross the clip
// come here; blits inside it go straight to the batch.

#include <functional>

#include "NuzoAppFramework/geometry/Rect.h"
#include "NuzoAppFramework/graphics/VertexList.h"

namespace Nuzo {

// The point where the edge from previous to current crosses the line
// coordinate(axis) = value, with u, v and colour interpolated.
VERTEX CrossingPoint(int axis, float value, VERTEX const& previous, VERTEX const& current);

// One clip line. A point is outside when Compare(coordinate, value) holds:
// std::less for the left and top lines, std::greater_equal for the right
// and bottom ones (the right and bottom edges are outside).
template <class Compare>
class PointClipper {
public:
    // Handles the polygon edge from previous to current (axis 0 is x, 1 is y).
    void ClipPoint(int axis, float value, VERTEX const& previous, VERTEX const& current, VertexList& out) const {
        const bool previousInside = !Outside(axis, value, previous);
        const bool currentInside = !Outside(axis, value, current);
        if (previousInside != currentInside)
            out.push_back(CrossingPoint(axis, value, previous, current));
        if (currentInside)
            out.push_back(current);
    }

private:
    static bool Outside(int axis, float value, VERTEX const& point) {
        return Compare()(axis == 0 ? point.x : point.y, value);
    }
};

// Clips the polygon to the rectangle (none: the 16-bit safe area) and queues
// the rest as GL_TRIANGLES of a fan. The caller has run SetupDraw.
void DrawPolyClipped(TRect<int> const* clip, VertexList const& polygon);

// The largest area whose corners the 16-bit vertex encoding can hold.
inline constexpr TRect<int> ShortClipRect(-2047, -2047, 4093, 4093);

} // namespace Nuzo
