// The framework push button's drawn bevel frame through the whole drawing
// path (manager, traversal, button) on the real headless surface.

#include <gtest/gtest.h>

#include "NuzoAppFramework/graphics/GlCalls.h"
#include "NuzoAppFramework/widgets/ButtonWidget.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "tests/NuzoAppFramework/graphics/HeadlessRendererFixture.h"

namespace Nuzo {
namespace {

// Fully transparent black, for pixels no drawing reached. kDark has the same colour at full alpha,
// so alpha alone separates the two.
constexpr Rgba kNothing{0, 0, 0, 0};
constexpr Rgba kFace{212, 212, 212, 255};
constexpr Rgba kLight{255, 255, 255, 255};
constexpr Rgba kDark{0, 0, 0, 255};
constexpr Rgba kShade{132, 132, 132, 255};

// A 40 x 20 button at (10, 20) on the screen.
class ButtonFramePixelTest : public HeadlessRendererFixture {
protected:
    ButtonFramePixelTest() {
        button.Resize(10, 20, 40, 20);
        manager.Resize(320, 480);
        manager.AddWidget(&button);
    }
    // Members are destroyed in reverse order, the button first, so the manager has to let go of it
    // before that.
    ~ButtonFramePixelTest() override { manager.RemoveAllWidgets(); }

    CapturedFrame Draw() {
        return RenderFrame([this](Graphics&) { manager.DrawScreen(); });
    }

    WidgetManager manager{nullptr};
    ButtonWidget button{1, nullptr};
};

TEST_F(ButtonFramePixelTest, RaisedFrameIsLitFromTheTopLeft) {
    const CapturedFrame frame = Draw();
    // The button covers x 10 to 49 and y 20 to 39, so 49 and 39 are its last pixels and 50 and 40
    // the first outside.
    EXPECT_PIXEL_NEAR(frame, 20, 30, kFace);
    EXPECT_PIXEL_NEAR(frame, 20, 20, kLight);  // top edge
    EXPECT_PIXEL_NEAR(frame, 10, 30, kLight);  // left edge
    EXPECT_PIXEL_NEAR(frame, 20, 39, kDark);   // bottom edge
    EXPECT_PIXEL_NEAR(frame, 49, 30, kDark);   // right edge
    EXPECT_PIXEL_NEAR(frame, 20, 38, kShade);  // inner bottom
    EXPECT_PIXEL_NEAR(frame, 48, 30, kShade);  // inner right
    EXPECT_PIXEL_NEAR(frame, 50, 30, kNothing);
    EXPECT_PIXEL_NEAR(frame, 20, 40, kNothing);
}

TEST_F(ButtonFramePixelTest, PressedFrameIsLitFromTheBottomRight) {
    button.mIsDown = true;
    button.mIsOver = true;
    const CapturedFrame frame = Draw();
    EXPECT_PIXEL_NEAR(frame, 20, 20, kDark);
    EXPECT_PIXEL_NEAR(frame, 10, 30, kDark);
    EXPECT_PIXEL_NEAR(frame, 20, 39, kLight);
    EXPECT_PIXEL_NEAR(frame, 49, 30, kLight);
    EXPECT_PIXEL_NEAR(frame, 20, 21, kShade); // inner top
    EXPECT_PIXEL_NEAR(frame, 11, 30, kShade); // inner left
    EXPECT_PIXEL_NEAR(frame, 20, 30, kFace);
}

TEST_F(ButtonFramePixelTest, NoFrameAndNoDrawLeaveTheScreenEmpty) {
    // Each round sets exactly one flag and clears the other, so either must suffice alone. With no
    // images assigned, the frame is what this button would otherwise draw.
    for (bool noDraw : {false, true}) {
        SCOPED_TRACE(noDraw ? "no draw" : "no frame");
        button.mNoFrame = !noDraw;
        button.mNoDraw = noDraw;
        const CapturedFrame frame = Draw();
        EXPECT_PIXEL_NEAR(frame, 20, 30, kNothing);
        EXPECT_PIXEL_NEAR(frame, 20, 20, kNothing);
    }
}

TEST_F(ButtonFramePixelTest, AParentClipsTheButton) {
    // The button moves from the manager to the panel, and its position becomes relative: (0, 0) in
    // the panel is still (10, 20) on the screen. The panel spans x 10 to 29 and y 20 to 29, so
    // (35, 25) and (20, 35) lie within the button but beyond the panel.
    manager.RemoveWidget(&button);
    Widget panel;
    panel.Resize(10, 20, 20, 10);
    button.Resize(0, 0, 40, 20);
    panel.AddWidget(&button);
    manager.AddWidget(&panel);
    const CapturedFrame frame = Draw();
    EXPECT_PIXEL_NEAR(frame, 20, 25, kFace);
    EXPECT_PIXEL_NEAR(frame, 35, 25, kNothing);
    EXPECT_PIXEL_NEAR(frame, 20, 35, kNothing);
    // The panel is local and is destroyed before the fixture's manager, which must not keep a
    // pointer to it.
    manager.RemoveWidget(&panel);
}

} // namespace
} // namespace Nuzo
