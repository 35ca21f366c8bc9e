/*
 * Clips polygons to a rectangle and checks what reaches the vertex batch. Most cases fill a vertex
 * list, pass it to DrawPolyClipped and read the batch while it is still queued; the large one
 * flushes and counts the recorded draws instead. CrossingPoint, which makes the new vertex where
 * an edge meets the clip border, is also checked directly. A result with n corners is queued as a
 * fan of n - 2 triangles, so 3 x (n - 2) vertices.
 */
#include "NuzoAppFramework/graphics/PolygonClipper.h"

#include <cmath>
#include <initializer_list>

#include "tests/NuzoAppFramework/graphics/RecordingRendererFixture.h"

namespace Nuzo {
namespace {

class PolygonClipperTest : public RecordingRendererFixture {
protected:
    static void Fill(VertexList& list, std::initializer_list<VERTEX> vertices) {
        list.clear();
        for (VERTEX const& vertex : vertices)
            list.push_back(vertex);
    }

    // The queued vertices' positions in whole units.
    static std::vector<std::pair<int, int>> QueuedPositions() {
        std::vector<std::pair<int, int>> positions;
        // Positions are stored in sixteenths; the integer division drops any fraction.
        for (int i = 0; i < VertexCount; ++i)
            positions.emplace_back(Vertices[i].x / 16, Vertices[i].y / 16);
        return positions;
    }

    const TRect<int> mClip{0, 0, 10, 10};
    VertexList mPolygon;
};

TEST_F(PolygonClipperTest, PolygonWhollyOutsideQueuesNothing) {
    Fill(mPolygon, {{20, 0, 0xFFFFFFFF, 0, 0}, {30, 0, 0xFFFFFFFF, 0, 0}, {25, 5, 0xFFFFFFFF, 0, 0}});
    DrawPolyClipped(&mClip, mPolygon);
    EXPECT_EQ(VertexCount, 0);
}

TEST_F(PolygonClipperTest, TriangleCutByOneEdgeBecomesAQuad) {
    // The border x = 10 cuts two sides, at (10, 2) and at (10, 4), and replaces the corner (14, 2)
    // by these two points.
    Fill(mPolygon, {{2, 2, 0xFFFFFFFF, 0, 0}, {14, 2, 0xFFFFFFFF, 0, 0}, {2, 8, 0xFFFFFFFF, 0, 0}});
    DrawPolyClipped(&mClip, mPolygon);
    EXPECT_EQ(VertexCount, 6) << "a fan of four vertices is two triangles";
    EXPECT_EQ(CurrentPrimitive, GL_TRIANGLES);
}

TEST_F(PolygonClipperTest, QuadTouchingTheRightAndBottomEdgesComesOutUnchanged) {
    // The right and bottom edges are outside, so the quad is clipped, and
    // the crossing points fall on its own corners.
    Fill(mPolygon, {{0, 0, 0xFFFFFFFF, 0, 0}, {10, 0, 0xFFFFFFFF, 1, 0}, {10, 10, 0xFFFFFFFF, 1, 1},
                    {0, 10, 0xFFFFFFFF, 0, 1}});
    DrawPolyClipped(&mClip, mPolygon);
    ASSERT_EQ(VertexCount, 6);
    for (auto [x, y] : QueuedPositions()) {
        EXPECT_TRUE(x == 0 || x == 10) << x;
        EXPECT_TRUE(y == 0 || y == 10) << y;
    }
}

TEST_F(PolygonClipperTest, CrossingPointInterpolatesEveryChannel) {
    const VERTEX from{0, 0, 0xFF000000, 0.0f, 0.0f};
    const VERTEX to{10, 20, 0x0000FF64, 1.0f, 2.0f};
    // Axis 0 is x, so x = 5 lies halfway along the edge. Blue goes from 0 to 100 and gives 50,
    // which is 0x32; green goes from 0 to 255 and is cut to 127.
    const VERTEX crossing = CrossingPoint(0, 5.0f, from, to);
    EXPECT_FLOAT_EQ(crossing.x, 5.0f);
    EXPECT_FLOAT_EQ(crossing.y, 10.0f);
    EXPECT_FLOAT_EQ(crossing.u, 0.5f);
    EXPECT_FLOAT_EQ(crossing.v, 1.0f);
    EXPECT_EQ(crossing.color, 0x7F007F32u) << "alpha 255 to 0 halves to 127 (truncated)";

    // Axis 1 is y. Equal colours at both ends must survive the interpolation without losing a
    // step.
    const VERTEX same = CrossingPoint(1, 5.0f, VERTEX{0, 0, 0x12345678, 0, 0}, VERTEX{0, 10, 0x12345678, 0, 0});
    EXPECT_EQ(same.color, 0x12345678u);
}

TEST_F(PolygonClipperTest, LargePolygonGrowsItsListAndSplitsItsFan) {
    // 3000 corners on a circle: more than the lists hold inline, and more
    // triangles than one batch takes.
    const int corners = 3000;
    const TRect<int> wide(0, 0, 1000, 1000);
    mPolygon.clear();
    for (int i = 0; i < corners; ++i) {
        const double angle = 2.0 * M_PI * i / corners;
        // The circle spans 100 to 900 on both axes, well inside the clip rectangle, so no corner
        // is lost.
        mPolygon.push_back(VERTEX{float(500 + 400 * std::cos(angle)), float(500 + 400 * std::sin(angle)),
                                  0xFFFFFFFF, 0, 0});
    }
    ASSERT_EQ(mPolygon.size(), corners);
    DrawPolyClipped(&wide, mPolygon);
    // The last part of the fan is still queued until this flush and would be missing from the
    // draws.
    FlushGraphics();
    const auto draws = mGl.CallsNamed("glDrawArrays");
    ASSERT_EQ(draws.size(), 2u);
    // 2998 triangles make 8994 vertices; the sum shows that none is dropped or doubled at the
    // split.
    EXPECT_EQ(draws[0].args[2] + draws[1].args[2], 3.0 * (corners - 2));
    EXPECT_LE(draws[0].args[2], double(kMaxBatchVertices));
}

} // namespace
} // namespace Nuzo
