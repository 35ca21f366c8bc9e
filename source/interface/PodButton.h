#pragma once
// The game's skinned button: a pill (a cel of a strip image, or an icon)
// drawn as a nine-slice box, a ring image around it and a centred label, all
// faded by the button's opacity. The ring is drawn at half opacity, and at
// full opacity while the button is held: that is the pressed feedback.
//
// The frames (where ring, pill and label go) are computed from the images,
// the pill's cel and the button's size whenever the button is resized or its
// images are swapped. A button without a ring keeps its frames as they are.

#include "source/interface/InterfaceButton.h"

namespace Nuzo {

class PodButton : public InterfaceButton {
public:
    // Label colour (colour 0) white; no images, no font.
    PodButton(int id, ButtonListener* listener);
    ~PodButton() override;

    using Widget::Resize;
    void Resize(int x, int y, int width, int height) override;
    void Draw(Graphics* g) override;

    virtual void ComputeDrawFrames();
    // Nine-slice of the pill's cel over the pill frame.
    virtual void DrawPill(Graphics* g);
    // Nine-slice of the whole ring over the ring frame, when there is a ring.
    virtual void DrawRing(Graphics* g);

    // Non-null images replace the pill (taking its cel) and the ring; the
    // size stays.
    void SwapImages(Image* pill, Image* ring, int cel);

    Image* mRingImage = nullptr;
    TPoint<int> mRingOffset;
    TRect<int> mRingRect;
    TPoint<int> mPillOffset;
    TRect<int> mPillRect;
    TPoint<int> mLabelPos;

    // Sizes the button to the larger of the pill cel and the ring in each
    // direction (directly, without Resize) and computes the frames.
    void SizeToImages();

protected:
    // The button's opacity as an alpha, 0 to 255.
    int OpacityAlpha() const { return static_cast<int>(mAlpha * 255.0f); }
    // The label's baseline y for text centred in a box of the height at top:
    // the text without the top sixth of its ascent is centred.
    int LabelBaseline(int top, int height) const;
};

}  // namespace Nuzo
