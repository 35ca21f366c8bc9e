/*
 * Matrix arithmetic on nine named floats: a product copies both operands into plain arrays so it
 * can loop over indices, while indexed access maps a row and column to the field itself.
 */
#include "NuzoAppFramework/geometry/NuzoMatrix3.h"

#include <cassert>

namespace Nuzo {

void NuzoMatrix3::LoadIdentity() {
    m00 = 1.0f; m01 = 0.0f; m02 = 0.0f;
    m10 = 0.0f; m11 = 1.0f; m12 = 0.0f;
    m20 = 0.0f; m21 = 0.0f; m22 = 1.0f;
}

float& NuzoMatrix3::At(int i, int j) {
    assert(i >= 0 && i < 3 && j >= 0 && j < 3 && "matrix index out of range");
    // The table of pointers finds the field without relying on how the nine floats lie in memory;
    // At(1, 2) gives m12. The result refers to the matrix, not to this local table, so it stays
    // valid after the return.
    float* rows[3][3] = {{&m00, &m01, &m02}, {&m10, &m11, &m12}, {&m20, &m21, &m22}};
    return *rows[i][j];
}

float NuzoMatrix3::At(int i, int j) const { return const_cast<NuzoMatrix3*>(this)->At(i, j); }

namespace {

using Rows = float[3][3];

void ToRows(NuzoMatrix3 const& m, Rows& rows) {
    rows[0][0] = m.m00; rows[0][1] = m.m01; rows[0][2] = m.m02;
    rows[1][0] = m.m10; rows[1][1] = m.m11; rows[1][2] = m.m12;
    rows[2][0] = m.m20; rows[2][1] = m.m21; rows[2][2] = m.m22;
}

NuzoMatrix3 FromRows(Rows const& rows) {
    NuzoMatrix3 m;
    m.m00 = rows[0][0]; m.m01 = rows[0][1]; m.m02 = rows[0][2];
    m.m10 = rows[1][0]; m.m11 = rows[1][1]; m.m12 = rows[1][2];
    m.m20 = rows[2][0]; m.m21 = rows[2][1]; m.m22 = rows[2][2];
    return m;
}

} // namespace

NuzoMatrix3 NuzoMatrix3::operator*(NuzoMatrix3 const& b) const {
    // Neither operand is written, so a caller may assign the product back to one of them, as in m
    // = t * m.
    Rows left;
    Rows right;
    ToRows(*this, left);
    ToRows(b, right);
    Rows product;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 3; ++k)
                sum += left[i][k] * right[k][j];
            product[i][j] = sum;
        }
    }
    return FromRows(product);
}

NuzoVector3 NuzoMatrix3::operator*(NuzoVector3 const& v) const {
    return NuzoVector3{m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                       m20 * v.x + m21 * v.y + m22 * v.z};
}

} // namespace Nuzo
