/*
 * Draws a slider and a check box and turns touches into values for their listeners. A slider touch
 * either grabs the ball or jumps the value to the finger, moves then drag it, and the release
 * reports the final value. The ball's place is not stored: BallX works it out from mValue for both
 * drawing and hit testing. The check box flips as soon as it is touched. Both take their size from
 * the ball ring image, and an image that is not loaded counts as 0 by 0.
 */
#include "source/screens/OptionsControls.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/widgets/Touch.h"

#include <algorithm>

namespace Nuzo {

namespace {

int ImageWidth(Image* image) { return image != nullptr ? image->GetWidth() : 0; }
int ImageHeight(Image* image) { return image != nullptr ? image->GetHeight() : 0; }

// White at the control's opacity times the share given; images are
// colourised only when they must be (faded, or drawn at part strength).
void SetFadedWhite(Graphics* g, float alpha, int share, bool colorize) {
    // Fractions are cut off: opacity 0.5 with share 127 gives an alpha of 63.
    g->SetColor(Color(255, 255, 255, static_cast<int>(alpha * static_cast<float>(share))));
    g->SetColorizeImages(colorize);
}

void DrawIfLoaded(Graphics* g, Image* image, int x, int y) {
    if (image != nullptr) g->DrawImage(image, x, y);
}

} // namespace

OptionsSlider::OptionsSlider(int id, SliderListener* listener) : mListener(listener), mId(id) {
    Resize(0, 0, 0, ImageHeight(IMAGE_SLIDER_BALL_RING));
}

OptionsSlider::~OptionsSlider() = default;

void OptionsSlider::SetValue(double value) { mValue = std::clamp(value, 0.0, 1.0); }

int OptionsSlider::BallWidth() const { return ImageWidth(IMAGE_SLIDER_BALL_RING); }

int OptionsSlider::BallX() const {
    const int track = mWidth - BallWidth();
    // A slider 300 wide with a ball of 60 has a track of 240, so the value 0.5 puts the ball's
    // left edge at 120.
    return track > 0 ? static_cast<int>(track * mValue) : 0;
}

void OptionsSlider::Report() {
    if (mListener != nullptr) mListener->SliderVal(mId, mValue);
}

void OptionsSlider::TouchBegan(_Touch* touch) {
    const int x = static_cast<int>(touch->mX);
    const int ballX = BallX();
    mDragging = true;
    if (x >= ballX && x < ballX + BallWidth()) {
        mGrabOffset = x - ballX;
        return;
    }
    if (mWidth <= 0) return;
    const double before = mValue;
    // Divides by the whole width, not the track, which puts the ball under the finger: at x = 75
    // of 300 the value is 0.25, and a ball of 60 then starts at 60 and covers 75.
    SetValue(static_cast<double>(x) / mWidth);
    if (mValue != before) Report();
}

void OptionsSlider::TouchMoved(_Touch* touch) {
    // The ball moves along the track only when the slider is wider than it.
    const int track = mWidth - BallWidth();
    if (!mDragging || track <= 0) return;
    const double before = mValue;
    // Taking off the grab offset keeps the ball from jumping to the finger. Grabbed 10 in from its
    // edge and dragged to 190 on a track of 240, it gives 180 / 240 = 0.75. Beyond either end
    // SetValue clamps, so the value stops changing and no more reports go out.
    SetValue(static_cast<double>(static_cast<int>(touch->mX) - mGrabOffset) / track);
    if (mValue != before) Report();
}

void OptionsSlider::TouchEnded(_Touch*) {
    // Must come before the report: OptionsDialog::SliderVal plays its click when it finds this
    // flag false.
    mDragging = false;
    Report();
}

void OptionsSlider::Draw(Graphics* g) {
    if (mAlpha <= 0.0f) return;
    const bool faded = mAlpha < 1.0f;
    const bool pressed = mIsDown && mIsOver && !mDisabled;
    const int ringHeight = ImageHeight(IMAGE_SLIDER_RING);
    const int trackY = (ImageHeight(IMAGE_SLIDER_BALL_RING) - ringHeight) / 2;
    const int ballX = BallX();
    SetFadedWhite(g, mAlpha, 255, faded);
    if (IMAGE_SLIDER_FILL != nullptr)
        g->DrawImage(IMAGE_SLIDER_FILL, 16, trackY + 3, ballX, IMAGE_SLIDER_FILL->GetHeight());
    // The share of 127 counts only while colourising is on. Pressed at full opacity turns it off,
    // so the ring shows at full strength.
    SetFadedWhite(g, mAlpha, 127, faded || !pressed);
    if (IMAGE_SLIDER_RING != nullptr) g->DrawImageBox(TRect<int>(12, trackY, mWidth - 24, ringHeight), IMAGE_SLIDER_RING);
    DrawIfLoaded(g, IMAGE_SLIDER_BALL_RING, ballX, 0);
    SetFadedWhite(g, mAlpha, 255, faded);
    DrawIfLoaded(g, IMAGE_SLIDER_BALL, ballX + 11, 11);
    g->SetColorizeImages(false);
}

OptionsCheckbox::OptionsCheckbox(int id, CheckboxListener* listener) : mId(id), mListener(listener) {
    Resize(0, 0, ImageWidth(IMAGE_SLIDER_BALL_RING), ImageHeight(IMAGE_SLIDER_BALL_RING));
}

OptionsCheckbox::~OptionsCheckbox() = default;

// With notify false the mark changes without the listener hearing of it, as when a screen loads a
// stored setting. With notify true the listener is called even if the state is the same as before.
void OptionsCheckbox::SetChecked(bool checked, bool notify) {
    mChecked = checked;
    if (notify && mListener != nullptr) mListener->CheckboxChecked(mId, checked);
}

// The flip happens on touch-down and TouchEnded does nothing, so sliding off the box does not undo
// it.
void OptionsCheckbox::TouchBegan(_Touch*) { SetChecked(!mChecked, true); }

void OptionsCheckbox::Draw(Graphics* g) {
    if (mAlpha <= 0.0f) return;
    const bool faded = mAlpha < 1.0f;
    const bool pressed = mIsDown && mIsOver && !mDisabled;
    SetFadedWhite(g, mAlpha, 127, faded || !pressed);
    DrawIfLoaded(g, IMAGE_SLIDER_BALL_RING, 0, 0);
    SetFadedWhite(g, mAlpha, 255, faded);
    Image* mark = mChecked ? IMAGE_CHECKBOX_CHECKED : IMAGE_CHECKBOX_UNCHECKED;
    // The mark sits in the middle of the ring, however wide the layout made the box.
    const int ring = ImageWidth(IMAGE_SLIDER_BALL_RING), ringHeight = ImageHeight(IMAGE_SLIDER_BALL_RING);
    if (mark != nullptr) DrawIfLoaded(g, mark, (ring - mark->GetWidth()) / 2, (ringHeight - mark->GetHeight()) / 2);
    g->SetColorizeImages(false);
}

} // namespace Nuzo
