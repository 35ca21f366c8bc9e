/*
 * Builds one transform from turn, scale and position and draws an image, or a part of it, through
 * that transform.
 */
#include "source/turbo/TurboDrawHelpers.h"

#include "NuzoAppFramework/geometry/Transform.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"

namespace Nuzo {

void DrawImageTransformed(Graphics* g, Image* image, float rotate, float scaleX, float scaleY, float x, float y,
                          const TRect<int>* src) {
    if (image == nullptr)
        return;
    Transform t;
    t.RotateRad(rotate);
    t.Scale(scaleX, scaleY);
    // Moving comes last, so x and y are neither turned nor scaled.
    t.Translate(x, y);
    if (src != nullptr)
        g->DrawImageTransform(image, t, *src, 0, 0);
    else
        g->DrawImageTransform(image, t, 0, 0);
}

} // namespace Nuzo
