#pragma once
// A sprite's placement kept as separate parts (a first translation, then a
// rotation or a scale, then a second translation) so the drawing context can
// pick the cheapest blit that shows it. The matrix is built only when asked
// for. When a step cannot be kept in parts form the transform switches to a
// full matrix and the parts no longer apply.
//
// Steps act on a point in the order they were called, parts form or not.

#include "NuzoAppFramework/geometry/NuzoMatrix3.h"

namespace Nuzo {

class Transform {
public:
    Transform() { Reset(); }

    // Back to the identity in parts form.
    void Reset();

    void Translate(float tx, float ty);
    // Kept in parts form only for a non-negative scale, or a mirror that
    // makes the x scale exactly -1, on a transform without rotation and
    // translations; anything else switches to a full matrix.
    void Scale(float sx, float sy);
    // Radians; kept in parts form unless a scale or a later translation
    // would have to be turned with it.
    void RotateRad(float angle);

    // The whole transform as a matrix, rebuilt from the parts only when they
    // changed since the last call.
    NuzoMatrix3 const& GetMatrix() const;

    // The cached matrix; the transform itself while mFullMatrix is set.
    mutable NuzoMatrix3 mMatrix;
    // mMatrix must be rebuilt from the parts before use.
    mutable bool mNeedsMatrix;
    // The transform is held in mMatrix alone.
    bool mFullMatrix;
    bool mHasRotation;
    bool mHasScale;
    // Applied before the rotation or scale.
    float mTransX1, mTransY1;
    // Applied after the rotation or scale.
    float mTransX2, mTransY2;
    float mScaleX, mScaleY;
    float mAngle;

private:
    // Moves the parts into mMatrix and sets mFullMatrix.
    void SwitchToFullMatrix();
    bool HasTranslation() const;
};

} // namespace Nuzo
