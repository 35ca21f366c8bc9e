#pragma once
// A stretchable panel made of a few small images, most of them mirrored to
// save atlas space. Three-slice: a horizontal bar of a left cap, a middle
// stretched to the width and a right cap (or the left cap mirrored).
// Nine-slice: one corner mirrored into all four corners, a top edge mirrored
// to the bottom, a side edge mirrored to the right, and a fill. A panel too
// small for its caps or corners, or missing an image, draws nothing. It
// draws with the context's colour and mode, not with its own opacity.

#include "source/interface/InterfaceControl.h"

namespace Nuzo {

class SlicedDialog : public InterfaceControl {
public:
    // The three-slice form; right may be null for a mirrored left cap.
    SlicedDialog(Image* left, Image* right, Image* middle);
    // The nine-slice form.
    SlicedDialog(Image* corner, Image* top, Image* side, Image* fill);
    ~SlicedDialog() override;

    void Draw(Graphics* g) override;
    // The three-slice bar at the control's width with its top-left at (x, y),
    // for widgets that draw bars of their own.
    void DrawThreeSliced(Graphics* g, int x, int y);

    Image* mCorner = nullptr;  // null selects the three-slice form
    Image* mSide = nullptr;    // left cap, or left edge
    Image* mRightCap = nullptr;
    Image* mTop = nullptr;
    Image* mFill = nullptr;  // middle, or fill

private:
    void DrawNineSliced(Graphics* g);
};

}  // namespace Nuzo
