#pragma once
// Mesa's surfaceless EGL display: no window system, no surfaces, contexts
// drawing only into framebuffer objects. Opens the display, picks one
// OpenGL ES 1 config and makes every context from it, so contexts made to
// share can share. One EglDisplay at a time per process: EGL hands every
// caller the same display, and closing it ends all of its contexts.
//
// [X] OpenGL ES 1.1 contexts  [X] shared contexts  [ ] window surfaces

#include <EGL/egl.h>

#include <memory>
#include <string>

#include "platform/egl/EglEntryPoints.h"

namespace Nuzo {

class EglDisplay {
public:
    // Null with error set when EGL, the surfaceless platform or an
    // OpenGL ES 1 config is not to be had.
    static std::unique_ptr<EglDisplay> Open(std::string& error);
    ~EglDisplay();
    EglDisplay(const EglDisplay&) = delete;
    EglDisplay& operator=(const EglDisplay&) = delete;

    // An OpenGL ES 1.1 context; sharing objects with shareWith unless that
    // is EGL_NO_CONTEXT. EGL_NO_CONTEXT with error set on failure.
    EGLContext CreateContext(EGLContext shareWith, std::string& error);
    void DestroyContext(EGLContext context);
    // Binds the context to the calling thread with no surface;
    // EGL_NO_CONTEXT unbinds. False when EGL refuses, e.g. while the context
    // is current on another thread.
    bool MakeCurrent(EGLContext context);
    // The calling thread's current context (EGL_NO_CONTEXT when none).
    static EGLContext CurrentContext();

    EGLDisplay Handle() const { return mDisplay; }

    // Text for an EGL error code, for messages.
    static std::string ErrorText(EGLint code);

private:
    EglDisplay() = default;
    [[nodiscard]] bool Initialise(std::string& error);

    EglEntryPoints mEntryPoints;
    EGLDisplay mDisplay = EGL_NO_DISPLAY;
    EGLConfig mConfig = nullptr;
    bool mInitialised = false;
};

} // namespace Nuzo
