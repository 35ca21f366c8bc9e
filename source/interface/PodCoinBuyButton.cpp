#include "source/interface/PodCoinBuyButton.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"

namespace Nuzo {

PodCoinBuyButton::PodCoinBuyButton(int id, ButtonListener* listener) : PodButton(id, listener) {
    mButtonImage = IMAGE_BUY_BUTTON_UNSELECTED;
    if (mButtonImage != nullptr) {
        mWidth = mButtonImage->GetWidth();
        mHeight = mButtonImage->GetHeight() + (mButtonImage->GetHeight() >> 3);
    }
}

PodCoinBuyButton::~PodCoinBuyButton() = default;

void PodCoinBuyButton::Draw(Graphics* g) {
    g->SetColorizeImages(true);
    mButtonImage = IsButtonDown() ? IMAGE_BUY_BUTTON_SELECTED : IMAGE_BUY_BUTTON_UNSELECTED;
    g->SetColor(Color(255, 255, 255, OpacityAlpha()));
    g->DrawImage(mButtonImage, 2, 3);
    g->SetColorizeImages(false);
}

}  // namespace Nuzo
