// The level backdrops: a pair (landscape and portrait) is loaded one level
// ahead on the application's worker thread into the prepared references and
// installed as the application's backdrops on the main thread, only after
// the worker thread is idle. Nothing else of the board runs off the main
// thread, and the prepared references are its only shared state.

#include "source/board/Board.h"

#include "NuzoAppFramework/app/WorkerThread.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "source/board/BoardServices.h"

namespace Nuzo {

namespace {

void PrepareLevelImagesTask(void* board) { static_cast<Board*>(board)->PrepareLevelImages(); }

} // namespace

void Board::StartPrepareLevelImages() {
    WorkerThread* worker = Host().GetWorkerThread();
    if (worker)
        worker->DoTask(&PrepareLevelImagesTask, this);
    else
        PrepareLevelImages();
}

void Board::PrepareLevelImages() {
    mPreparedBackdropLandscape.Release();
    mPreparedBackdropPortrait.Release();
    const std::string name = Host().BackdropName(mBackdropIndex);
    if (name.empty())
        return;
    const std::string stem = GetResourceDir() + "images/backdrops/" + name;
    mPreparedBackdropLandscape = Host().GetSharedImage(stem + "h");
    mPreparedBackdropPortrait = Host().GetSharedImage(stem + "v");
}

void Board::ProcessLevelImages() {
    if (WorkerThread* worker = Host().GetWorkerThread())
        worker->WaitForTask();
    // A pair that failed to load keeps the current backdrops.
    if (static_cast<Image*>(mPreparedBackdropLandscape) && static_cast<Image*>(mPreparedBackdropPortrait))
        Host().SetBackgroundImages(mPreparedBackdropLandscape, mPreparedBackdropPortrait);
    mPreparedBackdropLandscape.Release();
    mPreparedBackdropPortrait.Release();
}

void Board::LoadBackdropsIfNeeded(int levelIndex) {
    if (!mNeedBackdrop)
        return;
    if (mBackdropIndex == -1)
        mBackdropIndex = levelIndex % kLevelBackdrops;
    StartPrepareLevelImages();
    AdvanceBackdrop();
    mNeedBackdrop = false;
}

void Board::ReloadBackdrop(int index) {
    // The next pair may still be loading on the worker thread, which reads
    // mBackdropIndex.
    if (WorkerThread* worker = Host().GetWorkerThread())
        worker->WaitForTask();
    mBackdropIndex = index;
    mNeedBackdrop = true;
}

void Board::AdvanceBackdrop() {
    ProcessLevelImages();
    mBackdropIndex = (mBackdropIndex + 1) % kLevelBackdrops;
    StartPrepareLevelImages();
}

} // namespace Nuzo
