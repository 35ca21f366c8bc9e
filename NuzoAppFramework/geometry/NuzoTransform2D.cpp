/*
 * Builds elementary matrices by changing a few entries of an identity, and multiplies them onto
 * the left of the accumulated one.
 */
#include "NuzoAppFramework/geometry/NuzoTransform2D.h"

#include <cmath>

namespace Nuzo {

NuzoMatrix3 NuzoTransform2D::Translation(float tx, float ty) {
    NuzoMatrix3 m;
    m.m02 = tx;
    m.m12 = ty;
    return m;
}

NuzoMatrix3 NuzoTransform2D::Scaling(float sx, float sy) {
    NuzoMatrix3 m;
    m.m00 = sx;
    m.m11 = sy;
    return m;
}

NuzoMatrix3 NuzoTransform2D::Rotation(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    NuzoMatrix3 m;
    m.m00 = c;
    m.m01 = s;
    m.m10 = -s;
    m.m11 = c;
    return m;
}

// Left multiplication makes the newest step act last: Translate(10, 0) then Scale(2, 2) takes x =
// 1 to 22.
void NuzoTransform2D::Translate(float tx, float ty) { *this = Translation(tx, ty) * *this; }

void NuzoTransform2D::Scale(float sx, float sy) { *this = Scaling(sx, sy) * *this; }

void NuzoTransform2D::RotateRad(float angle) { *this = Rotation(angle) * *this; }

} // namespace Nuzo
