/*
 * Keeps the vertices in polar form about the screen centre and derives their pixel positions from
 * that, while u and v stay as laid out, so the image is dragged along. Build must come first,
 * since Twist works from the angles, radii and size it stores; Triangles copies out the current
 * positions.
 */
#include "source/board/WhirlpoolMesh.h"

#include "source/board/Board.h"

#include <algorithm>
#include <cmath>

namespace Nuzo {

namespace {

constexpr float kTwoPi = 6.28318f;
constexpr int kLast = WhirlpoolMesh::kSize - 1;

int TableIndex(float angle) {
    const int index = static_cast<int>(angle * kTrigTableSize / kTwoPi) % kTrigTableSize;
    // The remainder keeps the sign of a negative angle, so it is shifted back into the table.
    return index < 0 ? index + kTrigTableSize : index;
}

} // namespace

void WhirlpoolMesh::Build(int width, int height) {
    mWidth = width;
    mHeight = height;
    const int halfW = width / 2, halfH = height / 2;
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize; ++j) {
            Vertex& vertex = mVertex[i][j];
            // Multiplying before dividing puts the last vertex on the edge: 15 * 320 / 15 is 320,
            // while 15 whole steps of 21 would stop at 315.
            const int x = j * width / kLast;
            const int y = i * height / kLast;
            vertex.x = static_cast<float>(x);
            vertex.y = static_cast<float>(y);
            vertex.u = width > 0 ? static_cast<float>(x) / static_cast<float>(width) : 0.0f;
            vertex.v = height > 0 ? static_cast<float>(y) / static_cast<float>(height) : 0.0f;
            const double dx = x - halfW, dy = y - halfH;
            vertex.angle = static_cast<float>(std::atan2(dy, dx) + kTwoPi);
            vertex.radius = static_cast<float>(std::sqrt(dx * dx + dy * dy));
        }
    }
}

void WhirlpoolMesh::Twist(bool spinning, float spin, float zoom) {
    const float halfW = static_cast<float>(mWidth / 2), halfH = static_cast<float>(mHeight / 2);
    for (int i = 1; i < kLast; ++i) {
        for (int j = 1; j < kLast; ++j) {
            Vertex& vertex = mVertex[i][j];
            if (spinning) {
                // Runs from 1 beside the border to 7 in the middle, where a spin of 1 takes 2.45
                // pixels off the radius and adds 0.007 radians.
                const float depth = static_cast<float>(std::min({i, kLast - i, j, kLast - j}));
                vertex.radius = std::max(0.0f, vertex.radius - depth * 0.35f * spin);
                vertex.angle += depth * 0.001f * spin;
                while (vertex.angle > kTwoPi)
                    vertex.angle -= kTwoPi;
                while (vertex.angle < 0)
                    vertex.angle += kTwoPi;
            }
            const int index = TableIndex(vertex.angle);
            // Zoom scales only the position, not the stored radius, so it does not build up from
            // tick to tick.
            vertex.x = halfW + COS_TAB[index] * vertex.radius * zoom;
            vertex.y = halfH + SIN_TAB[index] * vertex.radius * zoom;
        }
    }
}

void WhirlpoolMesh::Triangles(std::vector<TriVertex>& out) const {
    out.clear();
    out.reserve(3 * kTriangles);
    auto put = [&out](const Vertex& v) { out.push_back(TriVertex{v.x, v.y, v.u, v.v, 0}); };
    for (int r = 0; r < kLast; ++r) {
        for (int c = 0; c < kLast; ++c) {
            put(mVertex[r][c]);
            put(mVertex[r][c + 1]);
            put(mVertex[r + 1][c + 1]);
            put(mVertex[r][c]);
            put(mVertex[r + 1][c + 1]);
            put(mVertex[r + 1][c]);
        }
    }
}

} // namespace Nuzo
