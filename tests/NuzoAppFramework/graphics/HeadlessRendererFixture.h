#pragma once
// The renderer drawing into the real headless surface (Mesa, OpenGL ES 1.1,
// 320 x 480 with 8-bit channels), for tests that compare read-back pixels.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "NuzoAppFramework/graphics/DisplaySizeStandIn.h"
#include "NuzoAppFramework/graphics/GlCalls.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "tests/platform/egl/EglPlatformFixture.h"

namespace Nuzo {

class HeadlessRendererFixture : public EglPlatformFixture {
protected:
    void SetUp() override {
        EglPlatformFixture::SetUp();
        if (HasFatalFailure())
            return;
        SetGlCalls(nullptr);
        SetDisplaySizes(DisplaySizes{});
        SetWorldRotation(0.0f);
        ResetRenderer();
        InitGraphics();
    }

    void TearDown() override {
        ResetRenderer();
        gTransformStack.clear();
        EglPlatformFixture::TearDown();
    }

    // One frame on the screen, as after an update pass: back to the screen,
    // cleared to transparent black, then draw, then read back (top row first).
    CapturedFrame RenderFrame(const std::function<void(Graphics&)>& draw) {
        SwitchToMainContext();
        {
            CritSectLock lock(GraphicsCritSect);
            BeginFrame();
            Graphics g;
            draw(g);
            EndFrame();
        }
        return View().ReadFrame();
    }

    // An RGBA8888 image from premultiplied pixels, one Rgba a pixel, rows from the top.
    static std::unique_ptr<Image> MakeImage(int w, int h, std::vector<Rgba> const& pixels) {
        return std::make_unique<Image>(PIXEL_FORMAT_RGBA8888, w, h, pixels.data());
    }
};

// Whether two colours differ by at most 1 in every channel.
inline bool Near(Rgba a, Rgba b) {
    auto close = [](std::uint8_t x, std::uint8_t y) { return std::abs(int(x) - int(y)) <= 1; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

// EXPECT that the frame's pixel at (x, y) is within 1 of the colour.
#define EXPECT_PIXEL_NEAR(frame, x, y, colour)                                                          \
    EXPECT_PRED2(::Nuzo::Near, ::Nuzo::PixelOf(frame, x, y), colour) << "pixel (" << (x) << ", " << (y) << ")"

} // namespace Nuzo
