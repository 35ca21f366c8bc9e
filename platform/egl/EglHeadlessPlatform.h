#pragma once
// The headless platform: the surfaceless EGL display, the drawing surface
// with the main context, and the pool of shared contexts for loading and
// worker threads, all in one object. Installed as the framework's platform
// backend, it answers the GL helper calls (CreateGLContext, GetMainGLContext,
// GetMainFrameBuffer, ...). Its sound output (SDL's, on the dummy driver
// where there is no sound card) is installed with it. One at a time per
// process.

#include <memory>
#include <string>

#include "NuzoAppFramework/shell/GLContextBackend.h"
#include "NuzoAppFramework/shell/GLContextPool.h"
#include "NuzoAppFramework/shell/PlatformBackend.h"
#include "platform/audio/SdlAudioOutput.h"
#include "platform/egl/EglDisplay.h"
#include "platform/egl/EglHeadlessView.h"

namespace Nuzo {

class EglHeadlessPlatform : public PlatformBackend, private GLContextBackend {
public:
    // Null with error set when EGL or the surface cannot be had. Leaves the
    // main context current on the calling thread.
    static std::unique_ptr<EglHeadlessPlatform> Create(EglViewOptions const& options, std::string& error);
    // Uninstalls itself if installed, then frees the pooled contexts, the
    // view and the display, in that order.
    ~EglHeadlessPlatform() override;

    // Becomes the backend of the framework's helper calls, and its sound
    // output the audio layer's.
    void Install();
    void Uninstall();

    EglHeadlessView& View() { return *mView; }
    EglDisplay& Display() { return *mDisplay; }

    // The preference file at path.
    std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::string& path) override;
    GLContextPool& ContextPool() override { return *mPool; }
    unsigned MainFrameBuffer() override { return mView->Framebuffer(); }

private:
    EglHeadlessPlatform() = default;

    void* MainContext() override;
    void* CreateSharedContext() override;
    void ReleaseContext(void* context) override;
    bool MakeCurrent(void* context) override;
    void* CurrentContext() override;

    std::unique_ptr<EglDisplay> mDisplay;
    std::unique_ptr<EglHeadlessView> mView;
    std::unique_ptr<GLContextPool> mPool;
    SdlAudioOutput mAudioOutput;
};

} // namespace Nuzo
