#include "NuzoAppFramework/app/NuzoAppBase.h"

#include "Common/AtomicFile.h"
#include "Common/Contract.h"
#include "Common/RegularFile.h"
#include "MacDynamicContentLib/ContentUpdateDriver.h"
#include "NuzoAppFramework/app/FileIO.h"
#include "NuzoAppFramework/app/HeapPolicy.h"
#include "NuzoAppFramework/app/StartGuard.h"
#include "NuzoAppFramework/app/ThreadContext.h"
#include "NuzoAppFramework/audio/MusicInterface.h"
#include "NuzoAppFramework/audio/SoundManager.h"
#include "NuzoAppFramework/core/Buffer.h"
#include "NuzoAppFramework/core/Threads.h"
#include "NuzoAppFramework/graphics/DisplaySizeStandIn.h"
#include "NuzoAppFramework/graphics/FrameSetup.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/resources/ResourceManager.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "NuzoAppFramework/widgets/Dialog.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "Win32Fakery/Win32Clock.h"
#include "NuzoAppFramework/shell/PreferenceStore.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace Nuzo {

NuzoAppBase* gNuzoAppBase = nullptr;

namespace {
constexpr double kStepSeconds = 0.01;
constexpr double kMaxCatchUpSeconds = 0.1;
} // namespace

NuzoAppBase::NuzoAppBase() {
    ZR_ASSERT(gNuzoAppBase == nullptr, "one application object per process");
    gNuzoAppBase = this;
    KeepLargeBlocksMapped();
    QokLogger::Open();
    mProductName = "Product";
    mTitle = L"NuzoApp";
    mOrientation = static_cast<UI_ORIENTATION>(GetStartupOrientation());
    SetSizeForOrientation(mOrientation);
    mContentUpdateDriver = std::make_unique<DynamicContent::ContentUpdateDriver>();
    mWidgetManager = std::make_unique<WidgetManager>(this);
    mResourceManager = std::make_unique<ResourceManager>(this);
    InstallFontImageLoader();
    EditManager::GetManager()->SetScreenPlacement(this);
    PhotoPickerManager::GetManager()->SetListener(this);
}

NuzoAppBase::~NuzoAppBase() {
    // The loading thread may still be using the managers: wait for it first.
    WaitForLoadingThread();
    DeleteQueuedWidgets();
    if (mSettingsRead) WriteToRegistry();
    for (auto& [id, dialog] : mDialogMap) {
        mWidgetManager->RemoveWidget(dialog);
        delete dialog;
    }
    mDialogMap.clear();
    mDialogList.clear();
    // The managers end here, in this order, rather than with the members
    // (which would end the content-update driver first): the widget tree
    // before the resources it draws with, the shared images after the
    // resources, the audio setup lets go of the music and sound manager
    // before they end, and the content-update driver goes last, once the
    // shell's managers no longer point at this application.
    mWidgetManager.reset();
    mResourceManager.reset();
    DestroySharedImages();
    mAudioSetup.Attach(nullptr, nullptr);
    mMusicInterface.reset();
    mSoundManager.reset();
    gNuzoAppBase = nullptr;
    if (EditManager::GetManager()->Placement() == this) EditManager::GetManager()->SetScreenPlacement(nullptr);
    if (PhotoPickerManager::GetManager()->Listener() == this) PhotoPickerManager::GetManager()->SetListener(nullptr);
    mContentUpdateDriver.reset();
    QokLogger::Close();
}

void NuzoAppBase::SetSizeForOrientation(UI_ORIENTATION orientation) {
    if (orientation == UI_ORIENTATION_PORTRAIT || orientation == UI_ORIENTATION_PORTRAIT_UPSIDE_DOWN) {
        mWidth = GetPhysicalDisplayWidth();
        mHeight = GetPhysicalDisplayHeight();
    } else {
        mWidth = GetPhysicalDisplayHeight();
        mHeight = GetPhysicalDisplayWidth();
    }
    SetDisplaySizes(DisplaySizes{mWidth, mHeight, GetPhysicalDisplayWidth(), GetPhysicalDisplayHeight()});
}

