/*
 * Accumulates placement steps as plain numbers for as long as they fit one fixed order, and as a
 * matrix product after that. Each step either updates its part and marks the cached matrix stale,
 * or switches to the full matrix and multiplies on the left. Only Reset leads back to parts form.
 */
#include "NuzoAppFramework/geometry/Transform.h"

#include "NuzoAppFramework/geometry/NuzoTransform2D.h"

namespace Nuzo {

void Transform::Reset() {
    mMatrix.LoadIdentity();
    mNeedsMatrix = true;
    mFullMatrix = false;
    mHasRotation = false;
    mHasScale = false;
    mTransX1 = mTransY1 = 0.0f;
    mTransX2 = mTransY2 = 0.0f;
    mScaleX = mScaleY = 1.0f;
    mAngle = 0.0f;
}

bool Transform::HasTranslation() const {
    return mTransX1 != 0.0f || mTransY1 != 0.0f || mTransX2 != 0.0f || mTransY2 != 0.0f;
}

void Transform::Translate(float tx, float ty) {
    if (mFullMatrix) {
        mMatrix = NuzoTransform2D::Translation(tx, ty) * mMatrix;
        return;
    }
    mNeedsMatrix = true;
    // Once a rotation or scale exists, a translation must act after it, so it goes to the second
    // pair.
    if (mHasRotation || mHasScale) {
        mTransX2 += tx;
        mTransY2 += ty;
    } else {
        mTransX1 += tx;
        mTransY1 += ty;
    }
}

void Transform::Scale(float sx, float sy) {
    if (!mFullMatrix) {
        // A scale after any translation would have to scale that translation
        // too, which the parts cannot express.
        const bool mirrorOrGrow = sx >= 0.0f || sx * mScaleX == -1.0f;
        // On a fresh transform sx = -1 passes as a mirror, while sx = -2 does not. A second mirror
        // gives a product of 1 and switches to the full matrix, as does a negative sy.
        if (!mHasRotation && !HasTranslation() && sy >= 0.0f && mirrorOrGrow) {
            mScaleX *= sx;
            mScaleY *= sy;
            mHasScale = true;
            mNeedsMatrix = true;
            return;
        }
        SwitchToFullMatrix();
    }
    mMatrix = NuzoTransform2D::Scaling(sx, sy) * mMatrix;
}

void Transform::RotateRad(float angle) {
    if (!mFullMatrix) {
        // A rotation after the second translation would have to turn it too.
        if (!mHasScale && mTransX2 == 0.0f && mTransY2 == 0.0f) {
            // Successive turns about the same origin simply add up, and the first translation
            // still acts before them.
            mAngle += angle;
            mHasRotation = true;
            mNeedsMatrix = true;
            return;
        }
        SwitchToFullMatrix();
    }
    mMatrix = NuzoTransform2D::Rotation(angle) * mMatrix;
}

void Transform::SwitchToFullMatrix() {
    // The matrix must be built before the flag is set, because GetMatrix returns the cached one
    // untouched once mFullMatrix is true.
    GetMatrix();
    mFullMatrix = true;
}

NuzoMatrix3 const& Transform::GetMatrix() const {
    if (mFullMatrix || !mNeedsMatrix)
        return mMatrix;
    mNeedsMatrix = false;
    mMatrix = NuzoTransform2D::Translation(mTransX1, mTransY1);
    if (mHasScale) {
        // Scale is only ever added with no first translation and no rotation.
        mMatrix.m00 = mScaleX;
        mMatrix.m11 = mScaleY;
    } else if (mHasRotation) {
        mMatrix = NuzoTransform2D::Rotation(mAngle) * mMatrix;
    }
    if (mTransX2 != 0.0f || mTransY2 != 0.0f)
        mMatrix = NuzoTransform2D::Translation(mTransX2, mTransY2) * mMatrix;
    return mMatrix;
}

} // namespace Nuzo
