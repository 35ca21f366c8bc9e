#include "source/interface/PodButton.h"

#include <algorithm>

#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"

namespace Nuzo {

PodButton::PodButton(int id, ButtonListener* listener) : InterfaceButton(id, listener) {
    SetColor(COLOR_LABEL, Color::White);
}

PodButton::~PodButton() = default;

void PodButton::Resize(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    ComputeDrawFrames();
}

void PodButton::SwapImages(Image* pill, Image* ring, int cel) {
    if (pill != nullptr) {
        mButtonImage = pill;
        mNormalRect = pill->GetCelRect(cel);
    }
    if (ring != nullptr)
        mRingImage = ring;
    ComputeDrawFrames();
}

void PodButton::SizeToImages() {
    const int ringWidth = mRingImage != nullptr ? mRingImage->GetWidth() : 0;
    const int ringHeight = mRingImage != nullptr ? mRingImage->GetHeight() : 0;
    mWidth = std::max(mNormalRect.mWidth, ringWidth);
    mHeight = std::max(mNormalRect.mHeight, ringHeight);
    ComputeDrawFrames();
}

int PodButton::LabelBaseline(int top, int height) const {
    const int ascent = mFont->GetAscent();
    return top + (height - 1 + ascent - ascent / 6) / 2;
}

void PodButton::ComputeDrawFrames() {
    if (mRingImage == nullptr)
        return;
    const int ringWidth = mRingImage->GetWidth();
    const int ringHeight = mRingImage->GetHeight();
    const int celWidth = mNormalRect.mWidth;
    const int celHeight = mNormalRect.mHeight;
    // The wider of pill and ring spans the button; the narrower is centred.
    if (celWidth >= ringWidth) {
        mRingRect.mX = mRingOffset.mX + (celWidth - ringWidth) / 2;
        mRingRect.mWidth = mWidth + ringWidth - celWidth;
        mPillRect.mX = mPillOffset.mX;
        mPillRect.mWidth = mWidth;
    } else {
        mRingRect.mX = mRingOffset.mX;
        mRingRect.mWidth = mWidth;
        mPillRect.mX = mPillOffset.mX + (ringWidth - celWidth) / 2;
        mPillRect.mWidth = mWidth + celWidth - ringWidth;
    }
    mRingRect.mY = mRingOffset.mY + (mHeight - ringHeight) / 2;
    mRingRect.mHeight = ringHeight;
    mPillRect.mY = mPillOffset.mY + (mHeight - celHeight) / 2;
    mPillRect.mHeight = celHeight;
    if (!mLabel.empty() && mFont != nullptr)
        mLabelPos = TPoint<int>(mPillRect.mX + (mPillRect.mWidth - mFont->StringWidth(mLabel)) / 2,
                                LabelBaseline(mPillRect.mY, mPillRect.mHeight));
}

void PodButton::DrawPill(Graphics* g) {
    if (mButtonImage != nullptr)
        g->DrawImageBox(mNormalRect, mPillRect, mButtonImage);
}

void PodButton::DrawRing(Graphics* g) {
    if (mRingImage != nullptr)
        g->DrawImageBox(mRingRect, mRingImage);
}

void PodButton::Draw(Graphics* g) {
    const int alpha = OpacityAlpha();
    const int ringAlpha = IsButtonDown() ? alpha : static_cast<int>(mAlpha * 127.0f);
    g->SetColorizeImages(true);
    if (alpha > 0) {
        g->SetColor(Color(255, 255, 255, alpha));
        DrawPill(g);
    }
    if (ringAlpha > 0) {
        g->SetColor(Color(255, 255, 255, ringAlpha));
        DrawRing(g);
    }
    if (!mLabel.empty() && mFont != nullptr && alpha > 0) {
        Color label = GetColor(COLOR_LABEL);
        label.mAlpha = alpha;
        g->SetColor(label);
        g->SetFont(mFont);
        g->DrawString(mLabel, mLabelPos.mX, mLabelPos.mY);
    }
}

}  // namespace Nuzo
