/*
 * Places one line of text by its font's measurements. Draw works out the position afresh from the
 * current text, size and insets, so a change to them needs no further call unless the rectangle
 * should follow the text, which takes SizeToFit.
 */
#include "source/interface/LabelWidget.h"

#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"

namespace Nuzo {

LabelWidget::LabelWidget(const std::wstring& text, Font* font) : mText(text), mFont(font) {
    SetColor(0, Color(0, 0, 0, 255));
    mClipping = false;
}

LabelWidget::~LabelWidget() = default;

void LabelWidget::SizeToFit() {
    const int textWidth = mFont != nullptr ? mFont->StringWidth(mText) : 0;
    const int fontHeight = mFont != nullptr ? mFont->GetHeight() : 0;
    Resize(0, 0, mInsets.mLeft + mInsets.mRight + textWidth, mInsets.mTop + mInsets.mBottom + fontHeight);
}

int LabelWidget::TextX(int textWidth) const {
    switch (mHAlignment) {
    case 0:
        // Centres between the insets: width 200, insets 10 and 30 and text 60 give x 60.
        return (mInsets.mLeft + mWidth - mInsets.mRight - textWidth) / 2;
    case 1:
        return mWidth - mInsets.mRight - textWidth;
    case -1:
        return mInsets.mLeft;
    default:
        return 0;
    }
}

// Needs a font; Draw returns earlier without one. Centred in height 40 with insets of 5, ascent 12
// and font height 16, the baseline is 5 + 12 + 7 = 24.
int LabelWidget::Baseline() const {
    const int ascent = mFont->GetAscent();
    const int height = mFont->GetHeight();
    switch (mVAlignment) {
    case 0:
        return mInsets.mTop + ascent + (mHeight - mInsets.mTop - mInsets.mBottom - height) / 2;
    case 1:
        return mHeight - mInsets.mBottom + ascent - height;
    case -1:
        return mInsets.mTop + ascent;
    default:
        return 0;
    }
}

void LabelWidget::Draw(Graphics* g) {
    if (mFont == nullptr)
        return;
    Color colour = GetColor(0);
    if (mAlpha < 1.0f) {
        // Scales the colour's own alpha: 200 at opacity 0.5 becomes 100.
        colour.mAlpha = static_cast<int>(mAlpha * static_cast<float>(colour.mAlpha));
        g->SetColorizeImages(true);
    }
    g->SetFont(mFont);
    g->SetColor(colour);
    g->DrawString(mText, TextX(mFont->StringWidth(mText)), Baseline());
}

}  // namespace Nuzo