void NuzoAppBase::Init() {
    // What a run killed while writing left beside the player's files is of
    // no use any more; nothing writes there yet.
    if (const int stale = NuzoCommon::RemoveStaleTemporaryFiles(GetAppDataFolder()); stale > 0)
        QokLogger::Log(__LINE__, __FUNCTION__, "removed " + std::to_string(stale) + " temporary files of an interrupted run");
    InitPropertiesHook();
    ReadFromRegistry();
    srandom(Win32Emulation::GetTickCount());
    PreDisplayHook();
    // A start upside down keeps the picture unturned.
    if (OrientationIsLandscape(mOrientation)) SetWorldRotation(OrientationAngleDegrees(mOrientation));
    InitGraphics();
    mWidgetManager->Resize(mWidth, mHeight);
    if (mSoundManager == nullptr) mSoundManager = mAudioSetup.CreateSoundManager(mUseFmodBackend);
    SetSfxVolume(mSfxVolume);
    if (mMusicInterface == nullptr) mMusicInterface = CreateMusicInterface();
    SetMusicVolume(mMusicVolume);
    mAudioSetup.Attach(mSoundManager.get(), mMusicInterface.get());
    InitHook();
}

void NuzoAppBase::Start() {
    if (mAutoStartLoading) StartLoadingThread();
}

void NuzoAppBase::StartLoadingThread() {
    if (mLoadingStarted || StartFailed()) return;
    CSimpleThread::SetPriority(1.5f);
    mLoadingStarted = true;
    CDetachedThread thread(&NuzoAppBase::LoadingThreadProcStub, this, 1.0f);
    if (!thread.Started()) {
        // Without a thread nothing would ever finish loading: the start
        // fails, and the flag stays clear so that nobody waits for it.
        mLoadingStarted = false;
        FailStart("the loading thread could not be started");
    }
}

