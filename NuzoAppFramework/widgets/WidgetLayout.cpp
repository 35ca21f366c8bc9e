// Widget::Layout: a new rectangle from the current one and a relative
// widget's, each set bit applied in ascending order so that later bits see
// the results of earlier ones.

#include "NuzoAppFramework/widgets/Widget.h"

namespace Nuzo {

void Widget::Layout(int flags, Widget* relative, int x, int y, int width, int height) {
    int rx = 0;
    int ry = 0;
    int rw = 0;
    int rh = 0;
    if (relative != nullptr) {
        // The parent's own position does not count: children live in its coordinates.
        if (relative != mParent) {
            rx = relative->mX;
            ry = relative->mY;
        }
        rw = relative->mWidth;
        rh = relative->mHeight;
    }

    int newX = mX;
    int newY = mY;
    int newWidth = mWidth;
    int newHeight = mHeight;

    for (int bit = 0; bit <= 21; ++bit) {
        switch (flags & (1 << bit)) {
        case LAY_SameWidth: newWidth = rw + width; break;
        case LAY_SameHeight: newHeight = rh + height; break;
        case LAY_SetLeft: newX = x; break;
        case LAY_SetTop: newY = y; break;
        case LAY_SetWidth: newWidth = width; break;
        case LAY_SetHeight: newHeight = height; break;
        case LAY_Above: newY = ry + y - newHeight; break;
        case LAY_Below: newY = ry + rh + y; break;
        case LAY_Right: newX = rx + rw + x; break;
        case LAY_Left: newX = rx + x - newWidth; break;
        case LAY_SameLeft: newX = rx + x; break;
        case LAY_SameRight: newX = rx + rw + x - newWidth; break;
        case LAY_SameTop: newY = ry + y; break;
        case LAY_SameBottom: newY = ry + rh + y - newHeight; break;
        case LAY_GrowToRight: newWidth = rx + rw + width - newX; break;
        case LAY_GrowToLeft: newWidth = rx + width - newX; break;
        case LAY_GrowToTop: newHeight = ry + height - newY; break;
        case LAY_GrowToBottom: newHeight = ry + rh + height - newY; break;
        case LAY_HCenter: newX = rx + x + (rw - newWidth) / 2; break;
        case LAY_VCenter: newY = ry + y + (rh - newHeight) / 2; break;
        default: break;
        }
    }

    Resize(newX, newY, newWidth, newHeight);
}

} // namespace Nuzo
