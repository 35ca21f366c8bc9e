/*
 * Shows the loading progress as a turning ring over a logo, from pictures computed in memory.
 * Construction locks the orientation and builds the images; Update moves the shown progress
 * towards the loading thread's, and Draw turns it into an angle. Once a transaction ends with the
 * screen hidden, the images go and the lock is released.
 */
#include "source/screens/LoadingScreen.h"

#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/graphics/GlStateCache.h"
#include "source/app/ZorORAre.h"
#include "source/screens/LoadingPictures.h"

#include <algorithm>
#include <numbers>

namespace Nuzo {

LoadingScreen::LoadingScreen(ZorORAre* app) : InterfaceWidget(app), mGame(app) {
    mGame->LockOrientation(true);
    mLogoImage = std::make_unique<Image>(PIXEL_FORMAT_RGB565, kLoadingLogoSize, kLoadingLogoSize, LoadLogoImageData());
    mCaptionImage =
        std::make_unique<Image>(PIXEL_FORMAT_RGB565, kLoadingCaptionWidth, kLoadingCaptionHeight, LoadingImageData());
    mRingImage = std::make_unique<Image>(PIXEL_FORMAT_RGB565, kLoadingLogoSize, kLoadingLogoSize, LoadRingImageData());
}

LoadingScreen::~LoadingScreen() { FreePictures(); }

void LoadingScreen::FreePictures() {
    // The logo stands for all three pictures and the lock, so a second call, as from the
    // destructor after hiding, does not unlock twice.
    if (mLogoImage == nullptr) return;
    mLogoImage.reset();
    mCaptionImage.reset();
    mRingImage.reset();
    mGame->LockOrientation(false);
}

void LoadingScreen::Update() {
    InterfaceWidget::Update();
    const auto target = static_cast<float>(mGame->GetLoadingThreadProgress());
    // Climbs by at most one step and never past the target: from 0.3 with a target of 0.35 it
    // stops at 0.35. A lower target leaves it where it is.
    if (mProgress < target) mProgress = std::min(target, mProgress + kProgressStep);
}

void LoadingScreen::Draw(Graphics* g) {
    if (mLogoImage == nullptr) return;
    const int w = mGame->mWidth, h = mGame->mHeight;
    // On a height of 480, y0 is 80: the logo and ring start at 70 and the caption at 336.
    const int y0 = h / 2 - 256 / 2 - 32;
    const int x = w / 2 - 128;
    g->DrawImage(mLogoImage.get(), x, y0 - 10);
    // Added, so the ring's black leaves the logo as it is.
    g->SetDrawMode(DRAW_MODE_ADDITIVE);
    g->DrawImageRotated(mRingImage.get(), x, y0 - 10, -2.0 * std::numbers::pi * mProgress, nullptr);
    // Restored before the caption, which would otherwise be added to the background too.
    g->SetDrawMode(DRAW_MODE_NORMAL);
    g->DrawImage(mCaptionImage.get(), w / 2 - 64, y0 + 256);
}

void LoadingScreen::InterfaceTransactionEnd(int state) {
    InterfaceWidget::InterfaceTransactionEnd(state);
    // The base call comes first, and a transaction that ends with the screen still visible keeps
    // the pictures.
    if (mInterfaceVisible == 0) FreePictures();
}

} // namespace Nuzo
