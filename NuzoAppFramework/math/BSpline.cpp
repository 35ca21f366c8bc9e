/*
 * Fits piecewise cubics to x and y as two separate functions of one parameter and evaluates them.
 * Points are appended to two parallel arrays, CalculateSpline turns each array into four
 * coefficients per segment, and GetXPoint and GetYPoint share Evaluate, which takes the segment
 * from the whole part of t and the position inside it from the fraction. AddPoint leaves the old
 * coefficients in place, so CalculateSpline has to run again before the new point shapes the
 * curve.
 */
#include "NuzoAppFramework/math/BSpline.h"

#include "NuzoAppFramework/math/EquationSystem.h"

#include <cmath>

namespace Nuzo {

void BSpline::AddPoint(float x, float y) {
    mXPoints.push_back(x);
    mYPoints.push_back(y);
}

void BSpline::CalculateSpline(bool linear) {
    CalcArcLengths();
    if (linear) {
        CalculateSplinePrvLinear(mXPoints, mXCoef);
        CalculateSplinePrvLinear(mYPoints, mYCoef);
    } else {
        CalculateSplinePrv(mXPoints, mXCoef);
        CalculateSplinePrv(mYPoints, mYCoef);
    }
}

void BSpline::CalcArcLengths() {
    mArcLengths.clear();
    for (std::size_t j = 0; j + 1 < mXPoints.size(); ++j) {
        const float dx = mXPoints[j + 1] - mXPoints[j];
        const float dy = mYPoints[j + 1] - mYPoints[j];
        mArcLengths.push_back(std::sqrt(dy * dy + dx * dx));
    }
}

// Four unknowns per segment (A, B, C, D in columns 4j to 4j + 3): each
// segment starts at its point and ends at the next, neighbours share slope
// and curvature at the joint, and both ends of the curve have zero slope.
void BSpline::CalculateSplinePrv(const std::vector<float>& values, std::vector<float>& coef) {
    const int pointCount = static_cast<int>(values.size());
    if (pointCount < 2)
        return;
    const int segments = pointCount - 1;
    // The equations fill the square system exactly: one start slope, two end values per segment,
    // two conditions per inner joint and one end slope. For n segments that is 1 + 2n + 2(n - 1) +
    // 1 = 4n, so 3 points give 8 equations for 8 unknowns. Dropping or adding a condition breaks
    // this balance.
    EquationSystem system(4 * segments);
    // Column 2 is C of the first segment, which is the slope at u = 0.
    system.AddEquation({{2, 1.0f}}, 0.0f);
    for (int j = 0; j < segments; ++j) {
        const int a = 4 * j, b = a + 1, c = a + 2, d = a + 3;
        system.AddEquation({{d, 1.0f}}, values[static_cast<std::size_t>(j)]);
        // D is already fixed to the start value, so A + B + C only has to cover the rise to the
        // next point.
        system.AddEquation({{a, 1.0f}, {b, 1.0f}, {c, 1.0f}},
                           values[static_cast<std::size_t>(j + 1)] - values[static_cast<std::size_t>(j)]);
        if (j + 1 < segments) {
            const int nextB = a + 5, nextC = a + 6;
            // At u = 1 the slope is 3A + 2B + C and must equal the next segment's C; the second
            // derivative 6A + 2B must equal its 2B.
            system.AddEquation({{a, 3.0f}, {b, 2.0f}, {c, 1.0f}, {nextC, -1.0f}}, 0.0f);
            system.AddEquation({{a, 6.0f}, {b, 2.0f}, {nextB, -2.0f}}, 0.0f);
        } else {
            system.AddEquation({{a, 3.0f}, {b, 2.0f}, {c, 1.0f}}, 0.0f);
        }
    }
    system.Solve();
    coef = system.mSolution;
}

void BSpline::CalculateSplinePrvLinear(const std::vector<float>& values, std::vector<float>& coef) {
    if (values.size() < 2)
        return;
    // A and B stay 0, so Evaluate needs no separate linear case. Values 2 and 5 give C = 3 and D =
    // 2, and u = 0.5 yields 3.5.
    coef.assign(4 * (values.size() - 1), 0.0f);
    for (std::size_t j = 0; j + 1 < values.size(); ++j) {
        coef[4 * j + 2] = values[j + 1] - values[j];
        coef[4 * j + 3] = values[j];
    }
}

float BSpline::Evaluate(const std::vector<float>& points, const std::vector<float>& coef, float t) const {
    const int pointCount = static_cast<int>(points.size());
    const float whole = std::floor(t);
    // The size test detects coefficients that belong to another number of points: after a fit of 2
    // points there are 4, but a third point calls for 8.
    if (pointCount < 2 || coef.size() != 4 * static_cast<std::size_t>(pointCount - 1)) {
        if (pointCount == 0)
            return 0.0f;
        std::size_t index = 0;
        // The limits are compared as floats before the cast, so a t far out of range is never
        // converted to an index.
        if (whole >= static_cast<float>(pointCount - 1))
            index = static_cast<std::size_t>(pointCount - 1);
        else if (whole > 0.0f)
            index = static_cast<std::size_t>(whole);
        return points[index];
    }
    int segment = 0;
    float u = 0.0f;
    if (whole < 0.0f) {
        segment = 0;
        u = 0.0f;
    } else if (whole < static_cast<float>(pointCount - 1)) {
        segment = static_cast<int>(whole);
        // With 3 points, t = 1.25 gives segment 1 and u = 0.25.
        u = t - whole;
    } else {
        // No segment starts at the last point, so the end of the last one stands in for it.
        segment = pointCount - 2;
        u = 1.0f;
    }
    const float* c = &coef[4 * static_cast<std::size_t>(segment)];
    return c[0] * u * u * u + c[1] * u * u + c[2] * u + c[3];
}

float BSpline::GetXPoint(float t) const { return Evaluate(mXPoints, mXCoef, t); }

float BSpline::GetYPoint(float t) const { return Evaluate(mYPoints, mYCoef, t); }

} // namespace Nuzo
