#pragma once
// The platform services behind the framework's helper calls. A platform
// layer (the headless EGL surface, the SDL window shell) derives from this,
// keeps all of its state in that one object, and installs it with
// SetPlatformBackend for as long as it lives.

#include "NuzoAppFramework/shell/GLContextPool.h"

namespace Nuzo {

class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;

    // The pool of thread contexts, over this platform's contexts.
    virtual GLContextPool& ContextPool() = 0;
    // The GL name of the view's framebuffer: what the renderer binds to draw
    // to the screen.
    virtual unsigned MainFrameBuffer() = 0;
};

} // namespace Nuzo
