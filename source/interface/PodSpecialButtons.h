#pragma once
// Pod buttons drawn as an icon at a position on an optional backplate, with
// a pressed icon and either a text label or a label image: the harvest
// button (with a coin amount under its label) and the social-network button
// that fades itself in and out. The pill and ring frames are not used.

#include <string>

#include "source/interface/PodButton.h"

namespace Nuzo {

class PodSpecialButton : public PodButton {
public:
    // Text label in FONT_BUTTON, no label image.
    PodSpecialButton(int id, int iconX, int iconY, Image* icon, Image* pressedIcon, Image* backplate,
                     const std::wstring& label, ButtonListener* listener, bool mirror);
    // Image label; the text label stays empty.
    PodSpecialButton(int id, int iconX, int iconY, Image* icon, Image* pressedIcon, Image* backplate,
                     ButtonListener* listener, bool mirror, Image* labelImage, bool centerLabel);
    ~PodSpecialButton() override;

    void Draw(Graphics* g) override;

    Image* mPressedIcon = nullptr;
    Image* mLabelImage = nullptr;
    TPoint<int> mIconPos;
    bool mMirror = false;
    bool mCenterLabel = false;  // the label image centred vertically, else placed high

private:
    void DrawIcon(Graphics* g);
    void DrawLabel(Graphics* g, int alpha);
};

class PodHarvestButton : public PodSpecialButton {
public:
    PodHarvestButton(int id, int iconX, int iconY, Image* icon, Image* pressedIcon, Image* backplate,
                     ButtonListener* listener, bool mirror);
    ~PodHarvestButton() override;
    // The special drawing, then the coin amount with a coin in FONT_TEXT.
    void Draw(Graphics* g) override;

    int mCoinAmount = 0;  // set by the owner
};

class PodNetworkButton : public PodSpecialButton {
public:
    static constexpr float kFadeStep = 0.04f;

    PodNetworkButton(int id, Image* icon, Image* pressedIcon, ButtonListener* listener);
    ~PodNetworkButton() override;
    // Fades toward shown or hidden by kFadeStep a tick; hides on the tick
    // after the opacity reached 0.
    void Update() override;

    // Animated: the fade runs from the opacity it has; otherwise at once.
    void Show(bool animated);
    void Hide(bool animated);

    bool mShown = true;
};

}  // namespace Nuzo
