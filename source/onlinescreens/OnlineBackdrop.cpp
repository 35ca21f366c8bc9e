#include "source/onlinescreens/OnlineBackdrop.h"

#include "NuzoAppFramework/app/WorkerThread.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "source/app/ZorORAre.h"

namespace Nuzo {

OnlineBackdrop::~OnlineBackdrop() {
    mLandscape.Release();
    mPortrait.Release();
}

void OnlineBackdrop::Start(ZorORAre& app, Task task, void* screen) {
    if (WorkerThread* worker = app.mWorkerThread) worker->DoTask(task, screen);
    else task(screen);
}

void OnlineBackdrop::Prepare(ZorORAre& app, int index) {
    mLandscape.Release();
    mPortrait.Release();
    const std::vector<std::string>& names = app.mBackdropNames;
    if (index < 0 || static_cast<size_t>(index) >= names.size()) return;
    const std::string stem = GetResourceDir() + "images/backdrops/" + names[static_cast<size_t>(index)];
    mLandscape = app.GetSharedImage(stem + "h", "", nullptr);
    mPortrait = app.GetSharedImage(stem + "v", "", nullptr);
}

void OnlineBackdrop::Install(ZorORAre& app) {
    if (WorkerThread* worker = app.mWorkerThread) worker->WaitForTask();
    if (static_cast<Image*>(mLandscape) != nullptr && static_cast<Image*>(mPortrait) != nullptr) {
        app.mBackgroundImageLandscape = mLandscape;
        app.mBackgroundImagePortrait = mPortrait;
    }
    mLandscape.Release();
    mPortrait.Release();
}

} // namespace Nuzo
