#pragma once
// A real headless platform for a test: Mesa's surfaceless EGL, the drawing
// surface at the phone's 320 x 480 and the context pool, installed as the
// framework's platform backend for the test's duration.

#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/egl/EglHeadlessPlatform.h"

namespace Nuzo {

class EglPlatformFixture : public ::testing::Test {
protected:
    // Tests that need other view settings change these before SetUp runs
    // (in their constructor).
    EglViewOptions mOptions{320.0f, 480.0f, EglColorFormat::Rgba8, 0};

    void SetUp() override {
        std::string error;
        mPlatform = EglHeadlessPlatform::Create(mOptions, error);
        ASSERT_TRUE(mPlatform) << error;
        mPlatform->Install();
    }

    void TearDown() override { mPlatform.reset(); }

    EglHeadlessView& View() { return mPlatform->View(); }

    static void ClearTo(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    static GLint Binding(GLenum query) {
        GLint value = 0;
        glGetIntegerv(query, &value);
        return value;
    }

    std::unique_ptr<EglHeadlessPlatform> mPlatform;
};

struct Rgba {
    std::uint8_t r, g, b, a;
    bool operator==(Rgba const&) const = default;
};

// The pure colours the pixel tests paint with.
inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kClear{0, 0, 0, 0};

inline Rgba PixelOf(CapturedFrame const& frame, int x, int y) {
    const std::uint8_t* p = frame.PixelAt(x, y);
    return Rgba{p[0], p[1], p[2], p[3]};
}

inline void PrintTo(Rgba const& c, std::ostream* out) {
    *out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// Counts the pixels of the frame that differ from the colour.
inline int CountPixelsOtherThan(CapturedFrame const& frame, Rgba colour) {
    int differing = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            differing += PixelOf(frame, x, y) == colour ? 0 : 1;
    return differing;
}

// Checks that the frame has the size and every pixel the colour.
inline void ExpectFrameFilled(CapturedFrame const& frame, int width, int height, Rgba colour) {
    ASSERT_EQ(frame.width, width);
    ASSERT_EQ(frame.height, height);
    EXPECT_EQ(CountPixelsOtherThan(frame, colour), 0);
}

} // namespace Nuzo
