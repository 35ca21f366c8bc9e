// What the board's drawing asks of the application: the backdrop pair, the
// still power-gem glow, the worker thread and shared images for loading the
// next backdrops, and the colours of the hue-cycling sparks.

#include "source/app/ZorORAreBoardServices.h"

#include "NuzoAppFramework/graphics/MemoryImage.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "source/app/ZorORAre.h"
#include "source/board/EffectOverlay.h"

namespace Nuzo {

SharedImageRef ZorORAreBoardServices::GetBackgroundImage() { return mApp.GetBackgroundImage(); }

// The backdrops count only as a pair: with one orientation missing the answer is false.
bool ZorORAreBoardServices::HasBackgroundImages() {
    return static_cast<Image*>(mApp.mBackgroundImageLandscape) && static_cast<Image*>(mApp.mBackgroundImagePortrait);
}

// Both old references are released before either new one is taken, so the arguments must not be
// the application's own two members, which would be emptied before the copy.
void ZorORAreBoardServices::SetBackgroundImages(const SharedImageRef& landscape, const SharedImageRef& portrait) {
    mApp.mBackgroundImageLandscape.Release();
    mApp.mBackgroundImagePortrait.Release();
    mApp.mBackgroundImageLandscape = landscape;
    mApp.mBackgroundImagePortrait = portrait;
}

Image* ZorORAreBoardServices::GetBombifiedStillStrip() {
    // Comes before the field is read, because the strip's pointer starts out null.
    mApp.GenerateBombifiedStillStrip();
    return mApp.mBombifiedStillStrip;
}

WorkerThread* ZorORAreBoardServices::GetWorkerThread() { return mApp.mWorkerThread; }

// The index counts from 0 while the names count from 1: 0 gives "landscape1" and 17 "landscape18".
// An index of -1 or 18, or any index before the list is built, gives an empty string.
std::string ZorORAreBoardServices::BackdropName(int index) const {
    const auto& names = mApp.mBackdropNames;
    return index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<size_t>(index)] : std::string();
}

SharedImageRef ZorORAreBoardServices::GetSharedImage(const std::string& path) {
    return mApp.GetSharedImage(path, "", nullptr);
}

int ZorORAreBoardServices::HSLToRGB(int hue, int saturation, int lightness) const {
    return ZorORAre::HSLToRGB(hue, saturation, lightness);
}

int ZorORAreBoardServices::DialogCount() const {
    return mApp.mWidgetManager ? static_cast<int>(mApp.mWidgetManager->mPreModalInfoList.size()) : 0;
}

void ZorORAreBoardServices::StopOverlayTexts() {
    // The application holds the overlay as a plain InterfaceWidget; the cast also yields null when
    // there is none, and then nothing is stopped.
    if (auto* overlay = dynamic_cast<EffectOverlay*>(mApp.mEffectOverlay)) {
        overlay->StopStrechyText();
        overlay->StopMovingText();
    }
}

bool ZorORAreBoardServices::DoPortal(bool grabBackground) {
    auto* overlay = dynamic_cast<EffectOverlay*>(mApp.mEffectOverlay);
    // False tells the caller that no portal was started, for want of an overlay.
    if (!overlay) return false;
    overlay->DoPortal(grabBackground);
    return true;
}

void ZorORAreBoardServices::LockOrientation(bool locked) { mApp.LockOrientation(locked); }

} // namespace Nuzo
