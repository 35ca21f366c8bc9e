#pragma once
// A smooth curve through a list of 2D points: one cubic per pair of
// neighbouring points, for x and y separately, over a common parameter t that
// is k at point k. The ends leave and arrive with zero slope. The linear mode
// joins the points by straight segments instead.

#include <cstddef>
#include <vector>

namespace Nuzo {

class BSpline {
public:
    void AddPoint(float x, float y);
    // Computes the chord lengths and both coordinates' coefficients.
    void CalculateSpline(bool linear);

    // The curve at parameter t; below 0 the first point, at or past the last
    // point's parameter the last point. A spline that has no coefficients for
    // its current points (fewer than two points, or points added since the
    // last CalculateSpline) gives the point at floor(t), clamped, or 0 when
    // it has no point at all.
    float GetXPoint(float t) const;
    float GetYPoint(float t) const;

    void CalcArcLengths();

    std::vector<float> mXPoints;
    std::vector<float> mYPoints;
    std::vector<float> mArcLengths;
    std::vector<float> mXCoef;
    std::vector<float> mYCoef;

private:
    // Coefficients A, B, C, D per segment for one coordinate; fewer than two
    // values leave the array as it was.
    static void CalculateSplinePrv(const std::vector<float>& values, std::vector<float>& coef);
    static void CalculateSplinePrvLinear(const std::vector<float>& values, std::vector<float>& coef);
    float Evaluate(const std::vector<float>& points, const std::vector<float>& coef, float t) const;
};

} // namespace Nuzo
