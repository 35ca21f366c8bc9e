#pragma once
// A 3x3 float matrix stored row by row, and the 3-vector it multiplies. A
// 2D point (x, y) is used as the column vector (x, y, 1); the renderer takes
// the first two results and never divides by the third.

namespace Nuzo {

struct NuzoVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

class NuzoMatrix3 {
public:
    // The identity, so a matrix is never read uninitialised.
    NuzoMatrix3() { LoadIdentity(); }

    void LoadIdentity();

    // this × b. Each entry sums its three products onto 0 in column order,
    // so results are the same bit for bit on every machine.
    NuzoMatrix3 operator*(NuzoMatrix3 const& b) const;
    // this × v.
    NuzoVector3 operator*(NuzoVector3 const& v) const;

    // Row i, column j, both 0 to 2.
    float& At(int i, int j);
    float At(int i, int j) const;

    bool operator==(NuzoMatrix3 const& other) const = default;

    float m00, m01, m02;
    float m10, m11, m12;
    float m20, m21, m22;
};

} // namespace Nuzo
