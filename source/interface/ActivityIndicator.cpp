/*
 * Fades an animated image in and out by stepping mAlpha once per Update, with mDisabled choosing
 * the direction: set, it falls to 0; clear, it rises to 1. Show and Hide set the flags and,
 * without a fade, the end state at once. A fading-out indicator stays visible until Update hides
 * it, so it must go on being updated.
 */
#include "source/interface/ActivityIndicator.h"

#include <algorithm>

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"

namespace Nuzo {

ActivityIndicator::ActivityIndicator() {
    if (IMAGE_THROBBER != nullptr)
        Resize(0, 0, IMAGE_THROBBER->GetCelWidth(), IMAGE_THROBBER->GetCelHeight());
}

ActivityIndicator::~ActivityIndicator() = default;

void ActivityIndicator::Show(bool fade) {
    // A show during a fade-out skips this reset, so the opacity climbs again from where it stood,
    // say 0.6.
    if (!mVisible) {
        mAlpha = 0.0f;
        SetVisible(true);
    }
    SetDisabled(false);
    if (!fade)
        mAlpha = 1.0f;
}

void ActivityIndicator::Hide(bool fade) {
    SetDisabled(true);
    if (!fade)
        SetVisible(false);
}

void ActivityIndicator::CountAnimTick() { mAnimTick = mVisible ? mAnimTick + 1 : 0; }

void ActivityIndicator::Update() {
    InterfaceControl::Update();
    if (mDisabled) {
        if (!mVisible) {
            mAnimTick = 0;
            return;
        }
        if (mAlpha > 0.0f) {
            mAlpha = std::max(mAlpha - kFadeStep, 0.0f);
            ++mAnimTick;
            return;
        }
        // Reached one update after the opacity hit 0, because the step that gets there returns
        // above.
        SetVisible(false);
    } else if (mAlpha < 1.0f) {
        mAlpha = std::min(mAlpha + kFadeStep, 1.0f);
        CountAnimTick();
        return;
    }
    CountAnimTick();
}

void ActivityIndicator::Draw(Graphics* g) {
    const int alpha = static_cast<int>(mAlpha * 255.0f);
    if (!mVisible || alpha <= 0 || IMAGE_THROBBER == nullptr)
        return;
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, alpha));
    g->DrawImageAnim(IMAGE_THROBBER, 0, 0, mAnimTick);
}

}  // namespace Nuzo
