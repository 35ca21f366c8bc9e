/*
 * Maps view points to surface pixels and asks for a new surface when the rounded bounds stop
 * matching it. New bounds flow from SetBounds through LayoutSubviews to the rebuild callback; the
 * stored surface size changes only in SurfaceCreated.
 */
#include "platform/sdl/GameViewGeometry.h"

#include "Common/Diagnostics.h"

#include <cmath>

namespace Nuzo {

GameViewGeometry::GameViewGeometry(const ViewRect& bounds, RebuildSurface rebuild)
    : mBounds(bounds), mRebuild(std::move(rebuild)) {}

int GameViewGeometry::RoundedWidth() const { return static_cast<int>(std::lround(mBounds.width)); }

int GameViewGeometry::RoundedHeight() const { return static_cast<int>(std::lround(mBounds.height)); }

// With bounds 320 wide at x 10 and a surface 640 wide, x 170 gives (170 - 10) / 320 * 640 = 320.
// The bounds need a non-zero width and height, as both are divisors.
ViewPoint GameViewGeometry::ConvertPointFromViewToSurface(const ViewPoint& point) const {
    return {(point.x - mBounds.x) / mBounds.width * mSurfaceWidth,
            (point.y - mBounds.y) / mBounds.height * mSurfaceHeight};
}

ViewRect GameViewGeometry::ConvertRectFromViewToSurface(const ViewRect& rect) const {
    const ViewPoint origin = ConvertPointFromViewToSurface({rect.x, rect.y});
    return {origin.x, origin.y, rect.width / mBounds.width * mSurfaceWidth,
            rect.height / mBounds.height * mSurfaceHeight};
}

void GameViewGeometry::SetBounds(const ViewRect& bounds) {
    if (mLockBounds) return;
    NuzoCommon::PrintDiagnostic("Setting Bounds: %dx%d\n", static_cast<int>(bounds.width),
                                static_cast<int>(bounds.height));
    mBounds = bounds;
    LayoutSubviews();
}

void GameViewGeometry::LayoutSubviews() {
    if (!mAutoresize) return;
    const int width = RoundedWidth();
    const int height = RoundedHeight();
    // Whole pixels are compared, so going from 320 to 320.4 points rebuilds nothing.
    if (width == static_cast<int>(mSurfaceWidth) && height == static_cast<int>(mSurfaceHeight)) return;
    if (mRebuild) mRebuild(width, height);
}

void GameViewGeometry::SurfaceCreated(int width, int height) {
    mSurfaceWidth = static_cast<float>(width);
    mSurfaceHeight = static_cast<float>(height);
    if (mListener) mListener->DidResizeSurface(*this);
}

} // namespace Nuzo
