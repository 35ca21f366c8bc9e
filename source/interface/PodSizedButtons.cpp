#include "source/interface/PodSizedButtons.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "Resources/Resources.h"

namespace Nuzo {

namespace {

// A strip that is missing (resources not loaded) gives an empty pill.
TRect<int> CelOf(Image* strip, int cel) { return strip != nullptr ? strip->GetCelRect(cel) : TRect<int>(); }

}  // namespace

void SetUpSizedPodButton(PodButton& button, Font* font, Image* pillStrip, Image* ring, int cel,
                         const std::wstring& label) {
    button.SetFont(font);
    button.mLabel = label;
    button.mButtonImage = pillStrip;
    button.mRingImage = ring;
    button.mNormalRect = CelOf(pillStrip, cel);
    button.SizeToImages();
}

PodSmallButton::PodSmallButton(int id, Image* pillStrip, Image* ring, int cel, const std::wstring& label,
                               ButtonListener* listener)
    : PodButton(id, listener) {
    SetUpSizedPodButton(*this, FONT_BUTTON, pillStrip, ring, cel, label);
}

PodSmallButton::~PodSmallButton() = default;

PodBigButton::PodBigButton(int id, int cel, const std::wstring& label, ButtonListener* listener)
    : PodButton(id, listener) {
    SetUpSizedPodButton(*this, FONT_BIG_BUTTON, IMAGE_MAINMENU_BUTTONS, IMAGE_MAINMENU_BUTTON_RING, cel, label);
}

PodBigButton::~PodBigButton() = default;

bool PodBigButton::IsPointVisible(int x, int y) {
    const int top = (mHeight - kVisibleBandHeight) / 2;
    return y >= top && y < top + kVisibleBandHeight && x >= kVisibleBandSide && x < mWidth - kVisibleBandSide;
}

}  // namespace Nuzo
