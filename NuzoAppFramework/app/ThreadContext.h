#pragma once
// A GL context (sharing textures with the main one) and an autorelease pool
// for a thread other than the main thread: the loading thread and the worker.

namespace Nuzo {

struct ThreadContext {
    void* glContext = nullptr;
    void* autoReleasePool = nullptr;
};

// Gives the calling thread its own GL context, under the graphics lock.
ThreadContext* CreateThreadContext();
// Finishes the thread's GL work and gives the context back, under the lock.
void DestroyThreadContext(ThreadContext* context);

} // namespace Nuzo
