// Sliced panels on the real headless surface: the caps, the stretched
// middle and the mirrored right cap of a bar, and the panels that are too
// small or lack an image drawing nothing.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "source/interface/SlicedDialog.h"
#include "tests/NuzoAppFramework/graphics/HeadlessRendererFixture.h"

namespace Nuzo {
namespace {


class SlicedDialogPixelTest : public HeadlessRendererFixture {
protected:
    void SetUp() override {
        HeadlessRendererFixture::SetUp();
        if (HasFatalFailure())
            return;
        cap = MakeImage(4, 6, std::vector<Rgba>(24, kRed));
        middle = MakeImage(1, 6, std::vector<Rgba>(6, kGreen));
        corner = MakeImage(4, 4, std::vector<Rgba>(16, kRed));
        edge = MakeImage(1, 4, std::vector<Rgba>(4, kGreen));
        side = MakeImage(4, 1, std::vector<Rgba>(4, kGreen));
        fill = MakeImage(2, 2, std::vector<Rgba>(4, kBlue));
    }

    // The panel drawn at (20, 30).
    CapturedFrame Draw(SlicedDialog& panel) {
        return RenderFrame([&panel](Graphics& g) {
            g.Translate(20, 30);
            panel.Draw(&g);
        });
    }

    int DrawnPixels(const CapturedFrame& frame) {
        int drawn = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x)
                drawn += Near(PixelOf(frame, x, y), kClear) ? 0 : 1;
        return drawn;
    }

    std::unique_ptr<Image> cap, middle, corner, edge, side, fill;
};

TEST_F(SlicedDialogPixelTest, ABarOnePixelWiderThanItsCapsHasATwoPixelMiddle) {
    SlicedDialog bar(cap.get(), nullptr, middle.get());
    bar.Resize(0, 0, 9, 6);
    const CapturedFrame frame = Draw(bar);
    EXPECT_PIXEL_NEAR(frame, 20, 32, kRed);
    EXPECT_PIXEL_NEAR(frame, 23, 32, kRed);
    EXPECT_PIXEL_NEAR(frame, 24, 32, kGreen);
    // A mirrored piece lands one pixel right of a plain mirror about its
    // centre, so the mirrored cap reaches one pixel past the bar.
    EXPECT_PIXEL_NEAR(frame, 26, 32, kRed);
    EXPECT_PIXEL_NEAR(frame, 29, 32, kRed);
    EXPECT_PIXEL_NEAR(frame, 30, 32, kClear);
    EXPECT_PIXEL_NEAR(frame, 24, 36, kClear);
}

TEST_F(SlicedDialogPixelTest, ABoxFillsBetweenItsCornersAndEdges) {
    SlicedDialog box(corner.get(), edge.get(), side.get(), fill.get());
    box.Resize(0, 0, 20, 16);
    const CapturedFrame frame = Draw(box);
    EXPECT_PIXEL_NEAR(frame, 20, 30, kRed);
    EXPECT_PIXEL_NEAR(frame, 30, 38, kBlue) << "the fill";
    // The mirrored pieces reach one pixel past the right and bottom edges.
    EXPECT_PIXEL_NEAR(frame, 40, 46, kRed) << "bottom-right corner";
    EXPECT_PIXEL_NEAR(frame, 41, 38, kClear);
    EXPECT_PIXEL_NEAR(frame, 30, 47, kClear);
}

TEST_F(SlicedDialogPixelTest, PanelsTooSmallOrMissingAnImageDrawNothing) {
    struct Case {
        const char* name;
        std::unique_ptr<SlicedDialog> panel;
        int width;
        int height;
    };
    Case cases[] = {
        {"bar twice its cap's width", std::make_unique<SlicedDialog>(cap.get(), nullptr, middle.get()), 8, 6},
        {"bar without a middle", std::make_unique<SlicedDialog>(cap.get(), nullptr, nullptr), 40, 6},
        {"bar without a left cap", std::make_unique<SlicedDialog>(nullptr, cap.get(), middle.get()), 40, 6},
        {"box two corners wide", std::make_unique<SlicedDialog>(corner.get(), edge.get(), side.get(), fill.get()), 8,
         40},
        {"box two corners high", std::make_unique<SlicedDialog>(corner.get(), edge.get(), side.get(), fill.get()), 40,
         8},
        {"box without a top", std::make_unique<SlicedDialog>(corner.get(), nullptr, side.get(), fill.get()), 40, 40},
        {"box without a side", std::make_unique<SlicedDialog>(corner.get(), edge.get(), nullptr, fill.get()), 40, 40},
        {"box without a fill", std::make_unique<SlicedDialog>(corner.get(), edge.get(), side.get(), nullptr), 40, 40},
    };
    for (Case& row : cases) {
        SCOPED_TRACE(row.name);
        row.panel->Resize(0, 0, row.width, row.height);
        EXPECT_EQ(DrawnPixels(Draw(*row.panel)), 0);
    }
}

}  // namespace
}  // namespace Nuzo
