// The turn by which the shells show a turned device's screen: the window's
// (or screenshot's) size, the screen point under a window point, which must
// be where the application draws that point of its picture, and screenshots
// turned upright pixel for pixel.
#include "platform/egl/ScreenTurn.h"
#include "platform/egl/UprightFrame.h"

#include <gtest/gtest.h>

#include <array>

using namespace Nuzo;

namespace {

struct TurnRow {
    const char* name;
    int orientation;
    float windowWidth, windowHeight;
    // Where on the 320 x 480 screen the application draws the point (10, 20)
    // of its picture: the device turned, the picture stays upright to the
    // player.
    TurnPoint screenOf10And20;
};

const TurnRow kTurnRows[] = {
    {"portrait", 1, 320, 480, {10, 20}},
    {"upside down", 2, 320, 480, {310, 460}},
    {"landscape left", 3, 480, 320, {300, 10}},
    {"landscape right", 4, 480, 320, {20, 470}},
};

TEST(ScreenTurn, AWindowPointShowsTheScreenPointWhereThePictureHasIt) {
    for (const TurnRow& row : kTurnRows) {
        SCOPED_TRACE(row.name);
        ScreenTurn turn(320, 480);
        turn.SetOrientation(row.orientation);
        EXPECT_EQ(turn.WindowWidth(), row.windowWidth);
        EXPECT_EQ(turn.WindowHeight(), row.windowHeight);
        const TurnPoint screen = turn.ScreenPointAt(10, 20);
        EXPECT_EQ(screen.x, row.screenOf10And20.x);
        EXPECT_EQ(screen.y, row.screenOf10And20.y);
        const TurnPoint back = turn.WindowPointOf(screen.x, screen.y);
        EXPECT_EQ(back.x, 10);
        EXPECT_EQ(back.y, 20);
        // The GL matrix takes the screen point to the same window point.
        const std::array<float, 16> m = turn.ScreenToWindowMatrix();
        EXPECT_EQ(m[0] * screen.x + m[4] * screen.y + m[12], 10);
        EXPECT_EQ(m[1] * screen.x + m[5] * screen.y + m[13], 20);
    }
}

TEST(UprightFrame, TheScreenIsReadTurnedBackPixelForPixel) {
    // A 2 x 3 screen whose pixels are numbered row by row in the red channel.
    CapturedFrame screen;
    screen.width = 2;
    screen.height = 3;
    for (int i = 0; i < 6; ++i) screen.rgba.insert(screen.rgba.end(), {std::uint8_t(i), 0, 0, 255});
    struct Row {
        const char* name;
        int orientation;
        int width, height;
        std::array<int, 6> pixels; // row by row, upright
    };
    // 0 1
    // 2 3
    // 4 5
    const Row rows[] = {
        {"portrait", 1, 2, 3, {0, 1, 2, 3, 4, 5}},
        {"upside down", 2, 2, 3, {5, 4, 3, 2, 1, 0}},
        // The picture's top lies along the screen's right edge.
        {"landscape left", 3, 3, 2, {1, 3, 5, 0, 2, 4}},
        // ... and along its left edge.
        {"landscape right", 4, 3, 2, {4, 2, 0, 5, 3, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CapturedFrame upright = UprightFrame(screen, row.orientation);
        ASSERT_EQ(upright.width, row.width);
        ASSERT_EQ(upright.height, row.height);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(upright.rgba[i * 4], row.pixels[i]) << "pixel " << i;
    }
}

} // namespace
