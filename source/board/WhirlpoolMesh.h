#pragma once
// The screen mesh of the level change's whirlpool: 16 x 16 vertices laid
// over the screen, each carrying its place in the backdrop image. Each tick
// twists the inner vertices about the screen centre, the middle ones
// fastest, so the backdrop drains into the centre; the border stays put.

#include "NuzoAppFramework/graphics/TriVertex.h"

#include <vector>

namespace Nuzo {

class WhirlpoolMesh {
public:
    static constexpr int kSize = 16;
    static constexpr int kTriangles = 2 * (kSize - 1) * (kSize - 1);

    struct Vertex {
        float x = 0;
        float y = 0;
        float u = 0;
        float v = 0;
        float angle = 0;  // about the screen centre, radians
        float radius = 0; // from the screen centre, pixels
    };

    // Lays the mesh flat over a screen of that size.
    void Build(int width, int height);
    // One tick: once spinning, every inner vertex is drawn inward and turned
    // by spin times its ring's depth from the border; then every inner vertex
    // is placed at its angle and radius, scaled by zoom about the centre.
    void Twist(bool spinning, float spin, float zoom);
    // The 15 x 15 cells as two textured triangles each, row by row.
    void Triangles(std::vector<TriVertex>& out) const;

    Vertex mVertex[kSize][kSize];
    int mWidth = 0;
    int mHeight = 0;
};

} // namespace Nuzo
