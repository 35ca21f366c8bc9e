/*
 * Draws the menu backdrop, either plainly or as the second half of a cross-fade from the game's
 * backdrop. SetupForState picks the picture and decides whether to fade by filling or emptying
 * mFadeFromImage. TransitionInToState starts the timer when that reference is filled, Draw follows
 * the timer's progress, and InterfaceTransactionEnd empties the reference so that Draw returns to
 * the plain picture.
 */
#include "source/screens/BackgroundWidget.h"

#include "NuzoAppFramework/graphics/Graphics.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/board/Board.h"

namespace Nuzo {

BackgroundWidget::BackgroundWidget(ZorORAre* app) : InterfaceWidget(app), mGame(app) {
    SetVisible(false);
    SetDisabled(true);
}

BackgroundWidget::~BackgroundWidget() = default;

bool BackgroundWidget::BackdropShowing() const {
    if (mGame->mBoard != nullptr && mGame->mBoard->mVisible) return true;
    const InterfaceWidget* hub = mGame->mInterfaceWidgets[ZorORAre::SLOT_HUB];
    return hub != nullptr && hub->mVisible;
}

// mInterfaceVisible is tested after the base call and must still hold the earlier visibility
// there: 0 means the screen was hidden until now.
void BackgroundWidget::SetupForState(int state, int visible, int landscape) {
    InterfaceWidget::SetupForState(state, visible, landscape);
    Resize(0, 0, mGame->mWidth, mGame->mHeight);
    mImage = landscape == 1 ? IMAGE_MAINMENU_BKG_LANDSCAPE : IMAGE_MAINMENU_BKG_PORTRAIT;
    // Only a screen that appears now fades in; a setup again (a rotation)
    // ends any cross-fade under way.
    if (visible != 0 && mInterfaceVisible == 0 && BackdropShowing())
        mFadeFromImage = mGame->GetBackgroundImage();
    else
        mFadeFromImage.Release();
}

void BackgroundWidget::TransitionInToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionInToState(state, visible, landscape);
    if (static_cast<Image*>(mFadeFromImage) != nullptr) BeginTransactionTimer(kCrossFadeSeconds);
}

void BackgroundWidget::TransitionOutToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionOutToState(state, visible, landscape);
    SetVisible(false);
}

void BackgroundWidget::InterfaceTransactionEnd(int state) {
    InterfaceWidget::InterfaceTransactionEnd(state);
    // The game backdrop may be freed now.
    mFadeFromImage.Release();
}

// Each half of the progress runs one fade over the full alpha range. At p = 0.25 the old backdrop
// has alpha 127, at 0.5 the menu background starts from 0, and at 0.75 it has reached 127.
void BackgroundWidget::Draw(Graphics* g) {
    if (mImage == nullptr) return;
    Image* fadeFrom = mFadeFromImage;
    if (fadeFrom == nullptr) {
        g->DrawImage(mImage, 0, 0);
        return;
    }
    // The old backdrop fades to nothing, then the menu background rises.
    const float p = TransactionProgress();
    g->SetColorizeImages(true);
    if (p < 0.5f) {
        g->SetColor(Color(255, 255, 255, static_cast<int>((1.0f - 2.0f * p) * 255.0f)));
        g->DrawImage(fadeFrom, 0, 0);
    } else {
        g->SetColor(Color(255, 255, 255, static_cast<int>((p - 0.5f) * 510.0f)));
        g->DrawImage(mImage, 0, 0);
    }
    g->SetColorizeImages(false);
}

} // namespace Nuzo
