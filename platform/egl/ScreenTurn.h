#pragma once
// How the shells show the simulated device's screen. The application draws
// its picture turned with the device (a landscape picture lies on its side on
// the 320 x 480 screen); the window, the headless shell's screenshots and
// its scripted touches see the screen turned back by as many quarter turns,
// so the picture stands upright and a landscape screen makes a landscape
// window, as a device simulator shows a device held sideways.
//
// Screen and window points both count from the top left, y down; the window
// is measured in points (a window's pixels divided by the shell's scale).

#include <array>

namespace Nuzo {

struct TurnPoint {
    float x = 0;
    float y = 0;
};

class ScreenTurn {
public:
    ScreenTurn(float screenWidth, float screenHeight) : mScreenWidth(screenWidth), mScreenHeight(screenHeight) {}

    // The interface orientation (1 to 4) whose picture the window shows.
    void SetOrientation(int interfaceOrientation);
    int QuarterTurns() const { return mQuarterTurns; }

    float WindowWidth() const { return mQuarterTurns % 2 == 0 ? mScreenWidth : mScreenHeight; }
    float WindowHeight() const { return mQuarterTurns % 2 == 0 ? mScreenHeight : mScreenWidth; }

    // The screen point shown at a window point.
    TurnPoint ScreenPointAt(float windowX, float windowY) const;
    // The window point where a screen point is shown.
    TurnPoint WindowPointOf(float screenX, float screenY) const;
    // The same as a GL matrix (column-major 4 x 4) from screen points to
    // window points.
    std::array<float, 16> ScreenToWindowMatrix() const;

private:
    float mScreenWidth;
    float mScreenHeight;
    int mQuarterTurns = 0; // anticlockwise, as the window turns the screen back
};

} // namespace Nuzo
