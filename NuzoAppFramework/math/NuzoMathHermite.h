#pragma once
// A curve through points with given slopes: one cubic Hermite piece between
// each pair of neighbouring points, in Newton form. The pieces are built on
// first use; points are x ascending.

#include <cstddef>
#include <vector>

namespace Nuzo {

class NuzoMathHermite {
public:
    struct SPoint {
        float mX;
        float mY;
        float mSlope;
    };
    // c0 + c1*d + c2*d^2 + c3*d^2*(t - x1), with d = t - x0.
    struct SPiece {
        float mCoef[4];
    };

    void SetPoints(std::vector<SPoint> points);
    // Builds the pieces when they are not built yet.
    void BuildPieces();
    // The curve at t; builds the pieces on first use. Fewer than two points
    // give 0; at or past the last point's x the last point's y.
    float Evaluate(float t);

    std::vector<SPoint> mPoints;
    std::vector<SPiece> mPieces;
    bool mPiecesBuilt = false;

private:
    static SPiece MakePiece(const SPoint& from, const SPoint& to);
    std::size_t PieceIndexFor(float t) const;
};

} // namespace Nuzo
