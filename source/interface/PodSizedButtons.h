#pragma once
// Pod buttons sized to their images: the main menu's big button and the
// small text button of the dialogs and screens. Each is as wide and as high
// as the larger of its pill cel and its ring.

#include <string>

#include "source/interface/PodButton.h"

namespace Nuzo {

class PodSmallButton : public PodButton {
public:
    PodSmallButton(int id, Image* pillStrip, Image* ring, int cel, const std::wstring& label, ButtonListener* listener);
    ~PodSmallButton() override;
};

// Font FONT_BIG_BUTTON, pill cel of IMAGE_MAINMENU_BUTTONS, ring
// IMAGE_MAINMENU_BUTTON_RING. The main menu stacks these 82 to 84 pixels
// apart, and in landscape sets two columns closer than their width, so
// their art paints only a band across the middle of the cel: the button
// takes a touch on that band alone, and the clear margins round it leave
// the neighbours' pills to their own buttons.
class PodBigButton : public PodButton {
public:
    // The ring's outer edge round the visible band: its height, and the
    // clear margin left and right of it.
    static constexpr int kVisibleBandHeight = 82;
    static constexpr int kVisibleBandSide = 19;

    PodBigButton(int id, int cel, const std::wstring& label, ButtonListener* listener);
    ~PodBigButton() override;

    bool IsPointVisible(int x, int y) override;
};

// A sized pod button's images, font and label, then its size and frames.
void SetUpSizedPodButton(PodButton& button, Font* font, Image* pillStrip, Image* ring, int cel,
                         const std::wstring& label);

}  // namespace Nuzo
