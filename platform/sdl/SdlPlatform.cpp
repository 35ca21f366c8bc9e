/*
 * Answers the framework's helper calls with the SDL window and EGL. The constructor finds the EGL
 * config behind the view's context and builds the context pool with this object as its backend, so
 * the private overrides below are what make, bind and destroy contexts. Install registers the
 * object and its sound output. The status bar and idle timer setters go through the base class
 * first and end in UpdateTitle, which reads that state back.
 */
#include "platform/sdl/SdlPlatform.h"
#include "Common/Diagnostics.h"
#include "platform/prefs/FilePreferenceStore.h"

#include "NuzoAppFramework/shell/PlatformHelpers.h"

namespace Nuzo {

SdlPlatform::SdlPlatform(SdlGameView& view) : mView(view) {
    mDisplay = eglGetCurrentDisplay();
    EGLint configId = 0;
    EGLint count = 0;
    if (mDisplay != EGL_NO_DISPLAY &&
        eglQueryContext(mDisplay, static_cast<EGLContext>(view.Context()), EGL_CONFIG_ID, &configId)) {
        // Asking by EGL_CONFIG_ID matches that one config, so thread contexts get the same config
        // as the view's context.
        const EGLint attributes[] = {EGL_CONFIG_ID, configId, EGL_NONE};
        eglChooseConfig(mDisplay, attributes, &mConfig, 1, &count);
    }
    // Without exactly one match, which includes no display at all, the null config makes
    // CreateSharedContext return null.
    if (count != 1) mConfig = nullptr;
    // GLContextBackend is a private base, so the conversion has to happen here, inside the class;
    // make_unique could not do it.
    GLContextBackend& contexts = *this;
    mPool = std::make_unique<GLContextPool>(contexts);
}

SdlPlatform::~SdlPlatform() {
    // A backend installed after this one stays in place.
    if (GetPlatformBackend() == this) SetPlatformBackend(nullptr);
    // The pool was given this object as its backend, so it goes before the other members do.
    mPool.reset();
}

void SdlPlatform::Install() {
    SetPlatformBackend(this);
    mAudioOutput.Install();
    UpdateTitle();
}

void SdlPlatform::SetStatusBarHidden(bool hidden) {
    PlatformBackend::SetStatusBarHidden(hidden);
    UpdateTitle();
}

void SdlPlatform::SetIdleTimerDisabled(bool disabled) {
    PlatformBackend::SetIdleTimerDisabled(disabled);
    // The desktop's screen saver stands in for the idle timer.
    if (disabled) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
    UpdateTitle();
}

bool SdlPlatform::OpenURL(const std::string& url) {
    NuzoCommon::PrintDiagnostic("openURL: %s\n", url.c_str());
    return mUrlOpener.Open(url);
}

bool SdlPlatform::OpenerFailedLate(const std::string& url) { return mUrlOpener.FailedLate(url); }

// With "Game" and both flags set this gives "Game (status bar shown, screen kept awake)"; with
// neither, the bare name without brackets.
std::string WindowTitle(const std::string& name, bool statusBarShown, bool keptAwake) {
    if (!statusBarShown && !keptAwake) return name;
    std::string title = name + " (";
    if (statusBarShown) title += "status bar shown";
    if (statusBarShown && keptAwake) title += ", ";
    if (keptAwake) title += "screen kept awake";
    return title + ")";
}

void SdlPlatform::UpdateTitle() {
    SDL_SetWindowTitle(mView.Window(),
                       WindowTitle(mView.Options().title, !StatusBarHidden(), IdleTimerDisabled()).c_str());
}

void* SdlPlatform::CreateSharedContext() {
    if (mConfig == nullptr) return nullptr;
    // Client version 1 asks for OpenGL ES 1.x; the view's context is passed as the one to share
    // objects with.
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
    EGLContext context = eglCreateContext(mDisplay, mConfig, static_cast<EGLContext>(mView.Context()), attributes);
    if (context == EGL_NO_CONTEXT) {
        NuzoCommon::PrintDiagnostic("CreateGLContext: eglCreateContext failed (0x%x)\n", eglGetError());
        return nullptr;
    }
    return context;
}

void SdlPlatform::ReleaseContext(void* context) {
    if (context) eglDestroyContext(mDisplay, static_cast<EGLContext>(context));
}

bool SdlPlatform::MakeCurrent(void* context) {
    // The view's context goes through SDL because it must be bound together with the window's
    // surface.
    if (context == mView.Context()) return SDL_GL_MakeCurrent(mView.Window(), mView.Context()) == 0;
    // Thread contexts draw only into framebuffer objects: no surface.
    return eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context)) == EGL_TRUE;
}

void* SdlPlatform::CurrentContext() { return eglGetCurrentContext(); }

std::unique_ptr<PreferenceStore> SdlPlatform::OpenPreferenceStore(const std::string& path) {
    return std::make_unique<FilePreferenceStore>(path, kApplicationSettingsWords);
}

} // namespace Nuzo
