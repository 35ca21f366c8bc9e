// The game view's geometry: view points to surface pixels, the surface size
// rule (bounds rounded), locked bounds, a position and transform that never
// change, and the notice after each new surface.
#include "platform/sdl/GameViewGeometry.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Nuzo;

namespace {

// A view whose "surface" is the size the rebuild asks for, as the real one.
struct RecordingView : SurfaceResizeListener {
    explicit RecordingView(const ViewRect& bounds)
        : geometry(bounds, [this](int width, int height) {
              rebuilds.emplace_back(width, height);
              geometry.SurfaceCreated(width, height);
              return true;
          }) {
        geometry.SetResizeListener(this);
        geometry.SurfaceCreated(geometry.RoundedWidth(), geometry.RoundedHeight());
        notices = 0;
    }
    void DidResizeSurface(GameViewGeometry& view) override {
        EXPECT_EQ(&view, &geometry);
        ++notices;
    }

    GameViewGeometry geometry;
    std::vector<std::pair<int, int>> rebuilds;
    int notices = 0;
};

std::string SetBoundsPrinting(GameViewGeometry& geometry, const ViewRect& bounds) {
    ::testing::internal::CaptureStdout();
    geometry.SetBounds(bounds);
    return ::testing::internal::GetCapturedStdout();
}

} // namespace

TEST(GameViewGeometry, ConvertsViewPointsAndRectanglesToSurfacePixels) {
    // Bounds 160 x 240 points at (10, 20) over a surface of 320 x 480.
    RecordingView view({10, 20, 160, 240});
    view.geometry.SetAutoresizesSurface(false);
    view.geometry.SurfaceCreated(320, 480);
    struct Row {
        ViewRect in;
        ViewRect out;
    };
    const Row rows[] = {
        {{10, 20, 0, 0}, {0, 0, 0, 0}},              // the bounds' origin is the surface's
        {{170, 260, 0, 0}, {320, 480, 0, 0}},        // the far corner
        {{50, 80, 16, 24}, {80, 120, 32, 48}},       // size scales without the offset
        {{0, 0, 160, 240}, {-20, -40, 320, 480}},    // left of and above the bounds
    };
    for (const Row& row : rows) {
        const ViewPoint point = view.geometry.ConvertPointFromViewToSurface({row.in.x, row.in.y});
        EXPECT_FLOAT_EQ(point.x, row.out.x);
        EXPECT_FLOAT_EQ(point.y, row.out.y);
        const ViewRect rect = view.geometry.ConvertRectFromViewToSurface(row.in);
        EXPECT_FLOAT_EQ(rect.x, row.out.x);
        EXPECT_FLOAT_EQ(rect.y, row.out.y);
        EXPECT_FLOAT_EQ(rect.width, row.out.width);
        EXPECT_FLOAT_EQ(rect.height, row.out.height);
    }
}

TEST(GameViewGeometry, UnlockedBoundsSayTheirSizeAndRebuildOnlyForANewRoundedSize) {
    RecordingView view({0, 0, 320, 480});
    view.geometry.SetAutoresizesSurface(true);

    EXPECT_EQ(SetBoundsPrinting(view.geometry, {0, 0, 99.6f, 200.4f}), "Setting Bounds: 99x200\n");
    ASSERT_EQ(view.rebuilds.size(), 1u);
    EXPECT_EQ(view.rebuilds[0], std::make_pair(100, 200));
    EXPECT_FLOAT_EQ(view.geometry.SurfaceWidth(), 100);
    EXPECT_FLOAT_EQ(view.geometry.SurfaceHeight(), 200);
    EXPECT_EQ(view.notices, 1);

    // 100.4 rounds to the surface's width again: nothing is rebuilt.
    EXPECT_EQ(SetBoundsPrinting(view.geometry, {0, 0, 100.4f, 199.5f}), "Setting Bounds: 100x199\n");
    EXPECT_EQ(view.rebuilds.size(), 1u);
    EXPECT_EQ(view.notices, 1);

    // Without the surface resizing itself, the bounds change alone.
    view.geometry.SetAutoresizesSurface(false);
    SetBoundsPrinting(view.geometry, {0, 0, 50, 50});
    EXPECT_EQ(view.rebuilds.size(), 1u);
    EXPECT_FLOAT_EQ(view.geometry.Bounds().width, 50);
}

TEST(GameViewGeometry, LockedBoundsCentreAndTransformLeaveTheViewAsItIs) {
    RecordingView view({0, 0, 320, 480});
    view.geometry.SetAutoresizesSurface(true);
    view.geometry.SetLockBounds(true);

    EXPECT_EQ(SetBoundsPrinting(view.geometry, {5, 5, 480, 320}), "");
    view.geometry.SetCenter({240, 160});
    const float quarterTurn[6] = {0, 1, -1, 0, 0, 0};
    view.geometry.SetTransform(quarterTurn);

    EXPECT_FLOAT_EQ(view.geometry.Bounds().x, 0);
    EXPECT_FLOAT_EQ(view.geometry.Bounds().width, 320);
    EXPECT_FLOAT_EQ(view.geometry.Bounds().height, 480);
    EXPECT_TRUE(view.rebuilds.empty());
    EXPECT_EQ(view.notices, 0);
    const ViewPoint corner = view.geometry.ConvertPointFromViewToSurface({320, 480});
    EXPECT_FLOAT_EQ(corner.x, 320);
    EXPECT_FLOAT_EQ(corner.y, 480);
}
