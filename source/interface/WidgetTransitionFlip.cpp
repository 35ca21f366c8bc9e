// WidgetTransition: the flip. The cached image turns about the vertical axis
// through its centre, seen in perspective from a viewer 800 pixels away: the
// near edge grows and the far edge shrinks. Past 90 degrees the new image,
// mirrored back so that it ends upright, takes the old one's place. The
// picture is a 16 by 16 grid of textured triangle pairs.

#include <cmath>

#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/MemoryImage.h"
#include "source/interface/WidgetTransition.h"

namespace Nuzo {

namespace {

constexpr int kGrid = 16;
constexpr float kViewerDistance = 800.0f;
constexpr double kPi = 3.141592653589793;

}  // namespace

void WidgetTransition::DrawFlip(Graphics* g, float angle) {
    if (mFromImage == nullptr || mToImage == nullptr)
        return;
    const float theta = static_cast<float>(static_cast<double>(angle) * kPi / 180.0);
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    const bool pastHalf = ((static_cast<int>(angle) + 90) / 180) % 2 == 1;
    MemoryImage* face = (pastHalf ? mToImage : mFromImage).get();
    const float imageWidth = static_cast<float>(face->GetWidth());
    const float imageHeight = static_cast<float>(face->GetHeight());
    const int halfWidth = mWidth / 2;
    const int halfHeight = mHeight / 2;

    const auto vertex = [&](int x, int y) {
        const float a = static_cast<float>(x - halfWidth);
        const float depth = kViewerDistance - a * s;
        TriVertex v;
        v.x = a * c * kViewerDistance / depth;
        v.y = static_cast<float>(y - halfHeight) * kViewerDistance / depth;
        const float u = static_cast<float>(x) / imageWidth;
        v.u = pastHalf ? 1.0f - u : u;
        v.v = static_cast<float>(y) / imageHeight;
        return v;
    };

    g->Translate(halfWidth, halfHeight);
    for (int row = 0; row < kGrid; ++row) {
        const int top = row * mHeight / kGrid;
        const int bottom = (row + 1) * mHeight / kGrid;
        for (int col = 0; col < kGrid; ++col) {
            const int left = col * mWidth / kGrid;
            const int right = (col + 1) * mWidth / kGrid;
            const TriVertex topLeft = vertex(left, top);
            const TriVertex topRight = vertex(right, top);
            const TriVertex bottomLeft = vertex(left, bottom);
            const TriVertex bottomRight = vertex(right, bottom);
            g->DrawTriangleTex(face, topLeft, topRight, bottomLeft);
            g->DrawTriangleTex(face, topRight, bottomRight, bottomLeft);
        }
    }
    g->Translate(-halfWidth, -halfHeight);
}

}  // namespace Nuzo
