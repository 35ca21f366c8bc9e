#include "source/interface/PodSpecialButtons.h"

#include <algorithm>

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "Resources/Resources.h"

namespace Nuzo {

namespace {

int WidthOf(const Image* image) { return image != nullptr ? image->GetWidth() : 0; }
int HeightOf(const Image* image) { return image != nullptr ? image->GetHeight() : 0; }

}  // namespace

PodSpecialButton::PodSpecialButton(int id, int iconX, int iconY, Image* icon, Image* pressedIcon, Image* backplate,
                                   const std::wstring& label, ButtonListener* listener, bool mirror)
    : PodSpecialButton(id, iconX, iconY, icon, pressedIcon, backplate, listener, mirror, nullptr, false) {
    SetFont(FONT_BUTTON);
    mLabel = label;
    ComputeDrawFrames();
}

PodSpecialButton::PodSpecialButton(int id, int iconX, int iconY, Image* icon, Image* pressedIcon, Image* backplate,
                                   ButtonListener* listener, bool mirror, Image* labelImage, bool centerLabel)
    : PodButton(id, listener), mPressedIcon(pressedIcon), mLabelImage(labelImage), mIconPos(iconX, iconY),
      mMirror(mirror), mCenterLabel(centerLabel) {
    mRingImage = backplate;
    mButtonImage = icon;
    Resize(0, 0, WidthOf(icon), HeightOf(icon));
}

PodSpecialButton::~PodSpecialButton() = default;

void PodSpecialButton::Draw(Graphics* g) {
    const int alpha = OpacityAlpha();
    g->SetColorizeImages(true);
    if (mRingImage != nullptr) {
        g->SetColor(Color(255, 255, 255, alpha));
        g->DrawImageBox(TRect<int>(0, 0, mRingImage->GetWidth(), mRingImage->GetHeight()), mRingImage);
    }
    g->SetColor(Color(255, 255, 255, alpha));
    DrawIcon(g);
    DrawLabel(g, alpha);
    g->SetColorizeImages(false);
}

// Held: the pressed icon, or the normal icon drawn additively when there is
// no pressed one.
void PodSpecialButton::DrawIcon(Graphics* g) {
    if (!IsButtonDown()) {
        g->DrawImageMirror(mButtonImage, mIconPos.mX, mIconPos.mY, mMirror);
    } else if (mPressedIcon != nullptr) {
        g->DrawImageMirror(mPressedIcon, mIconPos.mX, mIconPos.mY, mMirror);
    } else {
        const int previousMode = g->GetDrawMode();
        g->SetDrawMode(1);
        g->DrawImageMirror(mButtonImage, mIconPos.mX, mIconPos.mY, mMirror);
        g->SetDrawMode(previousMode);
    }
}

void PodSpecialButton::DrawLabel(Graphics* g, int alpha) {
    if (mLabelImage != nullptr) {
        const int x = (mWidth - mLabelImage->GetWidth()) / 2;
        const int free = mHeight - mLabelImage->GetHeight();
        g->DrawImage(mLabelImage, x, mCenterLabel ? free / 2 : free / 4 + 3);
        return;
    }
    if (mLabel.empty() || mFont == nullptr || alpha <= 0)
        return;
    Color label = GetColor(COLOR_LABEL);
    label.mAlpha = alpha;
    g->SetColor(label);
    g->SetFont(mFont);
    g->DrawString(mLabel, (mWidth - mFont->StringWidth(mLabel)) / 2, LabelBaseline(0, mHeight));
}

PodHarvestButton::PodHarvestButton(int id, int iconX, int iconY, Image* icon, Image* pressedIcon, Image* backplate,
                                   ButtonListener* listener, bool mirror)
    : PodSpecialButton(id, iconX, iconY, icon, pressedIcon, backplate, listener, mirror, IMAGE_RG_LABEL_HARVEST,
                       false) {}

PodHarvestButton::~PodHarvestButton() = default;

void PodHarvestButton::Draw(Graphics* g) {
    PodSpecialButton::Draw(g);
    if (FONT_TEXT == nullptr || IMAGE_BOOST_LARGE_COIN == nullptr)
        return;
    const std::wstring amount = CommaSeperate(mCoinAmount);
    Image* coin = IMAGE_BOOST_LARGE_COIN;
    const int coinWidth = coin->GetWidth();
    const int gap = static_cast<int>(static_cast<float>(coinWidth) * 0.1f);
    const int x = (mWidth >> 1) - ((gap + coinWidth + FONT_TEXT->StringWidth(amount)) >> 1);
    g->DrawImage(coin, x, mHeight / 2);
    g->SetFont(FONT_TEXT);
    g->DrawString(amount, x + coinWidth + gap, mHeight / 2 + FONT_TEXT->GetAscent());
}

PodNetworkButton::PodNetworkButton(int id, Image* icon, Image* pressedIcon, ButtonListener* listener)
    : PodSpecialButton(id, 0, 0, icon, pressedIcon, nullptr, listener, false, nullptr, true) {}

PodNetworkButton::~PodNetworkButton() = default;

void PodNetworkButton::Show(bool animated) {
    mShown = true;
    SetDisabled(false);
    if (!animated) {
        SetVisible(true);
        mAlpha = 1.0f;
    }
}

void PodNetworkButton::Hide(bool animated) {
    mShown = false;
    SetDisabled(true);
    if (!animated)
        SetVisible(false);
}

void PodNetworkButton::Update() {
    InterfaceButton::Update();
    if (mShown) {
        if (!mVisible) {
            mAlpha = 0.0f;
            SetVisible(true);
        }
        if (mAlpha < 1.0f)
            mAlpha = std::min(1.0f, mAlpha + kFadeStep);
    } else if (mVisible) {
        if (mAlpha > 0.0f)
            mAlpha = std::max(0.0f, mAlpha - kFadeStep);
        else
            SetVisible(false);
    }
}

}  // namespace Nuzo
