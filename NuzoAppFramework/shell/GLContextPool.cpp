/*
 * Hands out shared GL contexts and takes them back for reuse, the one longest in the free list
 * first. PrepareAhead makes one on a background thread, and Create waits for that thread before
 * looking in the list. mMutex guards the list and the cached main context, while mPreparingMutex
 * guards the thread object.
 */
#include "NuzoAppFramework/shell/GLContextPool.h"

#include <exception>
#include <system_error>

namespace Nuzo {

GLContextPool::GLContextPool(GLContextBackend& backend) : mBackend(backend) {}

GLContextPool::~GLContextPool() {
    // Must come before mMutex is taken: PrepareOne needs that mutex to finish, so joining while
    // holding it would deadlock.
    WaitForPrepared();
    std::lock_guard lock(mMutex);
    ReleaseAllLocked();
}

void GLContextPool::PrepareAhead() {
    std::lock_guard preparing(mPreparingMutex);
    // A thread stays joinable after it has finished, until joined, so a second call before the
    // next Create starts nothing. Assigning over a joinable thread would end the program.
    if (mPreparing.joinable())
        return;
    try {
        mPreparing = std::thread([this] { PrepareOne(); });
    } catch (const std::system_error&) {
        // No thread: the context is made when it is asked for, as always.
    }
}

void GLContextPool::PrepareOne() noexcept {
    void* context = nullptr;
    // Nothing may leave the thread: a context that cannot be made or kept
    // is made when it is asked for, as without a thread.
    try {
        context = mBackend.CreateSharedContext();
        if (context == nullptr)
            return;
        std::lock_guard lock(mMutex);
        mFreeContexts.push_back(context);
    } catch (const std::exception&) {
        // Not null only if the context was made but could not be put in the list.
        if (context != nullptr)
            mBackend.ReleaseContext(context);
    }
}

void GLContextPool::WaitForPrepared() {
    std::lock_guard preparing(mPreparingMutex);
    if (mPreparing.joinable())
        mPreparing.join();
}

void* GLContextPool::Create() {
    WaitForPrepared();
    std::lock_guard lock(mMutex);
    if (mFreeContexts.empty())
        return mBackend.CreateSharedContext();
    void* context = mFreeContexts.front();
    mFreeContexts.pop_front();
    return context;
}

void GLContextPool::Destroy(void* context) {
    // MainContext takes mMutex itself, so this test comes before the lock.
    if (context == nullptr || context == MainContext())
        return;
    std::lock_guard lock(mMutex);
    // A context must not go back in the list while still current on this thread.
    if (mBackend.CurrentContext() == context)
        mBackend.MakeCurrent(nullptr);
    mFreeContexts.push_back(context);
    if (mFreeContexts.size() >= kReleaseAllAt)
        ReleaseAllLocked();
}

void* GLContextPool::MainContext() {
    std::lock_guard lock(mMutex);
    if (mMainContext == nullptr)
        mMainContext = mBackend.MainContext();
    return mMainContext;
}

void GLContextPool::MakeCurrent(void* context) { mBackend.MakeCurrent(context); }

std::size_t GLContextPool::FreeCount() const {
    std::lock_guard lock(mMutex);
    return mFreeContexts.size();
}

// The caller must hold mMutex.
void GLContextPool::ReleaseAllLocked() {
    for (void* context : mFreeContexts)
        mBackend.ReleaseContext(context);
    mFreeContexts.clear();
}

} // namespace Nuzo
