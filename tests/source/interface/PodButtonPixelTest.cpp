// Pod buttons drawn on the real headless surface: the pill, the ring over it
// at half opacity (full while held) and the label, all faded by the button's
// opacity.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "source/interface/PodSizedButtons.h"
#include "tests/NuzoAppFramework/graphics/HeadlessRendererFixture.h"
#include "tests/NuzoAppFramework/widgets/FixedTestFont.h"

namespace Nuzo {
namespace {


// A ring of 5-pixel green edges around a transparent middle.
std::vector<Rgba> RingPixels(int width, int height) {
    std::vector<Rgba> pixels(static_cast<size_t>(width * height), kClear);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x < 5 || y < 5 || x >= width - 5 || y >= height - 5)
                pixels[static_cast<size_t>(y * width + x)] = kGreen;
    return pixels;
}

// The channel scaled by an alpha, as blending onto transparent black leaves it.
Rgba Faded(Rgba colour, int alpha) {
    auto scale = [alpha](std::uint8_t c) { return static_cast<std::uint8_t>(c * alpha / 255); };
    return Rgba{scale(colour.r), scale(colour.g), scale(colour.b), static_cast<std::uint8_t>(alpha)};
}

// A 130 x 50 button at (10, 20): a red 120 x 40 pill inside a green ring.
class PodButtonPixelTest : public HeadlessRendererFixture {
protected:
    void SetUp() override {
        HeadlessRendererFixture::SetUp();
        if (HasFatalFailure())
            return;
        pill = MakeImage(120, 40, std::vector<Rgba>(120 * 40, kRed));
        ring = MakeImage(130, 50, RingPixels(130, 50));
        button = std::make_unique<PodSmallButton>(1, pill.get(), ring.get(), 0, L"OK", nullptr);
        button->SetFont(&font);
        button->ComputeDrawFrames();
        button->Move(10, 20);
        manager.Resize(320, 480);
        manager.AddWidget(button.get());
    }
    void TearDown() override {
        manager.RemoveAllWidgets();
        button.reset();
        pill.reset();
        ring.reset();
        HeadlessRendererFixture::TearDown();
    }

    CapturedFrame Draw() {
        font.mDrawn->clear();
        return RenderFrame([this](Graphics&) { manager.DrawScreen(); });
    }

    ZrTest::FixedTestFont font;
    WidgetManager manager{nullptr};
    std::unique_ptr<Image> pill;
    std::unique_ptr<Image> ring;
    std::unique_ptr<PodSmallButton> button;
};

TEST_F(PodButtonPixelTest, OpacityFadesPillRingAndLabel) {
    struct Case {
        const char* name;
        float opacity;
        bool held;
        int pillAlpha;
        int ringAlpha;
    };
    const Case cases[] = {
        {"at rest", 1.0f, false, 255, 127},
        {"held", 1.0f, true, 255, 255},
        {"half faded", 0.5f, false, 127, 63},
        {"half faded and held", 0.5f, true, 127, 127},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        button->mAlpha = row.opacity;
        button->mIsDown = button->mIsOver = row.held;
        const CapturedFrame frame = Draw();
        EXPECT_PIXEL_NEAR(frame, 10 + 65, 20 + 25, Faded(kRed, row.pillAlpha)) << "the pill's middle";
        // On the ring's edge over the pill, and on the ring's edge alone.
        const Rgba ringAlone = Faded(kGreen, row.ringAlpha);
        EXPECT_PIXEL_NEAR(frame, 10 + 1, 20 + 25, ringAlone);
        EXPECT_PIXEL_NEAR(frame, 9, 20 + 25, kClear) << "nothing left of the button";
        ASSERT_EQ(font.mDrawn->size(), 1u);
        EXPECT_EQ(font.mDrawn->at(0).color, Color(255, 255, 255, row.pillAlpha)) << "white label at the pill's alpha";
    }
}

TEST_F(PodButtonPixelTest, AFullyFadedButtonDrawsNothing) {
    button->mAlpha = 0.0f;
    const CapturedFrame frame = Draw();
    EXPECT_PIXEL_NEAR(frame, 75, 45, kClear);
    EXPECT_PIXEL_NEAR(frame, 11, 45, kClear);
    EXPECT_TRUE(font.mDrawn->empty());
}

}  // namespace
}  // namespace Nuzo
