/*
 * Draws a framed message box whose panel and text fade together. SetMessage refills the text
 * widget, FadeIn and FadeOut give the panel and the text the same timing, Update hides the box
 * once its alpha is used up, and Draw paints the frame with the current alpha.
 */
#include "source/onlinescreens/BoostStoreErrorWidget.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "Resources/Resources.h"
#include "source/interface/FancyTextWidget.h"

namespace Nuzo {

BoostStoreErrorWidget::BoostStoreErrorWidget()
    : SlicedDialog(IMAGE_ERROR_SCREEN_CORNER, IMAGE_ERROR_SCREEN_TOP, IMAGE_ERROR_SCREEN_SIDE, IMAGE_ERROR_SCREEN_FILL) {
    Resize(0, 0, kWidth, kHeight);
    mText = new FancyTextWidget();
    mText->mTouchable = false;
    AddWidget(mText);
}

BoostStoreErrorWidget::~BoostStoreErrorWidget() { RemoveAllWidgets(true, true); }

void BoostStoreErrorWidget::SetMessage(const std::wstring& text) {
    const Insets& in = kMessageInsets;
    // Measured from the box's current size: 240 by 205 less 24 on each side leaves 192 by 157 for
    // the text.
    mText->Resize(in.mLeft, in.mTop, mWidth - in.mRight - in.mLeft, mHeight - in.mBottom - in.mTop);
    mText->Clear();
    mText->SetComposeColor(Color::White);
    mText->SetComposeFont(FONT_TINY_TEXT);
    mText->SetComposeAlignment(0);
    mText->AddWrappedText(text, 0);
    mText->NewLine(0);
    mText->ComposeFinish(2);
}

void BoostStoreErrorWidget::FadeIn(float delay, float end) {
    InterfaceMotion::FadeIn(delay, end);
    mText->FadeIn(delay, end);
}

void BoostStoreErrorWidget::FadeOut(float delay, float end) {
    InterfaceMotion::FadeOut(delay, end);
    mText->FadeOut(delay, end);
}

void BoostStoreErrorWidget::Update() {
    SlicedDialog::Update();
    if (mAlpha <= 0.0f) SetVisible(false);
}

void BoostStoreErrorWidget::Draw(Graphics* g) {
    if (!mVisible) return;
    g->SetColorizeImages(true);
    // The fade reaches the frame as colour alpha, cut to a whole number: 0.5 gives 127.
    g->SetColor(Color(255, 255, 255, static_cast<int>(mAlpha * 255.0f)));
    SlicedDialog::Draw(g);
    g->SetColorizeImages(false);
}

} // namespace Nuzo
