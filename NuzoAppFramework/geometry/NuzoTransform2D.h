#pragma once
// A matrix that accumulates translations, scales and rotations. Each call
// multiplies on the left, so the steps act on a point in the order they were
// called (first call first).

#include "NuzoAppFramework/geometry/NuzoMatrix3.h"

namespace Nuzo {

class NuzoTransform2D : public NuzoMatrix3 {
public:
    NuzoTransform2D() = default;
    NuzoTransform2D(NuzoMatrix3 const& m) : NuzoMatrix3(m) {}
    NuzoTransform2D& operator=(NuzoMatrix3 const& m) {
        NuzoMatrix3::operator=(m);
        return *this;
    }

    // this = T(tx, ty) × this
    void Translate(float tx, float ty);
    // this = S(sx, sy) × this
    void Scale(float sx, float sy);
    // this = R(a) × this. With y growing downwards a positive angle turns a
    // picture counter-clockwise on the screen: (1, 0) goes to (cos a, -sin a).
    void RotateRad(float angle);

    // The elementary matrices the steps multiply by.
    static NuzoMatrix3 Translation(float tx, float ty);
    static NuzoMatrix3 Scaling(float sx, float sy);
    static NuzoMatrix3 Rotation(float angle);
};

} // namespace Nuzo
