/*
 * Runs a push button: mouse events update the Widget state and are passed to the listener by id,
 * Update steps the hover fade, and Draw picks a look from the result. Draw settles the pressed
 * look and the label position once, then hands both to DrawFrame or DrawImages. The fade lives in
 * mOverAlpha, which MouseEnter, MouseLeave and UpdateOverFade change and DrawImages reads. A null
 * listener is allowed and simply hears nothing.
 */
#include "NuzoAppFramework/widgets/ButtonWidget.h"

#include <algorithm>

#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Font.h"

namespace Nuzo {

int gButtonWidgetColors[6][3] = {
    {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}, {132, 132, 132}, {212, 212, 212},
};

ButtonWidget::ButtonWidget(int id, ButtonListener* listener) : mId(id), mListener(listener) {
    SetColors(gButtonWidgetColors, 6);
}

// Only the font duplicate belongs to the button; the images are left to whoever supplied them.
ButtonWidget::~ButtonWidget() { delete mFont; }

void ButtonWidget::SetFont(Font* font) {
    delete mFont;
    // A null font is allowed and leaves the button without one, in which case PlaceLabel returns
    // the origin.
    mFont = font != nullptr ? font->Duplicate() : nullptr;
}

bool ButtonWidget::IsButtonDown() { return mIsDown && mIsOver && !mDisabled; }

void ButtonWidget::SetDisabled(bool disabled) { Widget::SetDisabled(disabled); }

// ---------------------------------------------------------------------------
// Events

void ButtonWidget::Update() {
    Widget::Update();
    if (mIsDown && mIsOver && mListener != nullptr)
        mListener->ButtonDownTick(mId);
    UpdateOverFade();
}

void ButtonWidget::UpdateOverFade() {
    // Held but dragged off: the hover image stays as it is.
    if (mIsDown && !mIsOver)
        return;
    // With a fade-in speed of 0.25 the hover image is full after four updates. Without a speed
    // mOverAlpha is left alone, and DrawImages shows the hover image by its plain hovered branch.
    if (mIsOver) {
        if (mOverFadeInSpeed > 0.0 && mOverAlpha < 1.0)
            mOverAlpha = std::min(1.0, mOverAlpha + mOverFadeInSpeed);
        return;
    }
    if (mOverAlpha > 0.0) {
        // Without a fade-out speed, any remaining alpha drops to zero in a single update.
        mOverAlpha = mOverFadeOutSpeed > 0.0 ? mOverAlpha - mOverFadeOutSpeed : 0.0;
        if (mOverAlpha < 0.0)
            mOverAlpha = 0.0;
    }
}

void ButtonWidget::MouseEnter() {
    Widget::MouseEnter();
    // Without a fade-in the plain hovered look takes over at once.
    if (mOverFadeInSpeed == 0.0 && mOverAlpha > 0.0)
        mOverAlpha = 0.0;
    if (mListener != nullptr)
        mListener->ButtonMouseEnter(mId);
}

// A button with only a fade-out has mOverAlpha at 0 while hovered, so it must be raised here or
// there would be nothing to fade. A fade-in cut short at 0.4 keeps that value and fades from
// there.
void ButtonWidget::MouseLeave() {
    Widget::MouseLeave();
    // With a fade-out the hover image fades from full after the finger leaves.
    if (mOverFadeOutSpeed == 0.0 && mOverAlpha > 0.0)
        mOverAlpha = 0.0;
    else if (mOverFadeOutSpeed > 0.0 && mOverAlpha == 0.0)
        mOverAlpha = 1.0;
    if (mListener != nullptr)
        mListener->ButtonMouseLeave(mId);
}

void ButtonWidget::MouseMove(int x, int y) {
    Widget::MouseMove(x, y);
    if (mListener != nullptr)
        mListener->ButtonMouseMove(mId, x, y);
}

void ButtonWidget::MouseDown(int x, int y, int clickCount) { Widget::MouseDown(x, y, clickCount); }

// The form with a button number is the one that tells the listener; the three-argument form only
// passes the event to Widget.
void ButtonWidget::MouseDown(int x, int y, int button, int clicks) {
    Widget::MouseDown(x, y, button, clicks);
    if (mListener != nullptr)
        mListener->ButtonPress(mId, clicks);
}

void ButtonWidget::MouseUp(int x, int y, int clickCount) { Widget::MouseUp(x, y, clickCount); }

void ButtonWidget::MouseUp(int x, int y, int button, int clicks) {
    Widget::MouseUp(x, y, button, clicks);
    // A release off the button is no click.
    if (mIsOver && mListener != nullptr)
        mListener->ButtonDepress(mId);
}

// ---------------------------------------------------------------------------
// Drawing

bool ButtonWidget::HasLook(Image* image, const TRect<int>& rect) const {
    // Follows the same choice as DrawButtonImage: a rect with a width refers to a part of
    // mButtonImage, so it counts as a look even when image is null.
    return image != nullptr || (rect.mWidth != 0 && mButtonImage != nullptr);
}

void ButtonWidget::DrawButtonImage(Graphics* g, Image* image, const TRect<int>& rect, int x, int y) {
    // A rect with a width wins even if image is set as well.
    if (rect.mWidth != 0) {
        if (mButtonImage != nullptr)
            g->DrawImage(mButtonImage, x, y, rect);
    } else if (image != nullptr) {
        g->DrawImage(image, x, y);
    }
}

ButtonWidget::LabelPlace ButtonWidget::PlaceLabel(Graphics* g) {
    g->SetFont(mFont);
    if (mFont == nullptr)
        return {0, 0};
    const int width = mFont->StringWidth(mLabel);
    int x = 0;
    // Alignment 0 centres the label and 1 puts it at the right edge; any other value leaves it at
    // the left.
    if (mLabelAlignment == 0)
        x = (mWidth - width) / 2;
    else if (mLabelAlignment == 1)
        x = mWidth - width;
    const int ascent = mFont->GetAscent();
    // This is the baseline, with a sixth of the ascent taken off to centre the letters by eye. A
    // height of 30 and an ascent of 12 give (29 + 12 - 2) / 2 = 19.
    return {x, (mHeight - 1 + ascent - ascent / 6) / 2};
}

void ButtonWidget::DrawLabel(Graphics* g, int colorIndex, int x, int y) {
    g->SetColor(GetColor(colorIndex));
    g->DrawString(mLabel, x, y);
}

void ButtonWidget::Draw(Graphics* g) {
    if (mNoDraw)
        return;
    // The comparison acts as an exclusive or: an inverted button looks pressed at rest and raised
    // while held.
    const bool pressedLook = IsButtonDown() != mInverted;
    const LabelPlace label = PlaceLabel(g);
    // A hover or disabled image alone does not select image drawing; without a normal or down
    // image the frame is drawn.
    if (mButtonImage == nullptr && mDownImage == nullptr)
        DrawFrame(g, pressedLook, label);
    else
        DrawImages(g, pressedLook, label);
}

void ButtonWidget::DrawFrame(Graphics* g, bool pressedLook, LabelPlace label) {
    const int w = mWidth;
    const int h = mHeight;
    if (!mNoFrame) {
        g->SetColor(GetColor(COLOR_BKG));
        g->FillRect(0, 0, w, h);
        // Light from the top left when raised, from the bottom right when sunk.
        g->SetColor(GetColor(pressedLook ? COLOR_DARK_OUTLINE : COLOR_LIGHT_OUTLINE));
        // The top and left edges stop one pixel short, so the bottom and right edges own the
        // corners where the two colours meet.
        g->FillRect(0, 0, w - 1, 1);
        g->FillRect(0, 0, 1, h - 1);
        g->SetColor(GetColor(pressedLook ? COLOR_LIGHT_OUTLINE : COLOR_DARK_OUTLINE));
        g->FillRect(0, h - 1, w, 1);
        g->FillRect(w - 1, 0, 1, h);
        g->SetColor(GetColor(COLOR_MEDIUM_OUTLINE));
        // The inner shade lies one pixel inside the dark outline: top and left when sunk, bottom
        // and right when raised.
        if (pressedLook) {
            g->FillRect(1, 1, w - 3, 1);
            g->FillRect(1, 1, 1, h - 3);
        } else {
            g->FillRect(1, h - 2, w - 2, 1);
            g->FillRect(w - 2, 1, 1, h - 2);
        }
    }
    // An inverted button can look pressed without a finger on it; its label then stays unshifted.
    if (pressedLook && mIsOver)
        DrawLabel(g, COLOR_LABEL_HILITE, label.x + 1, label.y + 1);
    else
        DrawLabel(g, mIsOver ? COLOR_LABEL_HILITE : COLOR_LABEL, label.x, label.y);
}

void ButtonWidget::DrawImages(Graphics* g, bool pressedLook, LabelPlace label) {
    // Without a down look, the hover or normal image stands in, moved one pixel right and down to
    // suggest the press. The label moves by the same pixel in every case.
    if (pressedLook) {
        if (HasLook(mDownImage, mDownRect))
            DrawButtonImage(g, mDownImage, mDownRect, 0, 0);
        else if (HasLook(mOverImage, mOverRect))
            DrawButtonImage(g, mOverImage, mOverRect, 1, 1);
        else
            DrawButtonImage(g, mButtonImage, mNormalRect, 1, 1);
        DrawLabel(g, COLOR_LABEL_HILITE, label.x + 1, label.y + 1);
        return;
    }

    const bool hasNormal = HasLook(mButtonImage, mNormalRect);
    const bool hasOver = HasLook(mOverImage, mOverRect);
    // The disabled look comes before any hover look. A disabled button without one goes on to the
    // branches below.
    if (mDisabled && HasLook(mDisabledImage, mDisabledRect)) {
        DrawButtonImage(g, mDisabledImage, mDisabledRect, 0, 0);
    } else if (mOverAlpha > 0.0 && hasOver) {
        // The normal image is needed underneath only while the hover image is partly transparent.
        if (mOverAlpha < 1.0 && hasNormal)
            DrawButtonImage(g, mButtonImage, mNormalRect, 0, 0);
        // The saved state keeps the colorizing and the alpha colour from reaching the label drawn
        // afterwards.
        g->PushState();
        g->SetColorizeImages(true);
        // White leaves the image's own colours as they are, so only the alpha acts: 0.5 gives 127.
        g->SetColor(Color(255, 255, 255, static_cast<int>(mOverAlpha * 255)));
        DrawButtonImage(g, mOverImage, mOverRect, 0, 0);
        g->PopState();
    } else if ((mIsOver || mIsDown) && hasOver) {
        // Reached when mOverAlpha is 0, as on a hovered button without a fade-in. Testing mIsDown
        // as well keeps the hover image on a held button after the finger slides off.
        DrawButtonImage(g, mOverImage, mOverRect, 0, 0);
    } else if (hasNormal) {
        DrawButtonImage(g, mButtonImage, mNormalRect, 0, 0);
    }
    DrawLabel(g, mIsOver ? COLOR_LABEL_HILITE : COLOR_LABEL, label.x, label.y);
}

} // namespace Nuzo
