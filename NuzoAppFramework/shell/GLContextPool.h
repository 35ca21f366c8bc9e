#pragma once
// Thread GL contexts handed out for reuse. A thread that ends gives its
// context back; the next thread to start takes the oldest one given back
// (first in, first out), and only when none is waiting is a new shared
// context made. The pool never holds 100 contexts: giving back the hundredth
// frees every pooled context at once.
//
// Callers hold the graphics lock; the pool's own lock only keeps its list
// consistent should a caller forget.
//
// A platform may have one context made ahead, on a thread of its own, while
// its main thread goes on with the start-up: the loading thread, the first to
// ask, then finds its context made instead of making it on its way.

#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>

#include "NuzoAppFramework/shell/GLContextBackend.h"

namespace Nuzo {

class GLContextPool {
public:
    static constexpr std::size_t kReleaseAllAt = 100;

    explicit GLContextPool(GLContextBackend& backend);
    // Frees every context still waiting in the pool.
    ~GLContextPool();
    GLContextPool(const GLContextPool&) = delete;
    GLContextPool& operator=(const GLContextPool&) = delete;

    // Starts making one shared context for the pool on a thread of its own;
    // the next Create waits for it. Does nothing while one is being made.
    void PrepareAhead();
    // A context for a thread that is starting: the oldest pooled one, else a
    // new shared context (null when the platform cannot make one).
    void* Create();
    // Gives back a thread's context. The main context is never pooled; a
    // context current on the calling thread is made not current first.
    void Destroy(void* context);
    // The main context, looked up once and kept.
    void* MainContext();
    void MakeCurrent(void* context);

    std::size_t FreeCount() const;

private:
    void ReleaseAllLocked();
    // The body of the thread of PrepareAhead.
    void PrepareOne() noexcept;
    // Waits until the context made ahead is in the pool.
    void WaitForPrepared();

    GLContextBackend& mBackend;
    mutable std::mutex mMutex;
    std::deque<void*> mFreeContexts;
    void* mMainContext = nullptr;
    std::thread mPreparing;
    std::mutex mPreparingMutex;
};

} // namespace Nuzo
