/*
 * Scales a picture evenly to fit a window and centres it.
 */
#include "platform/sdl/PictureFit.h"

#include <algorithm>

namespace Nuzo {

PictureFit PictureFit::Of(float windowWidth, float windowHeight, float pictureWidth, float pictureHeight) {
    PictureFit fit;
    // Keeps the default scale of 1, so PointAt does not divide by zero.
    if (windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return fit;
    // The tighter side decides: 320 x 480 in 1000 x 960 gives min(3.125, 2) = 2, with offsetX 180.
    fit.scale = std::min(windowWidth / pictureWidth, windowHeight / pictureHeight);
    fit.offsetX = (windowWidth - pictureWidth * fit.scale) / 2;
    fit.offsetY = (windowHeight - pictureHeight * fit.scale) / 2;
    return fit;
}

} // namespace Nuzo
