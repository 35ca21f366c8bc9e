#pragma once
// The window platform behind the framework's helper calls: the GL view's
// context and framebuffer, thread contexts sharing objects with the view's
// context, the status bar and idle timer (shown in the window title), and
// opening web URLs with the desktop. Installed as the framework's platform
// backend for as long as it lives, and its sound output as the audio
// layer's.
//
// Thread contexts are made with EGL directly (the window's contexts are EGL
// contexts): SDL can only share with the calling thread's current context,
// and a loading thread has none.

#include <EGL/egl.h>

#include <memory>
#include <string>

#include "NuzoAppFramework/shell/GLContextBackend.h"
#include "NuzoAppFramework/shell/GLContextPool.h"
#include "NuzoAppFramework/shell/PlatformBackend.h"
#include "platform/audio/SdlAudioOutput.h"
#include "platform/sdl/SdlGameView.h"
#include "platform/sdl/UrlOpener.h"

namespace Nuzo {

// The window's title: the game's name, then what the game asks of the
// device that the window has no other place to show: "status bar shown"
// while the device's status bar would show over the game, "screen kept
// awake" while the screen may not dim (the desktop's screen saver is held
// off meanwhile).
std::string WindowTitle(const std::string& name, bool statusBarShown, bool keptAwake);

class SdlPlatform : public PlatformBackend, private GLContextBackend {
public:
    // Call with the view's context current.
    explicit SdlPlatform(SdlGameView& view);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    void Install();

    void SetStatusBarHidden(bool hidden) override;
    void SetIdleTimerDisabled(bool disabled) override;
    bool OpenURL(const std::string& url) override;
    bool OpenerFailedLate(const std::string& url) override;

    // The preference file at path.
    std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::string& path) override;
    GLContextPool& ContextPool() override { return *mPool; }
    unsigned MainFrameBuffer() override { return mView.Framebuffer(); }

private:
    void UpdateTitle();

    void* MainContext() override { return mView.Context(); }
    void* CreateSharedContext() override;
    void ReleaseContext(void* context) override;
    bool MakeCurrent(void* context) override;
    void* CurrentContext() override;

    SdlGameView& mView;
    EGLDisplay mDisplay = EGL_NO_DISPLAY;
    EGLConfig mConfig = nullptr;
    UrlOpener mUrlOpener;
    std::unique_ptr<GLContextPool> mPool;
    SdlAudioOutput mAudioOutput;
};

} // namespace Nuzo
