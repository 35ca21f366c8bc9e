#pragma once
// What a platform layer supplies so the framework can give loading and
// worker threads GL contexts of their own. Contexts are opaque handles; null
// stands for "no context". Every context made here shares textures and
// buffers with the main one, so objects created on a thread can be drawn on
// the main thread.

namespace Nuzo {

class GLContextBackend {
public:
    virtual ~GLContextBackend() = default;

    // The GL view's context. Never null once the platform is up.
    virtual void* MainContext() = 0;
    // A new context with the main context's API, sharing its objects. Null
    // when the platform cannot make one.
    virtual void* CreateSharedContext() = 0;
    // Frees a context made by CreateSharedContext.
    virtual void ReleaseContext(void* context) = 0;
    // Makes the context current on the calling thread; null makes none current.
    virtual bool MakeCurrent(void* context) = 0;
    // The calling thread's current context, or null.
    virtual void* CurrentContext() = 0;
};

} // namespace Nuzo
