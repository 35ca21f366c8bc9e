#pragma once
// The geometry of the game's GL view: its bounds in points, the size of the
// drawing surface behind it (the bounds rounded to whole pixels), and the
// conversion from view points to surface pixels. The application turns the
// picture itself, so the view never moves and never takes a transform; with
// its bounds locked (as the shell keeps it) the surface keeps the size it
// was made with. When the bounds do change to a size that rounds
// differently and the surface resizes itself, the surface is rebuilt and
// the resize listener is told.

#include <functional>

namespace Nuzo {

struct ViewPoint {
    float x = 0;
    float y = 0;
};

struct ViewRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

class GameViewGeometry;

// Told after each surface creation.
class SurfaceResizeListener {
public:
    virtual ~SurfaceResizeListener() = default;
    virtual void DidResizeSurface(GameViewGeometry& view) = 0;
};

class GameViewGeometry {
public:
    // Destroys the surface and makes one of the given size in pixels; false
    // when the new one could not be made.
    using RebuildSurface = std::function<bool(int width, int height)>;

    GameViewGeometry(const ViewRect& bounds, RebuildSurface rebuild);

    const ViewRect& Bounds() const { return mBounds; }
    float SurfaceWidth() const { return mSurfaceWidth; }
    float SurfaceHeight() const { return mSurfaceHeight; }
    // The bounds' size rounded to the nearest whole pixel.
    int RoundedWidth() const;
    int RoundedHeight() const;

    ViewPoint ConvertPointFromViewToSurface(const ViewPoint& point) const;
    ViewRect ConvertRectFromViewToSurface(const ViewRect& rect) const;

    bool AutoresizesSurface() const { return mAutoresize; }
    void SetAutoresizesSurface(bool on) { mAutoresize = on; }
    bool BoundsLocked() const { return mLockBounds; }
    void SetLockBounds(bool locked) { mLockBounds = locked; }
    void SetResizeListener(SurfaceResizeListener* listener) { mListener = listener; }

    // Ignored while the bounds are locked; otherwise says so on the
    // diagnostics channel, applies the bounds and lays out.
    void SetBounds(const ViewRect& bounds);
    // The view stays where it is and as it is.
    void SetCenter(const ViewPoint&) {}
    void SetTransform(const float (&)[6]) {}

    // Rebuilds the surface when it resizes itself and the rounded bounds
    // differ from its size.
    void LayoutSubviews();
    // The view made a surface of this size: it becomes the surface size and
    // the listener is told.
    void SurfaceCreated(int width, int height);

private:
    ViewRect mBounds;
    RebuildSurface mRebuild;
    float mSurfaceWidth = 0;
    float mSurfaceHeight = 0;
    bool mAutoresize = false;
    bool mLockBounds = false;
    SurfaceResizeListener* mListener = nullptr;
};

} // namespace Nuzo
