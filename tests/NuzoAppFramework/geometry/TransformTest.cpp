/*
 * Tests a transform that stores its steps as separate parts while it can, and switches to a full
 * matrix when it cannot. The parts hold a first translation, then a rotation or a scale, then a
 * second translation. Each parameterised case feeds the same steps to this transform and to a
 * plain matrix transform, then compares the form reached and the resulting matrix. The remaining
 * tests look at the stored parts, the lazily built matrix and the reset.
 */
#include "NuzoAppFramework/geometry/Transform.h"

#include <gtest/gtest.h>

#include <cctype>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "NuzoAppFramework/geometry/NuzoTransform2D.h"

namespace Nuzo {
namespace {

enum class Op { Translate, Scale, Rotate };

// For Rotate, a is the angle in radians and b is ignored; the default lets such a step be written
// with two values.
struct Step {
    Op op;
    float a;
    float b = 0.0f;
};

void ApplyTo(Transform& t, Step const& s) {
    switch (s.op) {
    case Op::Translate: t.Translate(s.a, s.b); break;
    case Op::Scale: t.Scale(s.a, s.b); break;
    case Op::Rotate: t.RotateRad(s.a); break;
    }
}

// Must dispatch exactly like the overload above, since the reference is only meaningful if both
// sides get the same steps. A new Op needs a case in both switches; neither has a default.
void ApplyTo(NuzoTransform2D& t, Step const& s) {
    switch (s.op) {
    case Op::Translate: t.Translate(s.a, s.b); break;
    case Op::Scale: t.Scale(s.a, s.b); break;
    case Op::Rotate: t.RotateRad(s.a); break;
    }
}

// Compares entry by entry with a tolerance, because building from parts and multiplying step by
// step round differently.
void ExpectMatrixNear(NuzoMatrix3 const& got, NuzoMatrix3 const& want) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(got.At(i, j), want.At(i, j), 1e-4f) << "entry " << i << "," << j;
}

// Sine and cosine of this angle are both well away from 0 and differ, so a wrong sign or order
// shows in the matrix.
constexpr float kA = 0.7f;

// The rotation and scale flags are compared only when fullMatrix is false; in full-matrix rows
// their values say nothing.
struct FormRow {
    std::string name;
    std::vector<Step> steps;
    bool fullMatrix;
    bool hasRotation;
    bool hasScale;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the row.
void PrintTo(FormRow const& row, std::ostream* out) { *out << row.name; }

class TransformFormTest : public ::testing::TestWithParam<FormRow> {};

// Whatever form the transform ends in, its matrix must be the product of its
// steps in call order.
TEST_P(TransformFormTest, KeepsFormAndMatchesStepProduct) {
    const FormRow& row = GetParam();
    Transform t;
    NuzoTransform2D reference;
    for (const Step& s : row.steps) {
        ApplyTo(t, s);
        ApplyTo(reference, s);
    }
    EXPECT_EQ(t.mFullMatrix, row.fullMatrix);
    // Once the full matrix is in use, only the matrix itself is checked.
    if (!row.fullMatrix) {
        EXPECT_EQ(t.mHasRotation, row.hasRotation);
        EXPECT_EQ(t.mHasScale, row.hasScale);
    }
    ExpectMatrixNear(t.GetMatrix(), reference);
}

// The scale as accumulated decides the form, not the single step: 0.5 followed by -2 gives x scale
// -1, a plain mirror that stays in parts, whereas -2 alone forces the matrix. A mirror in y forces
// it as well.
INSTANTIATE_TEST_SUITE_P(
    Steps, TransformFormTest,
    ::testing::Values(
        FormRow{"identity", {}, false, false, false},
        FormRow{"mirror stays in parts", {{Op::Scale, -1, 1}}, false, false, true},
        FormRow{"mirror of a half scale stays in parts", {{Op::Scale, 0.5f, 1}, {Op::Scale, -2, 1}}, false, false,
                true},
        FormRow{"negative scale other than a mirror", {{Op::Scale, -2, 1}}, true, false, false},
        FormRow{"negative y scale", {{Op::Scale, 1, -1}}, true, false, false},
        FormRow{"scale after a translation", {{Op::Translate, 5, 0}, {Op::Scale, 2, 2}}, true, false, false},
        FormRow{"scale then translate", {{Op::Scale, 2, 3}, {Op::Translate, 5, 6}}, false, false, true},
        FormRow{"rotation between translations",
                {{Op::Translate, 3, 4}, {Op::Rotate, kA}, {Op::Translate, 5, 6}}, false, true, false},
        FormRow{"rotations add up", {{Op::Rotate, kA}, {Op::Rotate, kA}}, false, true, false},
        FormRow{"rotation then scale", {{Op::Rotate, kA}, {Op::Scale, 2, 2}}, true, false, false},
        FormRow{"scale then rotation", {{Op::Scale, 2, 2}, {Op::Rotate, kA}}, true, false, false},
        FormRow{"steps after the switch multiply the matrix",
                {{Op::Rotate, kA}, {Op::Scale, 2, 2}, {Op::Translate, 7, 8}, {Op::Rotate, kA}, {Op::Scale, 3, 1}},
                true, false, false},
        // A later rotation or scale must turn or scale the second translation
        // as well, which the parts cannot hold.
        FormRow{"rotation after the second translation",
                {{Op::Rotate, kA}, {Op::Translate, 5, 0}, {Op::Rotate, kA}}, true, false, false},
        FormRow{"scale after the second translation",
                {{Op::Scale, 2, 2}, {Op::Translate, 5, 0}, {Op::Scale, 2, 2}}, true, false, false}),
    [](const ::testing::TestParamInfo<FormRow>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "scale then translate"
        // becomes scale_then_translate. Names must still be unique after this replacement.
        std::string name;
        for (char c : info.param.name)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(TransformTest, KeepsTranslationsApartAroundARotation) {
    Transform t;
    t.Translate(3, 4);
    t.RotateRad(kA);
    t.Translate(5, 6);
    EXPECT_EQ(t.mTransX1, 3);
    EXPECT_EQ(t.mTransY1, 4);
    EXPECT_EQ(t.mTransX2, 5);
    EXPECT_EQ(t.mTransY2, 6);
    // The rightmost factor acts first, so this reads as translate by (3, 4), rotate, translate by
    // (5, 6).
    const NuzoMatrix3 expected =
        NuzoTransform2D::Translation(5, 6) * NuzoTransform2D::Rotation(kA) * NuzoTransform2D::Translation(3, 4);
    ExpectMatrixNear(t.GetMatrix(), expected);
}

TEST(TransformTest, RotationThenScaleEndsAsScaledRotation) {
    Transform t;
    t.RotateRad(kA);
    t.Scale(2, 2);
    ASSERT_TRUE(t.mFullMatrix);
    ExpectMatrixNear(t.GetMatrix(), NuzoTransform2D::Scaling(2, 2) * NuzoTransform2D::Rotation(kA));
}

TEST(TransformTest, MirrorKeepsItsScale) {
    Transform t;
    t.Scale(-1, 1);
    EXPECT_EQ(t.mScaleX, -1);
    EXPECT_EQ(t.mScaleY, 1);
}

TEST(TransformTest, MatrixIsBuiltOnceUntilAPartChanges) {
    Transform t;
    t.Translate(1, 2);
    t.GetMatrix();
    EXPECT_FALSE(t.mNeedsMatrix);
    // A second call must hand back the cache, not rebuild it: mark the cache
    // and see the mark survive.
    t.mMatrix.m22 = 42;
    EXPECT_EQ(t.GetMatrix().m22, 42);
    // Changing a part makes the cache stale. The next GetMatrix rebuilds it, which wipes the mark
    // (m22 is 1 again) and gives an x translation of 1 + 1 = 2.
    t.Translate(1, 0);
    EXPECT_EQ(t.GetMatrix().m22, 1);
    EXPECT_EQ(t.GetMatrix().m02, 2);
}

TEST(TransformTest, ResetAfterFullMatrixReturnsToEmptyParts) {
    Transform t;
    t.RotateRad(kA);
    t.Scale(2, 2);
    t.Translate(9, 9);
    ASSERT_TRUE(t.mFullMatrix);
    t.Reset();
    EXPECT_FALSE(t.mFullMatrix);
    EXPECT_FALSE(t.mHasRotation);
    EXPECT_FALSE(t.mHasScale);
    EXPECT_EQ(t.mTransX1, 0);
    EXPECT_EQ(t.mTransY1, 0);
    EXPECT_EQ(t.mTransX2, 0);
    EXPECT_EQ(t.mTransY2, 0);
    EXPECT_EQ(t.mScaleX, 1);
    EXPECT_EQ(t.mScaleY, 1);
    EXPECT_EQ(t.mAngle, 0);
    EXPECT_EQ(t.GetMatrix(), NuzoMatrix3());
    // A mirror would stay in matrix form if Reset had left the full-matrix state behind.
    t.Scale(-1, 1);
    EXPECT_FALSE(t.mFullMatrix);
}

} // namespace
} // namespace Nuzo
