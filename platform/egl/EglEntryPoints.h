#pragma once
// The EGL extension functions and extensions the headless surface needs,
// listed once. EGL core calls are linked directly; these come from
// eglGetProcAddress. A missing required one fails start-up with its name.

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <string>

namespace Nuzo {

#define NUZO_EGL_REQUIRED_ENTRY_POINTS(X) \
    X(PFNEGLGETPLATFORMDISPLAYEXTPROC, eglGetPlatformDisplayEXT)

struct EglEntryPoints {
#define NUZO_EGL_ENTRY_FIELD(type, name) type name = nullptr;
    NUZO_EGL_REQUIRED_ENTRY_POINTS(NUZO_EGL_ENTRY_FIELD)
#undef NUZO_EGL_ENTRY_FIELD

    // Fills the fields; false with error naming the first missing client
    // extension or entry point.
    [[nodiscard]] bool Load(std::string& error);
};

// Client extensions (no display needed) and display extensions that must be
// present: Mesa's display without a window system, and contexts made current
// with no surface at all.
inline constexpr const char* kEglRequiredClientExtensions[] = {"EGL_EXT_platform_base",
                                                              "EGL_MESA_platform_surfaceless"};
inline constexpr const char* kEglRequiredDisplayExtensions[] = {"EGL_KHR_surfaceless_context"};

} // namespace Nuzo
