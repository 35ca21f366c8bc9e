#pragma once
// Where the window shows the view's upright picture. The window is made at
// the picture's size times the shell's scale, but a window manager or the
// player may give it any size: the picture then keeps its shape, as large
// as the window allows and centred, with black beside it. Drawing and
// touches both go through this one placement, so a click lands on what is
// drawn under it.

#include "platform/egl/ScreenTurn.h"

namespace Nuzo {

struct PictureFit {
    float scale = 1.0f;   // window pixels per picture point
    float offsetX = 0.0f; // window pixels left of and above the picture
    float offsetY = 0.0f;

    // The picture (in points, upright as the window shows it) in a window of
    // the given size (in pixels).
    static PictureFit Of(float windowWidth, float windowHeight, float pictureWidth, float pictureHeight);

    // The picture point at a window pixel.
    TurnPoint PointAt(float pixelX, float pixelY) const {
        return {(pixelX - offsetX) / scale, (pixelY - offsetY) / scale};
    }
};

} // namespace Nuzo