void NuzoAppBase::WaitForLoadingThread() {
    while (mLoadingStarted && !mLoadingFinished.load()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void NuzoAppBase::LoadingThreadProcStub(void* arg) {
    NuzoAppBase* app = static_cast<NuzoAppBase*>(arg);
    // Nothing thrown here may end the program: what stops the loading fails
    // the start, which the main thread acts on once the thread has ended.
    ThreadContext* context = nullptr;
    try {
        context = CreateThreadContext();
        // Without a context of its own the thread's textures would go
        // nowhere (a platform without GL has no main context either).
        if (context->glContext == nullptr && GetMainGLContext() != nullptr)
            app->FailStart("no GL context could be made for the loading thread");
        else
            app->LoadingThreadProc();
    } catch (...) {
        app->FailStartWhileLoading(std::current_exception());
    }
    // What was decoded for loads that did not come is of no use any more,
    // and the decoders have nothing left to do. Letting go takes a little
    // memory too.
    try {
        app->mImageDecodePool->Finish();
        DestroyThreadContext(context);
    } catch (...) {
        app->FailStartWhileLoading(std::current_exception());
    }
    app->mLoadingFinished.store(true);
}

void NuzoAppBase::FailStartWhileLoading(std::exception_ptr error) {
    std::string reason = ExceptionReason(error);
    try {
        reason += " while loading";
    } catch (const std::bad_alloc&) {
        // The reason alone says enough.
    }
    FailStart(reason);
}

ThreadContext* NuzoAppBase::CreateThreadContext() { return Nuzo::CreateThreadContext(); }

void NuzoAppBase::DestroyThreadContext(ThreadContext* context) { Nuzo::DestroyThreadContext(context); }

double NuzoAppBase::GetLoadingThreadProgress() {
    if (mLoadingHandled) return 1.0;
    int total = mLoadingTaskTotal.load();
    if (!mLoadingStarted || total == 0) return 0.0;
    double progress = static_cast<double>(mLoadingPace.SeenDone(mLoadingTaskDone.load())) / static_cast<double>(total);
    return progress > 1.0 ? 1.0 : progress;
}

bool NuzoAppBase::Process(bool) {
    double now = mClock->Now();
    if (mPrevFrameTime == 0.0 || mStepRemainder < 0.0) {
        mPrevFrameTime = now;
        mStepRemainder = kStepSeconds;
    }
    double accumulated = (now - mPrevFrameTime) + mStepRemainder;
    // A long stall must not trigger an unbounded catch-up: at most 10 steps.
    if (accumulated > kMaxCatchUpSeconds) accumulated = kMaxCatchUpSeconds;
    while (accumulated >= kStepSeconds) {
        accumulated -= kStepSeconds;
        UpdateFrames();
    }
    mStepRemainder = accumulated;
    mPrevFrameTime = now;
    return true;
}

void NuzoAppBase::UpdateFrames() {
    if (mLoadingStarted && !mLoadingHandled)
        mLoadingPace.BeginStep(mLoadingTaskDone, mLoadingTaskTotal, mLoadingFinished);
    // Read in this order: the done count is final once the loader has said
    // it finished.
    const bool loaderEnded = mLoadingFinished.load();
    // A failed start never completes: nothing is built on a load that
    // stopped short, and the shell ends the run.
    if (!mLoadingHandled && !StartFailed() && mLoadingPace.SeesEnd(loaderEnded, mLoadingTaskDone.load())) {
        mLoadingHandled = true;
        LoadingThreadCompleted();
    }
    ++mUpdateCount;
    mWidgetManager->UpdateFrame();
    if (mMusicInterface) mMusicInterface->Update();
    CleanSharedImages();
    DeleteQueuedWidgets();
}

bool NuzoAppBase::UpdateApp() {
    Process(true);
    return true;
}

void NuzoAppBase::SafeDeleteWidget(Widget* widget) { mDeleteQueue.push_back(widget); }

void NuzoAppBase::DeleteQueuedWidgets() {
    while (!mDeleteQueue.empty()) {
        Widget* widget = mDeleteQueue.front();
        mDeleteQueue.pop_front();
        delete widget;
    }
}

void NuzoAppBase::ProcessSafeDeleteList() { DeleteQueuedWidgets(); }

void NuzoAppBase::DrawDirtyStuff() { mWidgetManager->DrawScreen(); }

void NuzoAppBase::Redraw(TRect<int>*) { mWidgetManager->MarkAllDirty(); }

void NuzoAppBase::FailStart(const std::string& reason) {
    {
        std::lock_guard<std::mutex> lock(mStartFailureLock);
        if (mStartFailed.load()) return;
        try {
            mStartFailure = reason;
        } catch (const std::bad_alloc&) {
            // Kept empty: StartFailure then says memory ran out.
        }
        mStartFailed.store(true);
    }
    try {
        QokLogger::Warn(__LINE__, __FUNCTION__, "cannot start: " + reason);
    } catch (const std::bad_alloc&) {
        // The reason is kept; the shell still reports it.
    }
}

std::string NuzoAppBase::StartFailure() const {
    std::lock_guard<std::mutex> lock(mStartFailureLock);
    return mStartFailed.load() && mStartFailure.empty() ? kOutOfMemory : mStartFailure;
}

void NuzoAppBase::Shutdown() {
    DeleteQueuedWidgets();
    if (mSettingsRead) WriteToRegistry();
}

bool NuzoAppBase::OpenURL(const std::string& url) { return Nuzo::OpenURL(url); }

// --- files -------------------------------------------------------------------

bool NuzoAppBase::FileExists(const std::string& path) { return NuzoCommon::IsReadableRegularFile(path); }

bool NuzoAppBase::ReadBufferFromFile(const std::string& path, Buffer* buffer, bool) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    buffer->Clear();
    buffer->SetData(bytes.data(), static_cast<int32_t>(bytes.size()));
    return true;
}

bool NuzoAppBase::WriteBytesToFile(const std::string& path, const void* data, unsigned long size) {
    return WriteWholeFileAtomically(path, data, size);
}

bool NuzoAppBase::WriteBufferToFile(const std::string& path, const Buffer* buffer) {
    return WriteBytesToFile(path, buffer->GetDataPtr(), static_cast<unsigned long>(buffer->GetDataLen()));
}

} // namespace Nuzo
