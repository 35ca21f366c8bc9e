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
// IMAGE_MAINMENU_BUTTON_RING.
class PodBigButton : public PodButton {
public:
    PodBigButton(int id, int cel, const std::wstring& label, ButtonListener* listener);
    ~PodBigButton() override;
};

// A sized pod button's images, font and label, then its size and frames.
void SetUpSizedPodButton(PodButton& button, Font* font, Image* pillStrip, Image* ring, int cel,
                         const std::wstring& label);

}  // namespace Nuzo
