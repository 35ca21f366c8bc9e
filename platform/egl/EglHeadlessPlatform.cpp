#include "platform/egl/EglHeadlessPlatform.h"
#include "Common/Diagnostics.h"
#include "platform/prefs/FilePreferenceStore.h"

#include "NuzoAppFramework/shell/PlatformHelpers.h"

#include <new>

namespace Nuzo {

std::unique_ptr<EglHeadlessPlatform> EglHeadlessPlatform::Create(EglViewOptions const& options, std::string& error) {
    std::unique_ptr<EglHeadlessPlatform> platform(new EglHeadlessPlatform());
    platform->mDisplay = EglDisplay::Open(error);
    if (!platform->mDisplay)
        return nullptr;
    platform->mView = EglHeadlessView::Create(*platform->mDisplay, options, error);
    if (!platform->mView)
        return nullptr;
    GLContextBackend& contexts = *platform;
    platform->mPool = std::make_unique<GLContextPool>(contexts);
    return platform;
}

EglHeadlessPlatform::~EglHeadlessPlatform() {
    Uninstall();
    // The pool releases its contexts through this object, so it goes first.
    mPool.reset();
    mView.reset();
    mDisplay.reset();
}

void EglHeadlessPlatform::Install() {
    SetPlatformBackend(this);
    mAudioOutput.Install();
}

void EglHeadlessPlatform::Uninstall() {
    if (GetPlatformBackend() == this)
        SetPlatformBackend(nullptr);
    mAudioOutput.Uninstall();
}

void* EglHeadlessPlatform::MainContext() { return mView->Context(); }

void* EglHeadlessPlatform::CreateSharedContext() {
    // The threads that ask (the one making a context ahead, the loading
    // thread) must not throw: a context that cannot be made is null, also
    // when no memory is left to say why.
    try {
        std::string error;
        EGLContext context = mDisplay->CreateContext(mView->Context(), error);
        if (context == EGL_NO_CONTEXT)
            NuzoCommon::PrintDiagnostic("CreateGLContext: %s\n", error.c_str());
        return context;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void EglHeadlessPlatform::ReleaseContext(void* context) { mDisplay->DestroyContext(context); }

bool EglHeadlessPlatform::MakeCurrent(void* context) { return mDisplay->MakeCurrent(context); }

void* EglHeadlessPlatform::CurrentContext() { return EglDisplay::CurrentContext(); }

std::unique_ptr<PreferenceStore> EglHeadlessPlatform::OpenPreferenceStore(const std::string& path) {
    return std::make_unique<FilePreferenceStore>(path, kApplicationSettingsWords);
}

} // namespace Nuzo
