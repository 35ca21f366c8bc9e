// Numbers drawn from a strip of digit images on the real headless surface.

#include <gtest/gtest.h>

#include "NuzoAppFramework/graphics/GlCalls.h"
#include "NuzoAppFramework/widgets/Widget.h"
#include "tests/NuzoAppFramework/graphics/HeadlessRendererFixture.h"

namespace Nuzo {
namespace {

// Digit d of the strip is 2 x 2 pixels of red 20 * d + 10, opaque.
Rgba DigitColour(int digit) { return Rgba{static_cast<std::uint8_t>(20 * digit + 10), 0, 0, 255}; }

class NumberStripPixelTest : public HeadlessRendererFixture {
protected:
    // The base class goes first, because the strip is made with a fixture call that may rely on
    // what that setup provides.
    void SetUp() override {
        HeadlessRendererFixture::SetUp();
        std::vector<Rgba> pixels;
        // Pixels go in row by row, so each of the two rows holds all ten digits side by side.
        // Digit d fills columns 2d and 2d + 1, which makes the image 20 x 2.
        for (int row = 0; row < 2; ++row)
            for (int digit = 0; digit < 10; ++digit)
                pixels.insert(pixels.end(), 2, DigitColour(digit));
        strip = MakeImage(20, 2, pixels);
    }
    void TearDown() override {
        // The strip is released before the base class tears down, the reverse of the order in
        // SetUp.
        strip.reset();
        HeadlessRendererFixture::TearDown();
    }

    std::unique_ptr<Image> strip;
};

TEST_F(NumberStripPixelTest, DrawsEachDigitClippedToItsCellWithSpacing) {
    struct Case {
        int value;
        std::vector<int> digits;
    };
    const Case cases[] = {{305, {3, 0, 5}}, {0, {0}}, {97, {9, 7}}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.value);
        const CapturedFrame frame = RenderFrame([&](Graphics& g) {
            Widget widget;
            widget.WriteNumberFromStrip(&g, row.value, 10, 10, strip.get(), 1);
        });
        // Each digit advances x by its 2-pixel cell plus 1 pixel of spacing. The value 305 is
        // therefore checked at 10, 13 and 16.
        int x = 10;
        for (int digit : row.digits) {
            EXPECT_PIXEL_NEAR(frame, x, 10, DigitColour(digit));
            EXPECT_PIXEL_NEAR(frame, x + 1, 11, DigitColour(digit));
            EXPECT_PIXEL_NEAR(frame, x + 2, 10, (Rgba{0, 0, 0, 0})); // the spacing column
            x += 3;
        }
        // For 305 this is x = 19, where a fourth digit would begin.
        EXPECT_PIXEL_NEAR(frame, x, 10, (Rgba{0, 0, 0, 0}));
    }
}

} // namespace
} // namespace Nuzo
