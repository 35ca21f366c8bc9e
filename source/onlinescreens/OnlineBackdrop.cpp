/*
 * Moves a pair of images from a background load into the application, then draws whatever backdrop
 * the application holds. Start runs a screen's task, the task calls Prepare, and Install waits for
 * it and hands the pair over. The two references serve only for that handover and are empty
 * afterwards, so the drawing functions never read them.
 */
#include "source/onlinescreens/OnlineBackdrop.h"

#include "NuzoAppFramework/app/WorkerThread.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "source/app/ZorORAre.h"
#include "source/onlinescreens/OnlineScreenConstants.h"

namespace Nuzo {

OnlineBackdrop::~OnlineBackdrop() {
    mLandscape.Release();
    mPortrait.Release();
}

void OnlineBackdrop::Start(ZorORAre& app, Task task, void* screen) {
    // The screen pointer must stay valid until the task ends. Without a worker the task is already
    // done when Start returns.
    if (WorkerThread* worker = app.mWorkerThread.get()) worker->DoTask(task, screen);
    else task(screen);
}

void OnlineBackdrop::Prepare(ZorORAre& app, int index) {
    // Dropped before the index is checked, so a bad index leaves both empty and Install keeps the
    // current backdrop.
    mLandscape.Release();
    mPortrait.Release();
    const std::vector<std::string>& names = app.mBackdropNames;
    if (index < 0 || static_cast<size_t>(index) >= names.size()) return;
    const std::string stem = GetResourceDir() + "images/backdrops/" + names[static_cast<size_t>(index)];
    mLandscape = app.GetSharedImage(stem + "h", "", nullptr);
    mPortrait = app.GetSharedImage(stem + "v", "", nullptr);
}

void OnlineBackdrop::Install(ZorORAre& app) {
    if (WorkerThread* worker = app.mWorkerThread.get()) worker->WaitForTask();
    // Both or neither, so the application never mixes a new image for one orientation with an old
    // one for the other.
    if (static_cast<Image*>(mLandscape) != nullptr && static_cast<Image*>(mPortrait) != nullptr) {
        app.mBackgroundImageLandscape = mLandscape;
        app.mBackgroundImagePortrait = mPortrait;
    }
    mLandscape.Release();
    mPortrait.Release();
}

void OnlineBackdrop::SetFadeKeys(KeyInterpolator<float>& fade, bool in) {
    fade.Clear();
    fade.SetKey(0, in ? 0.0f : 1.0f, false, true);
    fade.SetKey(kScreenFadeTicks, in ? 1.0f : 0.0f, false, true);
}

float OnlineBackdrop::FadeAt(KeyInterpolator<float>& fade, int tick) {
    return fade.Empty() ? 1.0f : fade(static_cast<float>(tick));
}

void OnlineBackdrop::DrawFaded(Graphics* g, ZorORAre& app, KeyInterpolator<float>& fade, int tick) {
    Image* backdrop = app.GetBackgroundImage();
    if (backdrop == nullptr) return;
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, static_cast<int>(FadeAt(fade, tick) * 255.0f)));
    g->DrawImage(backdrop, 0, 0);
    // The flag is left off, whatever it was before the call.
    g->SetColorizeImages(false);
}

void OnlineBackdrop::DrawDimmed(Graphics* g, ZorORAre& app, float fade, int shadeAlpha) {
    g->SetColorizeImages(true);
    if (Image* backdrop = app.GetBackgroundImage()) {
        g->SetColor(Color(255, 255, 255, static_cast<int>(fade * 255.0f)));
        g->DrawImage(backdrop, 0, 0);
    }
    // The shade is drawn even without a backdrop. A shadeAlpha of 160 at a fade of 0.5 gives an
    // alpha of 80.
    g->SetColor(Color(0, 0, 0, static_cast<int>(fade * static_cast<float>(shadeAlpha))));
    g->FillRect(0, 0, app.mWidth, app.mHeight);
    g->SetColorizeImages(false);
}

} // namespace Nuzo
