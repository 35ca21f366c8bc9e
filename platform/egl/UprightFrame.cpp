/*
 * Copies a frame pixel by pixel into a new one turned upright, walking the output row by row and
 * asking ScreenTurn which screen pixel each one shows; a frame that needs no turn comes back as a
 * plain copy.
 */
#include "platform/egl/UprightFrame.h"

#include "platform/egl/ScreenTurn.h"

#include <cstring>

namespace Nuzo {

CapturedFrame UprightFrame(const CapturedFrame& screen, int interfaceOrientation) {
    ScreenTurn turn(static_cast<float>(screen.width), static_cast<float>(screen.height));
    turn.SetOrientation(interfaceOrientation);
    if (turn.QuarterTurns() == 0) return screen;
    CapturedFrame upright;
    upright.width = static_cast<int>(turn.WindowWidth());
    upright.height = static_cast<int>(turn.WindowHeight());
    upright.rgba.resize(screen.rgba.size());
    std::uint8_t* out = upright.rgba.data();
    for (int y = 0; y < upright.height; ++y) {
        for (int x = 0; x < upright.width; ++x, out += 4) {
            // Pixel centres land on pixel centres: the turn is in whole quarters.
            const TurnPoint from = turn.ScreenPointAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Truncating a centre gives its pixel's index: 319.5 becomes 319, the last column of a
            // screen 320 wide.
            std::memcpy(out, screen.PixelAt(static_cast<int>(from.x), static_cast<int>(from.y)), 4);
        }
    }
    return upright;
}

} // namespace Nuzo
