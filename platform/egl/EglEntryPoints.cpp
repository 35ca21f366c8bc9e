/*
 * Checks that EGL lists the required client extensions, then looks up the extension functions by
 * name, stopping at the first one missing.
 */
#include "platform/egl/EglEntryPoints.h"

#include "NuzoAppFramework/shell/GlExtensions.h"

namespace Nuzo {

bool EglEntryPoints::Load(std::string& error) {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    for (const char* extension : kEglRequiredClientExtensions) {
        if (!ExtensionListed(clientExtensions, extension)) {
            error = std::string("EGL client extension missing: ") + extension;
            return false;
        }
    }
#define NUZO_EGL_LOAD_REQUIRED(type, name)                                   \
    name = reinterpret_cast<type>(eglGetProcAddress(#name));                 \
    if (name == nullptr) {                                                   \
        error = "EGL entry point missing: " #name;                           \
        return false;                                                        \
    }
    // The extension check has to come first: eglGetProcAddress may return a non-null pointer even
    // for a function EGL does not support.
    NUZO_EGL_REQUIRED_ENTRY_POINTS(NUZO_EGL_LOAD_REQUIRED)
#undef NUZO_EGL_LOAD_REQUIRED
    return true;
}

} // namespace Nuzo
