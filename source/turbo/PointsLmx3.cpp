/*
 * Times the floating score texts and keeps them in creation order, which the two searches rely on
 * to return the oldest match.
 */
#include "source/turbo/PointsLmx3.h"

namespace Nuzo {

// Each byte of the text becomes one wide character, so it should be plain ASCII.
PointsLmx3::PointsLmx3(Font* font, const std::string& text, int x, int y, float life, Color color)
    : mX(static_cast<float>(x)), mY(static_cast<float>(y)), mLife(life), mText(text.begin(), text.end()),
      mFont(font), mColor(color) {}

void PointsLmx3::Update() {
    // Tested before life runs down, so fading begins one update later. A life of 1 lasts about 100
    // updates.
    if (mState == 1) {
        mAlpha -= 0.05f;
        if (mAlpha <= 0)
            mDone = true;
    }
    mY -= mRiseSpeed;
    if (mClampTop && mY < kTopClamp)
        mY = kTopClamp;
    mLife -= 0.01f;
    if (mLife <= 0 && mState == 0)
        mState = 1;
}

PointsLmx3* PointsManager::Add(std::unique_ptr<PointsLmx3> text) {
    // The returned pointer survives growth of the list, but not the text's removal in Update.
    mPoints.push_back(std::move(text));
    return mPoints.back().get();
}

void PointsManager::Pause(bool paused, float fade) {
    mPaused = paused;
    for (auto& text : mPoints)
        text->mFade = fade;
}

void PointsManager::Update() {
    if (mPaused)
        return;
    for (std::size_t i = 0; i < mPoints.size();) {
        mPoints[i]->Update();
        if (mPoints[i]->mDone)
            mPoints.erase(mPoints.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

PointsLmx3* PointsManager::FindByPopupId(int popupId) const {
    // Texts without a popup id hold -1, so searching for -1 finds the first of those.
    for (const auto& text : mPoints)
        if (text->mPopupId == popupId)
            return text.get();
    return nullptr;
}

PointsLmx3* PointsManager::FirstWithoutSpeedCredit() const {
    for (const auto& text : mPoints)
        if (text->mSpeedCredits == 0)
            return text.get();
    return nullptr;
}

} // namespace Nuzo
