/*
 * Sets up and tears down what a secondary thread needs for GL work. Both functions belong on the
 * thread that uses the context: creation makes the new context current for its caller, and
 * teardown finishes the GL work there before destroying context, pool and record.
 */
#include "NuzoAppFramework/app/ThreadContext.h"

#include "NuzoAppFramework/graphics/GlCalls.h"
#include "NuzoAppFramework/graphics/GraphicsLock.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"

namespace Nuzo {

ThreadContext* CreateThreadContext() {
    CritSectLock lock(GraphicsCritSect);
    auto* context = new ThreadContext;
    context->autoReleasePool = CreateAutoReleasePool();
    context->glContext = CreateGLContext();
    SetCurrentGLContext(context->glContext);
    return context;
}

void DestroyThreadContext(ThreadContext* context) {
    if (context == nullptr) return;
    CritSectLock lock(GraphicsCritSect);
    // Everything the thread queued must reach its textures before another
    // context draws with them.
    if (context->glContext) Gl().Finish();
    DestroyGLContext(context->glContext);
    DestroyAutoReleasePool(context->autoReleasePool);
    delete context;
}

} // namespace Nuzo
