#include "NuzoAppFramework/math/NuzoMathHermite.h"

#include <utility>

namespace Nuzo {

void NuzoMathHermite::SetPoints(std::vector<SPoint> points) {
    mPoints = std::move(points);
    mPieces.clear();
    mPiecesBuilt = false;
}

NuzoMathHermite::SPiece NuzoMathHermite::MakePiece(const SPoint& from, const SPoint& to) {
    const float h = to.mX - from.mX;
    // Two points at the same x leave no width to interpolate over; the piece
    // then holds its start value instead of dividing by zero.
    if (h == 0.0f)
        return SPiece{{from.mY, 0.0f, 0.0f, 0.0f}};
    const float q = (to.mY - from.mY) / h;
    const float c2 = (q - from.mSlope) / h;
    const float c3 = ((to.mSlope - q) / h - c2) / h;
    return SPiece{{from.mY, from.mSlope, c2, c3}};
}

void NuzoMathHermite::BuildPieces() {
    if (mPiecesBuilt)
        return;
    mPieces.clear();
    for (std::size_t j = 0; j + 1 < mPoints.size(); ++j)
        mPieces.push_back(MakePiece(mPoints[j], mPoints[j + 1]));
    mPiecesBuilt = true;
}

// Piece 0 below point 1's x (so it also extrapolates to the left), else the
// first piece whose end lies beyond t.
std::size_t NuzoMathHermite::PieceIndexFor(float t) const {
    std::size_t piece = 0;
    while (piece + 1 < mPieces.size() && !(t < mPoints[piece + 1].mX))
        ++piece;
    return piece;
}

float NuzoMathHermite::Evaluate(float t) {
    BuildPieces();
    if (mPieces.empty())
        return 0.0f;
    if (t >= mPoints.back().mX)
        return mPoints.back().mY;
    const std::size_t index = PieceIndexFor(t);
    const float* c = mPieces[index].mCoef;
    const float d = t - mPoints[index].mX;
    const float rest = t - mPoints[index + 1].mX;
    return c[0] + c[1] * d + c[2] * d * d + c[3] * d * d * rest;
}

} // namespace Nuzo
