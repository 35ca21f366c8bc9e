/*
 * Draws the one-minute mode's slider and check box from their own images, while value, checked
 * state and touch flags come from the base controls. Each Draw skips a fully transparent control,
 * sets white at the wanted opacity through SetWhite, and turns colourising off again at the end.
 */
#include "source/screens/TurboOptionsControls.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"

namespace Nuzo {

namespace {

constexpr int kBarX = 16;
constexpr int kBarLift = 8;
constexpr int kThumbX = 11;

int WidthOf(Image* image) { return image != nullptr ? image->GetWidth() : 0; }
int HeightOf(Image* image) { return image != nullptr ? image->GetHeight() : 0; }

// White at the control's opacity times the share; images are colourised
// only when asked.
void SetWhite(Graphics* g, float alpha, int share, bool colorize) {
    g->SetColor(Color(255, 255, 255, static_cast<int>(alpha * static_cast<float>(share))));
    g->SetColorizeImages(colorize);
}

} // namespace

TurboOptionsSlider::TurboOptionsSlider(int id, SliderListener* listener) : OptionsSlider(id, listener) {
    // Only the height comes from the thumb image; the width starts at 0 and is left to the
    // dialog's layout.
    Resize(0, 0, 0, HeightOf(IMAGE_TURBO_SLIDER));
}

void TurboOptionsSlider::Draw(Graphics* g) {
    if (mAlpha <= 0.0f) return;
    SetWhite(g, mAlpha, 255, mAlpha < 1.0f);
    if (IMAGE_TURBO_SLIDER_BAR != nullptr)
        g->DrawImage(IMAGE_TURBO_SLIDER_BAR, kBarX, HeightOf(IMAGE_TURBO_SLIDER) / 2 - kBarLift);
    if (IMAGE_TURBO_SLIDER != nullptr) {
        // The thumb's left edge moves over the bar width less half a thumb: with a 200 pixel bar
        // and a 40 pixel thumb, value 0.5 gives 90 + 11 = 101.
        const int travel = WidthOf(IMAGE_TURBO_SLIDER_BAR) - WidthOf(IMAGE_TURBO_SLIDER) / 2;
        g->DrawImage(IMAGE_TURBO_SLIDER, static_cast<int>(mValue * travel) + kThumbX, 0);
    }
    g->SetColorizeImages(false);
}

TurboOptionsCheckbox::TurboOptionsCheckbox(int id, CheckboxListener* listener) : OptionsCheckbox(id, listener) {
    Resize(0, 0, WidthOf(IMAGE_TURBO_CHECK_MARK), HeightOf(IMAGE_TURBO_CHECK_MARK));
}

void TurboOptionsCheckbox::Draw(Graphics* g) {
    if (mAlpha <= 0.0f) return;
    const bool held = mIsDown && mIsOver && !mDisabled;
    // Half strength, except while the finger holds a fully shown box.
    SetWhite(g, mAlpha, 127, !(held && mAlpha >= 1.0f));
    if (IMAGE_TURBO_CHECK_BOX != nullptr) g->DrawImage(IMAGE_TURBO_CHECK_BOX, 0, 0);
    if (mChecked && IMAGE_TURBO_CHECK_MARK != nullptr) {
        SetWhite(g, mAlpha, 255, mAlpha < 1.0f);
        // Centred in the widget, while the box is drawn at its corner, so the two line up only
        // while the widget keeps its image size.
        g->DrawImage(IMAGE_TURBO_CHECK_MARK, (mWidth - IMAGE_TURBO_CHECK_MARK->GetWidth()) / 2,
                     (mHeight - IMAGE_TURBO_CHECK_MARK->GetHeight()) / 2);
    }
    g->SetColorizeImages(false);
}

} // namespace Nuzo
