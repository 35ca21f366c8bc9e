#pragma once
// The OpenGL ES 1.1 extension entry points the framework calls: the
// framebuffer-object functions (GL_OES_framebuffer_object) that the GL view
// and render-target images need. Desktop GLES 1 libraries do not export them,
// so the platform layer fills these pointers once a context is current, with
// its own proc-address lookup, before the renderer starts.
//
// Code in namespace Nuzo calls them by their usual names. The pointers are
// shared by every context, as they come from one driver.

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <functional>
#include <string>

// Listed once. A missing required entry point fails the load with its name;
// a missing optional one stays null and callers test it before use.
#define NUZO_GL_REQUIRED_ENTRY_POINTS(X)                                   \
    X(PFNGLGENFRAMEBUFFERSOESPROC, glGenFramebuffersOES)                   \
    X(PFNGLBINDFRAMEBUFFEROESPROC, glBindFramebufferOES)                   \
    X(PFNGLDELETEFRAMEBUFFERSOESPROC, glDeleteFramebuffersOES)             \
    X(PFNGLGENRENDERBUFFERSOESPROC, glGenRenderbuffersOES)                 \
    X(PFNGLBINDRENDERBUFFEROESPROC, glBindRenderbufferOES)                 \
    X(PFNGLDELETERENDERBUFFERSOESPROC, glDeleteRenderbuffersOES)           \
    X(PFNGLRENDERBUFFERSTORAGEOESPROC, glRenderbufferStorageOES)           \
    X(PFNGLFRAMEBUFFERRENDERBUFFEROESPROC, glFramebufferRenderbufferOES)   \
    X(PFNGLFRAMEBUFFERTEXTURE2DOESPROC, glFramebufferTexture2DOES)         \
    X(PFNGLCHECKFRAMEBUFFERSTATUSOESPROC, glCheckFramebufferStatusOES)

#define NUZO_GL_OPTIONAL_ENTRY_POINTS(X)                                   \
    X(PFNGLISFRAMEBUFFEROESPROC, glIsFramebufferOES)                       \
    X(PFNGLISRENDERBUFFEROESPROC, glIsRenderbufferOES)                     \
    X(PFNGLGETRENDERBUFFERPARAMETERIVOESPROC, glGetRenderbufferParameterivOES) \
    X(PFNGLGENERATEMIPMAPOESPROC, glGenerateMipmapOES)

namespace Nuzo {

#define NUZO_DECLARE_GL_ENTRY_POINT(type, name) extern type name;
NUZO_GL_REQUIRED_ENTRY_POINTS(NUZO_DECLARE_GL_ENTRY_POINT)
NUZO_GL_OPTIONAL_ENTRY_POINTS(NUZO_DECLARE_GL_ENTRY_POINT)
#undef NUZO_DECLARE_GL_ENTRY_POINT

// The extension whose functions the required entry points are.
inline constexpr const char* kGlFramebufferExtension = "GL_OES_framebuffer_object";

// Looks an entry point up by name; null when the driver has none.
using GlProcAddressLookup = std::function<void*(const char* name)>;

// Fills every pointer above. Needs a current GL ES 1.1 context: the
// extension string is checked too, since a proc-address lookup may hand out
// stubs for names the driver does not implement. On failure every pointer is
// null again and error names the first missing extension or entry point.
[[nodiscard]] bool LoadGlExtensions(GlProcAddressLookup const& lookup, std::string& error);

// Whether a space-separated extension list (GL's or EGL's) names the
// extension as a whole word; a null list names nothing.
bool ExtensionListed(const char* list, const char* name);
// Whether the current context's GL_EXTENSIONS lists the name.
bool HasGlExtension(const char* name);

} // namespace Nuzo
