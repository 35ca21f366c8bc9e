#include "platform/egl/EglDisplay.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>

#include "NuzoAppFramework/shell/GlExtensions.h"

namespace Nuzo {

namespace {

// The driver's rasterizer and compute threads belong to the display and live
// until it is terminated. Terminating it once, at process exit, joins them, so
// no driver thread is left running while the process tears down (and while a
// leak checker walks every thread's stack and thread-local storage).
EGLDisplay gDisplayToTerminate = EGL_NO_DISPLAY;

void TerminateDisplayAtExit() {
    if (gDisplayToTerminate == EGL_NO_DISPLAY)
        return;
    eglMakeCurrent(gDisplayToTerminate, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglTerminate(gDisplayToTerminate);
    eglReleaseThread();
    gDisplayToTerminate = EGL_NO_DISPLAY;
}

int PinLibrary(dl_phdr_info* info, size_t, void*) {
    if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

void TerminateAtExit(EGLDisplay display) {
    // Registered after eglInitialize, so it runs before the driver's own exit
    // handlers, while the display is still whole.
    if (gDisplayToTerminate != EGL_NO_DISPLAY)
        return;
    // Terminating would also unload the driver. Keep every library loaded so
    // far mapped until the process ends, as it always was: what the driver
    // keeps for the process's lifetime stays attributable to it.
    dl_iterate_phdr(PinLibrary, nullptr);
    gDisplayToTerminate = display;
    std::atexit(TerminateDisplayAtExit);
}

} // namespace

std::unique_ptr<EglDisplay> EglDisplay::Open(std::string& error) {
    std::unique_ptr<EglDisplay> display(new EglDisplay());
    if (!display->Initialise(error))
        return nullptr;
    return display;
}

bool EglDisplay::Initialise(std::string& error) {
    if (!mEntryPoints.Load(error))
        return false;
    mDisplay = mEntryPoints.eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (mDisplay == EGL_NO_DISPLAY) {
        error = "no surfaceless EGL display: " + ErrorText(eglGetError());
        return false;
    }
    EGLint major = 0;
    EGLint minor = 0;
    if (!eglInitialize(mDisplay, &major, &minor)) {
        error = "eglInitialize failed: " + ErrorText(eglGetError());
        return false;
    }
    mInitialised = true;
    TerminateAtExit(mDisplay);
    const char* displayExtensions = eglQueryString(mDisplay, EGL_EXTENSIONS);
    for (const char* extension : kEglRequiredDisplayExtensions) {
        if (!ExtensionListed(displayExtensions, extension)) {
            error = std::string("EGL display extension missing: ") + extension;
            return false;
        }
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = "eglBindAPI(OpenGL ES) failed: " + ErrorText(eglGetError());
        return false;
    }
    const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
    EGLint count = 0;
    if (!eglChooseConfig(mDisplay, attributes, &mConfig, 1, &count) || count < 1) {
        error = "no EGL config for OpenGL ES 1: " + ErrorText(eglGetError());
        return false;
    }
    return true;
}

EglDisplay::~EglDisplay() {
    if (!mInitialised)
        return;
    if (eglGetCurrentDisplay() == mDisplay)
        eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    // No eglTerminate here: EGL hands the same display to the next Open, and
    // terminating it unloads the driver only to load it again. The display
    // is terminated once, at process exit.
    eglReleaseThread();
}

EGLContext EglDisplay::CreateContext(EGLContext shareWith, std::string& error) {
    // EGL keeps the bound API per thread: a worker thread asking for a
    // context has not bound one yet.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
    EGLContext context = eglCreateContext(mDisplay, mConfig, shareWith, attributes);
    if (context == EGL_NO_CONTEXT)
        error = "eglCreateContext failed: " + ErrorText(eglGetError());
    return context;
}

void EglDisplay::DestroyContext(EGLContext context) {
    if (context != EGL_NO_CONTEXT)
        eglDestroyContext(mDisplay, context);
}

bool EglDisplay::MakeCurrent(EGLContext context) {
    if (eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
        return true;
    std::printf("eglMakeCurrent failed: %s\n", ErrorText(eglGetError()).c_str());
    return false;
}

EGLContext EglDisplay::CurrentContext() { return eglGetCurrentContext(); }

std::string EglDisplay::ErrorText(EGLint code) {
    switch (code) {
    case EGL_SUCCESS: return "EGL_SUCCESS";
    case EGL_NOT_INITIALIZED: return "EGL_NOT_INITIALIZED";
    case EGL_BAD_ACCESS: return "EGL_BAD_ACCESS";
    case EGL_BAD_ALLOC: return "EGL_BAD_ALLOC";
    case EGL_BAD_ATTRIBUTE: return "EGL_BAD_ATTRIBUTE";
    case EGL_BAD_CONFIG: return "EGL_BAD_CONFIG";
    case EGL_BAD_CONTEXT: return "EGL_BAD_CONTEXT";
    case EGL_BAD_DISPLAY: return "EGL_BAD_DISPLAY";
    case EGL_BAD_MATCH: return "EGL_BAD_MATCH";
    case EGL_BAD_PARAMETER: return "EGL_BAD_PARAMETER";
    case EGL_BAD_SURFACE: return "EGL_BAD_SURFACE";
    default: {
        char text[32];
        std::snprintf(text, sizeof text, "EGL error 0x%04X", static_cast<unsigned>(code));
        return text;
    }
    }
}

} // namespace Nuzo
